// The engine's animation state shared with the display.
#include "engine/view.h"

namespace boxnaut {

bool AnimationAbort = false;
int MoveAnimTime = 16;
int EffectAnimTime = 16;

} // namespace boxnaut
