/*
 * Turns the arguments and a few environment variables into either a filled Options or an ExitWith
 * holding a text and a status. ParseCommandLine is the one entry point; the helpers above it each
 * check one kind of value or build one path, and report failure by an empty optional, false or an
 * empty string. Sources are applied from weakest to strongest: the layout's default, then the
 * environment, then the arguments from left to right. Paths that depend on the high-score file are
 * worked out only after the last argument. Nothing here opens a file or reads the real
 * environment, which comes in through the lookup function.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <string_view>

#include "quintok_version.hpp"
#include "state/game_state.hpp"

namespace quintok::app {
namespace {

// Joined from adjacent literals at compile time, so QUINTOK_VERSION has to be a string literal
// macro, not a number or a variable.
constexpr std::string_view kVersion = "quintok " QUINTOK_VERSION "\n";

// The help text is kept in pieces because its middle depends on the layout: Help() puts one of the
// two paragraphs on the scores between this and kOptionsAndKeys.
constexpr std::string_view kUsage =
    "Usage: quintok [OPTION]...\n"
    "A dice game for one to four players at one keyboard, in a colour text\n"
    "terminal of at least 80 x 25 cells. Thirteen rounds, three rolls a turn.\n"
    "\n";

// Which file keeps the hundred best scores, as this build chooses it.
constexpr std::string_view kScoresInWorkingDirectory =
    "The hundred best scores are kept in QUINTOK.DAT in the current directory,\n"
    "every finished game in QUINTOK.GAMES, the games in progress in the folder\n"
    "QUINTOK.SAVED and the coach's table, computed once, in QUINTOK.TBL beside it.\n";
// The paths named here restate what UserFolderPath() builds, so a change to the folders or to
// their fallbacks has to be made in both places.
constexpr std::string_view kScoresInDataFolder =
    "The hundred best scores are kept in $XDG_DATA_HOME/quintok/QUINTOK.DAT\n"
    "(~/.local/share/quintok/QUINTOK.DAT when XDG_DATA_HOME is not set), every\n"
    "finished game in QUINTOK.GAMES and the games in progress in QUINTOK.SAVED\n"
    "beside it; the folder is made when the first game needs it. The coach's table,\n"
    "computed once, is kept in $XDG_CACHE_HOME/quintok/QUINTOK.TBL\n"
    "(~/.cache/quintok/ when XDG_CACHE_HOME is not set).\n";

// Limits and defaults are written out here as plain text, among them the 1 point of --tutor, the 1
// to 4 of --computer and the pace of 0 to 10000. Nothing ties them to the constants below.
constexpr std::string_view kOptionsAndKeys =
    "\n"
    "Options:\n"
    "  --scores FILE        keep the high scores in FILE instead, and the games in\n"
    "                       QUINTOK.GAMES beside it (or QUINTOK_SCORES)\n"
    "  --scores-path        show the high-score file in use and exit\n"
    "  --history-path       show the game record file in use and exit\n"
    "  --analyse FILE       judge every decision of the games in the record FILE\n"
    "                       (- for standard input) as the coach does, and review\n"
    "                       each player's game; a record that is not valid is\n"
    "                       refused with its line\n"
    "  --review [N]         step through the Nth newest game of the game record\n"
    "                       file (1, the newest, when N is left out) on the play\n"
    "                       screen with the coach's verdict on each decision\n"
    "  --stats              each player's figures over the finished games of the\n"
    "                       game record file: totals, bonus, Quintoks, skill, luck\n"
    "  --coach              after every roll and entry, show what it cost against\n"
    "                       the best move; after each game, skill apart from luck\n"
    "  --tutor[=POINTS]     with the coach, ask before a decision that loses more\n"
    "                       than POINTS (1 when not given) of the expected score\n"
    "  --practice           U takes back the last decision of the player on turn;\n"
    "                       the game is not entered in the top 100 (--tutor too)\n"
    "  --computer N[:easy]  the last N players (1 to 4) are played by the computer,\n"
    "                       at its best, or as a beginner would with :easy\n"
    "  --no-mouse           leave the terminal's mouse alone (clicks on the dice,\n"
    "                       the boxes and the commands are on by default)\n"
    "  --new-window         open a terminal window of 80 x 25 and play there, with\n"
    "                       the other options (the desktop menu's command)\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"
    "  --                   the end of the options\n"
    "\n"
    "Environment:\n"
    "  QUINTOK_SCORES            the high-score file (and so the game record's\n"
    "                            folder), when --scores is not given\n"
    "  QUINTOK_COMPUTER_PACE_MS  milliseconds between two steps of a computer\n"
    "                            player, 0 to 10000 (500 when not set)\n"
    "  NO_COLOR                  when set and not empty: the look without colours\n"
    "\n"
    "Keys:\n"
    "  1-4              at the start: the number of players (Esc leaves the program)\n"
    "  1-5              between rolls: toggle a die to roll again or to hold\n"
    "  R                roll the toggled dice\n"
    "  S                show what the dice would score in every open box\n"
    "  H                the coach's hint: the dice to roll again, or the best box\n"
    "  U                with --practice or --tutor: take back the last decision\n"
    "  Up, Down, Enter  after the third roll: choose a box and enter the score\n"
    "  B                the boss screen; Esc or F3 ends it\n"
    "  Q                quit, restart or continue\n"
    "  F1               the rules and the keys, at any moment of a game\n"
    "  Ctrl-C           end the program at once; the game can be continued at the\n"
    "                   next start\n"
    "  Ctrl-Z           suspend the program; fg resumes it\n"
    "Pasted text arrives as typed keys, its printable characters only. A click on\n"
    "a die toggles it, on a command its key, on an open box in the scoring phase\n"
    "moves the cursor there, and a second click enters it.\n";

// The same limit is also spelled out in the help, in the error message of ParseCommandLine() and
// in ComputerPace(), so all of them change together.
constexpr int kMaxPaceMilliseconds = 10000;
// The threshold of a --tutor without a value.
constexpr double kTutorPoints = 1.0;
constexpr double kMostTutorPoints = 100.0;

// Points as a decimal number above 0 and at most kMostTutorPoints, with at most
// two decimals: "2", "0.5", "1.25". Read by hand: the page's library has no
// from_chars for floating point.
std::optional<double> Points(std::string_view text) {
    // Without a dot, find gives npos and substr(0, npos) is the whole text, so "2" needs no case
    // of its own. A second dot ends up in the decimals, where the digit check refuses it.
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view decimals =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // True for an empty part as well, which is why the emptiness of both parts is tested
    // separately below.
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Three digits are enough for 100 and keep the sum far from overflowing an int. ".5" is
    // refused for its empty whole part, and "2." for a dot with nothing after it.
    if (whole.empty() || whole.size() > 3 || !digits(whole) || !digits(decimals) ||
        decimals.size() > 2 || (dot != std::string_view::npos && decimals.empty()))
        return std::nullopt;
    // Counted in whole hundredths, so that only the final division is in floating point. "1.25"
    // gives 1, then 100, then 100 + 2 * 10 + 5 = 125, and so 1.25.
    int hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    // Runs for both places even when a decimal is missing, counting it as 0: "0.5" becomes 50
    // hundredths, not 5.
    for (std::size_t i = 0; i < 2; ++i)
        hundredths += (i < decimals.size() ? decimals[i] - '0' : 0) * (i == 0 ? 10 : 1);
    const double points = hundredths / 100.0;
    // The digit checks let "0", "0.00" and "100.01" through; they are refused here.
    if (points <= 0.0 || points > kMostTutorPoints) return std::nullopt;
    return points;
}
// More games than any record file keeps.
constexpr int kMostGames = 1000000;

// Wraps a usage error: the program's name in front, a line end behind, and status 2. Callers pass
// the bare message without either.
ExitWith Error(const std::string& message) {
    return {"quintok: " + message + "\n", 2};
}

std::string Help(ScoresLayout layout) {
    return std::string(kUsage) +
           std::string(layout == ScoresLayout::kUserDataFolder ? kScoresInDataFolder
                                                               : kScoresInWorkingDirectory) +
           std::string(kOptionsAndKeys);
}

// A whole number written in decimal digits only, from 0 to `most`.
std::optional<int> WholeNumber(std::string_view text, int most) {
    int n = 0;
    // from_chars skips no spaces and takes no plus sign, and it reports a number too large for int
    // as an error instead of wrapping.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The minus sign is tested apart because from_chars reads it for an int, and "-0" would pass
    // as 0. Comparing the end refuses trailing characters, as in "12x". The test for empty text
    // comes first, since front() needs a character.
    if (text.empty() || text.front() == '-' || error != std::errc{} ||
        end != text.data() + text.size() || n > most)
        return std::nullopt;
    return n;
}

// "N" or "N:easy", N from 1 to 4.
bool ParseComputer(std::string_view value, Options& options) {
    const std::size_t colon = value.find(':');
    const std::string_view count = value.substr(0, colon);
    // Anything after the colon other than exactly "easy" fails, so "3:" is refused as well as
    // "3:hard".
    if (colon != std::string_view::npos && value.substr(colon + 1) != "easy") return false;
    const std::optional<int> n = WholeNumber(count, kMaxPlayers);
    if (!n || *n < 1) return false;
    // Options are written only once both parts are known good. Both fields are set each time, so
    // in "--computer 2:easy --computer 3" the second option also clears the beginner's play.
    options.computer_players = *n;
    options.computer_easy = colon != std::string_view::npos;
    return true;
}

// A variable that is set but empty counts as not set.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const char* name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// The installed game's file in the user's data folder. A relative XDG_DATA_HOME
// is ignored, as the XDG base directory rules ask; with no home either there is
// no file, and the table is left out.
std::string UserFolderPath(const EnvironmentLookup& environment, const char* variable,
                           const char* under_home, const char* file) {
    std::string folder;
    // NonEmpty() has already turned an empty value into none, so front() has a character to look
    // at.
    if (const auto data = NonEmpty(environment, variable); data && data->front() == '/')
        folder = *data;
    else if (const auto home = NonEmpty(environment, "HOME"))
        folder = *home + under_home;
    else
        return "";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing slashes are cut first, leaving one for a root folder. Clearing it avoids a double
    // slash: "/data//" gives "/data/quintok/..." and "/" gives "/quintok/...".
    if (folder == "/") folder.clear();
    return folder + "/quintok/" + file;
}

// An empty result means that there is no place for the scores. It stays in scores_path unless
// QUINTOK_SCORES or --scores replaces it, and Beside() passes it on to the paths of the game
// files.
std::string UserDataScoresPath(const EnvironmentLookup& environment) {
    return UserFolderPath(environment, "XDG_DATA_HOME", "/.local/share", "QUINTOK.DAT");
}

// The installed game keeps the strategy table in the user's cache folder, which
// may be emptied at any time; a build played in place keeps it beside its
// high-score file.
std::string TableCachePath(const Options& options, const EnvironmentLookup& environment,
                           ScoresLayout layout) {
    // In this layout --scores does not move the table; only the environment decides its folder.
    if (layout == ScoresLayout::kUserDataFolder)
        return UserFolderPath(environment, "XDG_CACHE_HOME", "/.cache", "QUINTOK.TBL");
    // Needs the final scores_path. The slash is kept with the folder: "/s/a.dat" gives
    // "/s/QUINTOK.TBL", and a bare "a.dat" gives "QUINTOK.TBL".
    const std::size_t slash = options.scores_path.rfind('/');
    return slash == std::string::npos ? "QUINTOK.TBL"
                                      : options.scores_path.substr(0, slash + 1) + "QUINTOK.TBL";
}

// Why the installed game has no file (`what`), in the words of its variables.
std::string NoScoresFile(const EnvironmentLookup& environment,
                         const std::string& what = "high-score file") {
    // Asks the environment directly and not through NonEmpty(), which would make an empty variable
    // look like one that is not set. The last answer relies on being called only after
    // UserFolderPath() found no folder.
    const auto state = [&](const char* name) -> std::string {
        const std::optional<std::string> value = environment(name);
        if (!value) return "not set";
        if (value->empty()) return "empty";
        return "not an absolute path";  // only XDG_DATA_HOME is ever refused for it
    };
    const std::string data = state("XDG_DATA_HOME");
    const std::string home = state("HOME");
    // With XDG_DATA_HOME=data and an empty HOME the reason reads "XDG_DATA_HOME is not an absolute
    // path and HOME is empty".
    std::string why = data == "not set" && home == "not set"
                          ? "neither XDG_DATA_HOME nor HOME is set"
                          : "XDG_DATA_HOME is " + data + " and HOME is " + home;
    return "quintok: no " + what + ": " + why + "\n";
}

// A file of that name in the folder of the high-score file.
std::string Beside(const std::string& scores_path, const char* name) {
    // Without this test an absent high-score file would yield a bare name, and the game's records
    // would land in the current directory.
    if (scores_path.empty()) return "";
    const std::size_t slash = scores_path.rfind('/');
    return (slash == std::string::npos ? "" : scores_path.substr(0, slash + 1)) + name;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments,
                             const EnvironmentLookup& environment, ScoresLayout layout) {
    Options options;
    // In the other layout the defaults written in Options stand.
    if (layout == ScoresLayout::kUserDataFolder) {
        options.scores_path = UserDataScoresPath(environment);
        options.create_scores_folder = true;
    }
    // Replaces the layout's default and also withdraws the leave to make folders, since the user
    // named this file. --scores does the same further down.
    if (const auto scores = NonEmpty(environment, "QUINTOK_SCORES")) {
        options.scores_path = *scores;
        options.create_scores_folder = false;
    }
    if (const auto pace = NonEmpty(environment, "QUINTOK_COMPUTER_PACE_MS")) {
        // Checked before the arguments are looked at, so a bad value is reported ahead of a
        // mistake in them.
        const std::optional<int> milliseconds = WholeNumber(*pace, kMaxPaceMilliseconds);
        if (!milliseconds)
            return Error("invalid value '" + *pace +
                         "' for QUINTOK_COMPUTER_PACE_MS (a whole number of milliseconds from 0 "
                         "to 10000)");
        options.computer_pace_seconds = *milliseconds / 1000.0;
    }
    // --help, --version or --scores-path: the first one asked, once every argument
    // is known good.
    std::optional<std::string> answer_to;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options_ended)
            return Error("unexpected argument '" + std::string(argument) +
                         "' (quintok takes options only)");
        // Only long options are split at '='. "-h=1" keeps its full text as its name and is
        // refused as unknown.
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        std::string name(argument.substr(0, equals));
        if (name == "-h") name = "--help";
        if (name == "-V") name = "--version";
        // No value and an empty value are different: "--coach=" has an empty one and is refused,
        // as "--coach=1" is.
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        // An option's value: after '=', or else the next argument.
        auto take_value = [&]() -> std::optional<std::string_view> {
            // Moving i on keeps the main loop from reading the value again as an option. Whatever
            // comes next is taken, even with a leading dash, which is how "--analyse -" reaches
            // standard input.
            if (!value && i + 1 < arguments.size()) value = arguments[++i];
            return value;
        };
        if (argument == "--") {
            options_ended = true;
        } else if (name == "--help" || name == "--version" || name == "--scores-path" ||
                   name == "--history-path" || name == "--coach" || name == "--no-mouse" ||
                   name == "--practice" || name == "--new-window") {
            if (value) return Error("option '" + name + "' takes no value");
            if (name == "--coach")
                options.coach = true;
            else if (name == "--practice")
                options.practice = true;
            else if (name == "--no-mouse")
                options.mouse = false;
            else if (name == "--new-window")
                options.new_window = true;
            else if (!answer_to)
                answer_to = name;
        } else if (name == "--tutor") {
            // Only with '=': a bare --tutor takes the usual threshold.
            options.tutor = kTutorPoints;
            options.practice = true;
            if (value) {
                const std::optional<double> points = Points(*value);
                if (!points)
                    return Error("invalid value '" + std::string(*value) +
                                 "' for '--tutor' (points above 0 and up to 100, such as 0.5)");
                options.tutor = *points;
            }
        } else if (name == "--scores") {
            const std::optional<std::string_view> file = take_value();
            if (!file || file->empty()) return Error("option '--scores' needs a file name");
            options.scores_path = *file;
            options.create_scores_folder = false;
        } else if (name == "--analyse") {
            const std::optional<std::string_view> file = take_value();
            if (!file || file->empty())
                return Error("option '--analyse' needs a record file, or - for standard input");
            // --analyse, --review and --stats share this one field, so the last of them given
            // decides the task.
            options.record_task = RecordTask::kAnalyse;
            options.analyse_path = *file;
        } else if (name == "--review") {
            // N is optional: the next argument is it only when it is a number.
            if (!value && i + 1 < arguments.size() && WholeNumber(arguments[i + 1], kMostGames))
                value = arguments[++i];
            options.record_task = RecordTask::kReview;
            options.review_game = 1;
            if (value) {
                const std::optional<int> n = WholeNumber(*value, kMostGames);
                if (!n || *n < 1)
                    return Error("invalid value '" + std::string(*value) +
                                 "' for '--review' (the game to review: 1 for the newest, 2 for "
                                 "the one before...)");
                options.review_game = *n;
            }
        } else if (name == "--stats") {
            if (value) return Error("option '--stats' takes no value");
            options.record_task = RecordTask::kStats;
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
    // Done after the loop because --scores may stand anywhere among the arguments and these paths
    // follow it.
    options.history_path = Beside(options.scores_path, "QUINTOK.GAMES");
    options.saved_games_folder = Beside(options.scores_path, "QUINTOK.SAVED");
    options.table_cache_path = TableCachePath(options, environment, layout);
    options.create_table_cache_folder = layout == ScoresLayout::kUserDataFolder;
    // An empty answer_to equals none of these names, so an ordinary game passes all four tests and
    // reaches the last return.
    if (answer_to == "--help") return ExitWith{Help(layout), 0};
    if (answer_to == "--version") return ExitWith{std::string(kVersion), 0};
    if (answer_to == "--scores-path") {
        // Status 1 and not the 2 of Error(): the command was well formed, but there is no file to
        // name.
        if (options.scores_path.empty()) return ExitWith{NoScoresFile(environment), 1};
        return ExitWith{options.scores_path + "\n", 0};
    }
    if (answer_to == "--history-path") {
        if (options.history_path.empty())
            return ExitWith{NoScoresFile(environment, "game record file"), 1};
        return ExitWith{options.history_path + "\n", 0};
    }
    return options;
}

}  // namespace quintok::app
