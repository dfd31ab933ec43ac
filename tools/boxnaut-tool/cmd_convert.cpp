// "import" and "export": level files of other kinds to packs and packs to Sokoban text.
#include "commands.h"

#include "levels/atomic_file.h"
#include "levels/win1252.h"
#include "library/level_import.h"
#include "library/sokoban_text.h"

#include <sstream>

namespace boxnaut {

namespace {

// Splits FILE, "-o OUT" and "--texts FILE" in any order.
bool SplitOutput(const TArguments& args, std::string& input, std::string& output,
                 std::string* texts = nullptr) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size() || !output.empty()) return false;
            output = args[++i];
        } else if (args[i] == "--texts" && texts) {
            if (i + 1 >= args.size() || !texts->empty()) return false;
            *texts = args[++i];
        } else if (input.empty()) {
            input = args[i];
        } else {
            return false;
        }
    }
    return !input.empty();
}

// The four pack texts from lines "AuthorName=", "AuthorAddress=", "RightsHolder=" and
// "SetInfo=" (UTF-8; "\\n" starts a new line); ";" lines are comments.
bool ReadPackTexts(const std::string& fileName, TLevelSet& pack, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        std::string* target = nullptr;
        const std::string key = eq == std::string::npos ? line : line.substr(0, eq);
        if (key == "AuthorName")
            target = &pack.AuthorName;
        else if (key == "AuthorAddress")
            target = &pack.AuthorAddress;
        else if (key == "RightsHolder")
            target = &pack.RightsHolder;
        else if (key == "SetInfo")
            target = &pack.SetInfo;
        if (!target || eq == std::string::npos) {
            error = fileName + " line " + std::to_string(lineNo) +
                    ": expected AuthorName=, "
                    "AuthorAddress=, RightsHolder= or SetInfo=";
            return false;
        }
        std::string value = line.substr(eq + 1);
        for (std::size_t at; (at = value.find("\\n")) != std::string::npos;)
            value.replace(at, 2, "\r\n");
        *target = Utf8ToWin1252(value);
    }
    return true;
}

} // namespace

TToolResult CmdImport(const TArguments& args, std::string& out) {
    std::string input, output, texts;
    if (!SplitOutput(args, input, output, &texts) || output.empty())
        return TToolResult::Usage("expects a level file and -o OUT.lp0");
    TLevelSet pack;
    std::string setName, error;
    if (!ImportLevelFile(input, pack, setName, error))
        return TToolResult::Fail(input + ": " + error);
    if (!texts.empty() && !ReadPackTexts(texts, pack, error)) return TToolResult::Fail(error);
    if (!pack.SaveToFile(output)) return TToolResult::Fail(output + ": cannot be written");
    out = "wrote " + std::to_string(pack.Count()) + (pack.Count() == 1 ? " level" : " levels") +
          " to " + output;
    return TToolResult::Ok();
}

TToolResult CmdExport(const TArguments& args, std::string& out) {
    std::string input, output;
    if (!SplitOutput(args, input, output)) return TToolResult::Usage("expects a pack file");
    std::string error;
    TLevelSet pack;
    if (!LoadPack(input, pack, error)) return TToolResult::Fail(error);
    std::string text;
    if (!WriteSokobanText(pack, text, error)) return TToolResult::Fail(input + ": " + error);
    if (output.empty()) {
        out = text;
        return TToolResult::Ok();
    }
    if (!WriteWholeFile(output, text.data(), text.size()))
        return TToolResult::Fail(output + ": cannot be written");
    return TToolResult::Ok();
}

} // namespace boxnaut
