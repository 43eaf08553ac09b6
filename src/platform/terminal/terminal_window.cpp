#include "platform/terminal/terminal_window.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace quintok::terminal {
namespace {

// How each emulator is given the window's size and the command that follows.
struct Emulator {
    const char* name;
    std::vector<std::string> size;  // nothing where the game's own request serves
    const char* command;            // the option after which the command's words come
};

// The user's choice first, then the desktop's order. Those given no size open at
// their own, and the game asks them to grow as in any terminal.
const std::vector<Emulator>& Emulators() {
    static const std::vector<Emulator> emulators = {
        {"xdg-terminal-exec", {}, nullptr},
        {"gnome-terminal", {"--geometry=80x25"}, "--"},
        {"mate-terminal", {"--geometry=80x25"}, "-x"},
        {"xfce4-terminal", {"--geometry=80x25"}, "-x"},
        {"tilix", {"--geometry=80x25"}, "-e"},
        {"konsole", {}, "-e"},
        {"nxterm", {"-geometry", "80x25"}, "-e"},
        {"color-xterm", {"-geometry", "80x25"}, "-e"},
        {"rxvt", {"-geometry", "80x25"}, "-e"},
        {"dtterm", {"-geometry", "80x25"}, "-e"},
        {"xterm", {"-geometry", "80x25"}, "-e"},
        {"x-terminal-emulator", {}, "-e"},
    };
    return emulators;
}

}  // namespace

std::optional<std::vector<std::string>> TerminalWindowCommand(
    const ProgramFinder& found, const std::vector<std::string>& game) {
    for (const Emulator& emulator : Emulators()) {
        if (!found(emulator.name)) continue;
        std::vector<std::string> command{emulator.name};
        command.insert(command.end(), emulator.size.begin(), emulator.size.end());
        if (emulator.command != nullptr) command.emplace_back(emulator.command);
        command.insert(command.end(), game.begin(), game.end());
        return command;
    }
    return std::nullopt;
}

bool OnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry is the working directory, as for the shell.
        const std::string file =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/" + std::string(name);
        struct stat status {};
        if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            access(file.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        folders.remove_prefix(colon + 1);
    }
}

void Run(const std::vector<std::string>& command) {
    std::vector<char*> words;
    for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    execvp(words[0], words.data());
}

}  // namespace quintok::terminal
