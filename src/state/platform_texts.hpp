#pragma once
// The few words of the title and the help that depend on where the game runs: what
// it was built with and where its options are. The program's entry for each
// platform gives its own; the terminal's are the defaults.

#include <array>
#include <string_view>

namespace quintok {

struct PlatformTexts {
    // The title's credit line on the tools it was built with.
    std::string_view built_with = "Built with C++20, CMake and ncursesw.";
    // The title's line on where the computer players and the coach are turned on.
    std::string_view options = "quintok --help: computer players and the coach";
    // The last two lines of the help's second page: the same, in prose.
    std::array<std::string_view, 2> options_help = {
        "N or Esc leaves. quintok --help tells how to let the computer play some of",
        "the players (--computer) and how the coach shows what each decision cost."};
};

}  // namespace quintok
