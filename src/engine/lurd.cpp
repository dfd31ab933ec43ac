// LURD text of move logs.
#include "engine/lurd.h"

namespace boxnaut {

char LurdLetter(int direction, bool push) {
    static const char walk[4] = {'u', 'r', 'd', 'l'};
    const char c = walk[direction & 3];
    return push ? static_cast<char>(c - 'a' + 'A') : c;
}

int LurdDirection(char letter) {
    switch (letter) {
    case 'u':
    case 'U':
        return 0;
    case 'r':
    case 'R':
        return 1;
    case 'd':
    case 'D':
        return 2;
    case 'l':
    case 'L':
        return 3;
    default:
        return -1;
    }
}

std::string MovieToLurd(const TMovie& movie, int32_t end) {
    std::string text;
    const int32_t used = movie.Length < static_cast<int32_t>(movie.Buffer.size())
                             ? movie.Length
                             : static_cast<int32_t>(movie.Buffer.size());
    if (end < 0) end = movie.Position;
    if (end > used) end = used;
    int32_t pos = 0;
    while (pos + 2 <= end) {
        const uint16_t word =
            static_cast<uint16_t>(movie.Buffer[static_cast<std::size_t>(pos)] |
                                  (movie.Buffer[static_cast<std::size_t>(pos) + 1] << 8));
        if (IsAreaWord(word)) {
            pos += AreaRecordBytes(word);
            continue;
        }
        const TStepWord step = DecodeStepWord(word);
        text += LurdLetter(step.Direction, step.Push);
        pos += 2;
    }
    return text;
}

bool ParseLurd(const std::string& text, std::vector<int>& directions, std::string& error) {
    directions.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int d = LurdDirection(c);
        if (d < 0) {
            error = "unknown move letter '" + std::string(1, c) + "' at position " +
                    std::to_string(i + 1);
            directions.clear();
            return false;
        }
        directions.push_back(d);
    }
    return true;
}

} // namespace boxnaut
