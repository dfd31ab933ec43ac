// "record": plays LURD solutions on a pack's levels and stores each as the level's movie.
#include "commands.h"

#include "engine/lurd.h"
#include "engine/player.h"
#include "levels/stream.h"

#include <sstream>

namespace boxnaut {

namespace {

// Plays moves on the level; the recording goes into movie. Every move must be accepted and
// the level must end solved.
bool RecordSolution(const TLevelSet& pack, int32_t number, const std::vector<int>& moves,
                    TXMovie& movie, std::string& error) {
    TXMovie log(true);
    TPlayer player;
    player.SetMovieObject(&log);
    player.Start(pack.CopyLevel(number - 1).release(), pack.CopyLevel(number - 1).release(), false);
    if (player.IsFinished()) {
        error = "is solved at its start";
        return false;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (player.IsFinished()) {
            error = "is solved after move " + std::to_string(i) + ", before the solution ends";
            return false;
        }
        if (!player.NavigatePlayer(moves[i])) {
            error = "refuses move " + std::to_string(i + 1) + " ('" +
                    std::string(1, LurdLetter(moves[i], false)) + "')";
            return false;
        }
    }
    if (!player.IsFinished()) {
        error = player.IsDead() ? "kills the keeper" : "is not solved at the end of the solution";
        return false;
    }
    log.ElapsedTime = 0;
    movie.CopyFrom(&log);
    movie.SetPlayer(nullptr);
    movie.Pack();
    return true;
}

} // namespace

TToolResult CmdRecord(const TArguments& args, std::string& out) {
    std::string packName, solutionsName, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && output.empty())
            output = args[++i];
        else if (packName.empty())
            packName = args[i];
        else if (solutionsName.empty())
            solutionsName = args[i];
        else
            return TToolResult::Usage("expects a pack, a solutions file and -o OUT.MOV");
    }
    if (solutionsName.empty()) return TToolResult::Usage("expects a pack and a solutions file");
    if (output.empty()) output = MovieCollectionName(packName);
    std::string error;
    TLevelSet pack;
    if (!LoadPack(packName, pack, error)) return TToolResult::Fail(error);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(solutionsName, bytes))
        return TToolResult::Fail(solutionsName + ": cannot be read");

    TMovieLib collection;
    collection.SetCount(pack.Count());
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int lineNo = 0, stored = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        const std::string where = solutionsName + " line " + std::to_string(lineNo) + ": ";
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == ';') continue;
        std::istringstream fields(line);
        std::string numberText, lurd;
        fields >> numberText >> lurd;
        int32_t number = 0;
        std::vector<int> moves;
        if (!ParseLevelNumber(numberText, pack.Count(), number, error) ||
            !ParseLurd(lurd, moves, error))
            return TToolResult::Fail(where + error);
        if (collection.GetMovie(number - 1))
            return TToolResult::Fail(where + "a second solution for level " + numberText);
        auto movie = std::make_unique<TXMovie>(false);
        if (!RecordSolution(pack, number, moves, *movie, error))
            return TToolResult::Fail(where + "level " + numberText + " " + error);
        collection.SetMovie(number - 1, std::move(movie));
        ++stored;
    }
    if (!collection.SaveToFile(output)) return TToolResult::Fail(output + ": cannot be written");
    out =
        "stored " + std::to_string(stored) + (stored == 1 ? " movie" : " movies") + " in " + output;
    return TToolResult::Ok();
}

} // namespace boxnaut
