// Moves as LURD text: one letter per move, lower case for a walk, upper case for a push.
#pragma once

#include "engine/move_log.h"

#include <string>
#include <vector>

namespace boxnaut {

// The letter of a direction (0 up, 1 right, 2 down, 3 left), upper case for a push.
char LurdLetter(int direction, bool push);
// The direction of a letter in either case, or -1 for any other character.
int LurdDirection(char letter);

// The moves of a move log from its start up to byte offset end (the cursor by default, so
// the moves in effect; movie.Length for the whole recording). Area records are passed over.
std::string MovieToLurd(const TMovie& movie, int32_t end = -1);

// The directions of a LURD text. Spaces, tabs and line ends are ignored; any other
// character is an error naming it and its position.
bool ParseLurd(const std::string& text, std::vector<int>& directions, std::string& error);

} // namespace boxnaut
