#include "platform/terminal/colour_map.hpp"

namespace quintok::terminal {
namespace {

// A colour 0-15 as the terminal numbers it; an 8-colour terminal has only the base colours.
int TerminalColour(int colour, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::k256:
            return VgaToXterm256(colour);
        case ColourDepth::k16:
            return VgaToAnsi(colour);
        case ColourDepth::k8:
        case ColourDepth::kNone:
            return VgaToAnsi(colour & 0x07);
    }
    return 0;
}

}  // namespace

TerminalColours MapAttribute(Attribute attribute, bool bright_backgrounds, ColourDepth depth) {
    const bool bright_background = attribute.Blink() && bright_backgrounds;
    const int background = attribute.Background() + (bright_background ? 8 : 0);
    const bool few_colours = depth == ColourDepth::k8 || depth == ColourDepth::kNone;
    return TerminalColours{
        .foreground = TerminalColour(attribute.Foreground(), depth),
        .background = TerminalColour(background, depth),
        .bold = few_colours && attribute.Foreground() >= 8,
        .blink = attribute.Blink() && !bright_backgrounds,
    };
}

int MapBorder(int border, ColourDepth depth) {
    return TerminalColour(border & 0x0F, depth);
}

}  // namespace quintok::terminal
