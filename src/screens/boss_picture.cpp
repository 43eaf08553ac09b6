/*
 * Paints an 80 by 25 screen in layers, each drawn over the one before. PrintAt gets only a text
 * colour, so the background is the one the last SetColour chose, and the helpers depend on the
 * order in which DrawBossPicture calls them. The window's rows are 80 characters wide and would
 * wipe out the counters, the legend and the map if drawn after them. DrawLegend ends with bright
 * white on blue, which DrawMap and the caller then take over.
 */
#include "screens/boss_picture.hpp"

#include <string>
#include <string_view>

#include "console/click_text.hpp"
#include "console/cp437.hpp"

namespace quintok {

namespace {

// Columns 2 to 79: the 80 of the screen less one on either side for the frame.
constexpr int kInnerWidth = 78;

// A line of count copies of one code page 437 glyph.
std::string Repeated(std::string_view glyph, int count) {
    // Only the first byte is taken, so glyph must already be in code page 437 and not be empty. A
    // negative count would turn into a huge size in the cast.
    return std::string(static_cast<std::size_t>(count), glyph[0]);
}

std::string Framed(std::string_view left, std::string_view fill, std::string_view right) {
    return std::string(left) + Repeated(fill, kInnerWidth) + std::string(right);
}

void DrawBars(Console& con) {
    const std::string blank_row(80, ' ');
    con.SetColour(kBlack, kCyan);
    con.PrintAt(1, 1, kBlack, blank_row);
    con.PrintAt(1, 1, kBlack, "              Sort  Analysis  Tidydisk  Help");
    con.PrintAt(25, 1, kBlack, blank_row);
    PrintParts(con, 25, 19, kBlack,
               {{"Press ", {}},
                {"Esc", kEscKey},
                {" key or ", {}},
                {"F3", kF3Key},
                {" to terminate Surface Analysis", {}}});
    con.SetColour(kLightGrey, kRed);
    // Fits into the blanks that begin the menu text, so it has to be printed after the menu.
    con.PrintAt(1, 1, kLightGrey, " TIDYDISK V6 ");
    con.SetColour(kBlue, kLightGrey);
    con.PrintAt(2, 1, kBlue, blank_row);
    con.PrintAt(2, 1, kBlue, "DRV: A  B  C  D");
    con.SetColour(kLightGrey, kBlack);
    // Marks drive C: its letter stands at column 12 of the bar, so the padded copy starts at 11.
    con.PrintAt(2, 11, kLightGrey, " C ");
}

// Expects bright white on blue; the frame is light grey.
void DrawWindow(Console& con) {
    const std::string side = Framed("│"_cp437, " ", "│"_cp437);
    // Runs through rows 3 and 18 as well, which the top edge and the divider then overwrite.
    for (int row = 3; row <= 23; ++row) con.PrintAt(row, 1, kLightGrey, side);
    con.PrintAt(3, 1, kLightGrey, "■"_cp437);
    con.PrintAt(3, 2, kLightGrey, Repeated("─"_cp437, kInnerWidth) + std::string("┐"_cp437));
    con.PrintAt(18, 1, kLightGrey, Framed("╞"_cp437, "═"_cp437, "╡"_cp437));
    con.PrintAt(24, 1, kLightGrey, Framed("╘"_cp437, "═"_cp437, "╛"_cp437));
    con.PrintAt(4, 27, kLightGrey, "Disk(ette) Surface Analysis");
}

void DrawCounters(Console& con) {
    con.PrintAt(20, 3, kLightGrey, "On Pass 00 of");
    con.PrintAt(20, 17, kBrightWhite, "99 Passes");
    con.PrintAt(21, 3, kLightGrey, "CURRENT SECTOR -     0000000");
    con.PrintAt(22, 3, kLightGrey, "CURRENT CLUSTER -    00000");
    con.PrintAt(19, 12, kLightGrey, "Elapsed time = 00:00:00");
}

void DrawLegend(Console& con) {
    con.PrintAt(20, 37, kLightGrey, "B - BOOT SECTOR    ◘ - ALLOCATED CLUSTER"_cp437);
    con.PrintAt(21, 37, kLightGrey, "F - FAT SECTOR     ░ - UNALLOCATED CLUSTER"_cp437);
    con.PrintAt(22, 37, kLightGrey, "D - ROOT DIRECTORY * - UNREADABLE CLUSTER");
    con.PrintAt(23, 37, kLightGrey, "X - BAD CLUSTER    4 - SECTORS PER CLUSTER");
    con.PrintAt(19, 48, kLightGrey, "0 Percent Complete");

    // The key letters and symbols in their own colours; 16 and 17 carry the blink
    // flag, which shows as a bright background from here on.
    con.SetColour(kBlack, kCyan);
    // Each key is printed again over the grey text: the left ones at column 37, the right ones 19
    // characters on, at 56.
    con.PrintAt(20, 37, kBlack, "B");
    con.SetColour(kRed, kBlue);
    con.PrintAt(21, 37, kRed, "F");
    con.SetBrightBackgrounds();
    con.SetColour(kBlue, kBrown);
    con.PrintAt(22, 37, Blinking(kBlue), "D");
    con.SetColour(kBlack, kRed);
    con.PrintAt(23, 37, Blinking(kBlack), "X");
    // Shares the black on red of the X, so it is printed here and not with the D of its own row.
    con.PrintAt(22, 56, Blinking(kBlack), "*");
    con.SetColour(kLightBlue, kLightGrey);
    con.PrintAt(21, 56, kLightBlue, "▓"_cp437);
    con.SetColour(kBrightWhite, kBlue);
    con.PrintAt(20, 56, kBrightWhite, "◘"_cp437);
    con.PrintAt(23, 56, kBrightWhite, "4");
}

void DrawMap(Console& con) {
    const std::string allocated = Repeated("◘"_cp437, kInnerWidth);
    // 13 rows of 78 make 1014 cells. The cursor of AnalysisAt goes through 4048 / 4 = 1012 of
    // them, so it never reaches the last two, rows 16 and 17 of column 79.
    for (int row = 5; row <= 17; ++row) con.PrintAt(row, 2, kBrightWhite, allocated);
}

}  // namespace

void DrawBossPicture(Console& con) {
    con.SetColour(kLightGrey, kBlack, kBlack);
    con.ClearScreen();
    DrawBars(con);
    con.SetColour(kBrightWhite, kBlue);
    DrawWindow(con);
    DrawCounters(con);
    DrawLegend(con);
    DrawMap(con);
}

}  // namespace quintok
