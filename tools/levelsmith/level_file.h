// Reading level packs in the Sokoban text form and their solution files.
#pragma once

#include "rules.h"

#include <map>
#include <string>
#include <vector>

namespace levelsmith {

struct TextLevel {
    std::vector<std::string> Rows; // the board as written
    std::string Title, Author, Comment, Type;
    int Line = 0; // first board line in the file, from 1
};

// The code a board character stands for; -1 for a character that is no board character.
// The keeper characters give the code of the square under the keeper.
int CodeForChar(char ch);
bool IsKeeperChar(char ch);
// The board character of a code, for printing; '?' when the code has none.
char CharForCode(int code);

bool ReadLevels(const std::string& path, std::vector<TextLevel>& levels, std::string& error);
// A board with the keeper's square; false with a reason when the board is malformed.
bool MakeBoard(const TextLevel& level, Board& board, std::string& error);
std::string BoardText(const Board& board);

// "<level number> <moves>" lines; blank lines and lines starting with ';' are skipped.
bool ReadSolutions(const std::string& path, std::map<int, std::string>& solutions,
                   std::string& error);

} // namespace levelsmith
