// Helpers shared by the fuzz programs: a hard check and a scratch folder for readers that
// take file names.
#pragma once

#include "levels/level.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A broken promise of a reader is a finding like a crash: libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

// A level a reader accepted: its grid agrees with its size.
inline bool SoundGrid(const boxnaut::TLevel& level) {
    return level.Size == level.Width * level.Height &&
           level.Data.size() == static_cast<std::size_t>(level.Size);
}

inline bool SameLevel(const boxnaut::TLevel& a, const boxnaut::TLevel& b) {
    return a.Data == b.Data && a.Size == b.Size && a.Width == b.Width && a.Height == b.Height &&
           a.StartX == b.StartX && a.StartY == b.StartY && a.LevelType == b.LevelType &&
           a.Version == b.Version && a.Title == b.Title && a.Comment == b.Comment &&
           a.Author == b.Author;
}

// Whether text is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
inline bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int follow = 0;
        uint32_t code = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1, code = c & 0x1Fu, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(follow)) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// A folder of this process for files handed to readers by name; in memory where the
// system offers that, and removed when the process ends.
class ScratchFolder {
public:
    static const std::filesystem::path& Path() {
        static ScratchFolder folder;
        return folder.Folder;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }

private:
    ScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "boxnaut-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Folder = pattern;
    }
    std::filesystem::path Folder;
};

// Writes bytes to name inside the scratch folder and gives its full path.
inline std::string ScratchFile(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::string path = (ScratchFolder::Path() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
    return path;
}

} // namespace fuzz
