// The move log: a growable byte stream of step words and area records with a cursor.
#pragma once

#include "levels/level.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace boxnaut {

class TPlayer;

// A step word: bit 15 clear, bits 13-14 direction, bits 7-12 the entered square's code,
// bits 1-6 the code of the square beyond it, bit 0 set for a push.
// An area record: header word (bit 15 set, bit 13 x coordinates 16-bit, bit 12 y coordinates
// 16-bit, bits 0-11 the cell count), x1, y1, x2, y2, the cells row by row, the header again.
constexpr uint16_t AreaRecordFlag = 0x8000;
constexpr uint16_t AreaReservedFlag = 0x4000;
constexpr uint16_t AreaWideX = 0x2000;
constexpr uint16_t AreaWideY = 0x1000;
constexpr uint16_t AreaCellMask = 0x0FFF;
// No move log grows beyond this; a larger request is refused rather than allocated.
constexpr int32_t MaxMovieBytes = 1 << 28;

struct TStepWord {
    int Direction = 0;   // 0 up, 1 right, 2 down, 3 left
    uint8_t Entered = 0; // code of the square the keeper moved onto, before the move
    uint8_t Beyond = 0;  // code of the square after it, before the move
    bool Push = false;
};

uint16_t MakeStepWord(int direction, uint8_t entered, uint8_t beyond, bool push);
TStepWord DecodeStepWord(uint16_t word);
inline bool IsAreaWord(uint16_t word) {
    return (word & AreaRecordFlag) != 0;
}
// Bytes of the four coordinates that follow an area header.
int AreaCoordBytes(uint16_t header);
// Bytes of a whole area record: header, coordinates, cells, trailer.
int AreaRecordBytes(uint16_t header);

class TMovie {
public:
    explicit TMovie(bool largeGrowth);
    virtual ~TMovie();
    TMovie(const TMovie&) = delete;
    TMovie& operator=(const TMovie&) = delete;

    std::unique_ptr<TLevel> firststep; // the level as the game started
    std::unique_ptr<TLevel> actstep;   // the level being played (the player's Level)
    std::vector<uint8_t> Buffer;       // always Capacity bytes; bytes from Length on are unused
    int32_t Capacity = 0;
    int32_t Length = 0;
    int32_t Position = 0;  // the cursor, 0..Length
    int32_t StepIndex = 0; // step records before the cursor
    int32_t ElapsedTime = 0;
    bool LargeGrowth = false;
    int32_t GrowBy = 1;

    // Releases both levels and empties the stream.
    void Clear();
    // Empties the stream but only forgets the two levels: their owner keeps them.
    void Clear2();
    // Deep copy of other's stream, cursor, counters, growth setting and both levels.
    virtual void CopyFrom(const TMovie* other);
    // The player that plays this log; the plain log keeps no such link.
    virtual void SetPlayer(TPlayer* player);

    // False when n exceeds MaxMovieBytes; the buffer is then left as it was.
    bool EnsureCapacity(int32_t n);
    void Pack();

    // Every store first drops what follows the cursor; false when the buffer cannot grow.
    void ClearRest();
    bool StoreWord(uint16_t w);
    bool StoreByte(uint8_t b);
    bool StoreArea(const uint8_t* bytes, int32_t n);
    // One whole area record of the rectangle x1..x2, y1..y2 with its cells row by row.
    bool StoreAreaRecord(int x1, int y1, int x2, int y2, const uint8_t* cells, int32_t n);

    // Reads after the cursor; consume advances it. False (cursor unchanged) on a short stream.
    bool ReadWord(uint16_t& w, bool consume);
    bool ReadByte(uint8_t& b, bool consume);
    bool ReadArea(uint8_t* bytes, int32_t n, bool consume);
    // Reads before the cursor; consume moves it back.
    bool UndoWord(uint16_t& w, bool consume);
    bool UndoByte(uint8_t& b, bool consume);
    bool UndoArea(uint8_t* bytes, int32_t n, bool consume);

    // Accepted for 0 <= pos <= Length; otherwise nothing changes.
    bool Seek(int32_t pos);
    // Over one step record and the area records that follow it. False, with cursor and
    // StepIndex unchanged, when no complete step lies ahead.
    bool SeekToNext();
    // Back over the area records before the cursor and the step record before them.
    bool SeekToPrev();
    // No complete record follows the cursor.
    bool EOM() const;
    // Something lies before the cursor.
    bool DataThere() const;
    // StepIndex := the step records between the start and the cursor.
    void CountSteps();

private:
    // Bytes that really hold data: Length held to the buffer.
    int32_t Used() const;
    bool CursorValid() const { return Position >= 0 && Position <= Used(); }
};

} // namespace boxnaut
