#include "platform/terminal/glyph_fallback.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "console/cp437.hpp"

namespace quintok::terminal {
namespace {

// The letters of the characters in ncurses' line-drawing table.
constexpr std::string_view kAcsLetters = "`afgjklmnqtuvwxyz{|}~,+-.0h";

TEST(GlyphFallback, EveryCodeShowsAsSomethingPrintable) {
    // An int counter, since a std::uint8_t would wrap before reaching 256 and never end the loop.
    for (int code = 0; code < 256; ++code) {
        const NarrowGlyph glyph = NarrowGlyphOf(static_cast<std::uint8_t>(code));
        if (glyph.line_drawing) {
            EXPECT_NE(kAcsLetters.find(glyph.character), std::string_view::npos) << code;
        } else {
            // Where char is signed, a byte above 0x7F is negative and fails this lower bound.
            EXPECT_GE(glyph.character, 0x20) << code;
            EXPECT_LE(glyph.character, 0x7E) << code;
        }
    }
}

TEST(GlyphFallback, AsciiIsItself) {
    for (int code = 0x20; code < 0x7F; ++code) {
        EXPECT_EQ(NarrowGlyphOf(static_cast<std::uint8_t>(code)),
                  (NarrowGlyph{false, static_cast<char>(code)}));
    }
}

TEST(GlyphFallback, LinesAndBlocksOfTheGameComeFromTheLineDrawingSet) {
    // Takes the first code page 437 byte of the literal; the cast keeps codes above 127 from
    // turning negative.
    const auto code = [](auto text) { return static_cast<std::uint8_t>(text.view()[0]); };
    // Several codes share a letter: double lines fall back to single ones, and both shades give
    // 'a'.
    const std::pair<std::uint8_t, char> cases[] = {
        {code("─"_cp437), 'q'}, {code("│"_cp437), 'x'}, {code("┌"_cp437), 'l'},
        {code("┐"_cp437), 'k'}, {code("└"_cp437), 'm'}, {code("┘"_cp437), 'j'},
        {code("├"_cp437), 't'}, {code("┤"_cp437), 'u'}, {code("┬"_cp437), 'w'},
        {code("┴"_cp437), 'v'}, {code("┼"_cp437), 'n'}, {code("═"_cp437), 'q'},
        {code("╞"_cp437), 't'}, {code("╡"_cp437), 'u'}, {code("╘"_cp437), 'm'},
        {code("╛"_cp437), 'j'}, {code("█"_cp437), '0'}, {code("▓"_cp437), 'a'},
        {code("░"_cp437), 'a'}, {code("■"_cp437), '0'},
    };
    for (auto [c, letter] : cases)
        EXPECT_EQ(NarrowGlyphOf(c), (NarrowGlyph{true, letter})) << int{c};
}

TEST(GlyphFallback, LookAlikes) {
    const auto code = [](auto text) { return static_cast<std::uint8_t>(text.view()[0]); };
    // 0 and 255 are written as numbers and must both come out as a space.
    const std::pair<std::uint8_t, char> cases[] = {
        {0, ' '},
        {255, ' '},
        {code("◘"_cp437), '#'},
        {code("é"_cp437), 'e'},
        {code("Ç"_cp437), 'C'},
        {code("ß"_cp437), 'B'},
        {code("½"_cp437), '%'},
        {code("⌂"_cp437), '^'},
    };
    for (auto [c, look_alike] : cases)
        EXPECT_EQ(NarrowGlyphOf(c), (NarrowGlyph{false, look_alike})) << int{c};
}

}  // namespace
}  // namespace quintok::terminal
