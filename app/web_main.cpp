// Quintok in a web page: the same game on the page's canvas, with the switches of
// the page (or its query string) read at the start of every game. Where the
// terminal would end the program, the page shows a closing screen and any key
// starts again from the title.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.hpp"
#include "coach/coach.hpp"
#include "console/console.hpp"
#include "game/game_flow.hpp"
#include "game/pointer_keys.hpp"
#include "opponents/computer_opponents.hpp"
#include "phases/leaving_game.hpp"
#include "platform/web/browser/local_storage.hpp"
#include "platform/web/browser/web_backend.hpp"
#include "platform/web/stored_record_file.hpp"
#include "state/game.hpp"
#include "strategy/sliced_table.hpp"

// In web/quintok.js: the page's switches as command-line arguments, one a line,
// and the computer's pace in milliseconds (negative: the usual pace).
EM_JS(char*, QuintokPageArguments, (), {
    const text = Module.quintokArguments();
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
EM_JS(int, QuintokPaceMilliseconds, (), { return Module.quintokPaceMilliseconds(); });

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

quintok::app::Options PageOptions() {
    char* text = QuintokPageArguments();
    const std::vector<std::string> arguments = Lines(text);
    std::free(text);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    const auto command_line = quintok::app::ParseCommandLine(
        pointers, [](const char*) -> std::optional<std::string> { return std::nullopt; });
    if (const auto* refused = std::get_if<quintok::app::ExitWith>(&command_line)) {
        std::fprintf(stderr, "%s", refused->text.c_str());
        return {};
    }
    return std::get<quintok::app::Options>(command_line);
}

double PaceSeconds() {
    const int milliseconds = QuintokPaceMilliseconds();
    if (milliseconds < 0 || milliseconds > 10000) return quintok::kComputerPaceSeconds;
    return milliseconds / 1000.0;
}

// Where the terminal would give the screen back: the page says that the game is
// over until a key (or a click on the invitation) starts it again.
void ShowClosingScreen(quintok::Console& con) {
    con.SetColour(quintok::kLightGrey, quintok::kBlack, quintok::kBlack);
    con.ClearScreen();
    con.PrintAt(11, 0, quintok::kBrightWhite, "Thank you for playing Quintok.");
    con.PrintAt(13, 0, quintok::kLightGrey, "Press any key to play again.");
    con.WaitForKey();
}

}  // namespace

int main() {
    quintok::web::WebBackend backend;
    quintok::Console con(backend);
    quintok::web::LocalStorage storage;
    quintok::web::StoredRecordFile scores_file(storage);
    quintok::Game game{con, {}, &scores_file};
    // No threads in the page: the table is computed in slices while the game waits.
    quintok::SlicedStrategyTable strategy_table([&backend] { backend.GiveWay(); });
    backend.SetIdleWork([&strategy_table] { return strategy_table.Slice(); });
    backend.SetPointerKeys(
        [&game](int row, int column) { return quintok::KeysForClick(game, row, column); });

    con.SeedRandom(con.SecondsSinceMidnight());
    std::unique_ptr<quintok::Coach> coach;
    std::unique_ptr<quintok::ComputerOpponents> opponents;
    for (;;) {
        const quintok::app::Options options = PageOptions();
        coach.reset();
        opponents.reset();
        game.agent = nullptr;
        game.agent_seats = 0;
        coach = quintok::InstallCoach(game, strategy_table, options.coach);
        opponents = quintok::InstallComputerPlayers(
            game, options.computer_players, options.computer_easy, PaceSeconds(), strategy_table);
        try {
            quintok::RunGame(game);
        } catch (const quintok::NewGameRequest&) {
        } catch (const quintok::ExitToSystemRequest&) {
            ShowClosingScreen(con);
        }
    }
}
