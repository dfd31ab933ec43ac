// The move rules of the game as a small standalone model, for searching and checking levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelsmith {

enum Code : uint8_t {
    Floor = 0,
    Wall = 1,
    Hole = 2,
    LinkBlock = 10,
    LinkAnchor = 11,
    Box = 12,
    ColourBlock1 = 13,
    ColourBlock2 = 14,
    ColourBlock3 = 15,
    ColourBlock4 = 16,
    Goal = 17,
    BoxOnGoal = 18,
    Stone = 20,
    Crystal = 21,
    EmitterUp = 30,
    EmitterDown = 31,
    EmitterLeft = 32,
    EmitterRight = 33,
};

constexpr uint8_t CodeMask = 0x3F;
constexpr uint8_t VerticalBeam = 0x40;
constexpr uint8_t HorizontalBeam = 0x80;

constexpr int DX[4] = {0, 1, 0, -1};
constexpr int DY[4] = {-1, 0, 1, 0};

bool IsMovable(int code);
bool IsBeamStop(int code);
bool IsBeamDestroyed(int code);
bool IsEmitter(int code);
// Walking squares: the keeper enters only Floor and Goal without a beam on them.
bool IsWalkable(uint8_t byte);

// One position of a game: the grid bytes (codes and beam flags) and the keeper.
struct Board {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Grid;
    int Keeper = 0; // square index x + y * Width
    bool Dead = false;

    int Size() const { return Width * Height; }
    int Code(int index) const { return Grid[static_cast<std::size_t>(index)] & CodeMask; }
    // The square one step from index in direction d, or -1 outside the grid.
    int Step(int index, int d) const;
};

void StripBeamFlags(Board& board);
// Marks every beam, destroying what the beams hit pass after pass, and kills a keeper they cross.
void MarkBeams(Board& board);

enum class MoveResult { Refused, Walked, Pushed };
// One keeper step in direction d (0 up, 1 right, 2 down, 3 left), beams included.
MoveResult Move(Board& board, int d);
// The solved test: no Box, no empty Goal, and every group one 4-connected region.
bool IsFinished(const Board& board);

// Plays a move text of u r d l letters (either case); false at the first refused step, a
// death, or a letter whose case does not say truly whether it pushes. steps receives how many
// letters were played, finishedEarly whether the level was solved before the last letter.
struct PlayReport {
    bool Ok = false;
    int Steps = 0;
    int Pushes = 0;
    bool Finished = false;
    bool FinishedEarly = false;
    int Burned = 0; // crystals and emitters destroyed by beams during the moves
    int Fallen = 0; // objects pushed into holes
    std::string Error;
};
PlayReport Play(Board board, const std::string& moves);

} // namespace levelsmith
