// The "Top 100 Scores" screen and the play-again question as the player sees them.

#include <gtest/gtest.h>

#include "game/game_flow.hpp"
#include "highscores/high_score_step.hpp"
#include "support/high_score_files.hpp"
#include "support/memory_record_file.hpp"

namespace quintok::testing {
namespace {

// Places fill a column from top to bottom over rows 4 to 23, so place 20 lands on row 23 and place
// 21 starts again on row 4.
int LineRow(int place) {
    return 4 + (place - 1) % 20;
}
// Integer division picks the column: places 1 to 20 start at 1, place 21 at 15 and place 100 at
// 57. Each step of 14 is a 13-character line plus one free cell.
int LineColumn(int place) {
    return 1 + 14 * ((place - 1) / 20);
}

struct HighScoreScreenTest : ::testing::Test {
    HeadlessGame g;
    MemoryRecordFile file;

    // Set file.bytes before calling this, since the step reads its table from there. The scripted
    // "y" answers the play-again question and comes back in upper case.
    void Step(const std::vector<Player>& players) {
        FinishGame(g, players, "y");
        EXPECT_EQ(HighScoreStep(g.game, file), "Y");
    }
};

TEST_F(HighScoreScreenTest, FiveColumnsOfTwentyPlacesWithThisGamesPlacesHighlighted) {
    file.bytes = FileOf(FallingTable(1000, 10));
    // The table falls from 1000 to 10. AL's 995 goes in below 1000 and pushes the rest down, which
    // leaves 20 at place 100, and B's 25 then replaces it.
    Step({{"AL", 995}, {"B", 25}});  // places 2 and 100
    const Screen& s = g.screen();

    ExpectText(s, 1, 33, "Top 100 Scores");
    ExpectColours(s, 1, 33, kYellow, kMagenta, 14);
    EXPECT_EQ(s.border, kMagenta);
    const std::pair<int, std::string> lines[] = {
        {1, " #1  P01 1000"},  {2, " #2  AL   995"},  {3, " #3  P02  990"},  {9, " #9  P08  930"},
        {10, "#10  P09  920"}, {20, "#20  P19  820"}, {21, "#21  P20  810"}, {41, "#41  P40  610"},
        {61, "#61  P60  410"}, {81, "#81  P80  210"}, {99, "#99  P98   30"}, {100, "100  B     25"},
    };
    for (const auto& [place, line] : lines) ExpectText(s, LineRow(place), LineColumn(place), line);
    for (int n = 1; n <= kHighScorePlaces; ++n) {
        const int background = n == 2 || n == 100 ? kBlue : kMagenta;
        ExpectColours(s, LineRow(n), LineColumn(n), kBrightWhite, background, 13);
        // The last column starts at 57 and has no neighbour to its right, so only the first four
        // are checked for an unhighlighted gap.
        if (LineColumn(n) < 57)
            ExpectColours(s, LineRow(n), LineColumn(n) + 13, kBrightWhite,
                          kMagenta);  // the free column
    }
    ExpectText(s, 25, 24, kPlayAgainQuestion);
    ExpectColours(s, 25, 24, kYellow, kMagenta, 33);
}

TEST_F(HighScoreScreenTest, HighlightFollowsAPlaceMovedDownByALaterPlayer) {
    file.bytes = FileOf(BlankTable());
    // ONE enters at place 1, TWO pushes it to 2, and TRE's 150 goes in between and pushes it to 3.
    // Places lists the results in player order, hence 3, 1, 2.
    Step({{"ONE", 100}, {"TWO", 200}, {"TRE", 150}});

    EXPECT_EQ(Places(g.game.state), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(HighlightedPlaces(g.screen()), (std::set<int>{1, 2, 3}));
    ExpectText(g.screen(), 6, 1, " #3  ONE  100");
}

// Scores beyond the four columns come only from odd files: shown as the nearest
// the field holds (9999, -999), the file unchanged.
TEST_F(HighScoreScreenTest, ForeignScoresBeyondTheFieldShowTheNearestItHolds) {
    std::vector<HighScoreRecord> records = BlankTable();
    records[0] = Rec(12345, "BIG");
    records[1] = Rec(-5, "NEG");
    records[2] = Rec(-1234, "MIN");
    file.bytes = FileOf(records);
    Step({{"LOW", 0}});  // 0 enters above -5 at place 2

    ExpectText(g.screen(), 4, 1, " #1  BIG 9999");
    ExpectText(g.screen(), 5, 1, " #2  LOW    0");
    ExpectText(g.screen(), 6, 1, " #3  NEG   -5");
    ExpectText(g.screen(), 7, 1, " #4  MIN -999");
    // Only the display is limited: the stored 12345 and -1234 keep their values, merely shifted by
    // the new entry.
    EXPECT_EQ(file.bytes, FileOf(Inserted(records, 2, Rec(0, "LOW"))));
}

// Initials from a file are shown as their glyphs whatever the bytes are: nothing
// on the way from the file to the cells may filter or interpret them.
TEST(HighScoreHostileInitials, EveryByteLandsInItsCellAsItsCode) {
    const std::array<std::array<std::uint8_t, 3>, 4> hostile = {{
        {0x1B, '[', '2'},
        {0x0D, 0x0A, 0x07},
        {0x9B, 0x08, 0x00},
        {0xFF, 0x7F, 0x1A},
    }};
    std::vector<HighScoreRecord> records = BlankTable();
    // Scores 900 down to 897 keep these records at places 1 to 4, and ZZ's single point enters
    // below them without moving any.
    for (std::size_t i = 0; i < hostile.size(); ++i)
        records[i] = {static_cast<std::int16_t>(900 - i), hostile[i]};
    ScratchDirectory dir;
    WriteBytes("QUINTOK.DAT", FileOf(records));
    HeadlessGame g;
    FinishGame(g, {{"ZZ", 1}});

    HighScoreStep(g.game);

    for (int n = 1; n <= static_cast<int>(hostile.size()); ++n) {
        // The initials start five cells into the line, after three characters of place number and
        // two spaces.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.screen().At(LineRow(n), LineColumn(n) + 5 + i).code, hostile[n - 1][i])
                << "place " << n << ", byte " << i;
        ExpectText(g.screen(), LineRow(n), LineColumn(n) + 8, "  " + std::to_string(900 - n + 1));
    }
    ExpectText(g.screen(), LineRow(1), 1, " #1  ←[2  900");
}

}  // namespace
}  // namespace quintok::testing

namespace quintok::testing {
namespace {

TEST(HighScoreEndOfGame, ResultsThenTableThenQuestion) {
    ScratchDirectory dir;
    HeadlessGame g;
    // The two spaces pass the waits that come before the table, and the y answers the question.
    FinishGame(g, {{"AL", 180}, {"BOB", 245}}, "  y");
    g.game.con.SetColour(15, 1, 1);

    // A yes leaves EndGame by exception, with the table still on the screen for the checks below.
    EXPECT_THROW(EndGame(g.game), NewGameRequest);

    ExpectText(g.screen(), 1, 33, "Top 100 Scores");
    ExpectText(g.screen(), 4, 1, " #1  BOB  245");
    ExpectText(g.screen(), 5, 1, " #2  AL   180");
    EXPECT_EQ(HighlightedPlaces(g.screen()), (std::set<int>{1, 2}));
    ExpectText(g.screen(), 25, 24, kPlayAgainQuestion);
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"),
              FileOf(Inserted(Inserted(BlankTable(), 1, Rec(245, "BOB")), 2, Rec(180, "AL"))));
}

}  // namespace
}  // namespace quintok::testing
