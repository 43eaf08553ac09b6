#include "screens/title_screen.hpp"

#include <string_view>

#include "console/click_text.hpp"
#include "quintok_version.hpp"

namespace quintok {

namespace {

struct TitleLine {
    int row;
    Colour colour;
    std::string_view text;
    // A key that the line begins with: a click on its name is that key, for a
    // device without it.
    std::string_view key_name = {};
    Key key = {};
};

}  // namespace

void TitleScreen(Console& con, const PlatformTexts& texts) {
    // Rows 12 to 17 stay free for the player-count and initials prompts.
    const TitleLine lines[] = {
        {2, kBrightWhite, "Kiv Quintok " QUINTOK_VERSION},
        {4, kLightBlue, "Quintok is written by the Quintok developers."},
        {5, kLightBlue, "Its boss screen imitates the look of a disk utility."},
        {6, kLightBlue, texts.built_with},
        {8, kYellow, "Free software under the MIT licence."},
        {9, kYellow, "If you enjoy it, please pass it on to your friends."},
        {19, kBrightWhite, "Quintok: a dice game for one to four players"},
        {20, kBrightWhite, " at any moment shows the rules and the keys, H a hint", "F1",
         ExtendedKey(scan::kF1)},
        {21, kBrightWhite, texts.options},
        {23, kBrightWhite, " at the first question leaves the game", "Esc", kEscKey},
    };
    for (const TitleLine& line : lines)
        PrintParts(con, line.row, 0, line.colour, {{line.key_name, line.key}, {line.text, {}}});
}

}  // namespace quintok
