// "play": moves on one level of a pack through the real engine.
#include "commands.h"
#include "json_writer.h"

#include "engine/lurd.h"
#include "engine/player.h"

namespace boxnaut {

namespace {

const char* StateName(const TPlayer& player) {
    if (player.IsDead()) return "dead";
    if (player.IsFinished()) return "solved";
    return "playing";
}

} // namespace

TToolResult CmdPlay(const TArguments& args, std::string& out) {
    if (args.size() != 3)
        return TToolResult::Usage("expects a pack file, a level number and moves");
    std::string error;
    TLevelSet pack;
    if (!LoadPack(args[0], pack, error)) return TToolResult::Fail(error);
    int32_t number = 0;
    if (!ParseLevelNumber(args[1], pack.Count(), number, error))
        return TToolResult::Fail(args[0] + ": " + error);
    const std::string& moves = args[2];
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char c = moves[i];
        if (c != '-' && c != '+' && LurdDirection(c) < 0)
            return TToolResult::Fail("unknown move '" + std::string(1, c) + "' at position " +
                                     std::to_string(i + 1) + " (use u, d, l, r, - or +)");
    }
    if (!pack.GetLevel(number - 1)->HasGrid())
        return TToolResult::Fail(args[0] + ": level " + args[1] + " has no grid");

    TMovie log(true);
    TPlayer player;
    player.SetMovieObject(&log);
    // The log owns the level being played and the restart copy from here on.
    player.Start(pack.CopyLevel(number - 1).release(), pack.CopyLevel(number - 1).release(), false);

    int32_t made = 0, refused = 0;
    for (const char c : moves) {
        bool done = false;
        if (c == '-') {
            if (player.CanUndo()) {
                const int32_t before = player.MoveCount;
                player.DoUndo();
                done = player.MoveCount != before || !player.CanUndo();
            }
        } else if (c == '+') {
            if (player.CanRedo()) {
                const int32_t before = log.Position;
                player.DoRedo();
                done = log.Position != before;
            }
        } else {
            done = player.NavigatePlayer(LurdDirection(c));
        }
        (done ? made : refused) += 1;
    }

    const TLevel& level = *player.Level;
    TJsonWriter json;
    json.BeginObject();
    json.Key("moves_made").Number(made);
    json.Key("refused").Number(refused);
    json.Key("move_count").Number(player.MoveCount);
    json.Key("state").String(StateName(player));
    json.Key("keeper").BeginArray().Number(level.KeeperX).Number(level.KeeperY).EndArray();
    json.Key("grid").BeginArray();
    for (int y = 0; y < level.Height; ++y) {
        json.BeginArray();
        for (int x = 0; x < level.Width; ++x)
            json.Number(level.At(x, y));
        json.EndArray();
    }
    json.EndArray();
    json.Key("lurd").String(MovieToLurd(log));
    json.EndObject();
    out = json.Text();
    return TToolResult::Ok();
}

} // namespace boxnaut
