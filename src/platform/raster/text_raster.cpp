/*
 * Paints a text screen into an RGBA pixel buffer and works out when blinking text shows. Draw
 * reduces each cell to the look it should have now, compares that with the look last painted
 * there, and has DrawCell repaint the cell only if they differ. The remembered looks must
 * therefore match the pixels: whatever changes one has to change the other. Each Draw also
 * rebuilds the list of runs, so a caller has to use it before drawing again.
 */
#include "platform/raster/text_raster.hpp"

#include <algorithm>
#include <cmath>

#include "platform/raster/cp437_font.hpp"
#include "platform/raster/vga_palette.hpp"

namespace quintok::raster {

namespace {

// 0xRRGGBB as the bytes R, G, B, A of an RGBA image in little-endian memory.
constexpr std::uint32_t Rgba(std::uint32_t rgb) {
    // Red and blue trade places: 0x0000AA becomes 0xFFAA0000, stored as the bytes 00 00 AA FF.
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The line-drawing codes C0 to DF continue into the ninth pixel column, as on a
// VGA, so that their lines join; every other glyph has a blank ninth column.
constexpr bool JoinsNinthColumn(int code) {
    return code >= 0xC0 && code <= 0xDF;
}

}  // namespace

bool BlinkShown(double seconds) {
    return std::fmod(seconds, 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
}

// Floor plus one makes the result the end of the current half period, so time 0 gives 16/70 and
// not 0.
double NextBlinkChange(double seconds) {
    return (std::floor(seconds / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod;
}

bool HasBlinkingCells(const Screen& screen) {
    if (screen.bright_backgrounds) return false;
    for (const auto& row : screen.cells)
        for (const Cell& cell : row)
            if (cell.attribute.Blink()) return true;
    return false;
}

// The remembered looks start with drawn false while Draw's have it true, so the first Draw paints
// every cell, even blank black ones.
TextRaster::TextRaster() : pixels_(static_cast<std::size_t>(kPixelWidth) * kPixelHeight, Rgba(0)) {}

std::uint32_t TextRaster::RgbAt(int x, int y) const {
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * kPixelWidth + x];
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

PixelArea TextRaster::Draw(const Screen& screen, bool blink_shown) {
    int top = kRows, bottom = -1, left = kColumns, right = -1;
    runs_.clear();
    for (int row = 0; row < kRows; ++row) {
        int run_start = -1;  // the first changed cell of the run under way in this row
        // The end column is exclusive: cells 3 and 4 changed, closed at 5, give x 27 and width 18.
        const auto end_run = [&](int end) {
            if (run_start < 0) return;
            runs_.push_back({run_start * kCellWidth, row * kCellHeight,
                             (end - run_start) * kCellWidth, kCellHeight});
            run_start = -1;
        };
        for (int column = 0; column < kColumns; ++column) {
            const Cell& cell = screen.cells[row][column];
            const Attribute a = cell.attribute;
            Look look{cell.code, static_cast<std::uint8_t>(a.Foreground()),
                      static_cast<std::uint8_t>(a.Background()), true};
            if (a.Blink() && screen.bright_backgrounds) {
                look.background = static_cast<std::uint8_t>(look.background + 8);
            } else if (a.Blink() && !blink_shown) {
                // Ink equal to paper hides the glyph, and as the look differs between phases, a
                // phase change repaints the blinking cells.
                look.foreground = look.background;
            }
            Look& shown = shown_[static_cast<std::size_t>(row * kColumns + column)];
            if (shown == look) {
                end_run(column);
                continue;
            }
            if (run_start < 0) run_start = column;
            shown = look;
            DrawCell(row, column, look);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
        // Closes a run that reaches the right edge, which no unchanged cell has ended.
        end_run(kColumns);
    }
    if (bottom < 0) return {};
    return {left * kCellWidth, top * kCellHeight, (right - left + 1) * kCellWidth,
            (bottom - top + 1) * kCellHeight};
}

void TextRaster::DrawCell(int row, int column, const Look& look) {
    const std::uint32_t ink = Rgba(kVgaPalette[look.foreground]);
    const std::uint32_t paper = Rgba(kVgaPalette[look.background]);
    const auto& glyph = kCp437Font[look.code];
    for (int y = 0; y < kCellHeight; ++y) {
        std::uint32_t* line =
            &pixels_[static_cast<std::size_t>(row * kCellHeight + y) * kPixelWidth +
                     column * kCellWidth];
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80u >> x)) != 0 ? ink : paper;
        // Column nine repeats the glyph's rightmost pixel, bit 0.
        line[8] = JoinsNinthColumn(look.code) && (bits & 1u) != 0 ? ink : paper;
    }
}

}  // namespace quintok::raster
