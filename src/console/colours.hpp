#pragma once
// The sixteen text colours by name; each value is the colour's number on a colour
// text adapter, so a name can go wherever a colour number is expected.

namespace quintok {

enum Colour : int {
    kBlack = 0,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kLightGrey,
    kDarkGrey,
    kLightBlue,
    kLightGreen,
    kLightCyan,
    kLightRed,
    kLightMagenta,
    kYellow,
    kBrightWhite,
};

// The foreground 16-31: the colour with the blink flag set.
constexpr int Blinking(Colour colour) {
    return colour + 16;
}

}  // namespace quintok
