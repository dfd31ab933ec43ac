// Whether a solved level's recording goes into the movie collection, by the "SaveMovie" policy.
#pragma once

#include "engine/move_log.h"
#include "movies/movie_collection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace boxnaut {

// "SaveMovie" settings; every other value stores nothing.
enum TSaveMoviePolicy : int {
    SaveMovieNever = 0,
    SaveMovieAsk = 1,
    SaveMovieAlways = 2,
    SaveMovieIfFewerSteps = 3,
};

// A question for the user, shown by the window as a Yes/No message box with the information
// icon.
struct TSolutionQuestion {
    enum TKind { StoreMovie, Overwrite };
    TKind Kind = StoreMovie;
    int32_t OldSteps = 0; // Overwrite: the stored movie's steps
    int32_t NewSteps = 0; // Overwrite: the new solution's steps
    bool DefaultYes = false;

    // The keys of the message box's caption and texts: "SaveMovieTopic" with "SaveMovie", or
    // "OverwriteTopic" with "Overwrite1", old steps, "Overwrite2", new steps, "Overwrite3".
    const char* CaptionKey() const;
    std::string Text(const std::function<std::string(const std::string& key)>& translate) const;
};

// Yes, No, or the box closed some other way.
enum class TAnswer { Yes, No, Other };
using TAskFunction = std::function<TAnswer(const TSolutionQuestion&)>;

// For level number levelNo (slot levelNo - 1), just solved in newSteps steps and recorded in
// gameMovie: decides by policy, asking through ask, and puts a copy of gameMovie into the slot.
// True when the slot got the new movie, so that the level list shows it.
bool StoreSolution(TMovieLib& collection, int32_t levelNo, const TMovie& gameMovie,
                   int32_t newSteps, int policy, const TAskFunction& ask);

} // namespace boxnaut
