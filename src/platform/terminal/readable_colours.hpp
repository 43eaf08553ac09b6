#pragma once
// Readable text on a terminal of 16 or 8 colours, whose colours the game cannot
// know: each is the user's theme. The two palettes met most often (xterm's and
// VTE's defaults, the latter under GNOME Terminal, Terminator, Tilix...) are
// taken as the likely ones, and a foreground that would be faint on its
// background in either becomes the nearest colour that is not.

#include <array>

#include "platform/terminal/colour_map.hpp"

namespace quintok::terminal {

// The least contrast kept between text and its background (WCAG's ratio).
inline constexpr double kLeastContrast = 3.0;

// In the terminals' own (ANSI) order.
inline constexpr std::array<Rgb, 16> kXtermDefaultPalette = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};
inline constexpr std::array<Rgb, 16> kVteDefaultPalette = {{
    {0x00, 0x00, 0x00},
    {0xC0, 0x00, 0x00},
    {0x00, 0xC0, 0x00},
    {0xC0, 0xC0, 0x00},
    {0x00, 0x00, 0xC0},
    {0xC0, 0x00, 0xC0},
    {0x00, 0xC0, 0xC0},
    {0xC0, 0xC0, 0xC0},
    {0x3F, 0x3F, 0x3F},
    {0xFF, 0x3F, 0x3F},
    {0x3F, 0xFF, 0x3F},
    {0xFF, 0xFF, 0x3F},
    {0x3F, 0x3F, 0xFF},
    {0xFF, 0x3F, 0xFF},
    {0x3F, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(Rgb a, Rgb b);

struct ReadableText {
    int colour;  // the terminal's
    bool bold;
};
// The terminal colour for text of text colour `foreground` (0-15) on the
// terminal colour `background`: VgaToAnsi's, unless that is fainter than
// kLeastContrast in either palette; then the nearest colour (as the text-mode
// palette shows them) that keeps it in both. On 8 colours only 0-7 can be text
// and a bright foreground is bold, which xterm shows brighter; where no colour
// keeps the contrast in bold, the text is not bold.
ReadableText ReadableForeground(int foreground, int background, ColourDepth depth);

}  // namespace quintok::terminal
