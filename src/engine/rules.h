// The rule tables of play, indexed by square code, and the four directions.
#pragma once

#include "levels/level.h"

#include <array>
#include <cstdint>

namespace boxnaut {

// 0 up, 1 right, 2 down, 3 left.
inline constexpr int DirectionDX[4] = {0, 1, 0, -1};
inline constexpr int DirectionDY[4] = {-1, 0, 1, 0};

constexpr int CodeCount = 64; // every value of the low six bits

// A movable object: the code it has after a push and the code it leaves behind.
struct TMovableRule {
    bool Movable = false;
    uint8_t Becomes = Floor;
    uint8_t Leaves = Floor;
};

enum TEntry : uint8_t { EntryNone = 0, EntryAny = 1, EntryNamed = 2 };
// Whether the keeper may enter a square and which pushed object it takes in.
struct TEnterRule {
    TEntry Kind = EntryNone;
    uint8_t Accepts = Floor; // for EntryNamed: the one object code taken in
    uint8_t Result = Floor;  // for EntryNamed: the code the square then holds
};

enum THoleRule : uint8_t { HoleRefuses = 0, HoleFill = 1, HoleVanish = 2 };

struct TEmitterRule {
    bool Emits = false;
    int Direction = 0;
    uint8_t Flag = 0;
};

namespace rules_detail {
constexpr std::array<TMovableRule, CodeCount> MakeMovable() {
    std::array<TMovableRule, CodeCount> t{};
    for (uint8_t c : {LinkBlock, Box, ColourBlock1, ColourBlock2, ColourBlock3, ColourBlock4, Stone,
                      Crystal, EmitterUp, EmitterDown, EmitterLeft, EmitterRight})
        t[c] = {true, c, Floor};
    t[BoxOnGoal] = {true, Box, Goal};
    return t;
}
constexpr std::array<TEnterRule, CodeCount> MakeEnterable() {
    std::array<TEnterRule, CodeCount> t{};
    t[Floor] = {EntryAny, Floor, Floor};
    t[Goal] = {EntryNamed, Box, BoxOnGoal};
    return t;
}
constexpr std::array<THoleRule, CodeCount> MakeIntoHole() {
    std::array<THoleRule, CodeCount> t{};
    t[Stone] = HoleFill;
    for (uint8_t c : {Crystal, EmitterUp, EmitterDown, EmitterLeft, EmitterRight})
        t[c] = HoleVanish;
    return t;
}
constexpr std::array<bool, CodeCount> MakeBeamStop() {
    std::array<bool, CodeCount> t{};
    for (uint8_t c : {Wall, LinkBlock, LinkAnchor, Box, ColourBlock1, ColourBlock2, ColourBlock3,
                      ColourBlock4, BoxOnGoal, Stone})
        t[c] = true;
    return t;
}
constexpr std::array<bool, CodeCount> MakeBeamDestroys() {
    std::array<bool, CodeCount> t{};
    for (uint8_t c : {Crystal, EmitterUp, EmitterDown, EmitterLeft, EmitterRight})
        t[c] = true;
    return t;
}
constexpr std::array<TEmitterRule, CodeCount> MakeEmitters() {
    std::array<TEmitterRule, CodeCount> t{};
    t[EmitterUp] = {true, 0, VerticalBeam};
    t[EmitterDown] = {true, 2, VerticalBeam};
    t[EmitterLeft] = {true, 3, HorizontalBeam};
    t[EmitterRight] = {true, 1, HorizontalBeam};
    return t;
}
} // namespace rules_detail

inline constexpr std::array<TMovableRule, CodeCount> Movable = rules_detail::MakeMovable();
inline constexpr std::array<TEnterRule, CodeCount> Enterable = rules_detail::MakeEnterable();
inline constexpr std::array<THoleRule, CodeCount> IntoHole = rules_detail::MakeIntoHole();
inline constexpr std::array<bool, CodeCount> BeamStop = rules_detail::MakeBeamStop();
inline constexpr std::array<bool, CodeCount> BeamDestroys = rules_detail::MakeBeamDestroys();
inline constexpr std::array<TEmitterRule, CodeCount> Emitters = rules_detail::MakeEmitters();

// Codes of which none may remain in a solved level.
inline constexpr uint8_t Finish[2] = {Box, Goal};

// Each group must form one 4-connected region; tested in this order.
struct TGroup {
    uint8_t Codes[2];
    int Count;
};
inline constexpr TGroup Groups[5] = {{{LinkBlock, LinkAnchor}, 2},
                                     {{ColourBlock1, 0}, 1},
                                     {{ColourBlock2, 0}, 1},
                                     {{ColourBlock4, 0}, 1},
                                     {{ColourBlock3, 0}, 1}};

// A level whose grid really holds Width x Height bytes.
inline bool LevelGridOk(const TLevel* level) {
    return level && level->HasGrid() && level->Size == level->Width * level->Height;
}

// Whether a pushed object with code obj may enter a square of code dest; result is the code
// the object then has.
constexpr bool AcceptsObject(uint8_t dest, uint8_t obj, uint8_t& result) {
    const TEnterRule& e = Enterable[dest & CodeMask];
    if (e.Kind == EntryAny) {
        result = obj;
        return true;
    }
    if (e.Kind == EntryNamed && e.Accepts == obj) {
        result = e.Result;
        return true;
    }
    return false;
}

} // namespace boxnaut
