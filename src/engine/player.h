// The game engine: moves, beams, the solved test, undo and redo, and hints.
#pragma once

#include "engine/view.h"
#include "levels/level.h"

#include <array>
#include <cstdint>
#include <vector>

namespace boxnaut {

class TMovie;
struct TGroup;

// One movable object and how far it can be pushed from each side s where the keeper would
// stand: 0 above (push down), 1 right (push left), 2 below (push up), 3 left (push right).
struct HintItem {
    int32_t X = 0, Y = 0;
    int16_t Reach[4] = {0, 0, 0, 0};
};

// Most sprites one animation phase holds; further ones are dropped.
constexpr std::size_t MaxSprites = 256;

class TPlayer {
public:
    TPlayer();
    virtual ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    TLevel* Original = nullptr; // restart copy; borrowed
    TLevel* Level = nullptr;    // the level being played; borrowed
    TMovie* Movie = nullptr;    // the move log; borrowed
    TView* View = nullptr;      // borrowed
    bool Animate = false;
    int32_t MoveCount = 0;

    bool HintsEnabled = false;
    bool HintsShowAlways = false;
    bool HintOneStep = true;
    std::vector<HintItem> Hints;

    std::array<int32_t, 64> CodeCounts{}; // squares per code; refreshed by CountCodes
    bool Busy = false;
    bool AcceptInput = true;
    bool Active = false;
    bool Finished = true;
    bool Dead = false;
    bool ReplayMode = false;

    std::vector<TSpriteSpec> MoveAnimation;
    std::vector<TSpriteSpec> EffectAnimation;

    // movie becomes the move log and is cleared.
    void SetMovieObject(TMovie* movie);
    void SetOutputDevice(TView* view, bool redraw);
    // A new game on level with startCopy as restart copy. With a move log, the log owns both
    // from now on (they must be heap objects that nobody else frees); without one they stay
    // the caller's.
    void Start(TLevel* startCopy, TLevel* level, bool redraw);
    void ReStart();
    // Continues from a replayed position: the move log becomes a copy of movie.
    void Uebernehmen(const TMovie* movie);

    // suppress leaves the pushed object out of the following hint calculation.
    bool NavigatePlayerUp(bool suppress = false);
    bool NavigatePlayerRight(bool suppress = false);
    bool NavigatePlayerDown(bool suppress = false);
    bool NavigatePlayerLeft(bool suppress = false);
    // The same by direction number (0 up, 1 right, 2 down, 3 left).
    bool NavigatePlayer(int direction, bool suppress = false) {
        return Navigate(direction & 3, suppress);
    }
    bool CanNavigate() const { return !Dead; }
    bool IsDead() const { return Dead; }
    bool IsFinished() const { return Finished && !Dead; }

    // The one routine that changes the level during play; false when refused or cut short
    // by AnimationAbort.
    bool Move(int direction, bool record, bool suppress, bool calcHints);

    void StripBeamFlags();
    // Marks every beam, destroying what it hits, until a pass destroys nothing.
    void MarkBeams();
    void CountCodes();
    void CheckFinished();

    bool CanUndo() const;
    void DoUndo();
    bool CanRedo() const;
    void DoRedo();

    // skip leaves out the object on (exX, exY). Without a view nothing happens.
    void CalcHints(int exX, int exY, bool skip);
    void DrawCalcedHints();
    void FreeHints();
    // Whether the keeper can walk from one square to the other (squares without beam flags
    // that hold Floor or Goal).
    static bool IsReachable(const TLevel* level, int fromX, int fromY, int toX, int toY);

private:
    enum class MoveOutcome { Refused, Done, Aborted };
    struct BeamPassOptions {
        bool Destroy = true;
        bool CheckKeeper = true;
        int StopIndex = -1;  // a square that ends every beam in front of it
        bool AtMove = false; // marks, effect sprites and area records of a move
        bool Record = false;
        bool Animating = false;
    };

    MoveOutcome DoMove(int direction, bool record, bool suppress, bool calcHints);
    bool Navigate(int direction, bool suppress);
    bool KeeperInGrid() const;
    // One beam pass over the live grid with emitters taken from source; true if it destroyed.
    bool BeamPass(const std::vector<uint8_t>& source, const BeamPassOptions& options);
    // The beam marking of a move: destruction effects, death and area records.
    void MarkBeamsAtMove(bool record, bool animating);
    // The area record of a beam's whole line beyond its emitter, with the codes of source.
    void RecordBeamLine(const std::vector<uint8_t>& source, int ex, int ey, int direction);
    // Squares of the first region of the group's codes (whole bytes compared).
    int GroupRegionSize(const TGroup& group);
    void AddSprite(std::vector<TSpriteSpec>& list, int tmpl, int from, int to);
    void AddMovingBeamSprites(int tx, int ty, int bx, int by, uint8_t emitter);
    // Restores the squares of one recorded move; false when the stream cannot be parsed.
    bool UndoOneMove(bool& restoredAny);
    bool UndoArea(uint16_t trailer, bool& restoredAny);
    void AfterUndo();
    // Squares beyond the first that an object pushed from side onto (qx, qy) slides on.
    int SlideReach(int qx, int qy, int side, uint8_t object) const;
    // Keeper region of the level, one flood fill; visited[i] for square i.
    static void FillKeeperRegion(const TLevel& level, int fromX, int fromY,
                                 std::vector<uint8_t>& visited, std::vector<int>& stack);

    std::vector<uint8_t> Snapshot_;
    std::vector<uint8_t> Region_;
    std::vector<int> FillStack_;
    // Counts every start, restart and take-over, so a move interrupted by one stops.
    uint32_t Generation_ = 0;
    bool DeathShown_ = false;
};

} // namespace boxnaut
