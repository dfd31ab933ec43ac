// Which picture every tile slot holds.
#include "art_tiles.h"

#include "levels/level.h"

namespace artgen {

QImage DrawSlot(int slot, int factor) {
    using namespace boxnaut;
    return Layer(factor, [slot, factor](QPainter& p) {
        switch (slot) {
        case 1:
            DrawSteelWall(p);
            return;
        case 4:
            DrawBrickWall(p);
            return;
        case 5:
            DrawStoneWall(p);
            return;
        case Hole:
            DrawHole(p);
            return;
        case LinkBlock:
            DrawLinkBlock(p);
            return;
        case LinkAnchor:
            DrawLinkAnchor(p);
            return;
        case Box:
            DrawCrate(p, false);
            return;
        case BoxOnGoal:
            DrawCrate(p, true);
            return;
        case Goal:
            DrawGoal(p);
            return;
        case Stone:
            DrawStone(p);
            return;
        case Crystal:
            DrawCrystal(p);
            return;
        case 34:
            DrawBeam(p, true);
            return;
        case 35:
            DrawBeam(p, false);
            return;
        case 3:
            DrawKeeper(p, 0);
            return;
        case 42:
            DrawKeeper(p, 1);
            return;
        case 41:
            DrawKeeper(p, 2);
            return;
        case 40:
            DrawKeeper(p, 3);
            return;
        case 47:
            DrawPuff(p, 0);
            return;
        default:
            break;
        }
        if (slot >= ColourBlock1 && slot <= ColourBlock4)
            return DrawColourBlock(p, slot - ColourBlock1);
        if (slot >= EmitterUp && slot <= EmitterRight) return DrawEmitter(p, slot - EmitterUp);
        if (slot >= 48 && slot <= 55) return DrawDeathFrame(p, factor, slot - 48);
        if (slot >= 56 && slot <= 59) return DrawCrystalFall(p, factor, slot - 56);
        if (slot >= 60 && slot <= 63) return DrawCrystalShatter(p, factor, slot - 60);
        if (slot >= 64 && slot <= 67) return DrawStoneFill(p, factor, slot - 64);
        if (slot >= 68 && slot <= 99) {
            // Blocks of eight per emitter code: four falling frames, four destroyed.
            const int dir = (slot - 68) / 8, k = (slot - 68) % 8;
            if (k < 4) return DrawEmitterFall(p, factor, dir, k);
            return DrawEmitterBlast(p, factor, dir, k - 4);
        }
    });
}

} // namespace artgen
