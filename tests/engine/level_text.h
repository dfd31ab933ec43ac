// Levels written as text grids for tests: one character per square code.
//
//   ' ' Floor        '#' Wall          'o' Hole
//   'L' LinkBlock    'A' LinkAnchor
//   '$' Box          '.' Goal          '*' BoxOnGoal
//   '1' '2' '3' '4'  ColourBlock1 .. ColourBlock4
//   'S' Stone        'C' Crystal
//   '^' EmitterUp    'v' EmitterDown   '<' EmitterLeft   '>' EmitterRight
//   '@' the keeper on Floor, '+' the keeper on a Goal
//
// Rows are separated by '\n'; a leading and a trailing empty line are ignored, so a raw string
// can start on the line after its opening quote. Short rows are filled up with Floor.
// LevelToText writes the codes (flags left out) with the keeper in the same characters.
#pragma once

#include "levels/level.h"

#include <algorithm>
#include <string>
#include <vector>

namespace boxnaut::testing {

inline bool CharToCode(char c, uint8_t& code) {
    switch (c) {
    case ' ':
        code = Floor;
        return true;
    case '#':
        code = Wall;
        return true;
    case 'o':
        code = Hole;
        return true;
    case 'L':
        code = LinkBlock;
        return true;
    case 'A':
        code = LinkAnchor;
        return true;
    case '$':
        code = Box;
        return true;
    case '.':
        code = Goal;
        return true;
    case '*':
        code = BoxOnGoal;
        return true;
    case '1':
        code = ColourBlock1;
        return true;
    case '2':
        code = ColourBlock2;
        return true;
    case '3':
        code = ColourBlock3;
        return true;
    case '4':
        code = ColourBlock4;
        return true;
    case 'S':
        code = Stone;
        return true;
    case 'C':
        code = Crystal;
        return true;
    case '^':
        code = EmitterUp;
        return true;
    case 'v':
        code = EmitterDown;
        return true;
    case '<':
        code = EmitterLeft;
        return true;
    case '>':
        code = EmitterRight;
        return true;
    case '@':
        code = Floor;
        return true;
    case '+':
        code = Goal;
        return true;
    default:
        return false;
    }
}

inline char CodeToChar(uint8_t code) {
    static const std::string chars = " #oLA$.*1234SC^v<>";
    for (char c : chars) {
        uint8_t k = 0;
        if (CharToCode(c, k) && k == code) return c;
    }
    return '?';
}

// Fills level from text; false (level untouched) on an unknown character or an empty grid.
inline bool ParseLevel(const std::string& text, TLevel& level) {
    std::vector<std::string> rows;
    std::string row;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row += c;
        }
    }
    rows.push_back(row);
    if (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::size_t width = 0;
    for (const std::string& r : rows)
        width = std::max(width, r.size());
    if (rows.empty() || width == 0 || width > 255 || rows.size() > 255) return false;
    TLevel parsed;
    parsed.AllocData(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            uint8_t code = Floor;
            if (!CharToCode(rows[y][x], code)) return false;
            parsed.At(static_cast<int>(x), static_cast<int>(y)) = code;
            if (rows[y][x] == '@' || rows[y][x] == '+') {
                parsed.KeeperX = parsed.StartX = static_cast<uint8_t>(x);
                parsed.KeeperY = parsed.StartY = static_cast<uint8_t>(y);
            }
        }
    }
    level = parsed;
    return true;
}

inline TLevel LevelFromText(const std::string& text) {
    TLevel level;
    ParseLevel(text, level);
    return level;
}

inline std::string LevelToText(const TLevel& level) {
    std::string text;
    for (int y = 0; y < level.Height; ++y) {
        for (int x = 0; x < level.Width; ++x) {
            const uint8_t code = level.CodeAt(x, y);
            const bool keeper = x == level.KeeperX && y == level.KeeperY;
            if (keeper && code == Floor)
                text += '@';
            else if (keeper && code == Goal)
                text += '+';
            else
                text += CodeToChar(code);
        }
        text += '\n';
    }
    return text;
}

// The same layout as the input of ParseLevel, so expected boards can be written alike.
inline std::string NormalText(const std::string& text) {
    return LevelToText(LevelFromText(text));
}

// Directions from move letters: u, r, d, l.
inline std::vector<int> MovesFromText(const std::string& moves) {
    std::vector<int> out;
    for (char c : moves) {
        switch (c) {
        case 'u':
            out.push_back(0);
            break;
        case 'r':
            out.push_back(1);
            break;
        case 'd':
            out.push_back(2);
            break;
        case 'l':
            out.push_back(3);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace boxnaut::testing
