#pragma once
// Puts the screen model on the terminal through ncurses: the 80 x 25 cells
// centred in the window and framed in the border colour, or a request for a
// larger window. Only the cells that changed since the last picture are written.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "console/screen.hpp"
#include "platform/terminal/colour_map.hpp"
#include "platform/terminal/frame_batch.hpp"

namespace quintok::terminal {

class TerminalPainter {
  public:
    // `picture_output`: the descriptor that ncurses writes to, gathered into one
    // write per update.
    TerminalPainter(ColourDepth depth, bool utf8_locale, int picture_output);

    // Shows the screen; writes nothing when it equals what is already shown.
    void Present(const Screen& screen);
    // Forgets what is shown, so that the next Present repaints the whole window.
    void Invalidate();
    // The window cannot hold 80 x 25 cells.
    static bool WindowTooSmall();
    // The game's cell (row, column) at the window's cell, 1-based both: the game
    // stands in the middle of a larger window. None beside the game's screen or
    // while the window is too small to show it.
    std::optional<std::pair<int, int>> GameCell(int window_row, int window_column) const;

  private:
    void RepaintAll(const Screen& screen);
    // Writes the cells that differ from `shown_`; false when a colour pair was lacking.
    bool PaintChanges(const Screen& screen);
    void PaintBorder(int border);
    void PaintCell(int y, int x, std::uint8_t code, unsigned attributes, int pair);
    void ShowSizeRequest();
    // ncurses' refresh, reaching the terminal in one write.
    void Refresh();
    // The colour pair of two terminal colours, allocated on first use; -1 when all are taken.
    int PairFor(int foreground, int background);

    ColourDepth depth_;
    // The Unicode glyph of each code that is shown through wchar_t in one cell;
    // 0 for a code shown from the narrow fallback.
    std::array<char32_t, 256> one_cell_wchar_{};
    FrameBatch batch_;
    std::optional<Screen> shown_;
    bool size_request_shown_ = false;
    std::unordered_map<int, int> pairs_;
    int max_pairs_ = 0;
    int top_ = 0;
    int left_ = 0;
};

}  // namespace quintok::terminal
