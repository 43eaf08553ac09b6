/*
 * Turns each presented screen into ncurses writes by comparing it with a copy of the last one
 * shown. Changed cells are mapped to a glyph, attributes and a colour pair, then one batched
 * refresh sends them out. The remembered screen, the size-request flag, the window offsets and the
 * table of colour pairs are shared state: clearing the remembered screen is what forces a full
 * repaint. ncurses must be running, with colours already started if they are used, before a
 * painter is constructed, because the pair limit is read there.
 */
#include "platform/terminal/terminal_painter.hpp"

#include <curses.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "platform/terminal/glyph_fallback.hpp"
#include "platform/terminal/monochrome_look.hpp"
#include "platform/terminal/size_request.hpp"
#include "platform/terminal/terminal_session.hpp"

namespace quintok::terminal {
namespace {

void PutWchar(int y, int x, wchar_t glyph, attr_t attributes, int pair) {
    const wchar_t text[2] = {glyph, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, static_cast<short>(pair), nullptr);
    mvadd_wch(y, x, &cell);  // ERR in the window's last cell, which is written all the same
}

attr_t AttributesOf(MonochromeLook look) {
    return (look.bold ? A_BOLD : A_NORMAL) | (look.underline ? A_UNDERLINE : A_NORMAL) |
           (look.reverse ? A_REVERSE : A_NORMAL) | (look.blink ? A_BLINK : A_NORMAL);
}

}  // namespace

// Pair numbers are cast to short when they reach ncurses, so the limit is capped at SHRT_MAX even
// if the terminal offers more.
TerminalPainter::TerminalPainter(ColourDepth depth, bool utf8_locale, int picture_output)
    : depth_(depth),
      batch_(picture_output),
      max_pairs_(std::min(COLOR_PAIRS, static_cast<int>(SHRT_MAX))) {
    // Settled once for all 256 codes. An entry left at 0 sends PaintCell to the narrow fallback,
    // and without a UTF-8 locale that is the whole table.
    for (std::size_t code = 0; code < one_cell_wchar_.size(); ++code) {
        const char32_t glyph = cp437::kGlyphs[code];
        // A glyph that the locale cannot show in one cell falls back like the rest.
        if (utf8_locale && wcwidth(static_cast<wchar_t>(glyph)) == 1) one_cell_wchar_[code] = glyph;
    }
}

void TerminalPainter::Refresh() {
    batch_.Begin();
    refresh();
    batch_.End();
}

bool TerminalPainter::WindowTooSmall() {
    return LINES < kRows || COLS < kColumns;
}

// Clearing the flag matters in a small window too: the request is otherwise drawn only once, and
// would keep its old position and size after a resize. clearok makes the next refresh rewrite the
// terminal in full instead of trusting what ncurses believes is there.
void TerminalPainter::Invalidate() {
    shown_.reset();
    size_request_shown_ = false;
    clearok(curscr, TRUE);
}

void TerminalPainter::Present(const Screen& screen) {
    if (WindowTooSmall()) {
        if (!size_request_shown_) ShowSizeRequest();
        return;
    }
    if (shown_ && *shown_ == screen) return;  // nothing to write, not even a refresh
    // PaintChanges compares cells only, so it would miss these cases: the border lies outside the
    // cells, and a change of bright_backgrounds alters how an unchanged attribute is displayed.
    const bool whole = !shown_ || size_request_shown_ || shown_->border != screen.border ||
                       shown_->bright_backgrounds != screen.bright_backgrounds;
    if (whole || !PaintChanges(screen)) RepaintAll(screen);
    shown_ = screen;
    Refresh();
}

std::optional<std::pair<int, int>> TerminalPainter::GameCell(int window_row,
                                                             int window_column) const {
    // The offsets describe a picture only while one is shown. In a 100 x 30 window top_ is 2 and
    // left_ is 10, so window cell (3, 11) is game cell (1, 1).
    if (size_request_shown_ || !shown_) return std::nullopt;
    const int row = window_row - top_;
    const int column = window_column - left_;
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return std::nullopt;
    return std::pair{row, column};
}

void TerminalPainter::RepaintAll(const Screen& screen) {
    // A second failure is accepted: cells that got no pair stay in pair 0, the terminal's default
    // colours, and Present still records the screen as shown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        size_request_shown_ = false;
        top_ = (LINES - kRows) / 2;
        left_ = (COLS - kColumns) / 2;
        shown_.reset();
        PaintBorder(screen.border);
        if (PaintChanges(screen)) return;
        // The terminal ran out of colour pairs: start the allocation afresh and
        // repaint everything, since a redefined pair recolours what uses it.
        pairs_.clear();
        clearok(curscr, TRUE);
    }
}

bool TerminalPainter::PaintChanges(const Screen& screen) {
    // A missing pair does not stop the loop. The remaining cells are still painted, and the result
    // tells the caller to start over.
    bool pairs_sufficed = true;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.At(row, column);
            if (shown_ && shown_->At(row, column) == cell) continue;
            int pair = 0;
            attr_t attributes = A_NORMAL;
            if (depth_ == ColourDepth::kNone) {
                attributes =
                    AttributesOf(MonochromeLookOf(cell, screen.bright_backgrounds, screen.border));
            } else {
                const TerminalColours colours =
                    MapAttribute(cell.attribute, screen.bright_backgrounds, depth_);
                pair = PairFor(colours.foreground, colours.background);
                pairs_sufficed = pairs_sufficed && pair >= 0;
                attributes =
                    (colours.bold ? A_BOLD : A_NORMAL) | (colours.blink ? A_BLINK : A_NORMAL);
            }
            PaintCell(top_ + row - 1, left_ + column - 1, cell.code, attributes, std::max(pair, 0));
        }
    }
    return pairs_sufficed;
}

void TerminalPainter::PaintCell(int y, int x, std::uint8_t code, attr_t attributes, int pair) {
    if (const char32_t glyph = one_cell_wchar_[code]) {
        PutWchar(y, x, static_cast<wchar_t>(glyph), attributes, pair);
        return;
    }
    const NarrowGlyph glyph = NarrowGlyphOf(code);
    // The cast to unsigned char keeps a negative char from being sign-extended into the attribute
    // bits of the chtype.
    const chtype character = glyph.line_drawing ? NCURSES_ACS(glyph.character)
                                                : static_cast<unsigned char>(glyph.character);
    attr_set(attributes, static_cast<short>(pair), nullptr);
    mvaddch(y, x, character);
    // attr_set changes the window's own state, which ncurses merges into characters added later,
    // so it is put back to normal.
    attr_set(A_NORMAL, 0, nullptr);
}

void TerminalPainter::PaintBorder(int border) {
    int pair = 0;
    if (depth_ != ColourDepth::kNone) {
        const int colour = MapBorder(border, depth_);
        // Foreground and background are the same colour, so the blanks form a solid frame. With no
        // pair left it falls back to pair 0.
        pair = std::max(PairFor(colour, colour), 0);
    }
    for (int y = 0; y < LINES; ++y) {
        const bool text_row = y >= top_ && y < top_ + kRows;
        for (int x = 0; x < COLS; ++x) {
            if (text_row && x >= left_ && x < left_ + kColumns) continue;
            PutWchar(y, x, L' ', A_NORMAL, pair);
        }
    }
}

void TerminalPainter::ShowSizeRequest() {
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    // The request names the window's own size, wrapped into what ncurses is told.
    const std::optional<WindowSize> window = ReadWindowSize();
    const std::vector<std::string> lines =
        window ? SizeRequestLines(COLS, LINES, window->width, window->height)
               : SizeRequestLines(COLS, LINES);
    // In a 40 x 10 window the full sentence wraps to lines of 40 and 12 characters, starting at
    // row 4, columns 0 and 14. With no fitting form the window is just left blank.
    const int top = (LINES - static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].size());
        mvaddstr(top + static_cast<int>(i), (COLS - length) / 2, lines[i].c_str());
    }
    Refresh();
    size_request_shown_ = true;
    shown_.reset();
}

int TerminalPainter::PairFor(int foreground, int background) {
    // Unique as long as the background is within 0 to 255: foreground 7 on background 1 gives
    // 1793.
    const int key = foreground * 256 + background;
    if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    // Entries are never removed singly, only all together, so the table's size plus one is always
    // the next unused number.
    const int pair = static_cast<int>(pairs_.size()) + 1;  // pair 0 is the terminal's default
    if (pair >= max_pairs_) return -1;
    init_pair(static_cast<short>(pair), static_cast<short>(foreground),
              static_cast<short>(background));
    pairs_.emplace(key, pair);
    return pair;
}

}  // namespace quintok::terminal
