// The pictures of every tile slot, drawn in the 50-unit tile space.
#pragma once

#include "art_canvas.h"

namespace artgen {

// Square objects and walls (art_objects.cpp).
void DrawBrickWall(QPainter& p);
void DrawStoneWall(QPainter& p);
void DrawSteelWall(QPainter& p);
void DrawGoal(QPainter& p);
void DrawCrate(QPainter& p, bool onGoal);
void DrawColourBlock(QPainter& p, int which); // 0..3
void DrawLinkBlock(QPainter& p);
void DrawLinkAnchor(QPainter& p);
void DrawStone(QPainter& p);
void DrawCrystal(QPainter& p);
void DrawHole(QPainter& p);
// dir: 0 up, 1 down, 2 left, 3 right (the order of the emitter codes).
void DrawEmitter(QPainter& p, int dir);
void DrawBeam(QPainter& p, bool horizontal);

// The keeper (art_keeper.cpp); facing 0 up, 1 right, 2 down, 3 left.
void DrawKeeper(QPainter& p, int facing);

// Smoke, sparks and bursts shared by the effect frames (art_effects.cpp).
void DrawPuff(QPainter& p, int stage); // 0 the closing wisps .. 3 thick smoke
void DrawBurst(QPainter& p, double radius, int seed);
// Frame k of each effect sequence (k counted from 0).
void DrawDeathFrame(QPainter& p, int factor, int k);
void DrawCrystalFall(QPainter& p, int factor, int k);
void DrawCrystalShatter(QPainter& p, int factor, int k);
void DrawStoneFill(QPainter& p, int factor, int k);
void DrawEmitterFall(QPainter& p, int factor, int dir, int k);
void DrawEmitterBlast(QPainter& p, int factor, int dir, int k);

// Any slot of a large set; empty for slots that are never filled.
QImage DrawSlot(int slot, int factor);

} // namespace artgen
