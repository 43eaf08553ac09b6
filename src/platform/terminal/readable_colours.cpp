#include "platform/terminal/readable_colours.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace quintok::terminal {
namespace {

double Luminance(Rgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

// The least contrast of terminal colour `text` on `background` in the two palettes.
double LeastContrast(int text, int background) {
    const auto t = static_cast<std::size_t>(text), b = static_cast<std::size_t>(background);
    return std::min(ContrastRatio(kXtermDefaultPalette[t], kXtermDefaultPalette[b]),
                    ContrastRatio(kVteDefaultPalette[t], kVteDefaultPalette[b]));
}

int SquaredDistance(Rgb a, Rgb b) {
    const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
    return r * r + g * g + bl * bl;
}

// The readable colour nearest to text colour `foreground`, in bold or not;
// nothing when no colour is readable.
std::optional<int> Nearest(int foreground, int background, bool eight, bool bold) {
    auto readable = [&](int candidate) {
        // xterm draws bold text of colours 0-7 in their bright colours; VTE does not.
        return LeastContrast(candidate, background) >= kLeastContrast &&
               (!bold ||
                ContrastRatio(kXtermDefaultPalette[static_cast<std::size_t>(candidate + 8)],
                              kXtermDefaultPalette[static_cast<std::size_t>(background)]) >=
                    kLeastContrast);
    };
    const int usual = VgaToAnsi(eight ? foreground & 0x07 : foreground);
    if (readable(usual)) return usual;
    const Rgb wanted = kVgaPalette[static_cast<std::size_t>(foreground)];
    std::optional<int> best;
    int best_distance = 0;
    for (int candidate = 0; candidate < (eight ? 8 : 16); ++candidate) {
        // VgaToAnsi is its own inverse: the text colour of a terminal colour.
        const int distance =
            SquaredDistance(wanted, kVgaPalette[static_cast<std::size_t>(VgaToAnsi(candidate))]);
        if (readable(candidate) && (!best || distance < best_distance)) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

ReadableText Choose(int foreground, int background, ColourDepth depth) {
    const bool eight = depth != ColourDepth::k16;
    const bool bold = eight && foreground >= 8;
    if (const std::optional<int> colour = Nearest(foreground, background, eight, bold))
        return {*colour, bold};
    if (const std::optional<int> colour = Nearest(foreground, background, eight, false))
        return {*colour, false};
    return {VgaToAnsi(eight ? foreground & 0x07 : foreground), bold};  // no colour at all
}

using Table = std::array<std::array<ReadableText, 16>, 16>;  // [foreground][background]

Table Build(ColourDepth depth) {
    Table table{};
    for (int f = 0; f < 16; ++f)
        for (int b = 0; b < 16; ++b)
            table[static_cast<std::size_t>(f)][static_cast<std::size_t>(b)] = Choose(f, b, depth);
    return table;
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ReadableText ReadableForeground(int foreground, int background, ColourDepth depth) {
    // Worked out once: the search costs a few hundred powers.
    static const Table sixteen = Build(ColourDepth::k16);
    static const Table eight = Build(ColourDepth::k8);
    const Table& table = depth == ColourDepth::k16 ? sixteen : eight;
    return table[static_cast<std::size_t>(foreground & 0x0F)]
                [static_cast<std::size_t>(background & 0x0F)];
}

}  // namespace quintok::terminal
