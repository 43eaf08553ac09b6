#pragma once
// The screen model: 25 rows by 80 columns of cells, each a code page 437 code and
// a colour attribute. It is the one source of truth for what the player sees;
// backends only present it.

#include <array>
#include <cstdint>
#include <string>

#include "console/cell_meaning.hpp"

namespace quintok {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A colour attribute laid out as on a colour text adapter: bits 0-3 the
// foreground, bits 4-6 the background, bit 7 the blink flag.
struct Attribute {
    std::uint8_t value = 0x07;

    static constexpr Attribute Make(int foreground, int background, bool blink) {
        return Attribute{static_cast<std::uint8_t>(
            (foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? 0x80 : 0))};
    }
    constexpr int Foreground() const { return value & 0x0F; }
    constexpr int Background() const { return (value >> 4) & 0x07; }
    constexpr bool Blink() const { return (value & 0x80) != 0; }
    friend constexpr bool operator==(Attribute, Attribute) = default;
};

struct Cell {
    std::uint8_t code = ' ';
    Attribute attribute{};
    // Writing the cell again takes it away: it lasts as long as what it explains.
    CellMeaning meaning{};
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
    std::array<std::array<Cell, kColumns>, kRows> cells{};
    int border = 0;
    // Set once the blink flag shows bright backgrounds instead of blinking.
    bool bright_backgrounds = false;
    View view = View::kOther;
    // The roll whose number the play screen showed last, 0 before the first.
    std::uint8_t roll = 0;

    // 1-based, as everywhere in the game.
    Cell& At(int row, int column) { return cells[row - 1][column - 1]; }
    const Cell& At(int row, int column) const { return cells[row - 1][column - 1]; }

    // The glyphs of a stretch of one row, as UTF-8.
    std::string TextAt(int row, int column, int length) const;
    // A whole row, as UTF-8.
    std::string Row(int row) const { return TextAt(row, 1, kColumns); }

    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace quintok
