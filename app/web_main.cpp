// Quintok in a web page: the same game on the page's canvas, with the switches of
// the page (or its query string) read at the start of every game. Where the
// terminal would end the program, the page shows a closing screen and any key
// starts again from the title.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.hpp"
#include "app/play_choices.hpp"
#include "console/click_text.hpp"
#include "console/console.hpp"
#include "game/game_flow.hpp"
#include "game/past_games.hpp"
#include "game/pointer_keys.hpp"
#include "phases/leaving_game.hpp"
#include "platform/web/browser/browser_store.hpp"
#include "platform/web/browser/browser_stored_files.hpp"
#include "platform/web/browser/kept_table_store.hpp"
#include "platform/web/browser/web_backend.hpp"
#include "platform/web/kept_table_source.hpp"
#include "platform/web/stored_game_history.hpp"
#include "platform/web/stored_record_file.hpp"
#include "platform/web/stored_saved_games.hpp"
#include "state/game.hpp"

// In web/page.js: the page's switches as command-line arguments, one a line,
// and a setting of the environment the terminal game reads (the computer's pace
// from the query string), empty when unset.
EM_JS(char*, QuintokPageText, (const char* what), {
    const text = Module.quintokText(UTF8ToString(what));
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
// In web/page.js: a refused value of the query named below the screen (empty: none).
EM_JS(void, QuintokPageRefused, (const char* text), { Module.quintokRefused(UTF8ToString(text)); });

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

std::string PageText(const char* what) {
    char* text = QuintokPageText(what);
    std::string copy = text;
    std::free(text);
    return copy;
}

// The switches' arguments are the page's own and always good; a setting from the
// query may be refused. A refused one is named below the screen, as the terminal
// names it on standard error, and the game goes on without it alone.
quintok::app::Options PageOptions() {
    const std::vector<std::string> arguments = Lines(PageText("arguments"));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    const auto from_query = [](const char* name) -> std::optional<std::string> {
        std::string value = PageText(name);
        if (value.empty()) return std::nullopt;
        return value;
    };
    auto command_line = quintok::app::ParseCommandLine(pointers, from_query);
    std::string refused;
    if (const auto* exit = std::get_if<quintok::app::ExitWith>(&command_line)) {
        refused = exit->text;
        command_line = quintok::app::ParseCommandLine(
            pointers, [](const char*) -> std::optional<std::string> { return std::nullopt; });
    }
    QuintokPageRefused(refused.c_str());
    if (const auto* exit = std::get_if<quintok::app::ExitWith>(&command_line)) {
        std::fprintf(stderr, "%s", exit->text.c_str());
        return {};
    }
    return std::get<quintok::app::Options>(command_line);
}

// Where the terminal would give the screen back: the page says that the game is
// over until a key (or a click on the invitation) starts it again.
void ShowClosingScreen(quintok::Console& con) {
    con.SetColour(quintok::kLightGrey, quintok::kBlack, quintok::kBlack);
    con.ClearScreen();
    con.PrintAt(11, 0, quintok::kBrightWhite, "Thank you for playing Quintok.");
    quintok::PrintPressAnyKey(con, 13, 0, quintok::kLightGrey, " to play again.");
    con.WaitForKey();
}

}  // namespace

int main() {
    quintok::web::WebBackend backend;
    quintok::Console con(backend);
    // As long as any table a player may load: a longer one is kept whole.
    quintok::web::BrowserStore storage("QUINTOK.DAT", 65536);
    quintok::web::StoredRecordFile scores_file(storage);
    quintok::Game game{con, {}, &scores_file};
    // The finished games and the game in progress, kept in the page's storage too.
    quintok::web::BrowserStore games_file(quintok::web::kGamesFile, quintok::web::kGamesMost);
    quintok::web::StoredGameHistory history(games_file);
    game.history = &history;
    quintok::web::BrowserStoredFiles stored_files;
    quintok::web::StoredSavedGames saved_games(stored_files, quintok::web::TabName());
    game.saved_games = &saved_games;
    // No threads in the page: the table is computed in slices while the game waits,
    // once; later visits read it from the browser's store.
    quintok::web::KeptTableStore kept_table;
    quintok::web::KeptTableSource strategy_table(
        kept_table, [&backend] { backend.GiveWay(); }, [&backend] { backend.Wake(); });
    backend.SetIdleWork({[&strategy_table] { return strategy_table.Busy(); },
                         [&strategy_table](double seconds) { strategy_table.Slice(seconds); }});

    // The page runs its own loop of games, so that the switches are read at the
    // start of each. A continued game is played as it was saved: its computer
    // players and coach are installed for it, and the switches' again after it.
    // The page is built with emscripten, and its options are the switches below it.
    const quintok::PlatformTexts texts{
        "Built with C++20, CMake and emscripten.",
        "Below the screen: computer players and the coach",
        {"N or Esc leaves. Below the screen, switches let the computer play some of",
         "the players and turn on the coach, which shows what each decision cost."}};
    const auto games = quintok::SetUpGames(
        game, quintok::app::PlayChoicesOf(PageOptions()),
        {strategy_table, texts,
         [&backend](quintok::PointerKeys keys) { backend.SetPointerKeys(std::move(keys)); }});
    quintok::PrepareProgram(game);  // after the set-up: F1's help takes the page's words
    const auto game_clicks = [&game](int row, int column) {
        return quintok::KeysForClick(game, row, column);
    };
    // The buttons Review and Statistics, answered wherever the game waits: the
    // games kept on the screen, then the game as it was.
    using PastGamesScreen =
        void (*)(quintok::Console&, std::optional<std::string_view>, quintok::StrategyTableSource&);
    const auto past_games = [&](PastGamesScreen show) {
        return [&, show](quintok::Console& c) {
            const quintok::web::ByteStore::Contents kept = games_file.Load();
            std::optional<std::string_view> text;
            if (kept.kept != quintok::web::ByteStore::Kept::kUnusable) text = kept.bytes;
            backend.SetPointerKeys([&c](int row, int column) {
                return quintok::PastGamesKeysForClick(c.GetScreen(), row, column);
            });
            show(c, text, strategy_table);
            backend.SetPointerKeys(game_clicks);
        };
    };
    con.AnswerKey(quintok::ExtendedKey(quintok::scan::kPageReview),
                  past_games(quintok::ReviewPastGames));
    con.AnswerKey(quintok::ExtendedKey(quintok::scan::kPageStatistics),
                  past_games(quintok::ShowPastStatistics));
    for (;;) {
        try {
            quintok::RunGame(game);
        } catch (const quintok::NewGameRequest&) {
        } catch (const quintok::ExitToSystemRequest&) {
            ShowClosingScreen(con);
        }
        games->Choose(quintok::app::PlayChoicesOf(PageOptions()));
    }
}
