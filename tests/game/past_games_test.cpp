// The page's Review and Statistics, headless: the games kept listed newest first,
// the one chosen stepped through on the review screen and the list back after it;
// the statistics of --stats broken for 80 columns; clicks as keys; a record that
// cannot be read or holds nothing.

#include "game/past_games.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "coach/record_statistics.hpp"
#include "records/record_format.hpp"
#include "scoring/score_card.hpp"
#include "support/headless_game.hpp"
#include "support/keys_run_out.hpp"
#include "support/screen_timeline.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::ExpectText;

const Key kEnd = ExtendedKey(scan::kEnd);

// Two games: AB and CP1 on Christmas, then XY and CP1 the morning after.
std::string TwoGames() {
    std::ifstream in(QUINTOK_FUZZ_CORPUS "/game_record/two_players");
    const std::string first{std::istreambuf_iterator<char>(in), {}};
    std::string second = first;
    for (std::size_t at = 0; (at = second.find("AB", at)) != std::string::npos;)
        second.replace(at, 2, "XY");
    second.replace(second.find("2026-12-25T21:04"), 16, "2026-12-26T08:00");
    return first + second;
}

struct PastGamesTest : ::testing::Test {
    testing::HeadlessGame g;
    testing::ScreenTimeline keys{g};
    const std::string text = TwoGames();
    const RecordReading reading = ReadGameRecords(text);
};

TEST_F(PastGamesTest, TheChosenGameIsReviewedAndTheListComesBack) {
    ASSERT_FALSE(reading.error);
    const std::string totals = " " + std::to_string(reading.games[0].totals[0]) + "  CP1:best " +
                               std::to_string(reading.games[0].totals[1]);
    const int down = keys.Press(kDownKey);
    const int enter = keys.Press(kEnterKey);
    const int end = keys.Press(kEnd);
    const int esc = keys.Press(kEscKey);
    const int last = keys.Press(kEscKey);
    ASSERT_TRUE(testing::ReturnsBeforeTheKeysRunOut(
        [&] { ReviewPastGames(g.con, text, testing::SharedStrategyTable()); }));

    const Screen& list = keys.Before(down);
    const std::string title = "The 2 games kept, the newest first";
    ExpectText(list, 1, CentredColumn(static_cast<int>(title.size())), title);
    ExpectText(list, 4, 2, "►   1  2026-12-26 08:00  XY" + totals);
    ExpectText(list, 5, 2, "    2  2026-12-25 21:04  AB" + totals);
    testing::ExpectColours(list, 4, 3, kBlack, kCyan, 20);
    ExpectText(keys.Before(enter), 5, 2, "►");
    // The second newest, AB's, from its first decision to its last.
    ExpectText(keys.Before(end), 2, HeadInitialsColumn(1), "AB");
    ExpectText(keys.Before(end), 24, 1, "Round 1, roll 1 of AB");
    ExpectText(keys.Before(end), 24, 29, "1 of 78");
    // A click on the review steps on, as it does in the terminal's.
    EXPECT_EQ(PastGamesKeysForClick(keys.Before(end), 10, 50), std::vector<Key>{kRightKey});
    ExpectText(keys.Before(esc), 24, 28, "78 of 78");
    ExpectText(keys.Before(last), 5, 2, "►   2  2026-12-25 21:04  AB");
    ExpectText(keys.Before(last), 24, 53, "Esc Back");
}

// The figures of --stats, every column of them within 80: the players' games,
// then the people's points lost and luck under the same heads.
TEST_F(PastGamesTest, StatisticsShowTheFiguresOfTheStatsTable) {
    const int esc = keys.Press(kEscKey);
    ASSERT_TRUE(testing::ReturnsBeforeTheKeysRunOut(
        [&] { ShowPastStatistics(g.con, text, testing::SharedStrategyTable()); }));
    std::vector<std::string> table;
    const std::string stats =
        StatisticsText(GatherStatistics(*testing::SharedStrategyTable().Wait(), reading.games));
    for (std::size_t from = 0, end; (end = stats.find('\n', from)) != std::string::npos;
         from = end + 1)
        table.push_back(stats.substr(from, end - from));
    ASSERT_EQ(table.size(), 4u);  // the head, AB, CP1:best, XY
    const Screen& shown = keys.Before(esc);
    ExpectText(shown, 1, CentredColumn(10), "Statistics");
    const std::size_t split = table[0].find("  Lost");
    for (int i = 0; i < 4; ++i) ExpectText(shown, 3 + i, 1, table[i].substr(0, split));
    ExpectText(shown, 7, 1, std::string(80, ' '));
    // The people alone: AB and XY, not the computer.
    ExpectText(shown, 8, 1, "Player  " + table[0].substr(split));
    ExpectText(shown, 9, 1, table[1].substr(0, 8) + table[1].substr(split));
    ExpectText(shown, 10, 1, table[3].substr(0, 8) + table[3].substr(split));
    ExpectText(shown, 11, 1, std::string(80, ' '));
    EXPECT_LE(table[1].substr(split).size() + 8, 80u);
}

// What the list says of its lines and bar decides a click, not its words.
TEST_F(PastGamesTest, ClicksChooseAGameAndAreTheBarsCommands) {
    const int down = keys.Press(kDownKey);
    keys.Press(kEscKey);
    ASSERT_TRUE(testing::ReturnsBeforeTheKeysRunOut(
        [&] { ReviewPastGames(g.con, text, testing::SharedStrategyTable()); }));
    const Screen& first = keys.Before(down);
    const Screen& second = keys.Before(down + 1);  // the cursor on the older game
    EXPECT_EQ(first.view, View::kGameList);
    Screen reworded = first;
    for (auto& row : reworded.cells)
        for (Cell& cell : row) cell.code = 'x';
    struct Case {
        const Screen* screen;
        int row, column;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {&first, 5, 40, {kDownKey}},
        {&first, 4, 10, {kEnterKey}},
        {&second, 4, 70, {kUpKey}},
        {&second, 5, 3, {kEnterKey}},
        {&first, 6, 10, {}},  // no game there
        {&first, 2, 10, {}},
        {&first, 24, 54, {kEscKey}},
        {&first, 24, 2, {kDownKey}},
        {&first, 24, 1, {kUpKey}},
        {&first, 24, 13, {kPageUpKey}},
        {&first, 24, 22, {kPageDownKey}},
        {&first, 24, 30, {kHomeKey}},
        {&first, 24, 36, {kEndKey}},
        {&first, 24, 43, {kEnterKey}},
        {&reworded, 5, 40, {kDownKey}},
        {&reworded, 4, 10, {kEnterKey}},
        {&reworded, 24, 54, {kEscKey}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastGamesKeysForClick(*c.screen, c.row, c.column), c.keys)
            << c.row << ", " << c.column;
}

// A record the reader refuses, or none yet: a line says so, and any key goes back.
TEST_F(PastGamesTest, ARecordThatCannotBeReadOrHoldsNoGameIsSaidSo) {
    std::string bad = text;
    bad.replace(bad.find("enter Quintok"), 13, "enter Sevens");
    struct Case {
        std::string record;
        int row;
        std::string line;
    };
    const Case cases[] = {
        {"", 11, "No game is kept yet: every game played to its end will be."},
        {bad, 11, "The games kept cannot be read:"},
        {bad, 12, ReadGameRecords(bad).error->Describe() + "."},
    };
    for (const Case& c : cases) {
        const int key = keys.Press("x");
        ASSERT_TRUE(testing::ReturnsBeforeTheKeysRunOut(
            [&] { ReviewPastGames(g.con, c.record, testing::SharedStrategyTable()); }));
        const Screen& shown = keys.Before(key);
        EXPECT_NE(shown.Row(c.row).find(c.line), std::string::npos) << shown.Row(c.row);
        EXPECT_EQ(PastGamesKeysForClick(shown, 15, 15), std::vector<Key>{kEscKey});
    }
}

}  // namespace
}  // namespace quintok
