// Sokoban text packs: boards of one character per square, followed by "Key: value" lines.
#include "level_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace levelsmith {

namespace {

struct CharCode {
    char Ch;
    int Code;
};

// Standard Sokoban characters first, then one character for each further square code.
constexpr CharCode Table[] = {
    {' ', Floor},        {'-', Floor},        {'_', Floor},        {'#', Wall},
    {'.', Goal},         {'$', Box},          {'*', BoxOnGoal},    {'@', Floor},
    {'+', Goal},         {'o', Hole},         {'k', LinkBlock},    {'K', LinkAnchor},
    {'W', ColourBlock1}, {'X', ColourBlock2}, {'Y', ColourBlock3}, {'Z', ColourBlock4},
    {'s', Stone},        {'c', Crystal},      {'U', EmitterUp},    {'D', EmitterDown},
    {'L', EmitterLeft},  {'R', EmitterRight},
};

// The characters every board may use; the rest need a "Type:" line after the board.
bool IsStandardChar(char ch) {
    return std::string(" -_#.$*@+").find(ch) != std::string::npos;
}

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool IsBoardLine(const std::string& line) {
    std::string t = line;
    while (!t.empty() && (t.back() == '\r'))
        t.pop_back();
    if (t.find_first_not_of(' ') == std::string::npos) return false;
    bool wall = false;
    for (char ch : t) {
        if (CodeForChar(ch) < 0) return false;
        if (CodeForChar(ch) == Wall) wall = true;
    }
    return wall;
}

} // namespace

int CodeForChar(char ch) {
    for (const auto& e : Table)
        if (e.Ch == ch) return e.Code;
    return -1;
}

bool IsKeeperChar(char ch) {
    return ch == '@' || ch == '+';
}

char CharForCode(int code) {
    if (code == Floor) return ' ';
    for (const auto& e : Table)
        if (e.Code == code && !IsKeeperChar(e.Ch)) return e.Ch;
    return '?';
}

bool ReadLevels(const std::string& path, std::vector<TextLevel>& levels, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    bool inBoard = false, inComment = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inComment) {
            if (Trim(line).rfind("Comment-End:", 0) == 0 ||
                Trim(line).rfind("Comment_End:", 0) == 0) {
                inComment = false;
                continue;
            }
            std::string& c = levels.back().Comment;
            if (!c.empty()) c += "\n";
            c += line;
            continue;
        }
        if (IsBoardLine(line)) {
            if (!inBoard) {
                levels.emplace_back();
                levels.back().Line = number;
            }
            inBoard = true;
            levels.back().Rows.push_back(line);
            continue;
        }
        inBoard = false;
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || levels.empty()) continue;
        std::size_t colon = t.find(':');
        if (colon == std::string::npos) continue;
        std::string key = t.substr(0, colon);
        std::string value = Trim(t.substr(colon + 1));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        TextLevel& level = levels.back();
        if (key == "title")
            level.Title = value;
        else if (key == "author")
            level.Author = value;
        else if (key == "type")
            level.Type = value;
        else if (key == "comment") {
            level.Comment = value;
            inComment = value.empty();
        }
    }
    return true;
}

bool MakeBoard(const TextLevel& level, Board& board, std::string& error) {
    std::size_t width = 0;
    for (const auto& row : level.Rows)
        width = std::max(width, row.size());
    board.Width = static_cast<int>(width);
    board.Height = static_cast<int>(level.Rows.size());
    board.Grid.assign(width * level.Rows.size(), Floor);
    board.Keeper = -1;
    board.Dead = false;
    for (const auto& row : level.Rows)
        for (char ch : row)
            if (!IsStandardChar(ch) && level.Type.empty()) {
                error = std::string("'") + ch + "' needs a Type: line";
                return false;
            }
    for (std::size_t y = 0; y < level.Rows.size(); ++y) {
        for (std::size_t x = 0; x < level.Rows[y].size(); ++x) {
            char ch = level.Rows[y][x];
            int index = static_cast<int>(x + y * width);
            board.Grid[static_cast<std::size_t>(index)] = static_cast<uint8_t>(CodeForChar(ch));
            if (IsKeeperChar(ch)) {
                if (board.Keeper >= 0) {
                    error = "two keepers";
                    return false;
                }
                board.Keeper = index;
            }
        }
    }
    if (board.Keeper < 0) {
        error = "no keeper";
        return false;
    }
    if (board.Width > 255 || board.Height > 255 || board.Size() > 511) {
        error = "too large";
        return false;
    }
    return true;
}

std::string BoardText(const Board& board) {
    std::string out;
    for (int y = 0; y < board.Height; ++y) {
        std::string row;
        for (int x = 0; x < board.Width; ++x) {
            int i = x + y * board.Width;
            int c = board.Code(i);
            if (i == board.Keeper)
                row.push_back(c == Goal ? '+' : '@');
            else
                row.push_back(CharForCode(c));
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        out += row + "\n";
    }
    return out;
}

bool ReadSolutions(const std::string& path, std::map<int, std::string>& solutions,
                   std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        std::istringstream fields(t);
        int level = 0;
        std::string moves;
        if (!(fields >> level >> moves) || solutions.count(level)) {
            error = "line " + std::to_string(number) + " is not a new \"<level> <moves>\" line";
            return false;
        }
        solutions[level] = moves;
    }
    return true;
}

} // namespace levelsmith
