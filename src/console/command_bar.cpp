#include "console/command_bar.hpp"

#include <string>

#include "console/prompts.hpp"

namespace quintok {

void DrawCommandBar(Console& con, std::span<const Command> commands, bool clear_first) {
    if (clear_first) ClearPromptLines(con);
    for (const Command& command : commands) {
        con.PrintAt(command.row, command.column, kYellow, command.key);
        con.PrintAt(command.row, command.column + static_cast<int>(command.key.size()),
                    kBrightWhite, command.rest);
    }
}

void DrawPlayingPrompt(Console& con, std::string_view initials) {
    ClearPromptLines(con);
    con.PrintAt(22, 1, kBrightWhite, std::string(initials) + " is playing.");
    const Command quit{23, 1, "Q", ": Quit / Restart / Continue"};
    DrawCommandBar(con, std::span(&quit, 1), false);
}

}  // namespace quintok
