#pragma once
// A terminal window of its own for the game, opened at 80 x 25 where the terminal
// emulator takes a size on its command line: what the desktop menu starts. A
// desktop that opens the terminal itself (an entry with Terminal=true) opens it at
// the emulator's default of 80 x 24, and xterm refuses by default the window
// operation that the game would then ask it to grow with.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintok::terminal {

// Whether a program of this name can be started from a folder of PATH.
using ProgramFinder = std::function<bool(std::string_view name)>;

// The command that runs `game` (its name and arguments) in a new window of the
// first terminal emulator found: the user's own choice (xdg-terminal-exec), then
// the desktop's terminals in the order GLib's launcher tries them, then Debian's
// x-terminal-emulator. Nothing when none is found.
std::optional<std::vector<std::string>> TerminalWindowCommand(const ProgramFinder& found,
                                                              const std::vector<std::string>& game);

// An executable file of that name in a folder of PATH.
bool OnPath(std::string_view name);

// Replaces the program with the command; returns only when it could not be
// started, with errno set.
void Run(const std::vector<std::string>& command);

}  // namespace quintok::terminal
