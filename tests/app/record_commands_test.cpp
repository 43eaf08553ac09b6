// --analyse and --stats on record texts: figures worked out by hand for a small
// prepared file, and a bad record refused with its line and nothing printed.

#include "app/record_commands.hpp"

#include <gtest/gtest.h>

#include <string>

#include "coach/record_analysis.hpp"
#include "records/record_format.hpp"
#include "support/table_sources.hpp"

namespace quintok::app {
namespace {

// The thirteen turns of one player's game, each of keep-all rolls, and its total.
struct Card {
    const char* turns[13];
    int total;
};

// 3 6 9 12 15 18 in the upper boxes (63: the bonus), then 28 29 25 30 40 50 26.
constexpr Card kFull = {
    {"1 1 1 2 3 Ones 3", "2 2 2 1 3 Twos 6", "3 3 3 1 2 Threes 9", "4 4 4 1 2 Fours 12",
     "5 5 5 1 2 Fives 15", "6 6 6 1 2 Sixes 18", "6 6 6 5 5 Three_of_a_Kind 28",
     "6 6 6 6 5 Four_of_a_Kind 29", "2 2 3 3 3 Full_House 25", "1 2 3 4 6 Small_Straight 30",
     "1 2 3 4 5 Large_Straight 40", "4 4 4 4 4 Quintok 50", "6 6 5 5 4 Chance 26"},
    326};
// As kFull with nothing in Quintok: 276, no five of a kind.
constexpr Card kNoQuintok = {
    {"1 1 1 2 3 Ones 3", "2 2 2 1 3 Twos 6", "3 3 3 1 2 Threes 9", "4 4 4 1 2 Fours 12",
     "5 5 5 1 2 Fives 15", "6 6 6 1 2 Sixes 18", "6 6 6 5 5 Three_of_a_Kind 28",
     "6 6 6 6 5 Four_of_a_Kind 29", "2 2 3 3 3 Full_House 25", "1 2 3 4 6 Small_Straight 30",
     "1 2 3 4 5 Large_Straight 40", "1 1 2 2 3 Quintok 0", "6 6 5 5 4 Chance 26"},
    276};
// As kFull with one Ones short of the bonus: 289.
constexpr Card kNoBonus = {
    {"1 2 2 3 4 Ones 1", "2 2 2 1 3 Twos 6", "3 3 3 1 2 Threes 9", "4 4 4 1 2 Fours 12",
     "5 5 5 1 2 Fives 15", "6 6 6 1 2 Sixes 18", "6 6 6 5 5 Three_of_a_Kind 28",
     "6 6 6 6 5 Four_of_a_Kind 29", "2 2 3 3 3 Full_House 25", "1 2 3 4 6 Small_Straight 30",
     "1 2 3 4 5 Large_Straight 40", "4 4 4 4 4 Quintok 50", "6 6 5 5 4 Chance 26"},
    289};

// "6 6 6 5 5 Three_of_a_Kind 28": the dice, the box, the points.
std::string TurnLines(const std::string& who, int round, const std::string& turn) {
    const std::string dice = turn.substr(0, 9);
    std::string rest = turn.substr(10);
    for (char& c : rest)
        if (c == '_') c = ' ';
    const std::string head = who + " " + std::to_string(round) + " ";
    return head + "1 " + dice + " keep " + dice + "\n" + head + "2 " + dice + " keep " + dice +
           "\n" + head + "3 " + dice + " enter " + rest + "\n";
}

// A game of the players (as the players line writes them) with these cards.
std::string Game(const std::vector<std::pair<std::string, const Card*>>& seats) {
    std::string text = "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers";
    for (const auto& [word, card] : seats) text += " " + word;
    text += "\n";
    for (int round = 1; round <= 13; ++round)
        for (const auto& [word, card] : seats)
            text += TurnLines(word.substr(0, word.find(':')), round, card->turns[round - 1]);
    text += "totals";
    for (const auto& [word, card] : seats)
        text += " " + word.substr(0, word.find(':')) + " " + std::to_string(card->total);
    return text + "\n\n";
}

TEST(RecordCommandsTest, StatisticsOfAPreparedFileAsWorkedOutByHand) {
    // AB: two games of 276, then ten of 326 beside the computer, whose first game is
    // 289 without the bonus; a person who typed CP1 plays the last game.
    std::string text = Game({{"AB", &kNoQuintok}}) + Game({{"AB", &kNoQuintok}});
    for (int game = 0; game < 10; ++game)
        text += Game({{"AB", &kFull}, {"CP1:best", game == 0 ? &kNoBonus : &kFull}});
    text += Game({{"CP1", &kNoBonus}, {"AB", &kFull}});
    const RecordReading reading = ReadGameRecords(text);
    ASSERT_FALSE(reading.error) << reading.error->Describe();

    const CommandOutput output =
        RecordStatistics(text, "QUINTOK.GAMES", testing::SharedStrategyTable());
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.err, "");
    // AB: 13 games, (2 * 276 + 11 * 326) / 13 = 318.31; the last ten all 326; the
    // bonus in every game; 11 Quintoks in 13 games.
    // CP1:best: 10 games, (289 + 9 * 326) / 10 = 322.3; bonus 9 of 10; a Quintok a game.
    // CP1: one game of 289, no bonus.
    const std::string head =
        "Player    Games  Average  Last 10  Best Worst  Bonus 63  Quintoks  Lost  Last 10"
        "   Luck  Last 10\n";
    ASSERT_EQ(output.out.substr(0, head.size()), head);
    std::vector<std::string> rows;
    for (std::size_t at = head.size(); at < output.out.size();) {
        const std::size_t end = output.out.find('\n', at);
        rows.push_back(output.out.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(rows.size(), 3u) << output.out;
    EXPECT_EQ(rows[0].substr(0, 65),
              "AB           13    318.3    326.0   326   276      100%      0.85");
    EXPECT_EQ(rows[1], "CP1:best     10    322.3    322.3   326   289       90%      1.00");
    EXPECT_EQ(rows[2].substr(0, 65),
              "CP1           1    289.0    289.0   289   289        0%      1.00");

    // The people's skill and luck are the analysis's, game by game.
    const StrategyTable& table = *testing::SharedStrategyTable().Wait();
    double lost = 0.0, recent_lost = 0.0, luck = 0.0;
    for (std::size_t g = 0; g < reading.games.size(); ++g) {
        const GameAnalysis analysis = AnalyseGame(table, reading.games[g]);
        const ReviewLine& ab = analysis.players[reading.games[g].players.size() == 2 &&
                                                        reading.games[g].players[1].initials == "AB"
                                                    ? 1
                                                    : 0];
        lost += ab.lost / 13;
        luck += Luck(ab) / 13;
        if (g >= 3) recent_lost += ab.lost / 10;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "%6.1f%9.1f%+7.1f", lost, recent_lost, luck);
    EXPECT_EQ(rows[0].substr(65, 22), expected) << rows[0];
}

TEST(RecordCommandsTest, ABadRecordIsRefusedWithItsLineAndNothingPrinted) {
    std::string text = Game({{"AB", &kFull}});
    const std::string good = text;
    text.replace(text.find("enter Fours 12"), 14, "enter Fours 16");
    for (auto* run : {&AnalyseRecords, &RecordStatistics}) {
        const CommandOutput output = run(good + text, "games.txt", testing::SharedStrategyTable());
        EXPECT_EQ(output.status, 2);
        EXPECT_EQ(output.out, "");
        // The good game has 44 lines and a blank; the bad one's Fours are on its line 15.
        EXPECT_EQ(output.err.substr(0, 28), "quintok: games.txt: line 59:") << output.err;
    }
    const CommandOutput analysed = AnalyseRecords(good + good, "-", testing::SharedStrategyTable());
    EXPECT_EQ(analysed.status, 0);
    EXPECT_EQ(analysed.out.substr(0, 44), "Game 1, 2026-12-25T21:04:17Z, players AB\n\nRo");
    EXPECT_NE(analysed.out.find("\nGame 2, 2026-12-25T21:04:17Z, players AB\n"), std::string::npos);
}

}  // namespace
}  // namespace quintok::app
