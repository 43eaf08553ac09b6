#include "platform/terminal/monochrome_look.hpp"

namespace quintok::terminal {
namespace {

constexpr int kBlack = 0, kBlue = 1, kMagenta = 5, kLightGrey = 7;

// Black, blue and light grey, also in their bright forms: the plain backgrounds.
bool Plain(int colour) {
    const int base = colour & 0x07;
    return base == kBlack || base == kBlue || base == kLightGrey;
}

}  // namespace

MonochromeLook MonochromeLookOf(Attribute attribute, bool bright_backgrounds, int ground) {
    const int background = attribute.Background();
    const bool bright_foreground = attribute.Foreground() >= 8;
    const bool cursor = background == kMagenta && (ground & 0x07) != kMagenta;
    return MonochromeLook{
        .bold = bright_foreground,
        .underline = cursor || (background == kLightGrey && bright_foreground) ||
                     (attribute.Blink() && bright_backgrounds),
        .reverse = Plain(background) != Plain(ground),
        .blink = attribute.Blink() && !bright_backgrounds,
    };
}

}  // namespace quintok::terminal
