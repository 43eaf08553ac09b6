// Quintok on the user's terminal.

#include <fcntl.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.hpp"
#include "app/play_choices.hpp"
#include "app/record_commands.hpp"
#include "console/console.hpp"
#include "console/tone_sink.hpp"
#include "game/game_flow.hpp"
#include "game/record_review.hpp"
#include "platform/posix/history_file.hpp"
#include "platform/posix/posix_record_file.hpp"
#include "platform/posix/saved_game_folder.hpp"
#include "platform/sound/background_sound_device.hpp"
#include "platform/terminal/terminal_backend.hpp"
#include "platform/terminal/terminal_window.hpp"
#include "platform/threads/background_table.hpp"
#include "platform/threads/kept_table.hpp"
#include "platform/threads/table_cache_file.hpp"
#include "records/record_format.hpp"
#include "state/game.hpp"

namespace {

// Ends the process as the signal's default action would, now that the terminal
// is the user's again, so that the shell sees the conventional status.
[[noreturn]] void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

// Prints what the command line asked for instead of a game. A failed write to
// standard output (a full disk) is an error, as in GNU programs.
int Answer(const quintok::app::ExitWith& answer) {
    std::FILE* stream = answer.status == 0 ? stdout : stderr;
    std::fputs(answer.text.c_str(), stream);
    if (stream == stdout && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        std::fprintf(stderr, "quintok: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return answer.status;
}

// A record file larger than this is refused rather than read into memory: a
// thousand games take about 2.5 MB.
constexpr std::size_t kMostRecordBytes = std::size_t{256} << 20;

// The whole of a file, or of standard input for "-"; errno says why not (EFBIG
// for a file beyond kMostRecordBytes).
std::optional<std::string> ReadWhole(const std::string& path) {
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || text.size() + static_cast<std::size_t>(got) > kMostRecordBytes) {
            const int error = got < 0 ? errno : EFBIG;
            if (fd != STDIN_FILENO) ::close(fd);
            if (got == 0) return text;
            errno = error;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The environment, where an unset HOME is the home folder of the password database,
// as in the shell.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr && std::string_view(name) == "HOME") {
        const passwd* user = getpwuid(getuid());
        if (user != nullptr && user->pw_dir != nullptr) value = user->pw_dir;
    }
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// An installed game keeps its scores in the user's data folder: it has no working
// directory of its own. A build played where it is built keeps them beside it.
#ifdef QUINTOK_INSTALLED_LAYOUT
constexpr auto kScoresLayout = quintok::app::ScoresLayout::kUserDataFolder;
#else
constexpr auto kScoresLayout = quintok::app::ScoresLayout::kWorkingDirectory;
#endif

// The glyphs need a UTF-8 character type. Where the user's locale has another
// one, a UTF-8 locale of the system serves for the characters alone; only where
// the system has none does the terminal's line-drawing set stand in.
void ChooseCharacterType() {
    std::setlocale(LC_ALL, "");
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}

// The descriptors the game holds at most at once: the terminal's and its own
// pipes (ten), the high-score file with the folders on its way, the sound device.
constexpr rlim_t kDescriptorsNeeded = 32;

// A descriptor limit below that (`ulimit -n`) is raised within the hard limit;
// where it cannot be, the game is refused at once with the real cause, instead of
// failing later at the terminal's set-up or silently without its table.
std::optional<std::string> TooFewDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kDescriptorsNeeded)
        return std::nullopt;
    const rlim_t limit_was = limit.rlim_cur;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kDescriptorsNeeded) {
        limit.rlim_cur = kDescriptorsNeeded;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return std::nullopt;
    }
    return "too few file descriptors: the limit is " + std::to_string(limit_was) +
           " (ulimit -n), the game needs " + std::to_string(kDescriptorsNeeded);
}

// Everything that holds the terminal lives in here, so that it is given back
// before main reports anything.
void Play(const quintok::app::Options& options) {
    quintok::TerminalBackend backend(quintok::OpenSoundDeviceInBackground(), options.mouse);
    quintok::Console con(backend);
    quintok::PosixRecordFile scores_file(options.scores_path, options.create_scores_folder);
    quintok::Game game{con, {}, &scores_file};
    quintok::HistoryFile history(options.history_path, options.create_scores_folder);
    game.history = &history;
    quintok::SavedGameFolder saved_games(options.saved_games_folder, options.create_scores_folder);
    game.saved_games = &saved_games;
    // H asks the coach in every game; the table behind it is computed from the first
    // H on, so a game without H pays nothing. --coach starts it at once and adds the
    // costs of the decisions and the review after the results.
    // The table is kept between runs: only the first H of the first run computes it,
    // and the cache is read only when something asks for the table.
    const quintok::TableCacheFile table_cache(options.table_cache_path,
                                              options.create_table_cache_folder);
    quintok::KeptTable kept_table = quintok::KeptTableParts(table_cache);
    quintok::BackgroundStrategyTable strategy_table(
        std::move(kept_table.builder), quintok::BackgroundStrategyTable::StartThread,
        [&backend] { backend.Wake(); }, std::move(kept_table.keeper));
    const auto games =
        quintok::SetUpGames(game, quintok::app::PlayChoicesOf(options),
                            {strategy_table, {}, [&backend](quintok::PointerKeys keys) {
                                 backend.SetPointerKeys(std::move(keys));
                             }});
    try {
        quintok::StartProgram(game);
    } catch (const quintok::ExitToSystemRequest&) {
    }
}

// The Nth newest game of the record file on the play screen.
int ReviewTask(const quintok::app::Options& options, const std::string& text,
               const std::string& source, quintok::StrategyTableSource& table) {
    const quintok::RecordReading reading = quintok::ReadGameRecords(text);
    if (reading.error) {
        std::fprintf(stderr, "quintok: %s: %s\n", source.c_str(),
                     reading.error->Describe().c_str());
        return 2;
    }
    const auto games = static_cast<int>(reading.games.size());
    if (options.review_game > games) {
        std::fprintf(stderr,
                     "quintok: %s holds %d finished game%s: there is no game %d to review\n",
                     source.c_str(), games, games == 1 ? "" : "s", options.review_game);
        return 2;
    }
    const quintok::StrategyTable* ready = table.Wait();
    if (ready == nullptr) {
        std::fprintf(stderr, "quintok: the coach is not available: %s\n",
                     std::string(table.Failure().value_or(quintok::kTableOutOfMemory)).c_str());
        return 1;
    }
    const quintok::GameRecord& game_record =
        reading.games[static_cast<std::size_t>(games - options.review_game)];
    ChooseCharacterType();
    try {
        quintok::TerminalBackend backend(quintok::OpenSoundDeviceInBackground(), options.mouse);
        quintok::Console con(backend);
        quintok::Game game{con, {}, nullptr};
        backend.SetPointerKeys([&con](int row, int column) {
            return quintok::ReviewKeysForClick(con.GetScreen(), row, column);
        });
        quintok::ReviewRecordedGame(game, game_record, *ready);
        return 0;
    } catch (const quintok::terminal::TerminatedBySignal& ended) {
        EndBySignal(ended.signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quintok: %s\n", error.what());
    }
    return 1;
}

// --analyse, --stats and --review: the record read whole, the table built here and
// now, before the terminal is touched.
int RecordTask(const quintok::app::Options& options) {
    using quintok::app::RecordTask;
    const bool analyse = options.record_task == RecordTask::kAnalyse;
    const std::string& path = analyse ? options.analyse_path : options.history_path;
    const std::string source = path == "-" ? "standard input" : path;
    if (path.empty()) {
        std::fputs("quintok: no game record file: neither XDG_DATA_HOME nor HOME is set\n", stderr);
        return 1;
    }
    std::optional<std::string> text = ReadWhole(path);
    if (!text && !analyse && errno == ENOENT) text.emplace();  // no game finished yet
    if (!text) {
        std::fprintf(stderr, "quintok: cannot read %s: %s\n", source.c_str(), std::strerror(errno));
        return 2;
    }
    quintok::BackgroundStrategyTable table([] {});
    if (options.record_task == RecordTask::kReview)
        return ReviewTask(options, *text, source, table);
    const quintok::app::CommandOutput output =
        analyse ? quintok::app::AnalyseRecords(*text, source, table)
                : quintok::app::RecordStatistics(*text, source, table);
    std::fputs(output.err.c_str(), stderr);
    if (output.status != 0) return output.status;
    return Answer({output.out, 0});
}

// --new-window: the same command without it, in a terminal window of its own.
int OpenWindow(std::span<char* const> command_line) {
    std::vector<std::string> game;
    for (const char* word : command_line)
        if (std::string_view(word) != "--new-window") game.emplace_back(word);
    const std::optional<std::vector<std::string>> command =
        quintok::terminal::TerminalWindowCommand(quintok::terminal::OnPath, game);
    if (!command) {
        std::fputs(
            "quintok: no terminal emulator to open a window in (none of xterm,\n"
            "x-terminal-emulator, xdg-terminal-exec and the desktops' own is on PATH)\n",
            stderr);
        return 1;
    }
    quintok::terminal::Run(*command);
    std::fprintf(stderr, "quintok: cannot start %s: %s\n", command->front().c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const* arguments = argv;
    const quintok::app::CommandLine command_line = quintok::app::ParseCommandLine(
        std::span(arguments + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)), Environment,
        kScoresLayout);
    if (const auto* answer = std::get_if<quintok::app::ExitWith>(&command_line))
        return Answer(*answer);
    const auto& options = std::get<quintok::app::Options>(command_line);
    if (options.new_window) return OpenWindow(std::span(argv, static_cast<std::size_t>(argc)));
    if (options.record_task != quintok::app::RecordTask::kNone) return RecordTask(options);
    ChooseCharacterType();
    if (const std::optional<std::string> refusal = TooFewDescriptors()) {
        std::fprintf(stderr, "quintok: %s\n", refusal->c_str());
        return 1;
    }
    try {
        Play(options);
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
