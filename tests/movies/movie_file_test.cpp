// The movie record: both header forms, round trips, the player link and damaged records.
#include "engine/recording_view.h"
#include "movies/movie_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace boxnaut;
using namespace boxnaut::testing;

TEST(MovieRecord, ReadsTheFortyAndTheThirtyEightByteHeader) {
    for (bool shortHeader : {false, true}) {
        TRecordFields fields = CorridorFields();
        fields.ShortHeader = shortHeader;
        TXMovie movie(false);
        ASSERT_TRUE(LoadBytes(movie, RecordBytes(fields))) << shortHeader;
        EXPECT_EQ(movie.ElapsedTime, 75);
        EXPECT_EQ(movie.StepIndex, 2);
        EXPECT_EQ(movie.Position, 4);
        EXPECT_EQ(movie.Length, 6);
        EXPECT_EQ(movie.Buffer, fields.Data);
        ASSERT_TRUE(movie.firststep && movie.actstep);
        EXPECT_EQ(LevelToText(*movie.firststep), NormalText("#@   .#\n#$    #"));
        EXPECT_EQ(LevelToText(*movie.actstep), NormalText("#   @.#\n#$    #"));
        EXPECT_EQ(movie.firststep->Title, "Corridor");
        // Whichever header was read, the writer produces the 40-byte one.
        TRecordFields written = CorridorFields();
        EXPECT_EQ(SavedBytes(movie), RecordBytes(written));
    }
}

TEST(MovieRecord, WriterRecountsStepsAndStoresTheKeepersSquare) {
    TRecordFields fields = CorridorFields();
    TXMovie movie(false);
    ASSERT_TRUE(LoadBytes(movie, RecordBytes(fields)));
    movie.StepIndex = 9;
    movie.Position = 6;
    movie.actstep->KeeperX = 5;
    TRecordFields expected = fields;
    expected.StepIndex = 3;
    expected.Position = 6;
    TLevel current = LevelFromText("#    @#\n#$    #");
    current.Title = "Corridor";
    current.At(5, 0) = Goal; // the keeper moved, the square's code stayed
    expected.Current = LevelBytes(current);
    EXPECT_EQ(SavedBytes(movie), RecordBytes(expected));
    EXPECT_EQ(movie.StepIndex, 3);
}

TEST(MovieRecord, WriterNeedsBothLevelsWithGrids) {
    TXMovie movie(false);
    ASSERT_TRUE(LoadBytes(movie, RecordBytes(CorridorFields())));
    TMemoryStream out;
    movie.actstep.reset();
    EXPECT_FALSE(movie.Save(out));
    ASSERT_TRUE(LoadBytes(movie, RecordBytes(CorridorFields())));
    movie.firststep->FreeData();
    EXPECT_FALSE(movie.Save(out));
    TXMovie empty(false);
    EXPECT_FALSE(empty.Save(out));
}

TEST(MovieRecord, RoundTripOfARecordedGame) {
    TRecordedGame game("#@ $ .#\n#     #", "rrdrur");
    game.Player.MoveCount = 6;
    game.Movie.ElapsedTime = 31;
    const std::vector<uint8_t> bytes = SavedBytes(game.Movie);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(GetInt32(bytes.data() + 24), 6); // the attached player's count
    TXMovie copy(false);
    ASSERT_TRUE(LoadBytes(copy, bytes));
    EXPECT_EQ(copy.StepIndex, game.Movie.StepIndex);
    EXPECT_EQ(copy.ElapsedTime, 31);
    EXPECT_EQ(std::vector<uint8_t>(copy.Buffer.begin(), copy.Buffer.begin() + copy.Length),
              std::vector<uint8_t>(game.Movie.Buffer.begin(),
                                   game.Movie.Buffer.begin() + game.Movie.Length));
    EXPECT_EQ(LevelToText(*copy.actstep), game.Boards.back());
    EXPECT_EQ(copy.actstep->StartX, game.Player.Level->KeeperX);
    EXPECT_EQ(SavedBytes(copy).size(), bytes.size());
}

TEST(MovieRecord, LoadingHandsTheGameToTheAttachedPlayer) {
    TRecordedGame game("#@ $ .#\n#     #", "r");
    TRecordingView view;
    game.Player.SetOutputDevice(&view, false);
    game.Player.Dead = true;
    TRecordFields fields = CorridorFields();
    fields.MoveCount = 17;
    view.Forget();
    ASSERT_TRUE(LoadBytes(game.Movie, RecordBytes(fields)));
    EXPECT_EQ(game.Player.MoveCount, 17);
    EXPECT_EQ(game.Player.Original, game.Movie.firststep.get());
    EXPECT_EQ(game.Player.Level, game.Movie.actstep.get());
    EXPECT_TRUE(game.Player.Active);
    EXPECT_FALSE(game.Player.IsFinished());
    EXPECT_FALSE(game.Player.IsDead());
    EXPECT_EQ(view.ShownLevel, game.Movie.actstep.get());
    EXPECT_EQ(view.MainCalls().front(), "SetLevel"); // without a redraw
    EXPECT_EQ(game.Player.CodeCounts[Goal], 1);
    // The game goes on from the loaded position and is recorded after the loaded steps.
    EXPECT_TRUE(game.Player.NavigatePlayerRight());
    EXPECT_EQ(game.Player.MoveCount, 18);
    EXPECT_EQ(game.Movie.Length, 6);
    EXPECT_EQ(game.Movie.Position, 6);
}

TEST(MovieRecord, CopyTakesThePlayerLinkAlong) {
    TRecordedGame game("#@ $ .#", "rr");
    TXMovie copy(false);
    copy.CopyFrom(&game.Movie);
    EXPECT_EQ(copy.Player, &game.Player);
    EXPECT_EQ(copy.StepIndex, 2);
    EXPECT_NE(copy.actstep.get(), game.Movie.actstep.get());
    TMovie plain(false);
    plain.CopyFrom(&game.Movie);
    copy.CopyFrom(&plain);
    EXPECT_EQ(copy.Player, nullptr);
    EXPECT_EQ(copy.StepIndex, 2);
}

// Damaged records fail without touching the movie that was there.
TEST(MovieRecord, DamagedRecordsLeaveTheMovieAlone) {
    const TRecordFields good = CorridorFields();
    TLevel broken = LevelFromText("#@#");
    std::vector<uint8_t> badLevel = LevelBytes(broken);
    badLevel[0] = 'X';
    std::vector<uint8_t> hugeTitle = LevelBytes(broken);
    PutInt32(hugeTitle.data() + LevelHeaderSize, 0x7FFFFFF0);
    struct TCase {
        const char* Name;
        std::function<void(TRecordFields&)> Damage;
    };
    const TCase cases[] = {
        {"signature", [](TRecordFields& f) { f.SignatureEnd = 0; }},
        {"version", [](TRecordFields& f) { f.Version = 257; }},
        {"short header version",
         [](TRecordFields& f) {
             f.ShortHeader = true;
             f.Version = 255;
         }},
        {"negative length", [](TRecordFields& f) { f.Length = -2; }},
        {"length beyond the data", [](TRecordFields& f) { f.Length = 7; }},
        {"absurd length", [](TRecordFields& f) { f.Length = 0x7FFFFFFF; }},
        {"negative position", [](TRecordFields& f) { f.Position = -2; }},
        {"position beyond the data", [](TRecordFields& f) { f.Position = 8; }},
        {"start level", [&](TRecordFields& f) { f.First = badLevel; }},
        {"current level", [&](TRecordFields& f) { f.Current = badLevel; }},
        {"title longer than the file", [&](TRecordFields& f) { f.First = hugeTitle; }},
    };
    for (const TCase& c : cases) {
        TRecordFields fields = good;
        c.Damage(fields);
        for (bool withPlayer : {false, true}) {
            TRecordedGame game("#@ $ .#\n#     #", "rr");
            if (!withPlayer) game.Movie.SetPlayer(nullptr);
            const std::string before = MovieState(game.Movie);
            const TLevel* level = game.Player.Level;
            EXPECT_FALSE(LoadBytes(game.Movie, RecordBytes(fields))) << c.Name;
            EXPECT_EQ(MovieState(game.Movie), before) << c.Name;
            EXPECT_EQ(game.Player.Level, level) << c.Name;
            EXPECT_EQ(game.Player.MoveCount, 2) << c.Name;
        }
    }
}

TEST(MovieRecord, EveryTruncationFails) {
    for (bool shortHeader : {false, true}) {
        TRecordFields fields = CorridorFields();
        fields.ShortHeader = shortHeader;
        const std::vector<uint8_t> bytes = RecordBytes(fields);
        TXMovie movie(false);
        ASSERT_TRUE(LoadBytes(movie, bytes));
        const std::string before = MovieState(movie);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            ASSERT_FALSE(LoadBytes(movie, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)))
                << n;
            ASSERT_EQ(MovieState(movie), before) << n;
        }
    }
}

TEST(MovieRecord, ReadsFromTheStreamsPositionAndStopsAtTheRecordsEnd) {
    const std::vector<uint8_t> record = RecordBytes(CorridorFields());
    std::vector<uint8_t> bytes = {1, 2, 3};
    bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.insert(bytes.end(), record.begin(), record.end());
    TMemoryStream s(bytes);
    s.Seek(3);
    TXMovie movie(false);
    ASSERT_TRUE(movie.Load(s));
    EXPECT_EQ(s.Position(), static_cast<int64_t>(3 + record.size()));
    ASSERT_TRUE(movie.Load(s));
    EXPECT_EQ(s.Remaining(), 0);
}
