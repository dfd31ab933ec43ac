// The characters of standard Sokoban text and its extension, run-length rows and the texts
// around a board: what the reader and the writer of that format share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boxnaut::sokoban {

constexpr char KeeperChar = '@';
constexpr char KeeperOnGoalChar = '+';
constexpr int MaxSide = 255;

// The character a square code is written as; 0 when the code has none (34..63). Floor
// is a space and Wall '#'; codes outside the box family use the extension table.
char CharOfCode(uint8_t code);

// What a board character stands for. False for characters outside the alphabet; the
// extension characters belong to it only when extended is set.
bool SquareOfChar(char c, bool extended, uint8_t& code, bool& keeper);

// A line made only of board characters, run-length counts, groups in parentheses and '|'
// row separators, well formed, with at least one square. hasWall tells whether a wall
// is among them.
bool IsBoardLine(std::string_view line, bool extended, bool& hasWall);

// Expands counts and groups of a board line and splits it at '|'. Adds at most
// maxRows + 1 rows; false when a row would grow beyond MaxSide columns.
bool ExpandBoardLine(std::string_view line, std::vector<std::string>& rows, std::size_t maxRows);

// A line "Key: value" whose key starts with a letter; both come back trimmed.
bool ParseKeyLine(std::string_view line, std::string_view& key, std::string_view& value);
// Keys match without regard to letter case; name is in lower case.
bool KeyIs(std::string_view key, std::string_view name);

// The name or number the "Type" key holds for a level type, and back.
std::string TypeKeyValue(uint8_t levelType);
bool ParseTypeKeyValue(std::string_view value, uint8_t& levelType);

bool IsValidUtf8(std::string_view text);
// Texts of a file may be UTF-8 or Windows-1252; levels hold Windows-1252.
std::string TextFromFile(std::string_view text);

// Without blanks (space, tab, vertical tab, form feed) at either end, or at the end only.
std::string_view TrimText(std::string_view text);
std::string_view TrimEnd(std::string_view text);

} // namespace boxnaut::sokoban
