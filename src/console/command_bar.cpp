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
constexpr auto kLeftSign = "←"_cp437;
constexpr auto kRightSign = "→"_cp437;

// The key a bar's name for it stands for; none for a name that is no key.
Key NamedKey(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Key(name);
    struct Named {
        std::string_view name;
        const Key& key;
    };
    const Named named[] = {
        {kEnterSign.view(), kEnterKey},
        {kUpSign.view(), kUpKey},
        {kDownSign.view(), kDownKey},
        {kLeftSign.view(), kLeftKey},
        {kRightSign.view(), kRightKey},
        {"Esc", kEscKey},
        {"F1", kF1Key},
        {"PgUp", kPageUpKey},
        {"PgDn", kPageDownKey},
        {"Home", kHomeKey},
        {"End", kEndKey},
    };
    for (const Named& each : named)
        if (each.name == name) return each.key;
    return {};
}

// A click on a command is its key: on the whole command for one key, on each
// key's own name for a pair of them ("Home End", or arrows, whose name is one
// sign each); a range of keys ("1-5") names keys that have their own places on
// the screen.
void PublishCommandKeys(Console& con, const Command& command) {
    const std::string_view name = command.key;
    if (const Key key = NamedKey(name); !key.empty()) {
        const int length = static_cast<int>(name.size() + command.rest.size());
        con.Publish(command.row, command.column, length, ClickMeaning(key));
        return;
    }
    // Words apart, or one sign a key.
    const bool words = name.find(' ') != std::string_view::npos;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t end = words ? std::min(name.find(' ', at), name.size()) : at + 1;
        if (const Key key = NamedKey(name.substr(at, end - at)); !key.empty())
            con.Publish(command.row, command.column + static_cast<int>(at),
                        static_cast<int>(end - at), ClickMeaning(key));
        at = words ? end + 1 : end;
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
