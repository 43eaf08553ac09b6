#pragma once
// How the sixteen text colours and the blink flag of a cell are shown on a
// terminal with 256, 16 or 8 colours. Pure, so every mode is checked in tests.

#include <array>
#include <cstdint>

#include "console/screen.hpp"

namespace quintok::terminal {

enum class ColourDepth { kNone, k8, k16, k256 };

// What one cell asks of the terminal: colour numbers in the terminal's own
// numbering and the attributes that stand in for what it lacks.
struct TerminalColours {
    int foreground;
    int background;
    bool bold;  // bright foreground on a terminal of 8 colours
    bool blink;
    friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

struct Rgb {
    int red, green, blue;
};

// The colours of a colour text adapter, in its own order (6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour of an xterm 256-colour index from 16 on: the 6 x 6 x 6 cube, then
// the grey ramp. Indices 0 to 15 follow the user's theme and are never used.
constexpr Rgb XtermColour(int index) {
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
    const int cube = index - 16;
    return {kLevels[static_cast<std::size_t>(cube / 36)],
            kLevels[static_cast<std::size_t>(cube / 6 % 6)],
            kLevels[static_cast<std::size_t>(cube % 6)]};
}

// The index from 16 to 255 nearest to a colour (squared distance in RGB).
constexpr int NearestXtermIndex(Rgb colour) {
    auto distance = [&](Rgb other) {
        const int r = colour.red - other.red;
        const int g = colour.green - other.green;
        const int b = colour.blue - other.blue;
        return r * r + g * g + b * b;
    };
    int best = 16;
    for (int index = 17; index < 256; ++index)
        if (distance(XtermColour(index)) < distance(XtermColour(best))) best = index;
    return best;
}

// The nearest fixed xterm colour of every text colour, worked out by the compiler:
// the search over 240 colours is too slow to repeat for every cell at run time.
inline constexpr std::array<int, 16> kXtermOfTextColour = [] {
    std::array<int, 16> table{};
    for (std::size_t colour = 0; colour < table.size(); ++colour)
        table[colour] = NearestXtermIndex(kVgaPalette[colour]);
    return table;
}();

// A text colour 0-15 as the nearest fixed xterm colour.
constexpr int VgaToXterm256(int colour) {
    return kXtermOfTextColour[static_cast<std::size_t>(colour & 0x0F)];
}

// A text colour 0-15 in the ANSI order of a 16-colour terminal (1 red, 4 blue).
constexpr int VgaToAnsi(int colour) {
    constexpr std::array<int, 8> kBase = {0, 4, 2, 6, 1, 5, 3, 7};
    return kBase[static_cast<std::size_t>(colour & 0x07)] + (colour & 0x08);
}

// The terminal colours of a cell attribute.
TerminalColours MapAttribute(Attribute attribute, bool bright_backgrounds, ColourDepth depth);
// The terminal colour of the border around the text area: a background 0-15.
int MapBorder(int border, ColourDepth depth);

}  // namespace quintok::terminal
