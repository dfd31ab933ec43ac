// "movies": the slots of a movie collection.
#include "commands.h"
#include "json_writer.h"

#include "engine/lurd.h"

#include <sys/stat.h>

namespace boxnaut {

TToolResult CmdMovies(const TArguments& args, std::string& out) {
    if (args.size() != 1) return TToolResult::Usage("expects one movie collection file");
    struct stat st {};
    if (stat(args[0].c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return TToolResult::Fail(args[0] + ": no such file");
    TMovieLib collection;
    if (!collection.LoadFromFile(args[0]))
        return TToolResult::Fail(args[0] + ": not a readable movie collection");
    TJsonWriter json;
    json.BeginArray();
    for (int32_t i = 0; i < collection.Count(); ++i) {
        const TXMovie* movie = collection.GetMovie(i);
        json.BeginObject();
        json.Key("slot").Number(i + 1);
        json.Key("empty").Bool(movie == nullptr);
        if (movie) {
            const std::string lurd = MovieToLurd(*movie, movie->Length);
            json.Key("steps").Number(static_cast<int64_t>(lurd.size()));
            json.Key("elapsed").Number(movie->ElapsedTime);
            json.Key("lurd").String(lurd);
        }
        json.EndObject();
    }
    json.EndArray();
    out = json.Text();
    return TToolResult::Ok();
}

} // namespace boxnaut
