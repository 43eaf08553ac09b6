#include "platform/terminal/colour_map.hpp"

#include "platform/terminal/readable_colours.hpp"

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
    const int background =
        TerminalColour(attribute.Background() + (bright_background ? 8 : 0), depth);
    const bool blink = attribute.Blink() && !bright_backgrounds;
    // 256 colours are the text-mode palette's own; 16 or 8 are the user's theme,
    // so the text is chosen to stay readable on the likely ones.
    if (depth == ColourDepth::k16 || depth == ColourDepth::k8) {
        const ReadableText text = ReadableForeground(attribute.Foreground(), background, depth);
        return TerminalColours{text.colour, background, text.bold, blink};
    }
    return TerminalColours{
        .foreground = TerminalColour(attribute.Foreground(), depth),
        .background = background,
        .bold = depth == ColourDepth::kNone && attribute.Foreground() >= 8,
        .blink = blink,
    };
}

int MapBorder(int border, ColourDepth depth) {
    return TerminalColour(border & 0x0F, depth);
}

}  // namespace quintok::terminal
