#include "console/command_bar.hpp"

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

}  // namespace quintok
