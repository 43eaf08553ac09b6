/*
 * Copies runs of cells from the screen into a list and later redraws them one by one in the order
 * they were saved.
 */
#include "coach/saved_cells.hpp"

#include <string>

#include "console/colours.hpp"

namespace quintok {

void SavedCells::Save(const Console& con, int row, int column, int length) {
    for (int c = column; c < column + length; ++c)
        cells_.push_back({row, c, con.GetScreen().At(row, c)});
}

void SavedCells::Restore(Console& con) const {
    for (const Saved& saved : cells_) {
        const Attribute a = saved.cell.attribute;
        // The blink flag travels as 16 added to the colour, so blinking yellow, 14, becomes 30.
        const int foreground = a.Foreground() + (a.Blink() ? 16 : 0);
        con.SetColour(foreground, a.Background());
        con.PrintAt(saved.row, saved.column, foreground,
                    std::string(1, static_cast<char>(saved.cell.code)));
        con.Publish(saved.row, saved.column, 1, saved.cell.meaning);
    }
    con.SetColour(kBrightWhite, kBlue);
}

}  // namespace quintok
