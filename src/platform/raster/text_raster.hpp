#pragma once
// The screen model drawn as a VGA text screen: 80 x 25 cells of 9 x 16 pixels in
// an RGBA image that the page copies to its canvas. Only cells whose look has
// changed since the last drawing are drawn again.

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.hpp"

namespace quintok::raster {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kPixelWidth = kColumns * kCellWidth;
inline constexpr int kPixelHeight = kRows * kCellHeight;

// A VGA blinks its text at a 32nd of its 70 Hz frame rate: shown for 16 frames,
// hidden for 16.
inline constexpr double kBlinkHalfPeriod = 16.0 / 70.0;
// Whether blinking text is shown at this time (seconds).
bool BlinkShown(double seconds);
// When blinking text next appears or disappears after this time.
double NextBlinkChange(double seconds);
// Whether any cell of the screen blinks (the blink flag has not been turned into
// bright backgrounds).
bool HasBlinkingCells(const Screen& screen);

struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width == 0; }
};

class TextRaster {
  public:
    TextRaster();

    // Draws the cells that look different now and returns the pixels they cover
    // (empty when none). blink_shown: whether blinking text is in its visible half.
    PixelArea Draw(const Screen& screen, bool blink_shown);
    // The runs of neighbouring cells in one row that the last Draw drew, so that
    // only they are copied to the canvas: a few digits changing far apart cost
    // their own pixels, not the rectangle around them all.
    const std::vector<PixelArea>& Runs() const { return runs_; }
    // Row after row of kPixelWidth pixels, each R, G, B, A bytes in memory.
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t RgbAt(int x, int y) const;

  private:
    struct Look {
        std::uint8_t code = 0;
        std::uint8_t foreground = 0;
        std::uint8_t background = 0;
        bool drawn = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    void DrawCell(int row, int column, const Look& look);

    std::vector<std::uint32_t> pixels_;
    std::array<Look, kRows * kColumns> shown_{};
    std::vector<PixelArea> runs_;
};

}  // namespace quintok::raster
