// Numbers of the animation templates the engine asks the view to play.
#pragma once

#include "levels/level.h"

namespace boxnaut {

constexpr int TemplateInvisible = 0; // draws nothing, only widens the redrawn area
constexpr int TemplateBeamHorizontal = 34;
constexpr int TemplateBeamVertical = 35;
constexpr int TemplateKeeperDeath = 48;
// The gliding keeper by facing: up, right, down, left.
inline constexpr int KeeperTemplates[4] = {3, 42, 41, 40};

// A pushed object falling into a Hole; 0 for codes that never fall.
constexpr int FallTemplate(uint8_t code) {
    switch (code) {
    case Crystal:
        return 56;
    case Stone:
        return 64;
    case EmitterUp:
        return 68;
    case EmitterDown:
        return 76;
    case EmitterLeft:
        return 84;
    case EmitterRight:
        return 92;
    default:
        return TemplateInvisible;
    }
}

// An object destroyed by a beam; 0 for codes a beam never destroys.
constexpr int DestroyTemplate(uint8_t code) {
    switch (code) {
    case Crystal:
        return 60;
    case EmitterUp:
        return 72;
    case EmitterDown:
        return 80;
    case EmitterLeft:
        return 88;
    case EmitterRight:
        return 96;
    default:
        return TemplateInvisible;
    }
}

} // namespace boxnaut
