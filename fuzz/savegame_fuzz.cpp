// Fuzzes the savegame reader: a restored game must be one the player can hold, and must write
// back and restore the same.
#include "engine/player.h"
#include "fuzz_support.h"
#include "levels/stream.h"
#include "movies/movie_file.h"
#include "savegames/bos.h"
#include "savegames/savegame_file.h"

#include <string>
#include <vector>

using namespace boxnaut;
using namespace fuzz;

namespace {

// A game as the main window keeps it: the player bound to its recording movie.
struct TGame {
    TPlayer Player;
    TXMovie Movie{true};
    TGame() {
        Player.SetMovieObject(&Movie);
        Movie.SetPlayer(&Player);
    }
};

std::vector<uint8_t> Block(const TBOS& container, const char* name) {
    const auto block = container.GetBlock(name);
    return block ? *block : std::vector<uint8_t>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TGame game;
    TBOS container;
    TRestoredGame restored;
    const TRestoreResult result = LoadSavegame(in, container, game.Movie, restored);
    if (result != TRestoreResult::Restored) {
        FUZZ_CHECK(!game.Movie.firststep && !game.Movie.actstep && !game.Player.Level);
        FUZZ_CHECK(restored.LevelNo == 0 && restored.LevelSetFileName.empty());
        return 0;
    }
    FUZZ_CHECK(restored.LevelNo >= 1);
    FUZZ_CHECK(game.Player.Level == game.Movie.actstep.get() &&
               game.Player.Original == game.Movie.firststep.get());
    FUZZ_CHECK(SoundGrid(*game.Player.Level) && SoundGrid(*game.Player.Original));
    // Whatever name the file carries, the check that guards opening it must hold up.
    IsSafeLevelSetName(restored.LevelSetFileName);

    TSavegameContents contents;
    contents.LevelNo = restored.LevelNo;
    contents.LevelSetFileName = restored.LevelSetFileName;
    const std::vector<uint8_t> comment = Block(container, CommentBlockName);
    contents.Comment.assign(comment.begin(), comment.end());
    contents.Identity = Block(container, SaverBlockName);
    contents.PreviewBmp = Block(container, PreviewBlockName);
    FirstCommentLine(contents.Comment);

    TMemoryStream out;
    TBOS written;
    const bool grids = game.Movie.firststep->HasGrid() && game.Movie.actstep->HasGrid();
    FUZZ_CHECK(WriteSavegame(out, contents, game.Movie, written) == grids);
    if (!grids) return 0;
    out.Seek(0);
    TGame again;
    TBOS reread;
    TRestoredGame restoredAgain;
    FUZZ_CHECK(LoadSavegame(out, reread, again.Movie, restoredAgain) == TRestoreResult::Restored);
    FUZZ_CHECK(restoredAgain.LevelNo == restored.LevelNo &&
               restoredAgain.LevelSetFileName == restored.LevelSetFileName);
    FUZZ_CHECK(Block(reread, CommentBlockName) == comment &&
               Block(reread, SaverBlockName) == contents.Identity &&
               Block(reread, PreviewBlockName) == contents.PreviewBmp);
    FUZZ_CHECK(again.Movie.Buffer == game.Movie.Buffer &&
               again.Movie.Position == game.Movie.Position &&
               again.Player.MoveCount == game.Player.MoveCount);
    FUZZ_CHECK(SameLevel(*again.Movie.firststep, *game.Movie.firststep));
    FUZZ_CHECK(SameLevel(*again.Movie.actstep, *game.Movie.actstep));
    return 0;
}
