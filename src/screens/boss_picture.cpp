#include "screens/boss_picture.hpp"

#include <string>
#include <string_view>

#include "console/cp437.hpp"

namespace quintok {

namespace {

constexpr int kInnerWidth = 78;

std::string Run(std::string_view glyph, int count) {
    return std::string(static_cast<std::size_t>(count), glyph[0]);
}

std::string Framed(std::string_view left, std::string_view fill, std::string_view right) {
    return std::string(left) + Run(fill, kInnerWidth) + std::string(right);
}

void DrawBars(Console& con) {
    const std::string blank_row(80, ' ');
    con.SetColour(0, 3);
    con.PrintAt(1, 1, 0, blank_row);
    con.PrintAt(1, 1, 0, "              Sort  Analysis  Tidydisk  Help");
    con.PrintAt(25, 1, 0, blank_row);
    con.PrintAt(25, 19, 0, "Press Esc key or F3 to terminate Surface Analysis");
    con.SetColour(7, 4);
    con.PrintAt(1, 1, 7, " TIDYDISK V6 ");
    con.SetColour(1, 7);
    con.PrintAt(2, 1, 1, blank_row);
    con.PrintAt(2, 1, 1, "DRV: A  B  C  D");
    con.SetColour(7, 0);
    con.PrintAt(2, 11, 7, " C ");
}

// Expects bright white on blue; the frame is light grey.
void DrawWindow(Console& con) {
    const std::string side = Framed("│"_cp437, " ", "│"_cp437);
    for (int row = 3; row <= 23; ++row) con.PrintAt(row, 1, 7, side);
    con.PrintAt(3, 1, 7, "■"_cp437);
    con.PrintAt(3, 2, 7, Run("─"_cp437, kInnerWidth) + std::string("┐"_cp437));
    con.PrintAt(18, 1, 7, Framed("╞"_cp437, "═"_cp437, "╡"_cp437));
    con.PrintAt(24, 1, 7, Framed("╘"_cp437, "═"_cp437, "╛"_cp437));
    con.PrintAt(4, 27, 7, "Disk(ette) Surface Analysis");
}

void DrawCounters(Console& con) {
    con.PrintAt(20, 3, 7, "On Pass 00 of");
    con.PrintAt(20, 17, 15, "99 Passes");
    con.PrintAt(21, 3, 7, "CURRENT SECTOR -     0000000");
    con.PrintAt(22, 3, 7, "CURRENT CLUSTER -    00000");
    con.PrintAt(19, 12, 7, "Elapsed time = 00:00:00");
}

void DrawLegend(Console& con) {
    con.PrintAt(20, 37, 7, "B - BOOT SECTOR    ◘ - ALLOCATED CLUSTER"_cp437);
    con.PrintAt(21, 37, 7, "F - FAT SECTOR     ░ - UNALLOCATED CLUSTER"_cp437);
    con.PrintAt(22, 37, 7, "D - ROOT DIRECTORY * - UNREADABLE CLUSTER");
    con.PrintAt(23, 37, 7, "X - BAD CLUSTER    4 - SECTORS PER CLUSTER");
    con.PrintAt(19, 48, 7, "0 Percent Complete");

    // The key letters and symbols in their own colours; 16 and 17 carry the blink
    // flag, which shows as a bright background from here on.
    con.SetColour(0, 3);
    con.PrintAt(20, 37, 0, "B");
    con.SetColour(4, 1);
    con.PrintAt(21, 37, 4, "F");
    con.SetBrightBackgrounds();
    con.SetColour(1, 6);
    con.PrintAt(22, 37, 17, "D");
    con.SetColour(0, 4);
    con.PrintAt(23, 37, 16, "X");
    con.PrintAt(22, 56, 16, "*");
    con.SetColour(9, 7);
    con.PrintAt(21, 56, 9, "▓"_cp437);
    con.SetColour(15, 1);
    con.PrintAt(20, 56, 15, "◘"_cp437);
    con.PrintAt(23, 56, 15, "4");
}

void DrawMap(Console& con) {
    const std::string allocated = Run("◘"_cp437, kInnerWidth);
    for (int row = 5; row <= 17; ++row) con.PrintAt(row, 2, 15, allocated);
}

}  // namespace

void DrawBossPicture(Console& con) {
    con.SetColour(7, 0, 0);
    con.ClearScreen();
    DrawBars(con);
    con.SetColour(15, 1);
    DrawWindow(con);
    DrawCounters(con);
    DrawLegend(con);
    DrawMap(con);
}

}  // namespace quintok
