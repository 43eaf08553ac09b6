#pragma once
// The command line and the environment, read before the terminal is touched:
// either the options of a game, or a text to print and the status to exit with.
// Pure, so that every answer can be checked without running the program.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace quintok::app {

// Where the high scores are kept unless --scores or QUINTOK_SCORES say otherwise.
enum class ScoresLayout {
    kWorkingDirectory,  // QUINTOK.DAT where the game is started: a build played in place
    kUserDataFolder,    // $XDG_DATA_HOME/quintok/QUINTOK.DAT: an installed game
};

// What the program does instead of a game, with the game record.
enum class RecordTask {
    kNone,
    kAnalyse,  // every decision of the games of a record file judged, as the coach would
    kStats,    // figures over the finished games of the record file
    kReview,   // one game of the record file stepped through on the play screen
};

struct Options {
    std::string scores_path = "QUINTOK.DAT";
    // The record of every finished game, in the high-score file's folder.
    std::string history_path = "QUINTOK.GAMES";
    // The games in progress, one file each, in a folder beside the high-score file.
    std::string saved_games_folder = "QUINTOK.SAVED";
    bool coach = false;
    // Above 0 (--tutor): a decision that loses more points than this is asked
    // about before it is carried out; the coach's costs come with it.
    double tutor = 0.0;
    // U takes back decisions (--practice, or with the tutor); such a game never
    // enters the top 100.
    bool practice = false;
    int computer_players = 0;  // the last this many players are played by the computer
    bool computer_easy = false;
    // The time between two steps of a computer player, when the environment sets one.
    std::optional<double> computer_pace_seconds;
    // The folders leading to scores_path are made when the file is first created:
    // only for the user's data folder, never for a file the user named.
    bool create_scores_folder = false;
    // The terminal reports clicks to the game; --no-mouse leaves its mouse alone.
    bool mouse = true;
    // --new-window: the game in a terminal window of its own, at 80 x 25 where
    // the terminal emulator can be told so (the desktop menu's command).
    bool new_window = false;
    // Where the finished strategy table is kept between runs (empty: nowhere), and
    // whether the folders leading to it may be made (the user's cache folder).
    std::string table_cache_path = "QUINTOK.TBL";
    bool create_table_cache_folder = false;
    RecordTask record_task = RecordTask::kNone;
    // --analyse: the record file to read, "-" for standard input.
    std::string analyse_path;
    // --review: the game to review, counted from the newest (1).
    int review_game = 1;
};

// Printed instead of a game: to standard output with status 0 (--help,
// --version, --scores-path, --history-path), to standard error otherwise.
struct ExitWith {
    std::string text;
    int status = 0;
};

using CommandLine = std::variant<Options, ExitWith>;

// The value of an environment variable, if it is set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// `arguments` are those after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> arguments,
                             const EnvironmentLookup& environment,
                             ScoresLayout layout = ScoresLayout::kWorkingDirectory);

}  // namespace quintok::app
