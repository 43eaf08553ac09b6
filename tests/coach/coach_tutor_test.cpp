// The tutor: a question before a decision that loses more than its threshold, in
// the prompt area; N goes back to the choice with nothing changed, Y carries it out.

#include <gtest/gtest.h>

#include "coach/coach_fixture.hpp"
#include "coach/tutor_question.hpp"
#include "dice/roll_command_bar.hpp"
#include "phases/scoring_phase.hpp"

namespace quintok {
namespace {

using testing::AdviceText;
using testing::Box;
using testing::CoachFixture;
using testing::Decimal;
using testing::EndGameEnumeration;
using testing::ExpectColours;
using testing::ExpectText;

struct TutorTest : CoachFixture {
    // The prompt area's three rows, as one text.
    static std::string PromptText(const Screen& s) {
        std::string text;
        for (int row = 22; row <= 24; ++row) {
            std::string line = s.TextAt(row, 1, 36);
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.empty()) continue;
            if (!text.empty()) text += ' ';
            text += line;
        }
        return text;
    }
    // Ones for 1 with the straight's 40 open: a loss of many points.
    double StraightOrOnes() {
        OnlyOpen({1, slot::kLargeStraight}, 40);
        Dice(3, {0, 1, 2, 3, 4, 5});
        DrawScoringCommandBar(g.con, true);
        EndGameEnumeration enumeration(Box(1) | Box(slot::kLargeStraight), 0);
        return enumeration.BestEntryValue(state.Dice) - enumeration.EntryValue(state.Dice, 1);
    }
};

// Enter on Ones: the question names the loss and the best box; N leaves the box
// empty and the cursor where it was, and the prompt area as it was.
TEST_F(TutorTest, AnEntryAboveTheThresholdIsAskedAboutAndNGoesBack) {
    InstallTutor(1.0);
    const double lost = StraightOrOnes();
    ASSERT_GT(lost, 1.0);
    std::optional<Screen> asked;
    g.backend.on_present = [&](const Screen& s, double) {
        if (!asked && s.TextAt(22, 1, 10) == "That loses") asked = s;
    };
    g.Keys("\r");
    EXPECT_FALSE(Scoring());  // waits for the answer
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(PromptText(*asked), "That loses " + Decimal(lost) +
                                      " points: Large Straight for 40 is best. Enter it anyway? "
                                      "[Y/N]");
    ExpectColours(*asked, 22, 1, kYellow, kBlue, 10);
    EXPECT_EQ(state.Score(1, 1), EmptySlot);

    // Again, with N a second later: the phase goes on as before the Enter, the box
    // still open; Down and Enter then take the straight, which the tutor lets be.
    StraightOrOnes();
    EXPECT_FALSE(Scoring());  // the phase's own screen, cursor and all
    const Screen bar_and_cursor = screen();
    g.Keys("\r");
    g.backend.PushKey("n", 1.0);
    EXPECT_FALSE(Scoring());
    EXPECT_EQ(state.Score(1, 1), EmptySlot);
    EXPECT_EQ(screen(), bar_and_cursor);
    g.Keys("\r");
    g.backend.PushKey("n", 1.0);
    g.Key(kDownKey);
    g.Keys("\r");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), 40);
    EXPECT_EQ(AdviceText(screen()), "AB's entry: best");
}

TEST_F(TutorTest, YCarriesTheEntryOutWithItsCostLine) {
    InstallTutor(1.0);
    const double lost = StraightOrOnes();
    g.Keys("\ry");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(state.Score(1, 1), 1);
    EXPECT_EQ(AdviceText(screen()),
              "AB's entry lost " + Decimal(lost) +
                  " points of your expected final score: Large Straight for 40 was best");
}

// Below the threshold nothing is asked and nothing waits: Enter enters as soon
// as it does without the tutor.
TEST_F(TutorTest, BelowTheThresholdNothingIsAsked) {
    double elapsed[2] = {};
    for (const bool tutor : {false, true}) {
        if (tutor)
            InstallTutor(100.0);
        else
            Install(true);
        const double lost = StraightOrOnes();
        ASSERT_LT(lost, 100.0);
        bool asked = false;
        g.backend.on_present = [&](const Screen& s, double) {
            asked = asked || s.TextAt(22, 1, 10) == "That loses";
        };
        const double started = g.con.Now();
        g.Keys("\r");
        EXPECT_TRUE(Scoring());
        g.backend.on_present = nullptr;
        EXPECT_FALSE(asked);
        EXPECT_EQ(state.Score(1, 1), 1);
        elapsed[tutor] = g.con.Now() - started;
    }
    EXPECT_EQ(elapsed[1], elapsed[0]);
}

// A keep that loses 4.0 points (Chance alone, 18 kept where rolling 1 and 2
// again is worth 22): asked above 1 point, not above 5; N keeps the toggles.
TEST_F(TutorTest, AKeepIsAskedAboutBeforeTheRoll) {
    const DiceValues dice{0, 6, 1, 5, 2, 4};
    for (const double threshold : {1.0, 5.0}) {
        SCOPED_TRACE(threshold);
        InstallTutor(threshold);
        OnlyOpen({13}, 40);
        Dice(2, dice);
        DrawRollCommandBar(g.con, true);
        bool asked = false;
        std::string question;
        g.backend.on_present = [&](const Screen& s, double) {
            if (!asked && s.TextAt(22, 1, 10) == "That loses") question = PromptText(s);
            asked = asked || s.TextAt(22, 1, 10) == "That loses";
        };
        const Screen before = screen();
        g.Keys("R");
        g.backend.PushKey("n", 1.0);
        const bool rolled = RollPhase();
        EXPECT_EQ(rolled, !asked);
        g.backend.on_present = nullptr;
        EXPECT_EQ(asked, threshold < 4.0);
        if (asked) {
            EXPECT_EQ(question, "That loses 4.0 points: keep 6 5 4 is best. Roll anyway? [Y/N]");
            EXPECT_EQ(screen(), before);  // N: the roll phase goes on as it was
            EXPECT_EQ(state.Dice, dice);
        }
    }
}

TEST(TutorQuestionTest, LinesFitThePromptArea) {
    for (const auto& lines :
         {TutorQuestionLines(112.34, "Large Straight for 0 + 100 bonus", true),
          TutorQuestionLines(12.3, "Quintok for 50 (no bonus in the Quintok box)", true),
          TutorQuestionLines(12.3, "Ones for 2, which wins the 35 bonus", true),
          TutorQuestionLines(1.2, "roll all 5 dice", false)}) {
        EXPECT_LE(lines.size(), 3u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 36u) << line;
        EXPECT_TRUE(lines.back().ends_with("[Y/N]"));
    }
}

}  // namespace
}  // namespace quintok
