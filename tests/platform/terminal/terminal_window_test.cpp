#include "platform/terminal/terminal_window.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quintok::terminal {
namespace {

using Words = std::vector<std::string>;

// The emulators found decide the command: the user's choice before the desktops',
// and each told the size in its own words where it takes one.
TEST(TerminalWindow, OpensTheFirstEmulatorFoundAt80By25) {
    const Words game{"quintok", "--coach"};
    const struct {
        std::set<std::string> installed;
        Words command;
    } cases[] = {
        {{"xterm"}, {"xterm", "-geometry", "80x25", "-e", "quintok", "--coach"}},
        {{"xterm", "x-terminal-emulator", "gnome-terminal"},
         {"gnome-terminal", "--geometry=80x25", "--", "quintok", "--coach"}},
        {{"xterm", "xfce4-terminal"},
         {"xfce4-terminal", "--geometry=80x25", "-x", "quintok", "--coach"}},
        {{"xterm", "konsole"}, {"konsole", "-e", "quintok", "--coach"}},
        {{"xterm", "xdg-terminal-exec"}, {"xdg-terminal-exec", "quintok", "--coach"}},
        {{"x-terminal-emulator"}, {"x-terminal-emulator", "-e", "quintok", "--coach"}},
    };
    for (const auto& c : cases) {
        const auto found = [&](std::string_view name) {
            return c.installed.contains(std::string(name));
        };
        EXPECT_EQ(TerminalWindowCommand(found, game), std::optional<Words>(c.command))
            << c.command.front();
    }
    EXPECT_EQ(TerminalWindowCommand([](std::string_view) { return false; }, game), std::nullopt);
}

}  // namespace
}  // namespace quintok::terminal
