// A recorded game on the review screen, headless: the first decision, one in the
// middle and the last, each with its card, its dice and the coach's verdict, and
// the keys that step between them.

#include "game/record_review.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "coach/advice_area.hpp"
#include "coach/coach_words.hpp"
#include "coach/record_analysis.hpp"
#include "records/record_format.hpp"
#include "records/record_replay.hpp"
#include "scoring/score_card.hpp"
#include "support/card_geometry.hpp"
#include "support/die_pictures.hpp"
#include "support/headless_game.hpp"
#include "support/keys_run_out.hpp"
#include "support/screen_timeline.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::ExpectText;

struct RecordReviewTest : ::testing::Test {
    RecordReviewTest() {
        std::ifstream in(QUINTOK_FUZZ_CORPUS "/game_record/two_players");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        RecordReading reading = ReadGameRecords(text);
        EXPECT_FALSE(reading.error);
        record = reading.games.at(0);
        analysis = AnalyseGame(table, record);
    }

    // The card before decision i, as a replay of the record leaves it.
    GameState Before(std::size_t i) const {
        GameState state = StartOfRecord(record);
        for (std::size_t d = 0; d < i; ++d) ApplyDecision(state, record.decisions[d]);
        return state;
    }

    // What the review shows of decision i: the place, the dice, the card and the
    // coach's words.
    void ExpectDecision(const Screen& screen, std::size_t i) const {
        SCOPED_TRACE(i);
        const AnalysedDecision& d = analysis.decisions[i];
        const std::string place = "Round " + std::to_string(d.round) + ", roll " +
                                  std::to_string(d.roll) + " of " + d.initials;
        ExpectText(screen, 24, 1, place);
        const std::string counted = std::to_string(i + 1) + " of 78";
        ExpectText(screen, 24, 36 - static_cast<int>(counted.size()), counted);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(testing::DiceOnScreen(screen)[n],
                      record.decisions[i].dice[static_cast<std::size_t>(n - 1)]);
        const GameState before = Before(i);
        for (int p = 1; p <= 2; ++p)
            for (int s : {slot::kSixes, slot::kUpperTotal, slot::kChance, slot::kTotalScore})
                EXPECT_EQ(screen.TextAt(testing::kSlotRow[s], ValueCellColumn(p), 4),
                          CardValue(before.Score(s, p)))
                    << "player " << p << ", slot " << s;
        // What was done in white, and below it the verdict, every line of it.
        const std::vector<std::string> done = AdviceLines({"Done: " + DoneText(d.judged)});
        for (std::size_t line = 0; line < done.size(); ++line)
            ExpectText(screen, 1 + static_cast<int>(line), 12, done[line]);
        const bool nearly = IsNearlyBest(d.judged.cost);
        const std::vector<std::string> verdict = CostLines(
            d.initials, d.judged.IsEntry(), d.judged.cost, nearly ? "" : d.best, d.computer);
        for (std::size_t line = 0; line < verdict.size(); ++line) {
            const int row = 1 + static_cast<int>(done.size() + line);
            ExpectText(screen, row, 12, verdict[line]);
            testing::ExpectColours(screen, row, 12, nearly ? kLightGreen : kLightRed, kBlue,
                                   static_cast<int>(verdict[line].size()));
        }
    }

    const StrategyTable& table = *testing::SharedStrategyTable().Wait();
    GameRecord record;
    GameAnalysis analysis;
    testing::HeadlessGame g;
};

TEST_F(RecordReviewTest, TheFirstAMiddleAndTheLastDecision) {
    ASSERT_EQ(analysis.decisions.size(), 78u);
    testing::ScreenTimeline keys(g);
    const Key right = ExtendedKey(scan::kRight), down = ExtendedKey(scan::kDown);
    const int first = keys.Press(right);
    keys.Press(" ");
    const int third = keys.Press(ExtendedKey(scan::kLeft));
    for (int round = 0; round < 6; ++round) keys.Press(down);  // round 7, AB's first roll
    const int middle = keys.Press(ExtendedKey(scan::kUp));     // round 6
    const int round_six = keys.Press(kBackspaceKey);           // round 5, CP1's entry
    const int round_five = keys.Press(ExtendedKey(scan::kEnd));
    const int last = keys.Press(right);  // nothing after the last
    const int still_last = keys.Press(ExtendedKey(scan::kHome));
    const int home = keys.Press(ExtendedKey(scan::kF1));
    const int help = keys.Press("x");
    const int after_help = keys.Press(kEscKey);
    EXPECT_TRUE(
        testing::ReturnsBeforeTheKeysRunOut([&] { ReviewRecordedGame(g.game, record, table); }));

    ExpectDecision(keys.Before(first), 0);
    ExpectDecision(keys.Before(third), 2);
    ExpectDecision(keys.Before(middle), 36);
    ExpectDecision(keys.Before(round_six), 30);
    ExpectDecision(keys.Before(round_five), 29);
    ExpectDecision(keys.Before(last), 77);
    ExpectDecision(keys.Before(still_last), 77);
    ExpectDecision(keys.Before(home), 0);
    ExpectText(keys.Before(help), 1, 12, "Right, Space: next");
    ExpectText(keys.Before(help), 5, 12, "Esc: end the review");
    ExpectDecision(keys.Before(after_help), 0);
    // The player on turn stands out in the card's head.
    testing::ExpectColours(keys.Before(last), 2, HeadInitialsColumn(2), kBrightWhite, kLightGrey,
                           3);
    testing::ExpectColours(keys.Before(last), 2, HeadInitialsColumn(1), kBlack, kLightGrey, 2);
    ExpectText(keys.Before(first), 22, 1, "←→ Step");
}

// A click on a command of the bar is its key (a phone has no other Esc), anywhere
// else it steps on; what the screen says of itself decides, not its words.
TEST_F(RecordReviewTest, AClickIsTheBarsCommandOrStepsOn) {
    testing::ScreenTimeline keys(g);
    const int esc = keys.Press(kEscKey);
    ASSERT_TRUE(
        testing::ReturnsBeforeTheKeysRunOut([&] { ReviewRecordedGame(g.game, record, table); }));
    const Screen& shown = keys.Before(esc);
    EXPECT_EQ(shown.view, View::kReview);
    Screen reworded = shown;
    for (auto& row : reworded.cells)
        for (Cell& cell : row) cell.code = 'x';
    struct Case {
        int row, column;
        Key key;
    };
    const Case cases[] = {
        {10, 50, ExtendedKey(scan::kRight)},
        {22, 1, ExtendedKey(scan::kLeft)},
        {22, 6, ExtendedKey(scan::kRight)},
        {22, 11, kUpKey},
        {22, 15, kDownKey},
        {22, 21, ExtendedKey(scan::kHome)},
        {22, 28, ExtendedKey(scan::kEnd)},
        {23, 2, ExtendedKey(scan::kF1)},
        {23, 18, kEscKey},
        {23, 30, ExtendedKey(scan::kRight)},
    };
    for (const Screen* screen : {&shown, const_cast<const Screen*>(&reworded)})
        for (const Case& c : cases)
            EXPECT_EQ(ReviewKeysForClick(*screen, c.row, c.column), std::vector<Key>{c.key})
                << c.row << ", " << c.column;
}

}  // namespace
}  // namespace quintok
