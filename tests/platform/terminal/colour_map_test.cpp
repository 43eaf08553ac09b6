#include "platform/terminal/colour_map.hpp"

#include <gtest/gtest.h>

namespace quintok::terminal {
namespace {

TEST(ColourMap, TextColoursAsNearestFixedXtermColours) {
    // Checked by hand against the cube levels 0/95/135/175/215/255 and the grey
    // ramp 8 + 10n: light grey #AAAAAA is nearer to grey 168 (248) than to the
    // cube's 175 (145), dark grey #555555 to grey 88 (240).
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(VgaToXterm256(colour), expected[colour]) << colour;
    static_assert(VgaToXterm256(6) == 130, "brown is #AF5F00, not a dark yellow");
}

TEST(ColourMap, XtermColoursOfCubeAndGreyRamp) {
    const auto check = [](int index, int r, int g, int b) {
        const Rgb c = XtermColour(index);
        EXPECT_EQ(c.red, r) << index;
        EXPECT_EQ(c.green, g) << index;
        EXPECT_EQ(c.blue, b) << index;
    };
    check(16, 0, 0, 0);
    check(130, 175, 95, 0);
    check(145, 175, 175, 175);
    check(231, 255, 255, 255);
    check(232, 8, 8, 8);
    check(248, 168, 168, 168);
    check(255, 238, 238, 238);
}

TEST(ColourMap, TextColoursInAnsiOrder) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(VgaToAnsi(colour), expected[colour]) << colour;
}

struct AttributeCase {
    int foreground;
    int background;
    bool blink;
    bool bright_backgrounds;
    ColourDepth depth;
    TerminalColours expected;
};

TEST(ColourMap, BrightAndBlinkInEveryDepth) {
    using enum ColourDepth;
    const AttributeCase cases[] = {
        // 256 colours: bright foregrounds are colours of their own
        {14, 1, false, false, k256, {227, 19, false, false}},
        {14, 1, true, false, k256, {227, 19, false, true}},   // blinks
        {0, 1, true, true, k256, {16, 63, false, false}},     // bright background instead
        {7, 6, false, true, k256, {248, 130, false, false}},  // no blink flag: unchanged
        // 16 colours: the terminal's own, in ANSI order, unless faint on that
        // background in xterm's or VTE's palette
        {6, 1, false, false, k16, {3, 4, false, false}},
        {6, 7, false, false, k16, {1, 7, false, false}},  // brown on grey: red
        {15, 4, true, false, k16, {15, 1, false, true}},
        {1, 1, true, true, k16, {0, 12, false, false}},  // blue on bright blue: black
        // 8 colours: bold for bright foregrounds, bright backgrounds fall to their base
        {14, 1, false, false, k8, {3, 4, true, false}},
        {6, 1, false, false, k8, {3, 4, false, false}},
        {14, 1, true, false, k8, {3, 4, true, true}},
        {0, 1, true, true, k8, {2, 4, false, false}},  // black on blue: green
        {9, 0, false, false, kNone, {4, 0, true, false}},
    };
    for (const AttributeCase& c : cases) {
        const Attribute attribute = Attribute::Make(c.foreground, c.background, c.blink);
        const TerminalColours got = MapAttribute(attribute, c.bright_backgrounds, c.depth);
        EXPECT_EQ(got, c.expected)
            << "fg " << c.foreground << " bg " << c.background << " blink " << c.blink << " bright "
            << c.bright_backgrounds << " depth " << static_cast<int>(c.depth) << ": got "
            << got.foreground << "/" << got.background << " bold " << got.bold << " blink "
            << got.blink;
    }
}

TEST(ColourMap, BorderIsABackgroundOfAllSixteenColours) {
    EXPECT_EQ(MapBorder(9, ColourDepth::k256), 63);
    EXPECT_EQ(MapBorder(1, ColourDepth::k256), 19);
    EXPECT_EQ(MapBorder(9, ColourDepth::k16), 12);
    EXPECT_EQ(MapBorder(9, ColourDepth::k8), 4);
    EXPECT_EQ(MapBorder(6, ColourDepth::k8), 3);
}

}  // namespace
}  // namespace quintok::terminal
