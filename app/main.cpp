// Quintok on the user's terminal.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "console/console.hpp"
#include "console/terminal/terminal_backend.hpp"
#include "console/tone_sink.hpp"
#include "game/game.hpp"
#include "game/game_flow.hpp"

namespace {

// Ends the process as the signal's default action would, now that the terminal
// is the user's again, so that the shell sees the conventional status.
[[noreturn]] void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

// Where the console's tones go.
std::unique_ptr<quintok::ToneSink> MakeToneSink() {
    return std::make_unique<quintok::SilentToneSink>();
}

// Everything that holds the terminal lives in here, so that it is given back
// before main reports anything.
void Play() {
    quintok::TerminalBackend backend(MakeToneSink());
    quintok::Console con(backend);
    quintok::Game game{con, {}};
    try {
        quintok::StartProgram(game);
    } catch (const quintok::ExitToSystemRequest&) {
    }
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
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
