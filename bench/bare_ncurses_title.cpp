// The floor for the game's start-up: a bare ncursesw program that takes the
// terminal as the game does (same calls, same modes, 256 colours, alternate
// screen, bracketed paste) and shows the same title picture with the plainest
// ncurses calls, one run of equal colours at a time. It waits for a key and ends.
// The picture is drawn by the game's own title code on the headless console, so
// that both programs put exactly the same text on the terminal.

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <map>
#include <utility>

#include "console/console.hpp"
#include "console/headless_backend.hpp"
#include "game/game_flow.hpp"
#include "platform/terminal/colour_map.hpp"
#include "state/game.hpp"

namespace {

// The title screen and the player-count question, as the game first shows them.
quintok::Screen TitlePicture() {
    quintok::HeadlessBackend backend;
    quintok::Console con(backend);
    quintok::Game game{con, {}};
    try {
        quintok::StartProgram(game);
    } catch (const quintok::ScriptExhausted&) {
    }
    return con.GetScreen();
}

int Pair(quintok::Attribute attribute, std::map<std::pair<int, int>, int>& pairs) {
    const int foreground = quintok::terminal::VgaToXterm256(attribute.Foreground());
    const int background = quintok::terminal::VgaToXterm256(attribute.Background());
    const auto [found, added] =
        pairs.try_emplace({foreground, background}, static_cast<int>(pairs.size()) + 1);
    if (added)
        init_pair(static_cast<short>(found->second), static_cast<short>(foreground),
                  static_cast<short>(background));
    return found->second;
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    const quintok::Screen picture = TitlePicture();

    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return 1;
    set_term(screen);
    start_color();
    use_default_colors();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    typeahead(-1);
    leaveok(stdscr, TRUE);
    curs_set(0);
    refresh();
    [[maybe_unused]] const ssize_t on = write(STDOUT_FILENO, "\x1b[?2004h", 8);

    std::map<std::pair<int, int>, int> pairs;
    for (int row = 1; row <= quintok::kRows; ++row) {
        for (int start = 1; start <= quintok::kColumns;) {
            const quintok::Attribute attribute = picture.At(row, start).attribute;
            int end = start;
            while (end <= quintok::kColumns && picture.At(row, end).attribute == attribute) ++end;
            attr_set(A_NORMAL, static_cast<short>(Pair(attribute, pairs)), nullptr);
            mvaddstr(row - 1, start - 1, picture.TextAt(row, start, end - start).c_str());
            start = end;
        }
    }
    refresh();

    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, -1);
    [[maybe_unused]] const ssize_t off = write(STDOUT_FILENO, "\x1b[?2004l", 8);
    curs_set(1);
    endwin();
    delscreen(screen);
    return 0;
}
