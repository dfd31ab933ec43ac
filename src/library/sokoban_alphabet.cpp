// Board characters, run-length rows, key lines and text encodings of Sokoban text.
#include "library/sokoban_alphabet.h"

#include "levels/level.h"
#include "levels/win1252.h"

namespace boxnaut::sokoban {

namespace {

struct ExtensionChar {
    uint8_t Code;
    char Char;
};

// Keep in step with the table in sokoban_text.h and docs/sokoban-text.md.
constexpr ExtensionChar ExtensionTable[] = {
    {Hole, 'o'},
    {3, 'd'},
    {4, 'e'},
    {5, 'f'},
    {6, 'g'},
    {7, 'h'},
    {8, 'i'},
    {9, 'j'},
    {LinkBlock, 'k'},
    {LinkAnchor, 'K'},
    {ColourBlock1, 'W'},
    {ColourBlock2, 'X'},
    {ColourBlock3, 'Y'},
    {ColourBlock4, 'Z'},
    {19, 't'},
    {Stone, 's'},
    {Crystal, 'c'},
    {22, 'w'},
    {23, 'x'},
    {24, 'y'},
    {25, 'z'},
    {26, 'm'},
    {27, 'n'},
    {28, 'q'},
    {29, 'r'},
    {EmitterUp, 'U'},
    {EmitterDown, 'D'},
    {EmitterLeft, 'L'},
    {EmitterRight, 'R'},
};

constexpr int MaxGroupDepth = 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSquareChar(char c, bool extended) {
    uint8_t code = 0;
    bool keeper = false;
    return c != ' ' && SquareOfChar(c, extended, code, keeper);
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Expands the items from pos up to the end or the closing parenthesis of the group into
// out; false when out would pass limit characters.
bool ExpandItems(std::string_view line, std::size_t& pos, std::string& out, std::size_t limit) {
    while (pos < line.size() && line[pos] != ')' && line[pos] != '|') {
        std::size_t count = 1;
        if (IsDigit(line[pos])) {
            count = 0;
            while (pos < line.size() && IsDigit(line[pos])) {
                // Any count beyond a row's width makes the row too long anyway.
                if (count <= limit) count = count * 10 + static_cast<std::size_t>(line[pos] - '0');
                ++pos;
            }
        }
        if (pos >= line.size()) return true; // a count without square; IsBoardLine refuses it
        std::string item;
        if (line[pos] == '(') {
            ++pos;
            if (!ExpandItems(line, pos, item, limit)) return false;
            ++pos; // the closing parenthesis, checked by IsBoardLine
        } else {
            item = line[pos++];
        }
        if (item.empty()) continue;
        if (count > limit || out.size() + count * item.size() > limit) return false;
        for (std::size_t i = 0; i < count; ++i)
            out += item;
    }
    return true;
}

} // namespace

char CharOfCode(uint8_t code) {
    switch (code) {
    case Floor:
        return ' ';
    case Wall:
        return '#';
    case Box:
        return '$';
    case Goal:
        return '.';
    case BoxOnGoal:
        return '*';
    default:
        break;
    }
    for (const ExtensionChar& e : ExtensionTable)
        if (e.Code == code) return e.Char;
    return 0;
}

bool SquareOfChar(char c, bool extended, uint8_t& code, bool& keeper) {
    keeper = false;
    switch (c) {
    case ' ':
    case '-':
    case '_':
        code = Floor;
        return true;
    case '#':
        code = Wall;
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
    case KeeperChar:
        code = Floor;
        keeper = true;
        return true;
    case KeeperOnGoalChar:
        code = Goal;
        keeper = true;
        return true;
    default:
        break;
    }
    if (!extended) return false;
    for (const ExtensionChar& e : ExtensionTable)
        if (e.Char == c) {
            code = e.Code;
            return true;
        }
    return false;
}

bool IsBoardLine(std::string_view line, bool extended, bool& hasWall) {
    hasWall = false;
    bool hasSquare = false;
    bool counted = false; // a count waits for its square or group
    bool afterOpen = false;
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (IsDigit(c)) {
            if (!counted && c == '0') return false; // a count of zero, or leading zeros
            counted = true;
            afterOpen = false;
            continue;
        }
        if (c == '(') {
            if (++depth > MaxGroupDepth) return false;
            counted = false;
            afterOpen = true;
            continue;
        }
        if (c == ')') {
            if (counted || afterOpen || depth == 0) return false;
            --depth;
            continue;
        }
        if (c == '|') {
            if (counted || depth > 0) return false;
            continue;
        }
        if (c == ' ' && counted) return false; // counts apply to squares that show
        uint8_t code = 0;
        bool keeper = false;
        if (!SquareOfChar(c, extended, code, keeper)) return false;
        if (IsSquareChar(c, extended)) hasSquare = true;
        if (c == '#') hasWall = true;
        counted = false;
        afterOpen = false;
    }
    return hasSquare && !counted && depth == 0;
}

bool ExpandBoardLine(std::string_view line, std::vector<std::string>& rows, std::size_t maxRows) {
    std::size_t pos = 0;
    const std::size_t first = rows.size();
    while (rows.size() - first <= maxRows) {
        std::string row;
        if (!ExpandItems(line, pos, row, MaxSide)) return false;
        rows.push_back(std::move(row));
        if (pos >= line.size()) break;
        ++pos; // '|'
    }
    return true;
}

bool ParseKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    const char first = line[start];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
    const std::size_t colon = line.find(':', start);
    if (colon == std::string::npos || colon - start > 40) return false;
    for (std::size_t i = start; i < colon; ++i) {
        const char c = line[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) ||
                        c == ' ' || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    key = TrimText(line.substr(start, colon - start));
    value = TrimText(line.substr(colon + 1));
    return true;
}

bool KeyIs(std::string_view key, std::string_view name) {
    if (key.size() != name.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (LowerAscii(key[i]) != name[i]) return false;
    return true;
}

std::string TypeKeyValue(uint8_t levelType) {
    if (levelType >= TypeFerrolin && levelType <= TypeMixed) return LevelTypeName(levelType);
    return std::to_string(levelType);
}

bool ParseTypeKeyValue(std::string_view value, uint8_t& levelType) {
    for (uint8_t type = TypeFerrolin; type <= TypeMixed; ++type) {
        const std::string_view name = LevelTypeName(type);
        if (name.size() != value.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (LowerAscii(name[i]) != LowerAscii(value[i])) same = false;
        if (same) {
            levelType = type;
            return true;
        }
    }
    if (value.empty() || value.size() > 3) return false;
    int number = 0;
    for (char c : value) {
        if (!IsDigit(c)) return false;
        number = number * 10 + (c - '0');
    }
    if (number > 255) return false;
    levelType = static_cast<uint8_t>(number);
    return true;
}

bool IsValidUtf8(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        uint32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc =
                static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string TextFromFile(std::string_view text) {
    return IsValidUtf8(text) ? Utf8ToWin1252(std::string(text)) : std::string(text);
}

constexpr std::string_view Blanks = " \t\v\f";

std::string_view TrimText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return std::string_view();
    return TrimEnd(text.substr(first));
}

std::string_view TrimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(Blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace boxnaut::sokoban
