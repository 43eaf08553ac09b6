/*
 * Checks the results table cell by cell on a headless screen. Each test writes the score table by
 * hand, draws over a cleared screen and compares text at fixed rows and columns. Totals are inputs
 * here, not sums worked out by the tests. Drawing also has to change the state: an empty bonus is
 * shown as 0 and stored as 0.
 */
#include "game/results_table.hpp"

#include <gtest/gtest.h>

#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

constexpr auto kTop = "┌─┬───┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬───┬──┬───┬───┬────┐";
constexpr auto kHeads = "│#│Int│1S│2S│3S│4S│5S│6S│3K│4K│FH│SS│LS│QK│CH│Q B│63│ UT│ LT│ GT │";
constexpr auto kSeparator = "├─┼───┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼───┼──┼───┼───┼────┤";
constexpr auto kBottom = "└─┴───┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴───┴──┴───┴───┴────┘";

struct ResultsTableTest : ::testing::Test {
    testing::HeadlessGame g;
    // Bound to the game inside g, so g must stay declared first: members are initialised in
    // declaration order.
    GameState& state = g.game.state;

    void Players(int n) {
        state.ResetPlayers(n);
        state.ResetScoreTable();
    }
    void Scores(int player, std::string initials, const std::array<int, kSlots + 1>& slots) {
        state.PlayerInitials[player] = std::move(initials);
        // Slots count from 1, so the leading 0 in each list is only filler.
        for (int s = 1; s <= kSlots; ++s) state.Score(s, player) = slots[s];
    }
    void Show() {
        g.con.SetColour(15, 4, 4);
        g.con.ClearScreen();
        ShowResultsTable(g.game);
    }
    void ExpectBlankRow(int row) { ExpectText(g.screen(), row, 1, std::string(80, ' ')); }
};

TEST_F(ResultsTableTest, OnePlayerWithUnreachedBonusesShowsZerosAndStoresThem) {
    Players(1);
    Scores(1, "A",
           {0, 2, 4, 9, 8, 15, 18, 22, 0, 25, 30, 40, 50, 23, EmptySlot, EmptySlot, 56, 190, 246});
    Show();
    const Screen& s = g.screen();
    ExpectText(s, 1, 30, "Quintok Game Results:");
    ExpectBlankRow(2);
    ExpectText(s, 3, 7, kTop);
    ExpectText(s, 4, 7, kHeads);
    ExpectText(s, 5, 7, kSeparator);
    ExpectText(s, 6, 7, "│1│  A│ 2│ 4│ 9│ 8│15│18│22│ 0│25│30│40│50│23│  0│ 0│ 56│190│ 246│");
    ExpectText(s, 7, 7, kBottom);
    ExpectBlankRow(8);
    // Colours are checked across all 80 columns, beyond the frame, which covers columns 7 to 72.
    for (int row = 3; row <= 7; ++row) ExpectColours(s, row, 1, kBrightWhite, kRed, 80);
    EXPECT_EQ(state.Score(slot::kQuintokBonus, 1), 0);
    EXPECT_EQ(state.Score(slot::kBonus63, 1), 0);
}

TEST_F(ResultsTableTest, ValuesWiderThanTheirColumnKeepTheirRightmostDigits) {
    Players(1);
    // In three-wide columns 1000 becomes 000 and 1035 becomes 035; 1162 fits the four-wide last
    // column.
    Scores(1, "ZZ",
           {0, 3, 6, 12, 16, 25, 30, 30, 28, 25, 30, 40, 50, 29, 1000, 35, 127, 1035, 1162});
    Show();
    ExpectText(g.screen(), 6, 7,
               "│1│ ZZ│ 3│ 6│12│16│25│30│30│28│25│30│40│50│29│000│35│127│035│1162│");
}

TEST_F(ResultsTableTest, FourPlayersFillRowsSixToThirteen) {
    Players(4);
    const char* initials[] = {"", "AB", "XYZ", " ", "Q"};
    for (int p = 1; p <= 4; ++p)
        Scores(p, initials[p],
               {0, p, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, EmptySlot, 21, 175, 196});
    Show();
    const Screen& s = g.screen();
    const char* rows[] = {"", "│1│ AB│ 1│", "│2│XYZ│ 2│", "│3│   │ 3│", "│4│  Q│ 4│"};
    for (int p = 1; p <= 4; ++p) {
        // Player p is on row 2p + 4, so player 4 is on row 12, with separators between.
        ExpectText(s, 2 * p + 4, 7, rows[p]);
        // The part that differs by player is 10 cells wide, so the shared remainder starts at
        // column 17.
        ExpectText(s, 2 * p + 4, 7 + 10,
                   " 2│ 3│ 4│ 5│ 6│ 7│ 8│ 9│10│11│12│13│100│ 0│ 21│175│ 196│");
    }
    for (int row : {7, 9, 11}) ExpectText(s, row, 7, kSeparator);
    ExpectText(s, 13, 7, kBottom);
    ExpectBlankRow(14);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(state.Score(slot::kBonus63, p), 0) << p;
}

}  // namespace
}  // namespace quintok
