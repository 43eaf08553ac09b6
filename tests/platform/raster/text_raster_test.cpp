/*
 * Draws text screens into a raster and compares the resulting pixels, changed areas and blink
 * timing with values worked out from the font and palette tables. A test fills a Screen, passes it
 * to Draw with the blink phase, then reads pixels through RgbAt or the changed parts through the
 * returned area and Runs. Draw compares with what the same raster drew before, so the order of
 * calls within a test matters. Cells count from 1, pixels from 0.
 */
#include "platform/raster/text_raster.hpp"

#include <gtest/gtest.h>

#include "console/colours.hpp"
#include "platform/raster/cp437_font.hpp"
#include "platform/raster/vga_palette.hpp"

namespace quintok::raster {
namespace {

Screen WithCell(int row, int column, std::uint8_t code, Attribute attribute) {
    Screen screen;
    screen.At(row, column) = {code, attribute};
    return screen;
}

// The 9 x 16 pixels of a cell as '#' for the colour ink and '.' for anything else.
std::vector<std::string> CellPixels(const TextRaster& raster, int row, int column,
                                    std::uint32_t ink) {
    std::vector<std::string> lines;
    for (int y = 0; y < kCellHeight; ++y) {
        std::string line;
        for (int x = 0; x < kCellWidth; ++x)
            line += raster.RgbAt((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) == ink
                        ? '#'
                        : '.';
        lines.push_back(line);
    }
    return lines;
}

// The expected picture, built from the font alone to be compared with CellPixels. Bit 7 of a font
// byte is the leftmost pixel; the ninth pixel repeats bit 0, the eighth one, when ninth_column is
// set, and is otherwise paper.
std::vector<std::string> FontPixels(std::uint8_t code, bool ninth_column) {
    std::vector<std::string> lines;
    for (int y = 0; y < kCellHeight; ++y) {
        std::string line;
        const unsigned bits = kCp437Font[code][static_cast<std::size_t>(y)];
        for (int x = 0; x < 8; ++x) line += (bits & (0x80u >> x)) != 0 ? '#' : '.';
        line += ninth_column && (bits & 1u) != 0 ? '#' : '.';
        lines.push_back(line);
    }
    return lines;
}

TEST(TextRaster, DrawsOnlyTheCellsThatChanged) {
    TextRaster raster;
    Screen screen;
    // A new raster has no earlier picture to compare with, so even an untouched screen is drawn
    // whole.
    const PixelArea first = raster.Draw(screen, true);
    EXPECT_EQ(first.width * first.height, kPixelWidth * kPixelHeight);
    EXPECT_TRUE(raster.Draw(screen, true).Empty());
    screen.At(3, 10) = {'A', Attribute::Make(kYellow, kBlue, false)};
    screen.At(5, 12) = {'B', Attribute::Make(kYellow, kBlue, false)};
    // One rectangle encloses both cells: columns 10 to 12 give x 81 and width 27, rows 3 to 5 give
    // y 32 and height 48.
    const PixelArea area = raster.Draw(screen, true);
    EXPECT_EQ(area.x, 9 * kCellWidth);
    EXPECT_EQ(area.y, 2 * kCellHeight);
    EXPECT_EQ(area.width, 3 * kCellWidth);
    EXPECT_EQ(area.height, 3 * kCellHeight);
    // The phase of blinking changes nothing where nothing blinks.
    EXPECT_TRUE(raster.Draw(screen, false).Empty());
    // Runs tells of the latest Draw only; a draw that changes nothing leaves it empty.
    EXPECT_TRUE(raster.Runs().empty());
}

// What goes to the canvas: each run of changed cells in a row, not the rectangle
// around them all.
TEST(TextRaster, CopiesEachRunOfChangedCellsInARow) {
    TextRaster raster;
    Screen screen;
    raster.Draw(screen, true);
    ASSERT_EQ(raster.Runs().size(), static_cast<std::size_t>(kRows));  // every row whole
    EXPECT_EQ(raster.Runs()[0].width, kPixelWidth);
    const Attribute look = Attribute::Make(kBrightWhite, kBlue, false);
    // Columns 1 to 3 adjoin and merge into one run 27 pixels wide; 7 and 80 stand alone, at x 54
    // and 711.
    for (int column : {1, 2, 3, 7, 80}) screen.At(4, column) = {'7', look};
    screen.At(22, 40) = {'9', look};
    raster.Draw(screen, true);
    struct Run {
        int x, y, width;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    for (const PixelArea& area : raster.Runs()) {
        EXPECT_EQ(area.height, kCellHeight);
        runs.push_back({area.x, area.y, area.width});
    }
    // The order counts too: top row first, then left to right within a row.
    const std::vector<Run> expected = {{0, 3 * kCellHeight, 3 * kCellWidth},
                                       {6 * kCellWidth, 3 * kCellHeight, kCellWidth},
                                       {79 * kCellWidth, 3 * kCellHeight, kCellWidth},
                                       {39 * kCellWidth, 21 * kCellHeight, kCellWidth}};
    EXPECT_EQ(runs, expected);
}

TEST(TextRaster, GlyphsInTheirColoursWithTheNinthColumnOfLineCharacters) {
    struct Case {
        std::uint8_t code;
        bool ninth_column;
    };
    // The VGA repeats the eighth pixel only for codes 0xC0 to 0xDF. 0xB3 is a line character as
    // well, but lies outside that range.
    for (const Case c : {Case{'A', false}, Case{0xC4, true}, Case{0xDB, true}, Case{0xB3, false},
                         Case{254, false}, Case{8, false}}) {
        TextRaster raster;
        raster.Draw(WithCell(7, 20, c.code, Attribute::Make(kLightCyan, kRed, false)), true);
        EXPECT_EQ(CellPixels(raster, 7, 20, kVgaPalette[kLightCyan]),
                  FontPixels(c.code, c.ninth_column))
            << "code " << int{c.code};
        // The paper must be the exact complement of the ink, so a pixel of any third colour fails
        // here.
        EXPECT_EQ(CellPixels(raster, 7, 20, kVgaPalette[kRed]),
                  [&] {
                      auto paper = FontPixels(c.code, c.ninth_column);
                      for (auto& line : paper)
                          for (char& p : line) p = p == '#' ? '.' : '#';
                      return paper;
                  }())
            << "code " << int{c.code};
    }
}

TEST(TextRaster, BlinkingTextIsHiddenInTheOffHalfAndBrightBackgroundsReplaceIt) {
    Screen screen = WithCell(24, 30, 'P', Attribute::Make(kYellow, kRed, true));
    screen.At(24, 31) = {'r', Attribute::Make(kYellow, kRed, false)};
    EXPECT_TRUE(HasBlinkingCells(screen));
    TextRaster raster;
    raster.Draw(screen, true);
    EXPECT_EQ(CellPixels(raster, 24, 30, kVgaPalette[kYellow]), FontPixels('P', false));
    // Only the phase differs from the draw before, so just the blinking cell at column 30 is
    // redrawn, at x 261.
    const PixelArea hidden = raster.Draw(screen, false);
    EXPECT_EQ(hidden.x, 29 * kCellWidth);
    EXPECT_EQ(hidden.width, kCellWidth);
    EXPECT_EQ(CellPixels(raster, 24, 30, kVgaPalette[kRed]),
              std::vector<std::string>(16, "#########"));
    EXPECT_EQ(CellPixels(raster, 24, 31, kVgaPalette[kYellow]), FontPixels('r', false));

    // The blink flag now selects a bright background, so the letter must show even though the
    // phase passed is still the off half.
    screen.bright_backgrounds = true;
    EXPECT_FALSE(HasBlinkingCells(screen));
    raster.Draw(screen, false);
    // Red with the blink flag: the bright form of red behind the letter, which stays.
    EXPECT_EQ(CellPixels(raster, 24, 30, kVgaPalette[kYellow]), FontPixels('P', false));
    EXPECT_EQ(raster.RgbAt(29 * kCellWidth, 23 * kCellHeight), kVgaPalette[kLightRed]);
}

// Shown for 16 frames at 70 Hz, about 0.229 s, then hidden as long. The microsecond either side
// keeps rounding at the boundary from deciding the result. NextBlinkChange gives the time of the
// change, not the wait until it.
TEST(TextRaster, BlinksAtTheVgaRate) {
    EXPECT_TRUE(BlinkShown(0.0));
    EXPECT_TRUE(BlinkShown(16.0 / 70.0 - 1e-6));
    EXPECT_FALSE(BlinkShown(16.0 / 70.0 + 1e-6));
    EXPECT_TRUE(BlinkShown(32.0 / 70.0 + 1e-6));
    EXPECT_DOUBLE_EQ(NextBlinkChange(0.1), 16.0 / 70.0);
    EXPECT_DOUBLE_EQ(NextBlinkChange(16.0 / 70.0 + 0.01), 32.0 / 70.0);
}

TEST(Cp437Font, BlanksBlocksAndTheTrianglesDrawnForIt) {
    for (int code : {0, 32, 255})
        EXPECT_EQ(kCp437Font[code], (std::array<std::uint8_t, 16>{})) << code;
    for (std::uint8_t row : kCp437Font[219]) EXPECT_EQ(row, 0xFF);
    // ► and ◄ mirror each other, one pixel in from the edge as on a VGA.
    for (std::size_t y = 0; y < 16; ++y) {
        // Reverses the bits of the row, then shifts left by one for the inset: 0x80 becomes 0x01,
        // then 0x02. The cast drops a bit pushed out at the left.
        std::uint8_t mirrored = 0;
        for (int x = 0; x < 8; ++x)
            if ((kCp437Font[16][y] >> x & 1) != 0) mirrored |= static_cast<std::uint8_t>(0x80 >> x);
        EXPECT_EQ(static_cast<std::uint8_t>(mirrored << 1), kCp437Font[17][y]) << "row " << y;
    }
    // Every printable character has ink.
    for (int code = 33; code < 127; ++code)
        EXPECT_NE(kCp437Font[code], (std::array<std::uint8_t, 16>{})) << code;
}

}  // namespace
}  // namespace quintok::raster
