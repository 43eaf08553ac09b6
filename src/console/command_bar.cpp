#include "console/command_bar.hpp"

#include <string>

#include "console/click_text.hpp"
#include "console/cp437.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

// The keys that bars name by a sign rather than a letter.
constexpr auto kEnterSign = "◄┘"_cp437;
constexpr auto kUpSign = "↑"_cp437;
constexpr auto kDownSign = "↓"_cp437;

// A click on a command is its key: on the whole command for a letter or Enter, on
// each arrow for a pair of arrows, whose name is no key; a range of keys ("1-5")
// names keys that have their own places on the screen.
void PublishCommandKeys(Console& con, const Command& command) {
    const int length = static_cast<int>(command.key.size() + command.rest.size());
    const std::string_view key = command.key;
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
        con.Publish(command.row, command.column, length, ClickMeaning(std::string(key)));
    } else if (key == kEnterSign.view()) {
        con.Publish(command.row, command.column, length, ClickMeaning(kEnterKey));
    } else {
        for (std::size_t at = 0; at < key.size(); ++at) {
            const std::string_view sign = key.substr(at, 1);
            const int column = command.column + static_cast<int>(at);
            if (sign == kUpSign.view()) con.Publish(command.row, column, 1, ClickMeaning(kUpKey));
            if (sign == kDownSign.view())
                con.Publish(command.row, column, 1, ClickMeaning(kDownKey));
        }
    }
}

}  // namespace

void DrawCommandBar(Console& con, std::span<const Command> commands, bool clear_first) {
    if (clear_first) ClearPromptLines(con);
    for (const Command& command : commands) {
        con.PrintAt(command.row, command.column, kYellow, command.key);
        con.PrintAt(command.row, command.column + static_cast<int>(command.key.size()),
                    kBrightWhite, command.rest);
        PublishCommandKeys(con, command);
    }
}

void DrawPlayingPrompt(Console& con, std::string_view initials) {
    ClearPromptLines(con);
    con.PrintAt(22, 1, kBrightWhite, std::string(initials) + " is playing.");
    const Command quit{23, 1, "Q", ": Quit / Restart / Continue"};
    DrawCommandBar(con, std::span(&quit, 1), false);
}

}  // namespace quintok
