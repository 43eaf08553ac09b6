// Computer players in whole games: they fill in their initials, play their turns
// through the phases at half a second a step, let a person's B and Q through and
// drop every other key, and leave the people's turns to the keyboard.

#include "support/computer_game.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>

#include "opponents/computer_opponents.hpp"
#include "support/entry_audit.hpp"

namespace quintok {
namespace {

using testing::ComputerGame;
using testing::EntryAudit;
using testing::ExpectColours;
using testing::ExpectText;
using testing::RunUntilScriptEnds;

constexpr double kPace = 0.5;

struct ComputerGameTest : ::testing::Test, ComputerGame {
    EntryAudit audit{g};
};

std::vector<std::uint8_t> HighScoreFile() {
    std::ifstream file("QUINTOK.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct LevelCase {
    const char* name;
    bool easy;
};
// Names the case in test listings, in place of its bytes.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

struct WholeComputerGameTest : ComputerGameTest, ::testing::WithParamInterface<LevelCase> {};

// Only the player count is typed; the game stops at the play-again question,
// which is the one key it waits for.
TEST_P(WholeComputerGameTest, AloneItPlaysToThePlayAgainQuestion) {
    Install(1, GetParam().easy);
    g.Keys("1");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_EQ(audit.entries, 13);
    EXPECT_EQ(audit.games_completed, 1);
    EXPECT_EQ(audit.failures, 0);
    ExpectText(screen(), 25, 24, "Do you want to play again?  [Y/N]");
    // The top 100 is a table of people: the fresh file stays blank.
    const int total = g.game.state.Score(slot::kTotalScore, 1);
    const auto file = HighScoreFile();
    ASSERT_EQ(file.size(), 500u);
    for (std::size_t at = 0; at < file.size(); at += 5) {
        EXPECT_EQ(file[at] | file[at + 1] << 8, 0) << at;
        EXPECT_EQ(std::string(file.begin() + at + 2, file.begin() + at + 5), "   ") << at;
    }
    EXPECT_GT(total, 50);
    // Thirteen turns of at least the three rolls and the entry's pause.
    EXPECT_GT(g.backend.Now(), 13 * (2 * kPace + 1.0));
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeComputerGameTest,
                         ::testing::Values(LevelCase{"Best", false}, LevelCase{"Easy", true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct InitialsCase {
    int players;
    int computers;
    const char* typed;              // the people's initials
    std::vector<std::string> rows;  // rows 14 on, columns 50 to 53
};
void PrintTo(const InitialsCase& c, std::ostream* out) {
    *out << c.players << " players, " << c.computers << " computers";
}

struct ComputerInitialsTest : ComputerGameTest, ::testing::WithParamInterface<InitialsCase> {};

TEST_P(ComputerInitialsTest, FilledInAtThePromptAndOnTheCard) {
    const InitialsCase& c = GetParam();
    Install(c.computers, true);
    Screen prompts, card;
    bool card_seen = false;
    OnPresent([&](const Screen& shown, double) {
        if (shown.TextAt(12, 28, 24) == "How many players? (1-4) ") prompts = shown;
        if (!card_seen && shown.TextAt(24, 21, 7) == "Roll #1") {
            card = shown;
            card_seen = true;
        }
    });
    g.Keys(std::to_string(c.players) + c.typed);
    RunUntilScriptEnds(g);
    for (int p = 1; p <= c.players; ++p) {
        ExpectText(prompts, 13 + p, 27, "Player #" + std::to_string(p) + "'s Initials: ");
        ExpectText(prompts, 13 + p, 50, c.rows[p - 1]);
        const std::string initials = c.rows[p - 1].substr(0, c.rows[p - 1].find(' '));
        EXPECT_EQ(g.game.state.PlayerInitials[p], initials);
        ExpectColours(prompts, 13 + p, 50, kLightMagenta, kBlue,
                      static_cast<int>(initials.size()) + 1);
        ExpectText(card, 2, 61 + 5 * (p - 1), g.game.state.PlayerInitials[p]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seats, ComputerInitialsTest,
    ::testing::Values(InitialsCase{1, 1, "", {"CP1 "}}, InitialsCase{1, 3, "", {"CP1 "}},
                      InitialsCase{2, 1, "ab\r", {"AB  ", "CP1 "}},
                      InitialsCase{4, 2, "a\rbcd\r", {"A   ", "BCD ", "CP1 ", "CP2 "}},
                      InitialsCase{3, 4, "", {"CP1 ", "CP2 ", "CP3 "}}));

// A toggle or a cursor step follows the step before it after half a second; the
// steps after a roll wait for the roll's clicks to end first.
TEST_F(ComputerGameTest, StepsAreHalfASecondApart) {
    Install(1, false);
    g.Keys("1");
    RunUntilScriptEnds(g);
    const auto& steps = recorder->steps;
    ASSERT_GE(steps.size(), 13u * 3);
    int within_rolls = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i - 1].key == kEnterKey)
            continue;  // a new turn: the entry's pause and three rolls
        const double gap = steps[i].time - steps[i - 1].time;
        if (steps[i].roll == steps[i - 1].roll) {
            EXPECT_NEAR(gap, kPace, 1e-9) << "step " << i;
            ++within_rolls;
        } else {
            EXPECT_GE(gap, kPace - 1e-9) << "step " << i;
            EXPECT_LT(gap, kPace + 0.2) << "step " << i;  // a roll of five dice takes about 0.11 s
        }
    }
    EXPECT_GT(within_rolls, 13);
    // What a person hears: toggles one by one, half a second apart.
    int toggle_pairs = 0;
    const auto& tones = g.backend.tones;
    for (std::size_t i = 1; i < tones.size(); ++i)
        if (tones[i].hertz == 650 && tones[i - 1].hertz == 650) {
            EXPECT_NEAR(tones[i].start - tones[i - 1].start, kPace, 1e-9);
            ++toggle_pairs;
        }
    EXPECT_GT(toggle_pairs, 0);
}

// The first turn's first roll phase: the title, the player count and the
// computer's initials held for one step, five clicks, then the wait for a step.
constexpr double kDuringFirstRollPhase = 0.8;

struct InterruptionCase {
    const char* name;
    Key key;
    int row, column;
    const char* shown;  // while it lasts
    Key answer;         // a while later
};
void PrintTo(const InterruptionCase& c, std::ostream* out) {
    *out << c.name;
}

struct InterruptedComputerTurnTest : ComputerGameTest,
                                     ::testing::WithParamInterface<InterruptionCase> {};

// The person's key is taken as it would be in the person's own turn; once it is
// answered the play screen is as before and the computer plays on.
TEST_P(InterruptedComputerTurnTest, PlayScreenComesBackAndTheComputerPlaysOn) {
    const InterruptionCase& c = GetParam();
    Install(1, true);
    Screen before_key, during, after_answer;
    bool answered = false;
    OnPresent([&](const Screen& shown, double time) {
        if (time < kDuringFirstRollPhase) before_key = shown;
        if (time >= kDuringFirstRollPhase && time < 20) during = shown;
        if (time >= 20 && !answered) {
            after_answer = shown;
            answered = true;
        }
    });
    g.Keys("1");
    g.backend.PushKey(c.key, kDuringFirstRollPhase);
    g.backend.PushKey(c.answer, 20 - kDuringFirstRollPhase);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    ExpectText(before_key, 24, 21, "Roll #1");
    // In place of the commands it ignores, the prompt says who plays and what a
    // person may press.
    ExpectText(before_key, 22, 1, "CP1 is playing.                     ");
    ExpectText(before_key, 23, 1, "Q: Quit / Restart / Continue        ");
    ExpectColours(before_key, 23, 1, kYellow, kBlue, 1);
    ExpectColours(before_key, 23, 2, kBrightWhite, kBlue, 27);
    ExpectText(before_key, 24, 1, "                    ");
    ExpectText(during, c.row, c.column, c.shown);
    if (c.key == "b") {
        EXPECT_EQ(after_answer.cells, before_key.cells);
    } else {
        ExpectText(after_answer, 22, 1,
                   "CP1 is playing.");  // the prompt comes back, the roll number not
        ExpectText(after_answer, 23, 1, "Q: Quit / Restart / Continue");
        ExpectText(after_answer, 24, 21, "       ");
    }
    EXPECT_EQ(audit.entries, 13);
    EXPECT_EQ(audit.failures, 0);
    ExpectText(screen(), 25, 24, "Do you want to play again?  [Y/N]");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InterruptedComputerTurnTest,
    ::testing::Values(
        InterruptionCase{"Boss", "b", 25, 19, "Press Esc key or F3 to terminate Surface Analysis",
                         kEscKey},
        InterruptionCase{"QuitDialogContinue", "Q", 22, 5, "Quit / Restart / Continue?", "c"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ComputerGameTest, QuitInItsTurnEndsTheProgramUnrecorded) {
    Install(1, true);
    g.Keys("1");
    g.backend.PushKey("q", kDuringFirstRollPhase);
    g.backend.PushKey("q", 1);
    EXPECT_FALSE(RunUntilScriptEnds(g));
    EXPECT_EQ(audit.entries, 0);
    ExpectColours(screen(), 12, 40, kLightGrey, kBlack);
    EXPECT_TRUE(HighScoreFile().empty());
}

// A person's toggles, rolls, suggestions and cursor keys during the computer's
// turns change nothing: the game goes exactly as without them.
TEST_F(ComputerGameTest, OtherKeysOfAPersonAreDropped) {
    ComputerGame undisturbed;
    undisturbed.Install(1, true);
    undisturbed.g.Keys("1");
    RunUntilScriptEnds(undisturbed.g);

    Install(1, true);
    g.Keys("1");
    g.backend.PushKey("3", kDuringFirstRollPhase);
    for (const Key& key :
         {Key("S"), Key("r"), kEnterKey, kUpKey, kDownKey, Key("5"), kEscKey, kF3Key})
        g.backend.PushKey(key, 1.7);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_TRUE(g.backend.ScriptEmpty());
    EXPECT_EQ(audit.failures, 0);
    EXPECT_EQ(g.game.state.ScoreTable, undisturbed.g.game.state.ScoreTable);
    // The same steps and sounds; only the timing may differ, as a key ends the
    // pause after an entry early.
    ASSERT_EQ(recorder->steps.size(), undisturbed.recorder->steps.size());
    for (std::size_t i = 0; i < recorder->steps.size(); ++i)
        EXPECT_EQ(recorder->steps[i].key, undisturbed.recorder->steps[i].key) << "step " << i;
    ASSERT_EQ(g.backend.tones.size(), undisturbed.g.backend.tones.size());
    for (std::size_t i = 0; i < g.backend.tones.size(); ++i)
        EXPECT_EQ(g.backend.tones[i].hertz, undisturbed.g.backend.tones[i].hertz) << "tone " << i;
}

// A person and the computer: the person's turns wait for the person's keys (here
// coming a thousand seconds apart), the computer's turns need none.
TEST_F(ComputerGameTest, PersonsTurnsWaitForKeysAsUsual) {
    Install(1, false);
    g.Keys("2a\r");
    constexpr double kTurnApart = 1000;
    double last = 0;
    auto key_at = [&](const Key& key, double time) {
        g.backend.PushKey(key, time - last);
        last = time;
    };
    for (int turn = 1; turn <= 13; ++turn) {
        key_at("r", turn * kTurnApart);
        key_at("r", turn * kTurnApart + 1);
        key_at(kEnterKey, turn * kTurnApart + 2);
    }
    // The two waits at the end are the person's too.
    key_at("x", 14 * kTurnApart);
    key_at("x", 14 * kTurnApart + 1);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_EQ(audit.entries, 26);
    EXPECT_EQ(audit.games_completed, 1);
    EXPECT_EQ(audit.failures, 0);
    ExpectText(screen(), 25, 24, "Do you want to play again?  [Y/N]");

    std::vector<double> entries;  // the entry tone of every turn
    for (const auto& tone : g.backend.tones)
        if (tone.hertz == 400) entries.push_back(tone.start);
    ASSERT_EQ(entries.size(), 26u);
    for (int turn = 1; turn <= 13; ++turn) {
        const double enter = turn * kTurnApart + 2;
        EXPECT_NEAR(entries[2 * (turn - 1)], enter + 0.3 / kTicksPerSecond, 1e-9)
            << "person, turn " << turn;
        EXPECT_GT(entries[2 * turn - 1], enter + 1) << "computer, turn " << turn;
        EXPECT_LT(entries[2 * turn - 1], enter + 60) << "computer, turn " << turn;
    }
    // Every Enter of the person entered the first open box.
    for (int box = 1; box <= slot::kLastBox; ++box)
        EXPECT_NE(g.game.state.Score(box, 1), EmptySlot);
    for (const auto& step : recorder->steps) EXPECT_EQ(step.player, 2);
}

}  // namespace
}  // namespace quintok
