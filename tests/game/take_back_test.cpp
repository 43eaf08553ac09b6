// Take-back in practice: U puts back the moment before the last decision of the
// player on turn, screen and state alike; a roll taken back falls the same again,
// and a game with a take-back never reaches the top 100.

#include "game/take_back.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "game/game_flow.hpp"
#include "support/computer_game.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::HeadlessGame;
using testing::RunUntilScriptEnds;

// A one-player practice game from the title, stopped where the keys end.
struct Played {
    Screen screen;
    GameState state;
    bool practice;
};
Played PlayPractice(const std::string& keys, int players = 1) {
    testing::ScratchDirectory directory;
    HeadlessGame g;
    g.game.take_back_allowed = true;
    g.Keys(std::to_string(players));
    for (int p = 1; p <= players; ++p) g.Keys(std::string(2, static_cast<char>('a' + p)) + "\r");
    g.Keys(keys);
    EXPECT_TRUE(RunUntilScriptEnds(g));
    return {g.screen(), g.game.state, g.game.practice};
}

void ExpectSameMoment(const Played& a, const Played& b) {
    for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(a.screen.Row(row), b.screen.Row(row)) << "row " << row;
        for (int column = 1; column <= kColumns; ++column)
            if (a.screen.At(row, column).attribute != b.screen.At(row, column).attribute) {
                ADD_FAILURE() << "colours differ at row " << row << ", column " << column;
                return;
            }
    }
    EXPECT_EQ(a.state.Dice, b.state.Dice);
    EXPECT_EQ(a.state.RollCount, b.state.RollCount);
    for (int p = 1; p <= a.state.NumPlayers; ++p)
        for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(a.state.Score(s, p), b.state.Score(s, p)) << s;
}

TEST(TakeBack, AKeepTakenBackGivesBackTheMomentBeforeItAndTheSameFaces) {
    const Played first_roll = PlayPractice("");
    const Played second_roll = PlayPractice("13r");  // dice 1 and 3 thrown again
    ASSERT_EQ(second_roll.state.RollCount, 2);
    EXPECT_FALSE(first_roll.practice);
    // U: the first roll's moment, cell for cell, and a practice game from then on.
    const Played back = PlayPractice("13ru");
    ExpectSameMoment(back, first_roll);
    EXPECT_TRUE(back.practice);
    // The same dice thrown again in the same roll fall as they fell; another die
    // gets a face of its own, the kept ones stay.
    EXPECT_EQ(PlayPractice("13ru13r").state.Dice, second_roll.state.Dice);
    const DiceValues one_more = PlayPractice("13ru123r").state.Dice;
    EXPECT_EQ(one_more[1], second_roll.state.Dice[1]);
    EXPECT_EQ(one_more[3], second_roll.state.Dice[3]);
    EXPECT_EQ(one_more[4], first_roll.state.Dice[4]);
    // At the start of a turn there is nothing to take back in a game of two.
    const Played two = PlayPractice("", 2);
    const Played two_back = PlayPractice("u", 2);
    ExpectSameMoment(two_back, two);
    EXPECT_FALSE(two_back.practice);
}

TEST(TakeBack, BackToTheStartOfTheTurnFromTheScoringPhase) {
    const Played first_roll = PlayPractice("");
    const Played second_roll = PlayPractice("2r");
    ExpectSameMoment(PlayPractice("2r5ru"), second_roll);  // from the third roll's entry
    ExpectSameMoment(PlayPractice("2r5ruu"), first_roll);
    ExpectSameMoment(PlayPractice("2r5ruuu"), first_roll);  // and no further
}

// In a game of one the entry that ended the turn is taken back from the next
// turn's first moment: the box empty again, the totals as they were.
TEST(TakeBack, AnEntryTakenBackEmptiesTheBoxAndGivesBackTheScoringPhase) {
    const Played scoring = PlayPractice("rr");
    const Played entered = PlayPractice("rr\rx");
    ASSERT_NE(entered.state.Score(1, 1), EmptySlot);
    const Played back = PlayPractice("rr\rxu");
    ExpectSameMoment(back, scoring);
    EXPECT_EQ(back.state.Score(1, 1), EmptySlot);
    EXPECT_EQ(back.state.Score(slot::kTotalScore, 1), scoring.state.Score(slot::kTotalScore, 1));
}

// In a game of several the entry is taken back from the next player's first roll,
// until that player acts (or takes the action back); that player's dice then fall
// as they fell.
TEST(TakeBack, AnEntryIsTakenBackUntilTheNextPlayerActs) {
    const Played scoring = PlayPractice("rr", 2);
    const Played next = PlayPractice("rr\rx", 2);
    ASSERT_EQ(next.state.CurrentPlayer, 2);
    const Played back = PlayPractice("rr\rxu", 2);
    ExpectSameMoment(back, scoring);
    EXPECT_EQ(back.state.CurrentPlayer, 1);
    EXPECT_EQ(back.state.Score(1, 1), EmptySlot);
    ExpectSameMoment(PlayPractice("rr\rxu\rx", 2), next);
    ExpectSameMoment(PlayPractice("rr\rxrruu", 2), next);  // the next player's keep undone
    ExpectSameMoment(PlayPractice("rr\rxrruuu", 2), scoring);
    // Once the next player has entered, the first entry stands: U stops at the
    // first roll of the turn after it.
    const Played far_back = PlayPractice("rr\rxrr\rxuuu", 2);
    ExpectSameMoment(PlayPractice("rr\rxrr\rxuuuu", 2), far_back);
    EXPECT_EQ(far_back.state.CurrentPlayer, 2);
    EXPECT_EQ(far_back.state.RollCount, 1);
    EXPECT_EQ(far_back.state.Dice, next.state.Dice);
    EXPECT_NE(far_back.state.Score(1, 1), EmptySlot);
    ExpectText(far_back.screen, 24, 1, "Quit Game           Roll #1         ");
}

// After the last entry, "Press any key" names U, which gives back the last
// scoring phase with its box empty; the entry made again ends the game as usual.
TEST(TakeBack, TheLastEntryIsTakenBackBeforeTheResults) {
    std::string twelve;
    for (int turn = 1; turn <= 12; ++turn) twelve += "rr\rx";
    const Played scoring = PlayPractice(twelve + "rr");
    const Played end = PlayPractice(twelve + "rr\r");
    ExpectText(end.screen, 23, 3, "Press any key to continue....");
    ExpectText(end.screen, 24, 30, "Undo");
    ExpectColours(end.screen, 24, 30, kYellow, kBlue);
    const Played back = PlayPractice(twelve + "rr\ru");
    ExpectSameMoment(back, scoring);
    EXPECT_EQ(back.state.Score(slot::kChance, 1), EmptySlot);
    ExpectSameMoment(PlayPractice(twelve + "rr\ru\r"), end);
    // Any other key goes on to the results.
    EXPECT_EQ(PlayPractice(twelve + "rr\r ").screen.TextAt(1, 30, 21), "Quintok Game Results:");
}

// U is named on the bars of a practice game where it takes something back, after
// the roll number; a plain game's bars stay as they always were.
TEST(TakeBack, TheBarsNameUWhereItWorks) {
    struct Case {
        bool practice;
        int players;
        const char* keys;
        const char* row22;
        const char* row24;
    };
    const Case cases[] = {
        {false, 1, "r", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #2         "},
        {false, 1, "rr", "Suggest Scores      ↑↓ Move Cursor  ",
         "Quit Game                           "},
        {true, 1, "", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #1         "},
        {true, 1, "r", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #2  Undo   "},
        {true, 1, "rr", "Suggest Scores      ↑↓ Move Cursor  ",
         "Quit Game                    Undo   "},
        {true, 2, "", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #1         "},
        {true, 2, "rr\rx", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #1  Undo   "},
        {true, 2, "rr\rxr", "1-5 Toggle Die      Suggest Scores  ",
         "Quit Game           Roll #2  Undo   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.practice ? "practice " : "plain ") + c.keys);
        testing::ScratchDirectory directory;
        HeadlessGame g;
        g.game.take_back_allowed = c.practice;
        g.Keys(std::to_string(c.players));
        for (int p = 1; p <= c.players; ++p)
            g.Keys(std::string(2, static_cast<char>('a' + p)) + "\r");
        g.Keys(c.keys);
        EXPECT_TRUE(RunUntilScriptEnds(g));
        ExpectText(g.screen(), 22, 1, c.row22);
        ExpectText(g.screen(), 24, 1, c.row24);
        if (std::string_view(c.row24).find("Undo") != std::string_view::npos) {
            ExpectColours(g.screen(), 24, 30, kYellow, kBlue);
            ExpectColours(g.screen(), 24, 31, kBrightWhite, kBlue, 3);
        }
    }
}

// With a computer seated after a person, the computer plays on at once: the
// person's entry before its turn stands, and the next turn begins with nothing
// to take back.
TEST(TakeBack, AnEntryBeforeAComputersTurnStands) {
    testing::ComputerGame cg;
    cg.Install(1, true);
    cg.g.game.take_back_allowed = true;
    cg.g.Keys("2bc\rrr\r");
    cg.g.backend.PushKey("u", 60.0);  // long after the computer's turn
    EXPECT_TRUE(RunUntilScriptEnds(cg.g));
    const GameState& state = cg.g.game.state;
    EXPECT_EQ(state.CurrentPlayer, 1);
    EXPECT_EQ(state.RollCount, 1);
    EXPECT_NE(state.Score(1, 1), EmptySlot);
    EXPECT_FALSE(cg.g.game.practice);
    ExpectText(cg.screen(), 24, 1, "Quit Game           Roll #1         ");
}

TEST(TakeBack, APracticeGameIsMarkedAndNeverReachesTheTopHundred) {
    testing::ScratchDirectory directory;
    HeadlessGame g;
    g.game.take_back_allowed = true;
    std::string keys = "1ab\r";
    for (int turn = 1; turn <= 13; ++turn)
        keys += turn == 1 ? "rurr\rx" : turn < 13 ? "rr\rx" : "rr\r";
    g.Keys(keys);
    g.backend.PushKey(" ", 1.0);  // past "Press any key", a second later
    g.backend.PushKey(" ", 1.0);  // and past the results
    std::optional<Screen> results;
    g.backend.on_present = [&](const Screen& s, double) {
        if (s.TextAt(1, 30, 21) == "Quintok Game Results:") results = s;
    };
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_TRUE(g.game.practice);
    ASSERT_TRUE(results.has_value());
    ExpectText(*results, 9, 36, "Practice");
    ExpectColours(*results, 9, 36, kYellow, kRed, 8);
    ExpectText(*results, 10, 6,
               "Decisions were taken back: this game is not entered in the top 100.");
    ExpectText(g.screen(), 25, 24, "Do you want to play again?  [Y/N]");
    EXPECT_EQ(g.game.state.PlayerPlace[1], 101);
    // The file made for the table holds no entry of this game.
    std::ifstream in("QUINTOK.DAT", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.size(), 500u);
    EXPECT_EQ(bytes.find("AB"), std::string::npos);
}

TEST(TakeBack, PracticeFacesAreDiceFacesAndDependOnEveryPart) {
    int seen[7] = {};
    for (int roll = 1; roll <= 3; ++roll)
        for (int die = 1; die <= 5; ++die)
            for (int turn = 0; turn < 13; ++turn) ++seen[PracticeFace(42, 1, turn, roll, die)];
    EXPECT_EQ(seen[0], 0);
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 15) << face;
    int differ = 0;
    for (int die = 1; die <= 5; ++die)
        differ += PracticeFace(42, 1, 0, 1, die) != PracticeFace(43, 1, 0, 1, die);
    EXPECT_GT(differ, 0);
}

}  // namespace
}  // namespace quintok
