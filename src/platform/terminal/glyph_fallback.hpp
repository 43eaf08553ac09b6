#pragma once
// The glyphs of code page 437 for a terminal whose locale is not UTF-8: the
// line-drawing set of the terminal for lines and blocks, an ASCII look-alike
// for everything else. Pure, so that no code can come out as a control byte.

#include <cstdint>

namespace quintok::terminal {

struct NarrowGlyph {
    // True: `character` is the letter of a line-drawing character (the letter that
    // ncurses' ACS table is indexed by, 'q' for a horizontal line). False: it is
    // a printable ASCII character.
    bool line_drawing;
    char character;
    friend constexpr bool operator==(const NarrowGlyph&, const NarrowGlyph&) = default;
};

NarrowGlyph NarrowGlyphOf(std::uint8_t code);

}  // namespace quintok::terminal
