// "savegame": the summary of a savegame file.
#include "commands.h"

namespace boxnaut {

TToolResult CmdSavegame(const TArguments& args, std::string&) {
    if (args.size() != 1) return TToolResult::Usage("expects one savegame file");
    return TToolResult::Fail(args[0] + ": reading savegames is not available in this version yet");
}

} // namespace boxnaut
