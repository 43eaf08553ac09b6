#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quintok::app {
namespace {

using Environment = std::map<std::string, std::string>;

CommandLine Parse(const std::vector<const char*>& arguments, const Environment& environment = {}) {
    return ParseCommandLine(arguments, [&](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    });
}

struct GameCase {
    std::vector<const char*> arguments;
    Environment environment;
    Options expected;
};

TEST(CommandLine, OptionsOfAGame) {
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
    };
    for (const GameCase& c : cases) {
        const CommandLine result = Parse(c.arguments, c.environment);
        const std::string shown = testing::PrintToString(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Options>(result))
            << shown << ": " << std::get<ExitWith>(result).text;
        const Options& options = std::get<Options>(result);
        EXPECT_EQ(options.scores_path, c.expected.scores_path) << shown;
        EXPECT_EQ(options.coach, c.expected.coach) << shown;
        EXPECT_EQ(options.computer_players, c.expected.computer_players) << shown;
        EXPECT_EQ(options.computer_easy, c.expected.computer_easy) << shown;
    }
}

struct ExitCase {
    std::vector<const char*> arguments;
    std::string text;  // the whole text for errors; its first line for help
    int status;
};

TEST(CommandLine, AnswersInsteadOfAGame) {
    const ExitCase cases[] = {
        {{"--version"}, "quintok 1.24", 0},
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
        {{"--scores"}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--scores="}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--scores", ""}, "quintok: option '--scores' needs a file name\n", 2},
        {{"--computer"}, "quintok: option '--computer' needs a number of players from 1 to 4\n", 2},
    };
    for (const ExitCase& c : cases) {
        const CommandLine result = Parse(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << shown;
        const ExitWith& exit = std::get<ExitWith>(result);
        EXPECT_EQ(exit.status, c.status) << shown;
        EXPECT_EQ(c.status == 0 ? exit.text.substr(0, exit.text.find('\n')) : exit.text, c.text)
            << shown;
    }
}

TEST(CommandLine, ComputerPlayersAreOneToFourWithAnOptionalEasyLevel) {
    for (const char* value :
         {"0", "5", "-1", "", "one", "2:", "2:hard", "2:easy:easy", "1x", ":easy", "02x"}) {
        const std::string argument = std::string("--computer=") + value;
        const CommandLine result = Parse({argument.c_str()});
        ASSERT_TRUE(std::holds_alternative<ExitWith>(result)) << value;
        EXPECT_EQ(std::get<ExitWith>(result).text,
                  "quintok: invalid value '" + std::string(value) +
                      "' for '--computer' (a number from 1 to 4, or that number and :easy)\n");
        EXPECT_EQ(std::get<ExitWith>(result).status, 2);
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndKeyInEightyColumns) {
    const std::string help = std::get<ExitWith>(Parse({"--help"})).text;
    for (const char* item : {"--scores FILE", "QUINTOK_SCORES", "--coach", "--computer N[:easy]",
                             "--help", "--version", "1-4", "1-5", "  R ", "  S ", "  H ",
                             "Up, Down, Enter", "  B ", "Esc or F3", "  Q ", "Ctrl-C", "Ctrl-Z"})
        EXPECT_NE(help.find(item), std::string::npos) << item;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

}  // namespace
}  // namespace quintok::app
