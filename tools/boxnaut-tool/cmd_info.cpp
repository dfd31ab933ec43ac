// "info": a pack's texts and its levels.
#include "commands.h"
#include "json_writer.h"

#include "levels/win1252.h"

namespace boxnaut {

TToolResult CmdInfo(const TArguments& args, std::string& out) {
    if (args.size() != 1) return TToolResult::Usage("expects one pack file");
    std::string error;
    TLevelSet pack;
    if (!LoadPack(args[0], pack, error)) return TToolResult::Fail(error);
    TMovieLib collection;
    bool hasCollection = false;
    if (!LoadCollectionFor(args[0], collection, hasCollection, error))
        return TToolResult::Fail(error);

    TJsonWriter json;
    json.BeginObject();
    json.Key("author_name").String(Win1252ToUtf8(pack.AuthorName));
    json.Key("author_address").String(Win1252ToUtf8(pack.AuthorAddress));
    json.Key("rights_holder").String(Win1252ToUtf8(pack.RightsHolder));
    json.Key("set_info").String(Win1252ToUtf8(pack.SetInfo));
    json.Key("levels").BeginArray();
    for (int32_t i = 0; i < pack.Count(); ++i) {
        const TLevel* level = pack.GetLevel(i);
        json.BeginObject();
        json.Key("number").Number(i + 1);
        json.Key("title").String(Win1252ToUtf8(level->Title));
        json.Key("type").Number(level->LevelType);
        json.Key("width").Number(level->Width);
        json.Key("height").Number(level->Height);
        json.Key("author").String(Win1252ToUtf8(level->Author));
        json.Key("comment").String(Win1252ToUtf8(level->Comment));
        json.Key("movie_steps");
        if (const TXMovie* movie = collection.GetMovie(i))
            json.Number(RecordedSteps(*movie));
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out = json.Text();
    return TToolResult::Ok();
}

} // namespace boxnaut
