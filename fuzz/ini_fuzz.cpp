// Fuzzes the initialisation-file reader and its line splitter; a file written back must read
// back into the same sections and lines.
#include "app/my_ini_file.h"
#include "app/text_reader.h"
#include "fuzz_support.h"

#include <string>
#include <vector>

using namespace boxnaut;
using namespace fuzz;

namespace {

struct Contents {
    std::vector<std::string> Names;
    std::vector<std::vector<std::string>> Lines; // the unnamed section first
    bool operator==(const Contents& other) const {
        return Names == other.Names && Lines == other.Lines;
    }
};

Contents Read(const TMyIniFile& ini) {
    Contents c;
    ini.ReadSections(c.Names);
    c.Lines.emplace_back();
    ini.ReadSectionValues("", c.Lines.back());
    for (const std::string& name : c.Names) {
        c.Lines.emplace_back();
        ini.ReadSectionValues(name, c.Lines.back());
    }
    return c;
}

void CheckLines(const std::string& text) {
    TextReader reader;
    reader.LoadFromString(text);
    std::size_t taken = 0, lines = 0;
    while (!reader.Eof()) {
        const std::string line = reader.ReadLine();
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        taken += line.size();
        FUZZ_CHECK(++lines <= text.size());
    }
    FUZZ_CHECK(taken <= text.size());
    FUZZ_CHECK(reader.ReadLine().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLines(text);

    const std::string path = ScratchFile("fuzz.ini", data, size);
    Contents before;
    {
        TMyIniFile ini(path);
        FUZZ_CHECK(!ini.Modified());
        before = Read(ini);
        for (std::size_t s = 0; s < before.Names.size(); ++s)
            for (const std::string& line : before.Lines[s + 1]) {
                const std::size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                const std::string key = line.substr(0, eq);
                FUZZ_CHECK(!ini.ReadString(before.Names[s], key, "?").empty());
                ini.ReadInteger(before.Names[s], key, 0);
                ini.ReadBool(before.Names[s], key, false);
            }
        FUZZ_CHECK(ini.UpdateFile() && !ini.Modified());
        FUZZ_CHECK(Read(ini) == before);
    }
    const TMyIniFile again(path);
    FUZZ_CHECK(Read(again) == before);
    return 0;
}
