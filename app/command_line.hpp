#pragma once
// The command line, read before the terminal is touched: either the options of a
// game, or a text to print and the status to exit with. Pure, so that every
// answer can be checked without running the program.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace quintok::app {

struct Options {
    std::string scores_path = "QUINTOK.DAT";
    bool coach = false;
    int computer_players = 0;  // the last this many players are played by the computer
    bool computer_easy = false;
};

// Printed instead of a game: to standard output with status 0 (--help,
// --version), to standard error otherwise.
struct ExitWith {
    std::string text;
    int status = 0;
};

using CommandLine = std::variant<Options, ExitWith>;

// The value of an environment variable, if it is set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// `arguments` are those after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> arguments,
                             const EnvironmentLookup& environment);

}  // namespace quintok::app
