// The saved game's text: the record so far with the dice that lie on the table,
// written and read back, and every state that no game reaches refused.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "records/saved_game.hpp"

namespace quintok {
namespace {

std::vector<std::string> FixtureLines() {
    std::ifstream in(QUINTOK_FUZZ_CORPUS "/game_record/two_players");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fixture's header, a lying line when given, and its first `decisions` lines.
std::string Saved(const std::string& lying, int decisions) {
    const std::vector<std::string> lines = FixtureLines();
    std::string text;
    for (int i = 0; i < 5; ++i) text += lines[static_cast<std::size_t>(i)] + "\n";
    if (!lying.empty()) text += lying + "\n";
    for (int i = 5; i < 5 + decisions; ++i) text += lines[static_cast<std::size_t>(i)] + "\n";
    return text + "\n";
}

TEST(SavedGameReader, ReadsEveryMomentAndWritesItBack) {
    struct Case {
        std::string lying;
        int decisions;
        int rolled, next_player, round;
    };
    for (const Case& c : {Case{"lying 1 1 3 5 5 6", 0, 1, 1, 1}, Case{"", 0, 0, 1, 1},
                          Case{"lying 2 1 2 5 5 5", 1, 2, 1, 1}, Case{"", 3, 0, 2, 1},
                          Case{"lying 3 5 5 5 1 5", 5, 3, 2, 1}, Case{"", 6, 0, 1, 2}}) {
        const auto read = ReadSavedGame(Saved(c.lying, c.decisions));
        ASSERT_TRUE(std::holds_alternative<SavedGame>(read))
            << c.lying << " " << c.decisions << ": " << std::get<RecordError>(read).Describe();
        const SavedGame& saved = std::get<SavedGame>(read);
        EXPECT_EQ(saved.rolled, c.rolled);
        EXPECT_EQ(saved.next_player, c.next_player);
        EXPECT_EQ(saved.round, c.round);
        EXPECT_EQ(saved.record.decisions.size(), static_cast<std::size_t>(c.decisions));
        EXPECT_TRUE(saved.record.totals.empty());
        const auto again = ReadSavedGame(FormatSavedGame(saved.record, saved.rolled, saved.lying));
        ASSERT_TRUE(std::holds_alternative<SavedGame>(again));
        EXPECT_EQ(std::get<SavedGame>(again).record, saved.record);
        EXPECT_EQ(std::get<SavedGame>(again).lying, saved.lying);
    }
    // Killed after the last entry: a finished game, with the totals its card adds up to.
    const auto finished = ReadSavedGame(Saved("", 78));
    ASSERT_TRUE(std::holds_alternative<SavedGame>(finished));
    EXPECT_EQ(std::get<SavedGame>(finished).record.totals, (std::vector<int>{366, 191}));
}

// Dice toggled to be thrown again and not yet thrown: their own line, which a
// reader that does not know it skips, as any header line.
TEST(SavedGameReader, DiceToggledBeforeARollAreKept) {
    const std::string text = Saved("lying 2 1 2 5 5 5\ntoggled 1 2", 1);
    const auto read = ReadSavedGame(text);
    ASSERT_TRUE(std::holds_alternative<SavedGame>(read)) << std::get<RecordError>(read).Describe();
    const SavedGame& saved = std::get<SavedGame>(read);
    EXPECT_EQ(saved.lying, (DiceValues{0, -1, -2, 5, 5, 5}));
    EXPECT_EQ(saved.rolled, 2);
    EXPECT_TRUE(saved.record.other_header.size() == 1);  // the fixture's engine line alone
    EXPECT_EQ(FormatSavedGame(saved.record, saved.rolled, saved.lying), text);
    const RecordReading in_progress = ReadGameInProgress(text);
    ASSERT_FALSE(in_progress.error);
    EXPECT_EQ(in_progress.games.at(0).other_header.back(), (HeaderLine{"toggled", "1 2"}));

    const struct {
        std::string toggled;
        int decisions;
    } refused[] = {{"toggled 0", 1},  {"toggled 2 2", 1}, {"toggled 3 1", 1}, {"toggled 1 6", 1},
                   {"toggled 12", 1}, {"toggled", 1},     {"toggled 1", 0}};
    for (const auto& c : refused) {
        // Without the dice of roll 1 or 2 on the table no die is toggled.
        const std::string lying = c.decisions == 1 ? "lying 2 1 2 5 5 5\n" : "";
        const auto bad = ReadSavedGame(Saved(lying + c.toggled, c.decisions));
        ASSERT_TRUE(std::holds_alternative<RecordError>(bad)) << c.toggled;
        EXPECT_EQ(std::get<RecordError>(bad).Describe(),
                  "line " + std::string(c.decisions == 1 ? "7" : "6") +
                      ": the dice toggled are dice 1 to 5 of roll 1 or 2")
            << c.toggled;
    }
    const auto third = ReadSavedGame(Saved("lying 3 5 5 5 1 5\ntoggled 4", 5));
    ASSERT_TRUE(std::holds_alternative<RecordError>(third));
    EXPECT_EQ(std::get<RecordError>(third).Describe(),
              "line 7: the dice toggled are dice 1 to 5 of roll 1 or 2");
}

TEST(SavedGameReader, RefusesWhatNoGameReaches) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {Saved("", 1), "line 6: the dice lying are not those of roll 2"},
        {Saved("lying 3 1 2 5 5 5", 1), "line 6: the dice lying are not those of roll 2"},
        {Saved("lying 2 1 2 3 4 6", 1), "line 6: the dice lying do not show the faces kept"},
        {Saved("lying 2 1 2 3 4 7", 1), "line 6: the dice lying are a roll and five faces"},
        {Saved("lying 2 1 2 3 4", 1), "line 6: the dice lying are a roll and five faces"},
        {Saved("lying 1 1 1 1 1 1", 78), "line 6: dice lie on the table of a finished game"},
        // Found by the fuzzer: the second was kept as an unknown line.
        {Saved("lying 2 1 2 5 5 5\nlying 2 1 2 5 5 6", 1),
         "line 7: the dice lying are given twice"},
        {Saved("lying 2 1 2 5 5 5\ntoggled 1\ntoggled 2", 1),
         "line 8: the dice toggled are given twice"},
        {Saved("", 4) + Saved("", 3), "line 11: a saved game is one whole block"},
        {Saved("", 79), "line 84: a game in progress has no totals"},
        {Saved("", 2).replace(0, 14, "quintok-game 2"),
         "line 1: format version '2' is not known: this reader knows version 1"},
        {Saved("", 2).replace(Saved("", 2).find("players AB CP1:best"), 19,
                              "players AB CP1:best C D E"),
         "line 3: a game has 1 to 4 players"},
    };
    for (const Case& c : cases) {
        const auto read = ReadSavedGame(c.text);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read)) << c.error;
        EXPECT_EQ(std::get<RecordError>(read).Describe(), c.error);
    }
}

}  // namespace
}  // namespace quintok
