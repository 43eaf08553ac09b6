#include "platform/terminal/readable_colours.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/headless_game.hpp"

namespace quintok::terminal {
namespace {

// The default palettes, in ANSI order, as the terminals' own sources give them:
// xterm's app-defaults (XTerm-color: red3, green3, yellow3, blue2, magenta3,
// cyan3, gray90, gray50, then the bright colours with rgb:5c/5c/ff for blue) and
// VTE's built-in one (0xC0 for a dim channel, 0x3F added for a bright colour).
constexpr std::array<Rgb, 16> kXterm = {{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};
constexpr std::array<Rgb, 16> kVte = {{
    {0, 0, 0},
    {192, 0, 0},
    {0, 192, 0},
    {192, 192, 0},
    {0, 0, 192},
    {192, 0, 192},
    {0, 192, 192},
    {192, 192, 192},
    {63, 63, 63},
    {255, 63, 63},
    {63, 255, 63},
    {255, 255, 63},
    {63, 63, 255},
    {255, 63, 255},
    {63, 255, 255},
    {255, 255, 255},
}};

TEST(ReadableColours, ContrastRatioAsWcagDefinesIt) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({85, 85, 85}, {85, 85, 85}), 1.0, 1e-9);
    // xterm's bright red on its blue, the title's prompt as it was: about 2.4:1.
    EXPECT_NEAR(ContrastRatio(kXterm[9], kXterm[4]), 2.35, 0.01);
}

// The pairs of text and background colours that the play screen shows, as the
// terminal is asked for them, on screens met in a turn: the title's prompts,
// the dice after a roll, a die toggled, the scoring cursor, the suggestions and
// the Q dialog. Each pair (foreground, background, bold) with the first place it
// is shown.
const std::vector<std::pair<std::string, Screen>>& ScreensOfATurn() {
    static const auto screens = [] {
        std::vector<std::pair<std::string, Screen>> shown;
        const struct {
            const char* keys;
            bool then_down;  // the scoring cursor moved down one box
        } scripts[] = {{"", false},
                       {"1ab\r1", false},
                       {"1ab\rrr", true},
                       {"1ab\rs", false},
                       {"1ab\rq", false}};
        for (const auto& script : scripts) {
            testing::HeadlessGame g;
            g.Keys(script.keys);
            if (script.then_down) g.Key(kDownKey);
            testing::RunUntilScriptEnds(g);
            shown.emplace_back(std::string(script.keys) + (script.then_down ? " Down" : ""),
                               g.screen());
        }
        return shown;
    }();
    return screens;
}

std::map<std::tuple<int, int, bool>, std::string> PairsShown(ColourDepth depth) {
    std::map<std::tuple<int, int, bool>, std::string> pairs;
    for (const auto& [script, screen] : ScreensOfATurn()) {
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) {
                const Cell& cell = screen.At(row, column);
                if (cell.code == ' ' || cell.code == 0 || cell.code == 255) continue;
                const TerminalColours c =
                    MapAttribute(cell.attribute, screen.bright_backgrounds, depth);
                pairs.try_emplace({c.foreground, c.background, c.bold},
                                  "\"" + screen.TextAt(row, column, 1) + "\" at row " +
                                      std::to_string(row) + ", column " + std::to_string(column) +
                                      " after keys \"" + script + "\"");
            }
    }
    return pairs;
}

TEST(ReadableColours, EveryTextOfThePlayScreenKeepsThreeToOneInXtermAndVte) {
    for (ColourDepth depth : {ColourDepth::k16, ColourDepth::k8}) {
        const auto pairs = PairsShown(depth);
        EXPECT_GE(pairs.size(), 6u) << "the screens show fewer pairs than a turn does";
        for (const auto& [colours, where] : pairs) {
            const auto [foreground, background, bold] = colours;
            const auto f = static_cast<std::size_t>(foreground);
            const auto b = static_cast<std::size_t>(background);
            // xterm shows bold text of colours 0-7 in their bright colours.
            const std::size_t xterm_f = bold && f < 8 ? f + 8 : f;
            const std::string pair = std::to_string(foreground) + " on " +
                                     std::to_string(background) + (bold ? " bold" : "") +
                                     (depth == ColourDepth::k8 ? " (8 colours): " : ": ");
            EXPECT_GE(ContrastRatio(kXterm[xterm_f], kXterm[b]), 3.0) << "xterm, " << pair << where;
            EXPECT_GE(ContrastRatio(kVte[f], kVte[b]), 3.0) << "VTE, " << pair << where;
        }
    }
}

// The 256-colour look is the text-mode palette's own, readable or not.
TEST(ReadableColours, TheLookOn256ColoursIsUnchanged) {
    for (int foreground = 0; foreground < 16; ++foreground)
        for (int background = 0; background < 8; ++background) {
            const TerminalColours c = MapAttribute(Attribute::Make(foreground, background, false),
                                                   false, ColourDepth::k256);
            EXPECT_EQ(c.foreground, VgaToXterm256(foreground));
            EXPECT_EQ(c.background, VgaToXterm256(background));
        }
}

}  // namespace
}  // namespace quintok::terminal
