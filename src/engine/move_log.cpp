// The move log's byte stream: growth, stores, reads in both directions and step seeking.
#include "engine/move_log.h"

#include <algorithm>
#include <cstring>

namespace boxnaut {

uint16_t MakeStepWord(int direction, uint8_t entered, uint8_t beyond, bool push) {
    return static_cast<uint16_t>(((direction & 3) << 13) | ((entered & CodeMask) << 7) |
                                 ((beyond & CodeMask) << 1) | (push ? 1 : 0));
}

TStepWord DecodeStepWord(uint16_t word) {
    TStepWord s;
    s.Direction = (word >> 13) & 3;
    s.Entered = static_cast<uint8_t>((word >> 7) & CodeMask);
    s.Beyond = static_cast<uint8_t>((word >> 1) & CodeMask);
    s.Push = (word & 1) != 0;
    return s;
}

int AreaCoordBytes(uint16_t header) {
    return 2 * ((header & AreaWideX) ? 2 : 1) + 2 * ((header & AreaWideY) ? 2 : 1);
}

int AreaRecordBytes(uint16_t header) {
    return 2 + AreaCoordBytes(header) + (header & AreaCellMask) + 2;
}

TMovie::TMovie(bool largeGrowth) : LargeGrowth(largeGrowth), GrowBy(largeGrowth ? 1024 : 1) {}

TMovie::~TMovie() = default;

int32_t TMovie::Used() const {
    if (Length <= 0) return 0;
    return std::min<int64_t>(Length, static_cast<int64_t>(Buffer.size()));
}

void TMovie::Clear() {
    firststep.reset();
    actstep.reset();
    Clear2();
}

void TMovie::Clear2() {
    // The owner of the two levels still holds them, so they are only forgotten here.
    (void)firststep.release();
    (void)actstep.release();
    Position = 0;
    Length = 0;
    StepIndex = 0;
    Pack();
    if (LargeGrowth) EnsureCapacity(1024);
}

void TMovie::CopyFrom(const TMovie* other) {
    if (other == this) return;
    Clear();
    if (!other) return;
    const int32_t otherUsed = other->Used();
    const int32_t otherCapacity =
        std::max(otherUsed,
                 static_cast<int32_t>(std::min<std::size_t>(other->Buffer.size(), MaxMovieBytes)));
    if (!EnsureCapacity(otherCapacity)) return;
    if (otherUsed > 0) std::memcpy(Buffer.data(), other->Buffer.data(), otherUsed);
    Length = otherUsed;
    Position = std::clamp(other->Position, 0, Length);
    ElapsedTime = other->ElapsedTime;
    StepIndex = other->StepIndex;
    LargeGrowth = other->LargeGrowth;
    GrowBy = other->GrowBy;
    if (other->firststep) {
        firststep = std::make_unique<TLevel>();
        firststep->CopyDataFrom(*other->firststep);
    }
    if (other->actstep) {
        actstep = std::make_unique<TLevel>();
        actstep->CopyDataFrom(*other->actstep);
    }
    CountSteps();
}

void TMovie::SetPlayer(TPlayer*) {}

bool TMovie::EnsureCapacity(int32_t n) {
    // The buffer's own size is what can be written; a Capacity set from outside is not.
    Capacity = static_cast<int32_t>(std::min<std::size_t>(Buffer.size(), MaxMovieBytes));
    if (n <= Capacity) return true;
    if (n > MaxMovieBytes) return false;
    const int64_t step = GrowBy > 0 ? GrowBy : 1;
    const int64_t steps = (n - int64_t{Capacity} + step - 1) / step;
    const int64_t wanted = std::min<int64_t>(Capacity + steps * step, MaxMovieBytes);
    Buffer.resize(static_cast<std::size_t>(wanted), 0);
    Capacity = static_cast<int32_t>(wanted);
    return true;
}

void TMovie::Pack() {
    Length = Used();
    Buffer.resize(static_cast<std::size_t>(Length));
    Buffer.shrink_to_fit();
    Capacity = Length;
}

void TMovie::ClearRest() {
    // A cursor from a damaged file is held to the data before anything is cut.
    Position = std::clamp(Position, 0, Used());
    Length = Position;
}

bool TMovie::StoreArea(const uint8_t* bytes, int32_t n) {
    ClearRest();
    if (n < 0 || int64_t{Position} + n > MaxMovieBytes) return false;
    if (!EnsureCapacity(Position + n)) return false;
    if (n > 0) std::memcpy(Buffer.data() + Position, bytes, static_cast<std::size_t>(n));
    Position += n;
    Length = Position;
    return true;
}

bool TMovie::StoreWord(uint16_t w) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
    return StoreArea(bytes, 2);
}

bool TMovie::StoreByte(uint8_t b) {
    return StoreArea(&b, 1);
}

bool TMovie::StoreAreaRecord(int x1, int y1, int x2, int y2, const uint8_t* cells, int32_t n) {
    if (n < 0 || n > AreaCellMask || x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || x2 > 0xFFFF ||
        y2 > 0xFFFF)
        return false;
    const bool wideX = x2 >= 256;
    const bool wideY = y2 >= 256;
    const uint16_t header = static_cast<uint16_t>(AreaRecordFlag | (wideX ? AreaWideX : 0) |
                                                  (wideY ? AreaWideY : 0) | n);
    std::vector<uint8_t> record;
    record.reserve(static_cast<std::size_t>(AreaRecordBytes(header)));
    auto put = [&record](int value, bool wide) {
        record.push_back(static_cast<uint8_t>(value & 0xFF));
        if (wide) record.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    put(header, true);
    put(x1, wideX);
    put(y1, wideY);
    put(x2, wideX);
    put(y2, wideY);
    record.insert(record.end(), cells, cells + n);
    put(header, true);
    return StoreArea(record.data(), static_cast<int32_t>(record.size()));
}

bool TMovie::ReadArea(uint8_t* bytes, int32_t n, bool consume) {
    if (n < 0 || !CursorValid() || Used() - Position < n) return false;
    if (n > 0) std::memcpy(bytes, Buffer.data() + Position, static_cast<std::size_t>(n));
    if (consume) Position += n;
    return true;
}

bool TMovie::ReadWord(uint16_t& w, bool consume) {
    uint8_t bytes[2];
    if (!ReadArea(bytes, 2, consume)) return false;
    w = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool TMovie::ReadByte(uint8_t& b, bool consume) {
    return ReadArea(&b, 1, consume);
}

bool TMovie::UndoArea(uint8_t* bytes, int32_t n, bool consume) {
    if (n < 0 || !CursorValid() || Position < n) return false;
    if (n > 0) std::memcpy(bytes, Buffer.data() + Position - n, static_cast<std::size_t>(n));
    if (consume) Position -= n;
    return true;
}

bool TMovie::UndoWord(uint16_t& w, bool consume) {
    uint8_t bytes[2];
    if (!UndoArea(bytes, 2, consume)) return false;
    w = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool TMovie::UndoByte(uint8_t& b, bool consume) {
    return UndoArea(&b, 1, consume);
}

bool TMovie::Seek(int32_t pos) {
    if (pos < 0 || pos > Length || pos > Used()) return false;
    Position = pos;
    return true;
}

bool TMovie::SeekToNext() {
    const int32_t start = Position;
    // Area records are passed over whole; the program writes them only after a step word, but
    // any found in front of it are passed as well so that a step is always passed.
    auto skipAreas = [this]() {
        uint16_t w = 0;
        while (ReadWord(w, false) && IsAreaWord(w)) {
            if (Used() - Position < AreaRecordBytes(w)) return false;
            Position += AreaRecordBytes(w);
        }
        return true;
    };
    uint16_t w = 0;
    if (!skipAreas() || !ReadWord(w, true) || !skipAreas()) {
        Position = start;
        return false;
    }
    StepIndex += 1;
    return true;
}

bool TMovie::SeekToPrev() {
    const int32_t start = Position;
    uint16_t w = 0;
    while (UndoWord(w, false) && IsAreaWord(w)) {
        const int32_t bytes = AreaRecordBytes(w);
        if (Position < bytes) break;
        const int32_t at = Position - bytes;
        const uint16_t header = static_cast<uint16_t>(Buffer[at] | (Buffer[at + 1] << 8));
        if (header != w) break;
        Position = at;
    }
    if (!UndoWord(w, true) || IsAreaWord(w)) {
        Position = start;
        return false;
    }
    StepIndex -= 1;
    return true;
}

bool TMovie::EOM() const {
    return !CursorValid() || Position >= Used() - 1;
}

bool TMovie::DataThere() const {
    return CursorValid() && Position > 0;
}

void TMovie::CountSteps() {
    int32_t count = 0;
    int32_t p = 0;
    const int32_t end = CursorValid() ? Position : 0;
    while (end - p >= 2) {
        const uint16_t w = static_cast<uint16_t>(Buffer[p] | (Buffer[p + 1] << 8));
        if (IsAreaWord(w)) {
            p += AreaRecordBytes(w);
        } else {
            ++count;
            p += 2;
        }
    }
    StepIndex = count;
}

} // namespace boxnaut
