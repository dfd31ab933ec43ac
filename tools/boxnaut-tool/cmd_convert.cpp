// "import" and "export": level files of other kinds to packs and packs to Sokoban text.
#include "commands.h"

#include "levels/atomic_file.h"
#include "library/level_import.h"
#include "library/sokoban_text.h"

namespace boxnaut {

namespace {

// Splits FILE and "-o OUT" in any order.
bool SplitOutput(const TArguments& args, std::string& input, std::string& output) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size() || !output.empty()) return false;
            output = args[++i];
        } else if (input.empty()) {
            input = args[i];
        } else {
            return false;
        }
    }
    return !input.empty();
}

} // namespace

TToolResult CmdImport(const TArguments& args, std::string& out) {
    std::string input, output;
    if (!SplitOutput(args, input, output) || output.empty())
        return TToolResult::Usage("expects a level file and -o OUT.lp0");
    TLevelSet pack;
    std::string setName, error;
    if (!ImportLevelFile(input, pack, setName, error))
        return TToolResult::Fail(input + ": " + error);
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
