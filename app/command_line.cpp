#include "app/command_line.hpp"

#include <charconv>
#include <string_view>

#include "state/game_state.hpp"

namespace quintok::app {
namespace {

constexpr std::string_view kVersion = "quintok 1.24\n";

constexpr std::string_view kHelp =
    "Usage: quintok [OPTION]...\n"
    "A dice game for one to four players at one keyboard, in a colour text\n"
    "terminal of at least 80 x 25 cells. Thirteen rounds, three rolls a turn;\n"
    "the hundred best scores are kept in QUINTOK.DAT in the current directory.\n"
    "\n"
    "Options:\n"
    "  --scores FILE        keep the high scores in FILE instead of QUINTOK.DAT\n"
    "                       (or the environment variable QUINTOK_SCORES)\n"
    "  --coach              after every roll and entry, show what it cost against\n"
    "                       the best move; after each game, skill apart from luck\n"
    "  --computer N[:easy]  the last N players (1 to 4) are played by the computer,\n"
    "                       at its best, or as a beginner would with :easy\n"
    "  --help               show this text and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Keys:\n"
    "  1-4              at the start: the number of players (Esc leaves the program)\n"
    "  1-5              between rolls: toggle a die to roll again or to hold\n"
    "  R                roll the toggled dice\n"
    "  S                show what the dice would score in every open box\n"
    "  H                the coach's hint: the dice to roll again, or the best box\n"
    "  Up, Down, Enter  after the third roll: choose a box and enter the score\n"
    "  B                the boss screen; Esc or F3 ends it\n"
    "  Q                quit, restart or continue\n"
    "  F1               the rules and the keys, at any moment of a game\n"
    "  Ctrl-C           end the program at once; the game is not recorded\n"
    "  Ctrl-Z           suspend the program; fg resumes it\n"
    "Pasted text arrives as typed keys, its printable characters only.\n";

ExitWith Error(const std::string& message) {
    return {"quintok: " + message + "\n", 2};
}

// "N" or "N:easy", N from 1 to 4.
bool ParseComputer(std::string_view value, Options& options) {
    const std::size_t colon = value.find(':');
    const std::string_view count = value.substr(0, colon);
    if (colon != std::string_view::npos && value.substr(colon + 1) != "easy") return false;
    int n = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || error != std::errc{} || end != count.data() + count.size() || n < 1 ||
        n > kMaxPlayers)
        return false;
    options.computer_players = n;
    options.computer_easy = colon != std::string_view::npos;
    return true;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments,
                             const EnvironmentLookup& environment) {
    Options options;
    if (const std::optional<std::string> scores = environment("QUINTOK_SCORES");
        scores && !scores->empty())
        options.scores_path = *scores;
    std::optional<std::string_view>
        answer;  // --help or --version, once every argument is known good
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string name(argument.substr(0, equals));
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        // An option's value: after '=', or else the next argument.
        auto take_value = [&]() -> std::optional<std::string_view> {
            if (!value && i + 1 < arguments.size()) value = arguments[++i];
            return value;
        };
        if (name == "--help" || name == "--version" || name == "--coach") {
            if (value) return Error("option '" + name + "' takes no value");
            if (name == "--coach")
                options.coach = true;
            else if (!answer)
                answer = name == "--help" ? kHelp : kVersion;
        } else if (name == "--scores") {
            const std::optional<std::string_view> file = take_value();
            if (!file || file->empty()) return Error("option '--scores' needs a file name");
            options.scores_path = *file;
        } else if (name == "--computer") {
            const std::optional<std::string_view> players = take_value();
            if (!players) return Error("option '--computer' needs a number of players from 1 to 4");
            if (!ParseComputer(*players, options))
                return Error("invalid value '" + std::string(*players) +
                             "' for '--computer' (a number from 1 to 4, or that number and :easy)");
        } else if (argument.size() > 1 && argument.front() == '-') {
            return Error("unknown option '" + std::string(argument) +
                         "' (quintok --help lists the options)");
        } else {
            return Error("unexpected argument '" + std::string(argument) +
                         "' (quintok takes options only)");
        }
    }
    if (answer) return ExitWith{std::string(*answer), 0};
    return options;
}

}  // namespace quintok::app
