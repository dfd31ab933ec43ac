// A whole text file held in memory and handed out line by line.
#pragma once

#include <cstddef>
#include <string>

namespace boxnaut {

// Lines end at CR or LF; the pairs CR LF and LF CR count as one line end, so files from
// every platform read the same.
class TextReader {
public:
    // False, and nothing held, when the file cannot be opened or fully read.
    bool LoadFromFile(const std::string& path);
    // Holds text as if it had been read from a file.
    void LoadFromString(std::string text);
    // The next line without its line end; an empty string once all lines were read.
    std::string ReadLine();
    bool Eof() const { return Pos >= Text.size(); }

private:
    std::string Text;
    std::size_t Pos = 0;
};

} // namespace boxnaut
