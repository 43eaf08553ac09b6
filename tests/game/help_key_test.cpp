// F1 from every place of a game where keys are read: the help shows, and the key
// after its last page gives back the game as it was, with nothing acted on.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "coach/coach.hpp"
#include "game/game_flow.hpp"
#include "screens/help_screen.hpp"
#include "support/computer_game.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::HeadlessGame;
using testing::RunUntilScriptEnds;

bool ShowsHelp(const Screen& screen) {
    return screen.TextAt(1, 24, 31) == "Quintok: the rules and the keys";
}

std::string ThirteenTurns() {
    std::string keys;
    for (int turn = 0; turn < 13; ++turn) keys += "rr\r";
    return keys;
}

// What a game leaves behind at the point where it waits: what the player sees,
// what the console will write with next, the game's data and every sound.
struct Snapshot {
    Screen screen;
    int row, column, foreground, background;
    GameState state;
    std::vector<std::pair<double, double>> tones;  // start on the game's clock, hertz
    std::vector<double> beeps;
    double now;
};

struct Place {
    const char* name;
    std::string keys;  // from the start of the program to the place
    Key acting;        // a key the place would act on, used to turn the help's pages
};
void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

struct HelpKeyTest : ::testing::TestWithParam<Place> {
    // Plays the keys on a fresh program until they are used up, the last ones
    // pressed a second apart so that the help is on show while it waits.
    static Snapshot Play(const std::vector<Key>& keys, int later = 0, const Key& late_key = {},
                         bool* help_shown = nullptr) {
        testing::ScratchDirectory directory;  // a high-score file of its own
        HeadlessGame g;
        std::vector<std::pair<double, double>> tones;
        g.backend.on_tone = [&](double hertz) { tones.emplace_back(g.con.Now(), hertz); };
        if (help_shown != nullptr)
            g.backend.on_present = [help_shown](const Screen& s, double) {
                *help_shown = *help_shown || ShowsHelp(s);
            };
        for (const Key& key : keys) g.Key(key);
        for (int k = 0; k < later; ++k) g.backend.PushKey(late_key, 1.0);
        EXPECT_TRUE(RunUntilScriptEnds(g));
        Snapshot shot{g.screen(),
                      g.con.CursorRow(),
                      g.con.CursorColumn(),
                      g.con.CurrentForeground(),
                      g.con.CurrentBackground(),
                      g.game.state,
                      tones,
                      g.backend.beeps,
                      g.con.Now()};
        return shot;
    }
    static std::vector<Key> KeysOf(const std::string& characters) {
        std::vector<Key> keys;
        for (char c : characters) keys.emplace_back(1, c);
        return keys;
    }
};

TEST_P(HelpKeyTest, F1ShowsTheHelpAndTheLastPageGivesTheGameBack) {
    const Place& place = GetParam();
    std::vector<Key> keys = KeysOf(place.keys);
    const Snapshot without = Play(keys);
    ASSERT_FALSE(ShowsHelp(without.screen));

    keys.push_back(kF1Key);
    const Snapshot help = Play(keys);
    ASSERT_TRUE(ShowsHelp(help.screen));
    ExpectText(help.screen, 2, 2, "The goal");
    ExpectColours(help.screen, 2, 2, kYellow, kBlue, 8);

    bool help_shown = false;
    const Snapshot back = Play(keys, kHelpPages, place.acting, &help_shown);
    EXPECT_TRUE(help_shown);
    EXPECT_EQ(back.screen.cells, without.screen.cells);
    EXPECT_EQ(back.screen.border, without.screen.border);
    EXPECT_EQ(back.screen.bright_backgrounds, without.screen.bright_backgrounds);
    EXPECT_EQ(back.row, without.row);
    EXPECT_EQ(back.column, without.column);
    EXPECT_EQ(back.foreground, without.foreground);
    EXPECT_EQ(back.background, without.background);
    EXPECT_EQ(back.state.Dice, without.state.Dice);
    EXPECT_EQ(back.state.RollCount, without.state.RollCount);
    EXPECT_EQ(back.state.ScoreTable, without.state.ScoreTable);
    EXPECT_EQ(back.state.PlayerInitials, without.state.PlayerInitials);
    ASSERT_EQ(back.tones.size(), without.tones.size());  // no tone of its own, none taken away
    for (std::size_t i = 0; i < back.tones.size(); ++i) {
        EXPECT_EQ(back.tones[i].second, without.tones[i].second) << "tone " << i;
        EXPECT_NEAR(back.tones[i].first, without.tones[i].first, 1e-9) << "tone " << i;
    }
    EXPECT_EQ(back.beeps, without.beeps);
    EXPECT_NEAR(back.now, without.now, 1e-9);
}

// Each place's acting key would show if it leaked through: it would echo, toggle,
// answer, roll or enter.
INSTANTIATE_TEST_SUITE_P(
    Places, HelpKeyTest,
    ::testing::Values(
        Place{"PlayerCount", "", "2"}, Place{"Initials", "2a", "b"},
        Place{"InitialsOfTheSecondPlayer", "2ab\r", "c"}, Place{"RollPhase", "1ab\r", "1"},
        Place{"RollPhaseToggled", "1ab\r3", "r"}, Place{"QuitDialog", "1ab\rq", "c"},
        Place{"SuggestionsBetweenRolls", "1ab\rs", "x"}, Place{"ScoringPhase", "1ab\rrr", "\r"},
        Place{"QuitDialogWhileScoring", "1ab\rrrq", "q"},
        Place{"SuggestionsWhileScoring", "1ab\rrrs", " "}, Place{"SecondTurn", "1ab\rrr\r", "3"},
        Place{"GameOver", "1ab\r" + ThirteenTurns(), " "},
        Place{"ResultsTable", "1ab\r" + ThirteenTurns() + " ", " "},
        Place{"PlayAgainQuestion", "1ab\r" + ThirteenTurns() + "  ", "y"}),
    [](const auto& test) { return std::string(test.param.name); });

// The one-second pause after an entry: F1 during it stops the game's clock, and
// the next turn's first roll comes one second of game time after the entry.
TEST(HelpKeyTiming, PauseAfterAnEntryLastsItsSecondAroundTheHelp) {
    testing::ScratchDirectory directory;
    std::vector<double> first_clicks;  // the wall-clock start of each turn's first click
    for (bool with_help : {false, true}) {
        HeadlessGame g;
        g.Keys("1ab\rrr\r");
        if (with_help) {
            g.backend.PushKey(kF1Key, 0.25);
            g.backend.PushKey(" ", 3.0);  // a page turned at 3.25 s, 5.25 s and 7.25 s
            g.backend.PushKey(" ", 2.0);
            g.backend.PushKey(" ", 2.0);
        }
        EXPECT_TRUE(RunUntilScriptEnds(g));
        ASSERT_EQ(g.game.state.RollCount, 1);  // in the second turn
        int clicks = 0;
        for (const auto& tone : g.backend.tones)
            if (tone.hertz == 150 && ++clicks == 6) first_clicks.push_back(tone.start);
    }
    ASSERT_EQ(first_clicks.size(), 2u);
    EXPECT_NEAR(first_clicks[1] - first_clicks[0], 7.0, 1e-9);
}

// A table that is never ready: the hint stays at "thinking...".
class NeverReadyTable : public StrategyTableSource {
  public:
    void Start() override {}
    bool Started() const override { return true; }
    const StrategyTable* TryGet() const override { return nullptr; }
    const StrategyTable* Wait() override { throw std::logic_error("the hint must not wait"); }
};

// F1 while the hint waits for the table: the wait goes on behind the help and
// "thinking..." is back when it ends; the help's keys do not end the wait.
TEST(HelpKeyCoach, HintWaitGoesOnBehindTheHelp) {
    testing::ScratchDirectory directory;
    HeadlessGame g;
    NeverReadyTable table;
    const auto coach = InstallCoach(g.game, table, false);
    std::vector<Screen> shown;
    g.backend.on_present = [&](const Screen& s, double) { shown.push_back(s); };
    g.Keys("1ab\rh");
    g.backend.PushKey(kF1Key, 1.0);
    g.backend.PushKey("x", 1.0);
    g.backend.PushKey("x", 1.0);
    g.backend.PushKey(kEscKey, 1.0);  // ends the wait; the script ends after it
    EXPECT_TRUE(RunUntilScriptEnds(g));
    std::size_t first_help = 0, last_help = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!ShowsHelp(shown[i])) continue;
        if (first_help == 0) first_help = i;
        last_help = i;
    }
    ASSERT_GT(first_help, 0u);
    ASSERT_LT(last_help + 1, shown.size());
    ExpectText(shown[first_help - 1], 1, 12, "thinking...");
    EXPECT_EQ(shown[last_help + 1].cells, shown[first_help - 1].cells);
}

// F1 during a computer player's turn: the computer waits behind the help and its
// steps keep their times on the game's clock.
TEST(HelpKeyComputer, ComputerTurnWaitsBehindTheHelp) {
    std::vector<testing::ComputerStep> steps[2];
    int totals[2] = {};
    bool help_shown = false;
    for (int run = 0; run < 2; ++run) {
        testing::ComputerGame game;
        game.Install(1, true);
        game.g.Keys("1");
        if (run == 1) {
            game.OnPresent(
                [&](const Screen& s, double) { help_shown = help_shown || ShowsHelp(s); });
            game.g.backend.PushKey(kF1Key, 3.3);
            game.g.backend.PushKey("r", 2.0);
            game.g.backend.PushKey("r", 2.0);
            game.g.backend.PushKey("r", 2.0);
        }
        EXPECT_TRUE(RunUntilScriptEnds(game.g));
        steps[run] = game.recorder->steps;
        totals[run] = game.g.game.state.Score(slot::kTotalScore, 1);
    }
    EXPECT_TRUE(help_shown);
    EXPECT_EQ(totals[1], totals[0]);
    ASSERT_EQ(steps[1].size(), steps[0].size());
    for (std::size_t i = 0; i < steps[0].size(); ++i) {
        EXPECT_EQ(steps[1][i].key, steps[0][i].key) << "step " << i;
        EXPECT_NEAR(steps[1][i].time, steps[0][i].time, 1e-9) << "step " << i;
    }
}

}  // namespace
}  // namespace quintok

namespace quintok {
namespace {

// The title's credit lines tell where the rules, the hint and the options are.
TEST(HelpKeyTitle, TitleNamesF1HAndTheOptions) {
    HeadlessGame g;
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(g.screen(), 20, 12, "F1 at any moment shows the rules and the keys, H a hint");
    ExpectColours(g.screen(), 20, 12, kBrightWhite, kBlue, 55);
    ExpectText(g.screen(), 21, 17, "quintok --help: computer players and the coach");
    ExpectColours(g.screen(), 21, 17, kBrightWhite, kBlue, 46);
}

// Where the options are depends on the platform: its entry gives the title's and
// the help's words for it.
TEST(HelpKeyTitle, ThePlatformsOwnWordsOnTheTitleAndInTheHelp) {
    HeadlessGame g;
    g.game.texts = {"Built somewhere else.", "Options over there", {"first line", "second line"}};
    g.Key(kF1Key);
    g.Keys(" ");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(g.screen(), 22, 3, "first line");
    ExpectText(g.screen(), 23, 3, "second line ");
    ExpectColours(g.screen(), 22, 3, kBrightWhite, kBlue, 10);
    ExpectText(g.screen(), 1, 70, "page 2 of 3");
    g.Keys(" ");
    g.Keys(" ");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(g.screen(), 6, 30, "Built somewhere else.");
    ExpectColours(g.screen(), 6, 30, kLightBlue, kBlue, 21);
    ExpectText(g.screen(), 21, 31, "Options over there");
    ExpectColours(g.screen(), 21, 31, kBrightWhite, kBlue, 18);
}

// Inside the boss screen F1 is one of its keys like any other: the disk utility
// goes on after it, and the game comes back on Esc as after any other key.
TEST(HelpKeyBoss, F1InsideTheBossScreenIsTheBossScreensOwnKey) {
    struct Run {
        Screen screen;
        double now;
        bool help_shown = false;
        bool boss_after_the_key = false;
    };
    // The key comes at 0.5 s into the boss screen, Esc at 1 s.
    const auto play = [](const Key& inside) {
        testing::ScratchDirectory directory;
        HeadlessGame g;
        Run run;
        g.backend.on_present = [&run](const Screen& s, double time) {
            run.help_shown = run.help_shown || ShowsHelp(s);
            if (time > 0.6 && time < 0.95 && s.TextAt(1, 1, 13) == " TIDYDISK V6 ")
                run.boss_after_the_key = true;
        };
        g.Keys("1ab\rb");
        g.backend.PushKey(inside, 0.5);
        g.backend.PushKey(kEscKey, 0.5);
        EXPECT_TRUE(RunUntilScriptEnds(g));
        run.screen = g.screen();
        run.now = g.con.Now();
        return run;
    };
    const Run f1 = play(kF1Key);
    const Run letter = play("x");
    EXPECT_FALSE(f1.help_shown);
    EXPECT_TRUE(f1.boss_after_the_key);
    ExpectText(f1.screen, 24, 21, "Roll #1");
    EXPECT_EQ(f1.screen.cells, letter.screen.cells);
    EXPECT_DOUBLE_EQ(f1.now, letter.now);
}

}  // namespace
}  // namespace quintok
