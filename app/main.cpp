// Quintok on the user's terminal.

#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "console/console.hpp"
#include "console/sound/background_sound_device.hpp"
#include "console/terminal/terminal_backend.hpp"
#include "console/tone_sink.hpp"
#include "state/game.hpp"
#include "game/game_flow.hpp"

namespace {

// Ends the process as the signal's default action would, now that the terminal
// is the user's again, so that the shell sees the conventional status.
[[noreturn]] void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

constexpr const char* kVersion = "quintok 1.24";

constexpr const char* kHelp =
    "Usage: quintok [--help | --version]\n"
    "A dice game for one to four players at one keyboard, in a colour text\n"
    "terminal of at least 80 x 25 cells. Thirteen rounds, three rolls a turn;\n"
    "the hundred best scores are kept in QUINTOK.DAT in the current directory.\n"
    "\n"
    "Keys: 1-5 toggle a die, R roll, Up/Down/Enter choose a box, S suggestions,\n"
    "B boss screen (Esc or F3 ends it), Q quit, restart or continue.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Answers the command line before the terminal is touched; true to play.
bool HandleOptions(int argc, char** argv, int& status) {
    if (argc < 2) return true;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kHelp, stdout);
        status = 0;
    } else if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(kVersion);
        status = 0;
    } else {
        std::fprintf(stderr, "quintok: unknown option '%s' (quintok --help lists the options)\n", argv[1]);
        status = 2;
    }
    return false;
}

// The glyphs need a UTF-8 character type. Where the user's locale has another
// one, a UTF-8 locale of the system serves for the characters alone; only where
// the system has none does the terminal's line-drawing set stand in.
void ChooseCharacterType() {
    std::setlocale(LC_ALL, "");
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

// Everything that holds the terminal lives in here, so that it is given back
// before main reports anything.
void Play() {
    quintok::TerminalBackend backend(quintok::OpenSoundDeviceInBackground());
    quintok::Console con(backend);
    quintok::Game game{con, {}};
    try {
        quintok::StartProgram(game);
    } catch (const quintok::ExitToSystemRequest&) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    if (!HandleOptions(argc, argv, status)) return status;
    ChooseCharacterType();
    try {
        Play();
        return 0;
    } catch (const quintok::terminal::TerminatedBySignal& ended) {
        EndBySignal(ended.signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quintok: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "quintok: unexpected error\n");
    }
    return 1;
}
