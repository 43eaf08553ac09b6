/*
 * Compares the first frame of the boss screen with the expected text, colours and blink flags. The
 * fixture's constructor runs the whole boss screen once, ended by an Esc queued beforehand, and
 * the tests then only read the frame that the backend recorded. The expected rows are built by two
 * helpers that count in screen cells, not bytes, because the frame and map glyphs take several
 * bytes in UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screens/boss_screen.hpp"
#include "screens/recording_backend.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::RecordingBackend;

// A row of 80 cells, blank except for UTF-8 pieces placed at their columns.
std::string RowWith(const std::vector<std::pair<int, std::string>>& pieces) {
    // One string per cell, so a glyph of several bytes still fills a single column. Where pieces
    // overlap, the later one wins.
    std::vector<std::string> cells(kColumns, " ");
    for (const auto& [column, text] : pieces) {
        int c = column - 1;
        // `i` walks over bytes and `c` over cells: each round takes one whole glyph and moves one
        // column on.
        for (std::size_t i = 0; i < text.size(); ++c) {
            std::size_t length = 1;
            // UTF-8 continuation bytes have the form 10xxxxxx. For "│", three bytes long, the
            // length grows from 1 to 3, and all three go into one cell.
            while (i + length < text.size() &&
                   (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            // at() throws when a piece runs past column 80, so a misplaced expectation fails
            // instead of writing outside the row.
            cells.at(static_cast<std::size_t>(c)) = text.substr(i, length);
            i += length;
        }
    }
    std::string row;
    for (const std::string& cell : cells) row += cell;
    return row;
}

// Repeats a glyph given as a string, since the std::string fill constructor takes a single char
// and cannot hold "─" or "◘".
std::string Times(int count, const std::string& glyph) {
    std::string out;
    for (int i = 0; i < count; ++i) out += glyph;
    return out;
}

// The picture as the watcher first sees it: after the first animation step.
struct BossPictureTest : ::testing::Test {
    // The backend is declared before the console because members are built in this order and the
    // console is constructed from it.
    RecordingBackend backend;
    Console con{backend};
    // Reads the recorded copy, not the console's screen, because BossScreen puts the former screen
    // back when it ends. at() throws if no frame was recorded.
    const Screen& first() const { return backend.frames.at(0).screen; }

    BossPictureTest() {
        // The key has to be queued before the call: BossScreen runs its animation until Esc or F3
        // comes, and an Esc already waiting ends it after one frame.
        backend.PushKey(kEscKey);
        BossScreen(con);
    }
};

// Frame rows are one edge glyph, 78 inner cells and another edge glyph, 80 in all. Row 5 is not
// compared here: its column 2 holds the animation's cursor in this frame, not an allocated
// cluster.
TEST_F(BossPictureTest, BarsAndFrameRows) {
    EXPECT_EQ(first().Row(1), RowWith({{1, " TIDYDISK V6  Sort  Analysis  Tidydisk  Help"}}));
    EXPECT_EQ(first().Row(2), RowWith({{1, "DRV: A  B  C  D"}}));
    EXPECT_EQ(first().Row(3), "■" + Times(78, "─") + "┐");
    EXPECT_EQ(first().Row(4), RowWith({{1, "│"}, {27, "Disk(ette) Surface Analysis"}, {80, "│"}}));
    EXPECT_EQ(first().Row(6), "│" + Times(78, "◘") + "│");
    EXPECT_EQ(first().Row(17), "│" + Times(78, "◘") + "│");
    EXPECT_EQ(first().Row(18), "╞" + Times(78, "═") + "╡");
    EXPECT_EQ(first().Row(24), "╘" + Times(78, "═") + "╛");
    EXPECT_EQ(first().Row(25),
              RowWith({{19, "Press Esc key or F3 to terminate Surface Analysis"}}));
}

TEST_F(BossPictureTest, CountersAndLegendRows) {
    // Columns follow from the text before them: "Elapsed time = " has 15 cells from column 12, so
    // the clock starts at column 27. The percentage is padded to three cells, hence the two blanks
    // before its 0.
    EXPECT_EQ(
        first().Row(19),
        RowWith(
            {{1, "│"}, {12, "Elapsed time = 00:00:00"}, {46, "  0 Percent Complete"}, {80, "│"}}));
    EXPECT_EQ(first().Row(20), RowWith({{1, "│"},
                                        {3, "On Pass 01 of 99 Passes"},
                                        {37, "B - BOOT SECTOR    ◘ - ALLOCATED CLUSTER"},
                                        {80, "│"}}));
    EXPECT_EQ(first().Row(21), RowWith({{1, "│"},
                                        {3, "CURRENT SECTOR -     0000000"},
                                        {37, "F - FAT SECTOR     ▓ - UNALLOCATED CLUSTER"},
                                        {80, "│"}}));
    EXPECT_EQ(first().Row(22), RowWith({{1, "│"},
                                        {3, "CURRENT CLUSTER -    00000"},
                                        {37, "D - ROOT DIRECTORY * - UNREADABLE CLUSTER"},
                                        {80, "│"}}));
    EXPECT_EQ(first().Row(23),
              RowWith({{1, "│"}, {37, "X - BAD CLUSTER    4 - SECTORS PER CLUSTER"}, {80, "│"}}));
}

TEST_F(BossPictureTest, ColoursAndBlinkFlags) {
    struct Stretch {
        int row, column, length, foreground, background;
        bool blink;
    };
    // Stretches are split wherever colour or blinking changes. Row 2 is cut into columns 1 to 10,
    // 11 to 13 and 14 to 80, so the selected drive's box includes the blank on either side of the
    // C. In the clock, the digits at 27, 30 and 33 are bright while the colons at 29 and 32 are
    // not.
    const Stretch stretches[] = {
        {1, 1, 13, 7, 4, false},                             // product box
        {1, 14, 67, 0, 3, false},                            // menu bar
        {2, 1, 10, 1, 7, false},                             // drive bar
        {2, 11, 3, 7, 0, false},                             // selected drive " C "
        {2, 14, 67, 1, 7, false},  {3, 1, 80, 7, 1, false},  // top of the frame
        {4, 1, 1, 7, 1, false},    {4, 2, 78, 7, 1, false},  // title line
        {4, 80, 1, 7, 1, false},   {12, 1, 1, 7, 1, false},   {12, 2, 78, 15, 1, false},  // map
        {12, 80, 1, 7, 1, false},  {18, 1, 80, 7, 1, false},  {24, 1, 80, 7, 1, false},
        {19, 12, 15, 7, 1, false},                            // "Elapsed time = "
        {19, 27, 2, 15, 1, false}, {19, 29, 1, 7, 1, false},  // the fixed colons
        {19, 30, 2, 15, 1, false}, {19, 32, 1, 7, 1, false},  {19, 33, 2, 15, 1, false},
        {19, 46, 3, 15, 1, false},  // percentage
        {19, 49, 17, 7, 1, false}, {20, 3, 8, 7, 1, false},   {20, 11, 2, 15, 1, false},  // pass
        {20, 17, 9, 15, 1, false},                             // "99 Passes"
        {21, 24, 7, 15, 1, false},                             // sector
        {22, 24, 5, 15, 1, false},                             // cluster
        {20, 37, 1, 0, 3, false},                              // B
        {20, 38, 18, 7, 1, false}, {20, 56, 1, 15, 1, false},  // ◘
        {21, 37, 1, 4, 1, false},                              // F
        {21, 56, 1, 9, 7, false},                              // ▓
        {22, 37, 1, 1, 6, true},                               // D
        {22, 38, 18, 7, 1, false}, {22, 56, 1, 0, 4, true},    // *
        {23, 37, 1, 0, 4, true},                               // X
        {23, 56, 1, 15, 1, false},                             // 4
        {25, 1, 80, 0, 3, false},                              // hint bar
    };
    for (const Stretch& s : stretches) {
        ExpectColours(first(), s.row, s.column, s.foreground, s.background, s.length);
        // ExpectColours is given no blink flag, so the flag is compared separately for each cell
        // of the stretch.
        for (int c = s.column; c < s.column + s.length; ++c)
            EXPECT_EQ(first().At(s.row, c).attribute.Blink(), s.blink)
                << "row " << s.row << ", column " << c;
    }
    // In PC text modes one attribute bit means either blinking or a bright background, depending
    // on the mode, so the flags above are checked together with the mode that goes with them.
    EXPECT_TRUE(first().bright_backgrounds);
    EXPECT_EQ(first().border, kBlack);
}

}  // namespace
}  // namespace quintok
