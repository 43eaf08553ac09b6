#include "platform/terminal/monochrome_look.hpp"

namespace quintok::terminal {
namespace {

constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7;

// Black, blue and light grey, also in their bright forms: the plain backgrounds.
bool Plain(int colour) {
    const int base = colour & 0x07;
    return base == kBlack || base == kBlue || base == kLightGrey;
}

}  // namespace

MonochromeLook MonochromeLookOf(const Cell& cell, bool bright_backgrounds, int ground) {
    const Attribute attribute = cell.attribute;
    const int background = attribute.Background();
    MonochromeLook look{
        .bold = attribute.Foreground() >= 8,
        .underline = attribute.Blink() && bright_backgrounds,
        .reverse = Plain(background) != Plain(ground),
        .blink = attribute.Blink() && !bright_backgrounds,
    };
    // The states of the game, as the screens that drew them said, whatever their colours.
    switch (cell.meaning.mark) {
        case Mark::kHeldDie:
            look.reverse = true;
            break;
        case Mark::kToggledDie:
            look.reverse = false;
            break;
        case Mark::kCursor:
            look.reverse = look.underline = true;
            break;
        case Mark::kOnTurn:
            look.underline = true;
            look.reverse = false;
            break;
        case Mark::kChoice:
        case Mark::kNone:
            break;
    }
    return look;
}

}  // namespace quintok::terminal
