/*
 * Checks what ParseCommandLine makes of an argument list, an environment and a layout: Options to
 * run with, or an ExitWith holding a text and a status. Tables of cases go through Parse, which
 * puts a map in place of the real environment, so the variables of the machine running the tests
 * play no part. The kind of result is asserted before its fields are read, or taken with std::get,
 * which throws on the wrong kind and so fails the test. Error texts are compared whole, so a
 * change of wording has to be made here as well.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "quintok_version.hpp"

namespace quintok::app {
namespace {

using Environment = std::map<std::string, std::string>;

// The list begins with the first option, without the program's name; an empty one is a plain start
// of the game.
CommandLine Parse(const std::vector<const char*>& arguments, const Environment& environment = {},
                  ScoresLayout layout = ScoresLayout::kWorkingDirectory) {
    return ParseCommandLine(
        arguments,
        [&](const char* name) -> std::optional<std::string> {
            // A missing name gives nullopt and a present one its string, even an empty string, so
            // the parser can tell an unset variable from an empty one.
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        },
        layout);
}

// The rows fill expected by position and may leave out the last fields, which then keep their
// defaults. A new field belongs at the end with a default; put in earlier, it would shift the
// values of the rows.
struct GameCase {
    std::vector<const char*> arguments;
    Environment environment;
    struct {
        std::string scores_path;
        bool coach;
        int computer_players;
        bool computer_easy;
        bool mouse = true;
        bool new_window = false;
    } expected;
};

TEST(CommandLine, OptionsOfAGame) {
    // A value may be the next argument or follow an equals sign, and both forms are covered. The
    // option beats QUINTOK_SCORES, which beats QUINTOK.DAT. "2:easy" gives a count of 2 and the
    // easy flag, while a plain 4 leaves the flag false.
    const GameCase cases[] = {
        {{}, {}, {"QUINTOK.DAT", false, 0, false}},
        {{"--scores", "other.dat"}, {}, {"other.dat", false, 0, false}},
        {{"--scores=/tmp/x y.dat"}, {}, {"/tmp/x y.dat", false, 0, false}},
        {{"--scores", "-"}, {}, {"-", false, 0, false}},  // a value, however it looks
        {{}, {{"QUINTOK_SCORES", "shared.dat"}}, {"shared.dat", false, 0, false}},
        {{},
         {{"QUINTOK_SCORES", ""}},
         {"QUINTOK.DAT", false, 0, false}},  // set but empty: as if unset
        {{"--scores=mine.dat"}, {{"QUINTOK_SCORES", "shared.dat"}}, {"mine.dat", false, 0, false}},
        {{"--scores", "a", "--scores", "b"}, {}, {"b", false, 0, false}},  // the last one counts
        {{"--coach"}, {}, {"QUINTOK.DAT", true, 0, false}},
        {{"--computer", "1"}, {}, {"QUINTOK.DAT", false, 1, false}},
        {{"--computer=4"}, {}, {"QUINTOK.DAT", false, 4, false}},
        {{"--computer", "2:easy"}, {}, {"QUINTOK.DAT", false, 2, true}},
        {{"--computer=3:easy", "--coach", "--scores", "s"}, {}, {"s", true, 3, true}},
        {{"--coach", "--"}, {}, {"QUINTOK.DAT", true, 0, false}},  // the end of the options
        {{"--"}, {}, {"QUINTOK.DAT", false, 0, false}},
        {{"--no-mouse"}, {}, {"QUINTOK.DAT", false, 0, false, false}},
        {{"--coach", "--no-mouse", "--computer=1"}, {}, {"QUINTOK.DAT", true, 1, false, false}},
        {{"--new-window", "--coach"}, {}, {"QUINTOK.DAT", true, 0, false, true, true}},
    };
    for (const GameCase& c : cases) {
        const CommandLine result = Parse(c.arguments, c.environment);
        const std::string shown = testing::PrintToString(c.arguments);
        // The streamed part is evaluated only when the assertion fails, so std::get<ExitWith> does
        // not run on a good result. The assertion also leaves the test, which keeps the
        // std::get<Options> below from throwing.
        ASSERT_TRUE(std::holds_alternative<Options>(result))
            << shown << ": " << std::get<ExitWith>(result).text;
        const Options& options = std::get<Options>(result);
        EXPECT_EQ(options.scores_path, c.expected.scores_path) << shown;
        EXPECT_EQ(options.coach, c.expected.coach) << shown;
        EXPECT_EQ(options.computer_players, c.expected.computer_players) << shown;
        EXPECT_EQ(options.computer_easy, c.expected.computer_easy) << shown;
        EXPECT_EQ(options.mouse, c.expected.mouse) << shown;
        EXPECT_EQ(options.new_window, c.expected.new_window) << shown;
    }
}

struct ExitCase {
    std::vector<const char*> arguments;
    std::string text;  // the whole text for errors; its first line for help
    int status;
};

TEST(CommandLine, AnswersInsteadOfAGame) {
    // The rows also fix what goes before what. A bad argument after --help still gives the error
    // and status 2; of two answers the first one asked is given; a path is worked out from the
    // whole line, so "--scores-path --scores b.dat" prints b.dat. Short options cannot be joined,
    // so "-hV" is one unknown option, and after "--" even --help is an unexpected argument.
    const ExitCase cases[] = {
        {{"--version"}, "quintok " QUINTOK_VERSION, 0},
        {{"--help"}, "Usage: quintok [OPTION]...", 0},
        {{"--coach", "--help"}, "Usage: quintok [OPTION]...", 0},
        {{"--help", "--version"}, "Usage: quintok [OPTION]...", 0},
        {{"--help", "extra"},
         "quintok: unexpected argument 'extra' (quintok takes options only)\n",
         2},
        {{"extra"}, "quintok: unexpected argument 'extra' (quintok takes options only)\n", 2},
        {{"-x"}, "quintok: unknown option '-x' (quintok --help lists the options)\n", 2},
        {{"--colour"},
         "quintok: unknown option '--colour' (quintok --help lists the options)\n",
         2},
        {{"--help=me"}, "quintok: option '--help' takes no value\n", 2},
        {{"--coach=yes"}, "quintok: option '--coach' takes no value\n", 2},
        {{"--no-mouse=1"}, "quintok: option '--no-mouse' takes no value\n", 2},
        {{"--new-window=1"}, "quintok: option '--new-window' takes no value\n", 2},
        {{"--scores"}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--scores="}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--scores", ""}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--computer"}, "quintok: option '--computer' needs a number of players from 1 to 4\n", 2},
        {{"-h"}, "Usage: quintok [OPTION]...", 0},
        {{"-V"}, "quintok " QUINTOK_VERSION, 0},
        {{"-V", "-h"}, "quintok " QUINTOK_VERSION, 0},  // the first one asked
        {{"--scores-path"}, "QUINTOK.DAT", 0},
        {{"--scores-path", "--scores", "b.dat"}, "b.dat", 0},  // the path a game would use
        {{"--scores-path=x"}, "quintok: option '--scores-path' takes no value\n", 2},
        {{"--history-path"}, "QUINTOK.GAMES", 0},
        {{"--history-path", "--scores", "/x/b.dat"}, "/x/QUINTOK.GAMES", 0},
        {{"--history-path=x"}, "quintok: option '--history-path' takes no value\n", 2},
        {{"--", "--help"},
         "quintok: unexpected argument '--help' (quintok takes options only)\n",
         2},
        {{"--", "--"}, "quintok: unexpected argument '--' (quintok takes options only)\n", 2},
        {{"-hV"}, "quintok: unknown option '-hV' (quintok --help lists the options)\n", 2},
        {{"-"}, "quintok: unexpected argument '-' (quintok takes options only)\n", 2},
        {{"--analyse"},
         "quintok: option '--analyse' needs a record file, or - for standard input\n",
         2},
        {{"--analyse="},
         "quintok: option '--analyse' needs a record file, or - for standard input\n",
         2},
        {{"--stats=all"}, "quintok: option '--stats' takes no value\n", 2},
    };
    for (const ExitCase& c : cases) {
        const CommandLine result = Parse(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << shown;
        const ExitWith& exit = std::get<ExitWith>(result);
        EXPECT_EQ(exit.status, c.status) << shown;
        // Answers are cut at their first newline, so a printed path loses its line end and the
        // help is judged by its usage line. Without a newline find gives npos and substr keeps the
        // whole text. Errors are compared up to and including their newline.
        EXPECT_EQ(c.status == 0 ? exit.text.substr(0, exit.text.find('\n')) : exit.text, c.text)
            << shown;
    }
}

TEST(CommandLine, TheRecordTasksAndTheFilesTheyRead) {
    struct Case {
        std::vector<const char*> arguments;
        RecordTask task;
        std::string analyse_path;
        std::string history_path;
    };
    // A record task comes back inside Options, like a game, and kNone marks the game. The history
    // path keeps its fixed name and takes over only the folder of the scores file: /x/s.dat gives
    // /x/QUINTOK.GAMES. The file given to --analyse does not change it.
    const Case cases[] = {
        {{"--analyse", "games.txt"}, RecordTask::kAnalyse, "games.txt", "QUINTOK.GAMES"},
        {{"--analyse=-"}, RecordTask::kAnalyse, "-", "QUINTOK.GAMES"},
        {{"--analyse", "-"}, RecordTask::kAnalyse, "-", "QUINTOK.GAMES"},
        {{"--stats"}, RecordTask::kStats, "", "QUINTOK.GAMES"},
        {{"--stats", "--scores", "/x/s.dat"}, RecordTask::kStats, "", "/x/QUINTOK.GAMES"},
        {{"--coach"}, RecordTask::kNone, "", "QUINTOK.GAMES"},
    };
    for (const Case& c : cases) {
        const CommandLine result = Parse(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Options>(result)) << shown;
        const Options& options = std::get<Options>(result);
        EXPECT_EQ(options.record_task, c.task) << shown;
        EXPECT_EQ(options.analyse_path, c.analyse_path) << shown;
        EXPECT_EQ(options.history_path, c.history_path) << shown;
    }
}

TEST(CommandLine, ComputerPlayersAreOneToFourWithAnOptionalEasyLevel) {
    // 0 and 5 lie just outside the range. The suffix has to be :easy, once, after a number, so
    // "2:", "2:easy:easy" and ":easy" are refused; "1x" and "02x" show that leading digits are not
    // enough.
    for (const char* value :
         {"0", "5", "-1", "", "one", "2:", "2:hard", "2:easy:easy", "1x", ":easy", "02x"}) {
        // Kept in a named string because Parse gets a bare pointer, which has to stay valid
        // through the call.
        const std::string argument = std::string("--computer=") + value;
        const CommandLine result = Parse({argument.c_str()});
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << value;
        EXPECT_EQ(std::get<ExitWith>(result).text,
                  "quintok: invalid value '" + std::string(value) +
                      "' for '--computer' (a number from 1 to 4, or that number and :easy)\n");
        EXPECT_EQ(std::get<ExitWith>(result).status, 2);
    }
}

// --tutor alone asks above 1 point; with '=' above the points given, a decimal
// number above 0 and at most 100. A bare --tutor never takes the next argument.
TEST(CommandLine, TutorThresholdIsPointsAboveZero) {
    // A line without --tutor gives 0.0, which cannot be mistaken for a threshold, since an
    // accepted one is above 0.
    const std::pair<std::vector<const char*>, double> good[] = {
        {{}, 0.0},
        {{"--tutor"}, 1.0},
        {{"--tutor=0.5"}, 0.5},
        {{"--tutor=2"}, 2.0},
        {{"--tutor=100"}, 100.0},
        {{"--tutor=1.25"}, 1.25},
        {{"--tutor=0.05"}, 0.05},
        {{"--tutor", "--coach"}, 1.0},
    };
    for (const auto& [arguments, points] : good) {
        const CommandLine result = Parse(arguments);
        ASSERT_TRUE(std::holds_alternative<Options>(result)) << arguments.size();
        // An exact comparison: 0.05 has to come out as the very double of the literal, not a
        // rounding step beside it.
        EXPECT_EQ(std::get<Options>(result).tutor, points);
    }
    // "1." and ".5" lack digits on one side of the point, and "0.125" has three decimals where
    // 1.25, with two, is accepted. "1e3", "+1", " 1" and "nan" are forms that strtod would take,
    // so they guard against a parser that simply hands the text to it. "100.5" is well formed but
    // above the limit.
    for (const char* value : {"0", "-1", "", "abc", "100.5", "1e3", "+1", " 1", "1 ", "0.0", "nan",
                              "1.", ".5", "0.125", "1.2.3"}) {
        const std::string argument = std::string("--tutor=") + value;
        const CommandLine result = Parse({argument.c_str()});
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << value;
        EXPECT_EQ(std::get<ExitWith>(result).text,
                  "quintok: invalid value '" + std::string(value) +
                      "' for '--tutor' (points above 0 and up to 100, such as 0.5)\n");
        EXPECT_EQ(std::get<ExitWith>(result).status, 2);
    }
    // The next argument is an argument of its own.
    const CommandLine result = Parse({"--tutor", "0.5"});
    ASSERT_TRUE(std::holds_alternative<ExitWith>(result));
    EXPECT_EQ(std::get<ExitWith>(result).text,
              "quintok: unexpected argument '0.5' (quintok takes options only)\n");
}

TEST(CommandLine, HelpNamesEveryOptionAndKeyInEightyColumns) {
    for (const ScoresLayout layout :
         {ScoresLayout::kWorkingDirectory, ScoresLayout::kUserDataFolder}) {
        // The help is put into a string of its own, since the parse result it comes from is a
        // temporary that ends with this statement.
        const std::string help = std::get<ExitWith>(Parse({"--help"}, {}, layout)).text;
        // The spaces are part of some items: "  R " matches the key in its column, where a bare R
        // would be found inside other words, and "  -- " cannot be satisfied by the start of
        // --coach.
        for (const char* item : {"--scores FILE",
                                 "--scores-path",
                                 "QUINTOK_SCORES",
                                 "--coach",
                                 "--tutor[=POINTS]",
                                 "--computer N[:easy]",
                                 "--no-mouse",
                                 "--new-window",
                                 "-h, --help",
                                 "-V, --version",
                                 "  -- ",
                                 "QUINTOK_COMPUTER_PACE_MS",
                                 "0 to 10000",
                                 "NO_COLOR",
                                 "1-4",
                                 "1-5",
                                 "  R ",
                                 "  S ",
                                 "  H ",
                                 "Up, Down, Enter",
                                 "  B ",
                                 "Esc or F3",
                                 "  Q ",
                                 "Ctrl-C",
                                 "Ctrl-Z"})
            EXPECT_NE(help.find(item), std::string::npos) << item;
        // Takes the text line by line: start is a line's first character and end its newline, so
        // end - start is the width in bytes without the newline. The limit of 79 leaves the last
        // of the eighty columns free. Text after the last newline is not measured, because find
        // then gives npos and the loop ends.
        for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
             start = end + 1)
            EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

// Help says which file this build keeps the scores in.
TEST(CommandLine, HelpNamesTheHighScoreFileOfTheBuild) {
    const std::string in_place = std::get<ExitWith>(Parse({"--help"})).text;
    EXPECT_NE(in_place.find("QUINTOK.DAT in the current directory"), std::string::npos);
    const std::string installed =
        std::get<ExitWith>(Parse({"--help"}, {}, ScoresLayout::kUserDataFolder)).text;
    EXPECT_NE(installed.find("$XDG_DATA_HOME/quintok/QUINTOK.DAT"), std::string::npos);
    EXPECT_NE(installed.find("~/.local/share/quintok/QUINTOK.DAT"), std::string::npos);
    // The sentence of the build played in place has to be gone, not just joined by the other one.
    EXPECT_EQ(installed.find("current directory"), std::string::npos);
}

struct PathCase {
    ScoresLayout layout;
    std::vector<const char*> arguments;
    Environment environment;
    // Empty when no file can be settled on. create_folder is still true in that row: it follows
    // from the layout and from no file being named, not from the path.
    std::string path;
    bool create_folder;
};

// The installed game's file is in the user's data folder, whose folders it may
// make; the build played in place keeps QUINTOK.DAT beside it; a file the user
// names wins over both and never gets folders made.
TEST(CommandLine, HighScoreFileOfEachLayout) {
    constexpr ScoresLayout kInPlace = ScoresLayout::kWorkingDirectory;
    constexpr ScoresLayout kInstalled = ScoresLayout::kUserDataFolder;
    const Environment home = {{"HOME", "/home/ann"}};
    // One row in place sets XDG_DATA_HOME to show that this layout does not use it. A slash at the
    // end of the variable is not doubled: "/data/" gives /data/quintok/QUINTOK.DAT, and "/" gives
    // /quintok/QUINTOK.DAT.
    const PathCase cases[] = {
        {kInPlace, {}, home, "QUINTOK.DAT", false},
        {kInPlace, {}, {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}}, "QUINTOK.DAT", false},
        {kInstalled, {}, home, "/home/ann/.local/share/quintok/QUINTOK.DAT", true},
        {kInstalled,
         {},
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}},
         "/data/quintok/QUINTOK.DAT",
         true},
        {kInstalled, {}, {{"XDG_DATA_HOME", "/data/"}}, "/data/quintok/QUINTOK.DAT", true},
        {kInstalled, {}, {{"XDG_DATA_HOME", "/"}}, "/quintok/QUINTOK.DAT", true},
        // Empty or relative: not set, as the XDG base directory rules say.
        {kInstalled,
         {},
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}},
         "/home/ann/.local/share/quintok/QUINTOK.DAT",
         true},
        {kInstalled,
         {},
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}},
         "/home/ann/.local/share/quintok/QUINTOK.DAT",
         true},
        {kInstalled, {}, {}, "", true},  // no home at all: the table is left out
        {kInstalled, {"--scores", "mine.dat"}, home, "mine.dat", false},
        {kInstalled, {}, {{"HOME", "/home/ann"}, {"QUINTOK_SCORES", "/s.dat"}}, "/s.dat", false},
        {kInstalled,
         {"--scores=mine.dat"},
         {{"HOME", "/home/ann"}, {"QUINTOK_SCORES", "/s.dat"}},
         "mine.dat",
         false},
    };
    for (const PathCase& c : cases) {
        const CommandLine result = Parse(c.arguments, c.environment, c.layout);
        const std::string shown = testing::PrintToString(c.arguments) + " " +
                                  testing::PrintToString(c.environment) +
                                  (c.layout == kInstalled ? " installed" : " in place");
        ASSERT_TRUE(std::holds_alternative<Options>(result)) << shown;
        EXPECT_EQ(std::get<Options>(result).scores_path, c.path) << shown;
        EXPECT_EQ(std::get<Options>(result).create_scores_folder, c.create_folder) << shown;
        // The game record lies beside the high scores, and --history-path names it.
        const std::string history =
            c.path.empty() ? "" : c.path.substr(0, c.path.rfind('/') + 1) + "QUINTOK.GAMES";
        // The folder is the path up to and including its last slash, so /s.dat gives
        // /QUINTOK.GAMES. In mine.dat there is no slash: rfind returns npos, adding 1 wraps it to
        // 0, and the record is plain QUINTOK.GAMES. Without a scores path there is no record path
        // either.
        EXPECT_EQ(std::get<Options>(result).history_path, history) << shown;
        // The question goes after the row's own arguments, so it is answered under the same
        // --scores, environment and layout as the game above.
        std::vector<const char*> asking_history = c.arguments;
        asking_history.push_back("--history-path");
        const ExitWith named = std::get<ExitWith>(Parse(asking_history, c.environment, c.layout));
        EXPECT_EQ(named.text, history.empty() ? "quintok: no game record file: neither "
                                                "XDG_DATA_HOME nor HOME is set\n"
                                              : history + "\n")
            << shown;
        // --scores-path prints the same file.
        std::vector<const char*> asking = c.arguments;
        asking.push_back("--scores-path");
        const ExitWith printed = std::get<ExitWith>(Parse(asking, c.environment, c.layout));
        // The one row with an empty path has no variables at all, so its message can be written
        // out here; the other reasons have a test of their own below.
        if (c.path.empty()) {
            EXPECT_EQ(printed.text,
                      "quintok: no high-score file: neither XDG_DATA_HOME nor HOME is set\n");
            EXPECT_EQ(printed.status, 1);
        } else {
            EXPECT_EQ(printed.text, c.path + "\n") << shown;
            EXPECT_EQ(printed.status, 0) << shown;
        }
    }
}

// Without a file the installed game says why, in the words of its variables.
TEST(CommandLine, NoScoresFileSaysWhichVariableIsMissingOrEmpty) {
    // The message joins what is wrong with XDG_DATA_HOME to what is wrong with HOME, and shortens
    // to "neither" and "nor" when both are unset. A relative XDG_DATA_HOME is named as such, not
    // as missing.
    const std::pair<Environment, std::string> cases[] = {
        {{}, "neither XDG_DATA_HOME nor HOME is set"},
        {{{"HOME", ""}}, "XDG_DATA_HOME is not set and HOME is empty"},
        {{{"HOME", ""}, {"XDG_DATA_HOME", ""}}, "XDG_DATA_HOME is empty and HOME is empty"},
        {{{"XDG_DATA_HOME", "data"}}, "XDG_DATA_HOME is not an absolute path and HOME is not set"},
    };
    for (const auto& [environment, why] : cases) {
        // Asking for the path is what brings out the reason; a game started in the same state gets
        // Options with an empty path.
        const ExitWith printed = std::get<ExitWith>(
            Parse({"--scores-path"}, environment, ScoresLayout::kUserDataFolder));
        EXPECT_EQ(printed.text, "quintok: no high-score file: " + why + "\n");
        EXPECT_EQ(printed.status, 1);
    }
}

// The computer's pace comes from the environment, in whole milliseconds up to ten
// seconds; anything else is refused before the game starts.
TEST(CommandLine, ComputerPaceIsZeroToTenThousandMilliseconds) {
    // Milliseconds go in and seconds come out: "500" gives 0.5. "007" is read as a decimal 7, and
    // both ends of the range are allowed. An empty value gives nullopt, as an unset one does,
    // which is distinct from a pace of 0.0.
    const std::pair<const char*, std::optional<double>> good[] = {
        {"0", 0.0}, {"100", 0.1}, {"500", 0.5}, {"10000", 10.0}, {"007", 0.007}, {"", std::nullopt},
    };
    for (const auto& [text, seconds] : good) {
        const CommandLine result = Parse({}, {{"QUINTOK_COMPUTER_PACE_MS", text}});
        ASSERT_TRUE(std::holds_alternative<Options>(result)) << text;
        EXPECT_EQ(std::get<Options>(result).computer_pace_seconds, seconds) << text;
    }
    EXPECT_EQ(std::get<Options>(Parse({})).computer_pace_seconds, std::nullopt);
    // 10001 is one past the limit, and 99999999999 does not fit in 32 bits, so it must not wrap
    // round into the range. Signs, spaces, points and exponents are refused even where the number
    // itself would be small enough, as in "+5" or " 5".
    for (const char* text :
         {"-5", "1e9", "abc", "20000", "10001", "+5", " 5", "5 ", "2.5", "99999999999"}) {
        // The argument is a good one, so the refusal can come only from the variable.
        const CommandLine result = Parse({"--coach"}, {{"QUINTOK_COMPUTER_PACE_MS", text}});
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << text;
        EXPECT_EQ(std::get<ExitWith>(result).text,
                  "quintok: invalid value '" + std::string(text) +
                      "' for QUINTOK_COMPUTER_PACE_MS (a whole number of milliseconds from 0 to "
                      "10000)\n");
        EXPECT_EQ(std::get<ExitWith>(result).status, 2);
    }
}

}  // namespace
}  // namespace quintok::app

namespace quintok::app {
namespace {

// The installed game keeps the coach's table in the user's cache folder, which it
// may make; the build played in place keeps it beside its high-score file.
TEST(CommandLine, TableCacheOfEachLayout) {
    struct Case {
        ScoresLayout layout;
        std::vector<const char*> arguments;
        Environment environment;
        std::string path;
    };
    constexpr ScoresLayout kInPlace = ScoresLayout::kWorkingDirectory;
    constexpr ScoresLayout kInstalled = ScoresLayout::kUserDataFolder;
    const Environment home = {{"HOME", "/home/ann"}};
    // In place the table goes into the folder of the scores file, whether --scores or
    // QUINTOK_SCORES names it: s/x.dat gives s/QUINTOK.TBL. Installed, --scores has no say:
    // XDG_CACHE_HOME decides if it is absolute, else .cache under HOME. Without either variable
    // the path is empty.
    const Case cases[] = {
        {kInPlace, {}, home, "QUINTOK.TBL"},
        {kInPlace, {"--scores", "/games/q/mine.dat"}, home, "/games/q/QUINTOK.TBL"},
        {kInPlace, {}, {{"QUINTOK_SCORES", "s/x.dat"}}, "s/QUINTOK.TBL"},
        {kInstalled, {}, home, "/home/ann/.cache/quintok/QUINTOK.TBL"},
        {kInstalled,
         {},
         {{"HOME", "/home/ann"}, {"XDG_CACHE_HOME", "/c/"}},
         "/c/quintok/QUINTOK.TBL"},
        {kInstalled,
         {},
         {{"HOME", "/home/ann"}, {"XDG_CACHE_HOME", "rel"}},
         "/home/ann/.cache/quintok/QUINTOK.TBL"},
        {kInstalled,
         {"--scores", "/games/q/mine.dat"},
         home,
         "/home/ann/.cache/quintok/QUINTOK.TBL"},
        {kInstalled, {}, {}, ""},
    };
    for (const Case& c : cases) {
        const CommandLine result = Parse(c.arguments, c.environment, c.layout);
        ASSERT_TRUE(std::holds_alternative<Options>(result)) << c.path;
        EXPECT_EQ(std::get<Options>(result).table_cache_path, c.path);
        // The flag follows the layout alone. It stays true when --scores names a file, unlike
        // create_scores_folder, and also in the last row, where there is no path.
        EXPECT_EQ(std::get<Options>(result).create_table_cache_folder, c.layout == kInstalled);
    }
}

}  // namespace
}  // namespace quintok::app
