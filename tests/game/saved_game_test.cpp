// The saved game on the headless console: a game stopped at each kind of moment (the
// keys run out, as a kill stops it) and continued by another program in the same
// folder shows the same screen, cell for cell and colour for colour, with the same
// dice and roll; Quit, Restart, N and the game's end remove it; a damaged one is set
// aside; two are offered newest first; a full card goes to the record file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_flow.hpp"
#include "platform/posix/history_file.hpp"
#include "platform/posix/saved_game_folder.hpp"
#include "records/record_format.hpp"
#include "support/die_pictures.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::ExpectText;
using testing::HeadlessGame;
using testing::RunUntilScriptEnds;

// One run of the program in the shared folder.
struct Program {
    HeadlessGame g;
    SavedGameFolder saved{"QUINTOK.SAVED"};
    HistoryFile history{"QUINTOK.GAMES"};
    Program() {
        g.game.saved_games = &saved;
        g.game.history = &history;
    }
};

std::vector<std::string> FilesIn(const char* folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int SavedCount() {
    int n = 0;
    for (const std::string& name : FilesIn("QUINTOK.SAVED")) n += name.ends_with(".game");
    return n;
}

// Centred as the game centres: 40 - length / 2, halves to even.
void ExpectCentred(const Screen& screen, int row, const std::string& text) {
    const int half_columns = static_cast<int>(text.size());
    int column = 40 - half_columns / 2;
    if (half_columns % 2 == 1 && column % 2 == 1) --column;
    ExpectText(screen, row, column, text);
}

// Where two screens differ first, in glyph or colour; empty when they are the same.
std::string FirstDifference(const Screen& a, const Screen& b) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (!(a.At(row, column) == b.At(row, column)))
                return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": " +
                       a.Row(row) + " / " + b.Row(row);
    return a.border == b.border ? "" : "the border";
}

struct Moment {
    const char* name;
    std::string keys;  // from the player count on; the program stops at the next wait
};

class SavedGameMoment : public ::testing::TestWithParam<Moment> {
  protected:
    testing::ScratchDirectory directory;
};

TEST_P(SavedGameMoment, ContinuesWithTheSameScreenDiceAndRoll) {
    auto first = std::make_unique<Program>();
    first->g.Keys(GetParam().keys);
    ASSERT_TRUE(RunUntilScriptEnds(first->g));
    const Screen stopped = first->g.screen();
    const GameState was = first->g.game.state;
    const GameRecord record = first->g.game.record;
    ASSERT_EQ(SavedCount(), 1);
    first.reset();  // the program ends without a word, as a kill ends it

    Program second;
    second.g.Keys("y");
    ASSERT_TRUE(RunUntilScriptEnds(second.g));
    const GameState& is = second.g.game.state;
    EXPECT_EQ(FirstDifference(second.g.screen(), stopped), "");
    EXPECT_EQ(is.Dice, was.Dice);
    EXPECT_EQ(is.RollCount, was.RollCount);
    EXPECT_EQ(is.CurrentPlayer, was.CurrentPlayer);
    EXPECT_EQ(is.ScoreTable, was.ScoreTable);
    EXPECT_EQ(second.g.game.record, record);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SavedGameMoment,
                         ::testing::Values(Moment{"first roll of the game", "2ab\rcd\r"},
                                           Moment{"roll phase after roll 1", "2ab\rcd\rrr\r"},
                                           Moment{"roll phase after roll 2", "2ab\rcd\rrr\r13r"},
                                           Moment{"dice toggled before roll 2", "2ab\rcd\r135"},
                                           Moment{"dice toggled before roll 3", "1z\r12r3rr\r24r4"},
                                           Moment{"scoring phase", "2ab\rcd\rrr\r1r2r"},
                                           Moment{"a later round",
                                                  "1z\r12r3rr\r"
                                                  "rr\r"
                                                  "r45r\r"}),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

struct SavedGameTest : ::testing::Test {
    testing::ScratchDirectory directory;
};

TEST_F(SavedGameTest, TheQuestionNamesThePlayersAndTheRound) {
    {
        Program first;
        first.g.Keys(
            "2ab\rcd\rrr\rrr\r"
            "rr\rrr\r"
            "r");
        ASSERT_TRUE(RunUntilScriptEnds(first.g));
    }
    Program second;
    ASSERT_TRUE(RunUntilScriptEnds(second.g));
    ExpectCentred(second.g.screen(), 12,
                  "An unfinished game of AB, CD (round 3 of 13): continue it? [Y/N]");
}

TEST_F(SavedGameTest, NOrEscDropsItAndThePlayerCountIsAsked) {
    for (const char* answer : {"n", "\x1b"}) {
        {
            Program first;
            first.g.Keys("1a\rrr\r");
            ASSERT_TRUE(RunUntilScriptEnds(first.g));
        }
        Program second;
        second.g.Keys(answer);
        ASSERT_TRUE(RunUntilScriptEnds(second.g));
        ExpectText(second.g.screen(), 12, 28, "How many players? (1-4) ");
        EXPECT_EQ(second.g.screen().Row(12).find("unfinished"), std::string::npos);
        EXPECT_EQ(SavedCount(), 0) << answer;
    }
}

TEST_F(SavedGameTest, QuitRestartAndTheGamesEndRemoveIt) {
    const std::string whole_game = [] {
        std::string keys = "1a\r";
        for (int turn = 0; turn < 13; ++turn) keys += "rr\r";
        return keys;
    }();
    struct Case {
        const char* name;
        std::string keys;
    };
    for (const Case& c : {Case{"quit", "1a\rrr\rrqq"}, Case{"restart", "1a\rrr\rqr"},
                          Case{"end", whole_game + "x"}}) {
        Program program;
        program.g.Keys(c.keys);
        RunUntilScriptEnds(program.g);
        EXPECT_EQ(SavedCount(), 0) << c.name;
        EXPECT_EQ(FilesIn("QUINTOK.SAVED"), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(SavedGameTest, ADamagedOneIsSetAsideWithALineOnTheTitle) {
    ::mkdir("QUINTOK.SAVED", 0700);
    const std::string damaged =
        "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers AB\n"
        "AB 1 1 1 2 3 4 9 keep\n\n";
    testing::WriteBytes("QUINTOK.SAVED/old.game", testing::Bytes(damaged.begin(), damaged.end()));
    Program program;
    ASSERT_TRUE(RunUntilScriptEnds(program.g));
    ExpectText(program.g.screen(), 10, 12,
               "The unfinished game could not be read and was set aside.");
    ExpectText(program.g.screen(), 12, 28, "How many players? (1-4) ");
    EXPECT_EQ(FilesIn("QUINTOK.SAVED"), std::vector<std::string>{"old.unreadable"});
    const auto kept = testing::ReadBytes("QUINTOK.SAVED/old.unreadable");
    EXPECT_EQ(std::string(kept->begin(), kept->end()), damaged);
}

TEST_F(SavedGameTest, TwoGamesInOneFolderAreOfferedNewestFirst) {
    {
        Program older;
        older.g.Keys("1a\rrr\r");
        ASSERT_TRUE(RunUntilScriptEnds(older.g));
        Program newer;  // while the older one still runs: each saves its own
        newer.g.Keys("1b\rrr\rrr\rrr\r");
        ASSERT_TRUE(RunUntilScriptEnds(newer.g));
        EXPECT_EQ(SavedCount(), 2);
        // A game still being played is not offered to another program.
        Program third;
        ASSERT_TRUE(RunUntilScriptEnds(third.g));
        ExpectText(third.g.screen(), 12, 28, "How many players? (1-4) ");
    }
    Program next;
    next.g.Keys("n");
    ASSERT_TRUE(RunUntilScriptEnds(next.g));
    ExpectCentred(next.g.screen(), 12,
                  "An unfinished game of A (round 2 of 13): continue it? [Y/N]");
    EXPECT_EQ(SavedCount(), 1);
}

TEST_F(SavedGameTest, AKillDuringTheClicksContinuesWithTheDiceThatFell) {
    DiceValues fell{};
    {
        Program whole;
        whole.g.Keys("1a\r12r");
        ASSERT_TRUE(RunUntilScriptEnds(whole.g));
        fell = whole.g.game.state.Dice;
    }
    std::filesystem::remove_all("QUINTOK.SAVED");
    {
        // The same game, killed at the first click of roll 2 (roll 1 had five).
        Program killed;
        killed.g.Keys("1a\r12r");
        int clicks = 0;
        killed.g.backend.on_tone = [&](double frequency) {
            if (frequency == 150 && ++clicks == 6) throw ScriptExhausted{};
        };
        ASSERT_TRUE(RunUntilScriptEnds(killed.g));
        ASSERT_EQ(clicks, 6);
    }
    Program resumed;
    resumed.g.Keys("y");
    ASSERT_TRUE(RunUntilScriptEnds(resumed.g));
    EXPECT_EQ(resumed.g.game.state.Dice, fell);
    EXPECT_EQ(resumed.g.game.state.RollCount, 2);
    EXPECT_EQ(testing::DiceOnScreen(resumed.g.screen()), fell);
    ExpectText(resumed.g.screen(), 24, 21, "Roll #2");
}

TEST_F(SavedGameTest, TheComputerSeatsAndTheCoachComeBackAsSaved) {
    ::mkdir("QUINTOK.SAVED", 0700);
    const std::string saved =
        "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers A CP1:easy\n"
        "coach on\nlying 2 4 4 4 2 1\nA 1 1 4 4 5 2 1 keep 4 4\n\n";
    testing::WriteBytes("QUINTOK.SAVED/kept.game", testing::Bytes(saved.begin(), saved.end()));
    Program program;
    std::vector<GameSetup> arranged;
    program.g.game.arrange = [&](const GameSetup* setup) {
        arranged.push_back(setup != nullptr ? *setup : GameSetup{});
    };
    program.g.Keys("y");
    ASSERT_TRUE(RunUntilScriptEnds(program.g));
    EXPECT_EQ(arranged, (std::vector<GameSetup>{{1, true, true}}));
    EXPECT_EQ(program.g.game.record.players,
              (std::vector<RecordedPlayer>{{"A", Seat::kPerson}, {"CP1", Seat::kComputerEasy}}));
    ExpectText(program.g.screen(), 24, 21, "Roll #2");
    // A computer player in the middle of the seats is no game this program plays.
    const std::string odd = "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers CP1:easy A\n\n";
    testing::WriteBytes("QUINTOK.SAVED/odd.game", testing::Bytes(odd.begin(), odd.end()));
    Program another;
    ASSERT_TRUE(RunUntilScriptEnds(another.g));
    ExpectText(another.g.screen(), 10, 12,
               "The unfinished game could not be read and was set aside.");
}

TEST_F(SavedGameTest, APracticeGameStaysOneWhenContinued) {
    {
        Program first;
        first.g.game.take_back_allowed = true;
        first.g.Keys("1a\r1ru");  // roll 2 taken back: a practice game
        ASSERT_TRUE(RunUntilScriptEnds(first.g));
        ASSERT_TRUE(first.g.game.practice);
    }
    Program second;
    second.g.Keys("y");
    ASSERT_TRUE(RunUntilScriptEnds(second.g));
    EXPECT_TRUE(second.g.game.practice);
    EXPECT_EQ(second.g.game.state.RollCount, 1);
    EXPECT_TRUE(second.g.game.record.decisions.empty());
}

// A save may wait for a slow disk: what the key did is shown before it, a toggled
// die and an entered box alike.
TEST_F(SavedGameTest, TheScreenShowsWhatAKeyDidBeforeItsSaveIsWritten) {
    struct WatchedFolder : SavedGameFolder {
        using SavedGameFolder::SavedGameFolder;
        const Screen* shown = nullptr;
        std::vector<std::string> unshown;  // what was not shown at each save
        bool Save(Console& con, std::string_view text) override {
            if (!(*shown == con.GetScreen()))
                unshown.push_back(FirstDifference(*shown, con.GetScreen()) +
                                  std::string(text.substr(text.size() - 60)));
            return SavedGameFolder::Save(con, text);
        }
    };
    HeadlessGame g;
    WatchedFolder saved{"QUINTOK.SAVED"};
    Screen shown;
    saved.shown = &shown;
    g.game.saved_games = &saved;
    g.backend.on_present = [&shown](const Screen& screen, double) { shown = screen; };
    g.Keys("1ab\r13r2rr\r");  // toggles, a toggle before the last roll, an entry
    ASSERT_TRUE(RunUntilScriptEnds(g));
    ASSERT_EQ(SavedCount(), 1);
    EXPECT_TRUE(saved.unshown.empty())
        << saved.unshown.size() << " saves before the screen: " << saved.unshown[0];
}

TEST_F(SavedGameTest, AGameKilledAfterItsLastEntryGoesToTheRecordFile) {
    {
        Program first;
        std::string keys = "1a\r";
        for (int turn = 0; turn < 13; ++turn) keys += "rr\r";
        first.g.Keys(keys);
        // Killed in the pause after the last entry: at the tone that follows it.
        int entries = 0;
        first.g.backend.on_tone = [&](double frequency) {
            if (frequency == 400 && ++entries == 13) throw ScriptExhausted{};
        };
        ASSERT_TRUE(RunUntilScriptEnds(first.g));
        ASSERT_EQ(SavedCount(), 1);
    }
    Program second;
    ASSERT_TRUE(RunUntilScriptEnds(second.g));
    ExpectText(second.g.screen(), 12, 28, "How many players? (1-4) ");
    EXPECT_EQ(SavedCount(), 0);
    const auto record = testing::ReadBytes("QUINTOK.GAMES");
    ASSERT_TRUE(record);
    const RecordReading reading = ReadGameRecords(std::string(record->begin(), record->end()));
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    EXPECT_EQ(reading.games.size(), 1u);
}

}  // namespace
}  // namespace quintok
