// Windows-1252 <-> UTF-8.
#include "levels/win1252.h"

#include <cstdint>

namespace boxnaut {

namespace {

// Code points of 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined (those bytes
// map to the C1 control of the same value, as Windows does).
const uint16_t HighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char EncodeCodePoint(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i) {
        const uint32_t mapped = HighTable[i] ? HighTable[i] : 0x80u + static_cast<uint32_t>(i);
        if (mapped == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

std::string Win1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c < 0xA0) {
            AppendUtf8(out, HighTable[c - 0x80] ? HighTable[c - 0x80] : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Utf8ToWin1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool valid = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char cc =
                static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms would smuggle in characters such as NUL; they count as invalid.
        static const uint32_t MinimumCodePoint[4] = {0, 0x80, 0x800, 0x10000};
        if (valid && cp < MinimumCodePoint[extra]) valid = false;
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += EncodeCodePoint(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace boxnaut
