// What the engine asks of a play-field view; the Qt view implements it.
#pragma once

#include "levels/level.h"

#include <cstdint>
#include <vector>

namespace boxnaut {

// One animation sprite as data: a template of the animation table moving from one square to
// another (linear indices x + y * Width). The view turns it into a pixel path.
struct TSpriteSpec {
    int Template = 0;
    int From = 0;
    int To = 0;
};

// A rectangle in view pixels, kept by the engine between the two phases of one move.
struct TViewArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Set by every level start, restart and savegame load: a running animation ends at once.
extern bool AnimationAbort;
// Durations in milliseconds of the move phase and the effect phase of an animated move
// (unsigned 16-bit values as stored; 16 each at program start).
extern int MoveAnimTime;
extern int EffectAnimTime;

class TView {
public:
    virtual ~TView() = default;

    // Borrows level (never frees it); redraw draws it at once.
    virtual void SetLevel(TLevel* level, bool redraw) = 0;
    // Facing of the keeper: 0 up, 1 right, 2 down, 3 left. A change alone redraws nothing.
    virtual void SetPlayerDir(uint8_t dir) = 0;
    virtual uint8_t PlayerDir() const = 0;

    // The mark array; x, y lie on the level. Marks show at the next render of the square.
    virtual void ClearMarks() = 0;
    virtual void SetMark(int x, int y) = 0;
    virtual void ResetMark(int x, int y) = 0;
    virtual bool IsMarked(int x, int y) const = 0;

    // Redraws the squares whose content changed, with the keeper or without it.
    virtual void DrawChanges() = 0;
    virtual void DrawChangesNoPlayer() = 0;

    // Plays one animation phase synchronously; returns when the time is up or
    // AnimationAbort is set. area is written back so that the next phase can join it.
    virtual void PlayAnimation(bool drawPlayer, const std::vector<TSpriteSpec>& sprites,
                               int duration, bool newArea, TViewArea& area, bool joinArea) = 0;
};

} // namespace boxnaut
