// The record file after whole games on the headless console: what the players saw
// (the dice on the screen at each decision, the points on the card) is what the
// file says, byte for byte; a torn block left by a killed write is cut off first,
// and a game left by Quit or Restart leaves no record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_flow.hpp"
#include "platform/posix/history_file.hpp"
#include "records/record_format.hpp"
#include "support/card_geometry.hpp"
#include "support/computer_game.hpp"
#include "support/die_pictures.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"
#include "support/screen_timeline.hpp"

namespace quintok {
namespace {

using testing::DiceOnScreen;
using testing::HeadlessGame;
using testing::RunUntilScriptEnds;

// The card's names of the boxes, as the record writes them.
constexpr const char* kBoxNames[] = {"",
                                     "Ones",
                                     "Twos",
                                     "Threes",
                                     "Fours",
                                     "Fives",
                                     "Sixes",
                                     "Three of a Kind",
                                     "Four of a Kind",
                                     "Full House",
                                     "Small Straight",
                                     "Large Straight",
                                     "Quintok",
                                     "Chance"};

// Fixed so that the date line can be compared byte for byte: 20812 days after the start of 1970,
// plus 75857 seconds for 21:04:17.
constexpr std::time_t kChristmasEvening = 1798232657;  // 2026-12-25T21:04:17Z

struct GameRecordFileTest : ::testing::Test {
    // The body runs after all members are built, so the address of history is valid here although
    // it is declared last.
    GameRecordFileTest() {
        g.game.history = &history;
        g.game.calendar = [] { return kChristmasEvening; };
    }

    // A missing file reads as "(none)", which keeps it apart from a file that exists but is empty.
    std::string RecordText() const {
        const auto bytes = testing::ReadBytes("QUINTOK.GAMES");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    }

    testing::ScratchDirectory directory;
    HeadlessGame g;
    HistoryFile history{"QUINTOK.GAMES"};
};

// The faces of the dice named in which, counted from 1, each with a blank before it. Dice 6 3 3 1
// 5 with {2, 4, 5} give " 3 1 5", ready to follow a word of the record line.
std::string Faces(const DiceValues& dice, std::initializer_list<int> which) {
    std::string text;
    for (const int n : which) text += " " + std::to_string(dice[n]);
    return text;
}

// Reads a right-aligned number from a four-cell column of the card: "  17" gives "17". The cell
// must hold something, since substr throws std::out_of_range on a blank one.
std::string NumberAt(const Screen& screen, int row, int column) {
    const std::string cell = screen.TextAt(row, column, 4);
    return cell.substr(cell.find_first_not_of(' '));
}

TEST_F(GameRecordFileTest, TheFileSaysWhatThePlayersSaw) {
    testing::ScreenTimeline keys(g);
    for (const char c : std::string("2ab\rcd\r")) keys.Press(Key(1, c));
    // Every turn: dice 1 and 3 thrown again, then all kept, then the first open box.
    struct Turn {
        // Numbers of the keys pressed; keys.Before gives the screen that was showing when such a
        // key came.
        int first_r, second_r, enter, after;
    };
    std::vector<Turn> turns;
    // Two players with thirteen boxes each make 26 turns.
    for (int turn = 0; turn < 26; ++turn) {
        keys.Press("1");
        keys.Press("3");
        const int first_r = keys.Press("r");
        const int second_r = keys.Press("r");
        const int enter = keys.Press(kEnterKey);
        // The key after Enter is the next one in the script, so the screen before it already shows
        // the points just entered. For the final turn that key is the x pressed below.
        turns.push_back({first_r, second_r, enter, enter + 1});
    }
    const int last = keys.Press("x");
    keys.Press("x");
    keys.Press("n");
    EXPECT_FALSE(RunUntilScriptEnds(g));

    std::string expected = "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers AB CD\ncoach off\n";
    const char* initials[] = {"", "AB", "CD"};
    for (int turn = 0; turn < 26; ++turn) {
        // Turn 5, for example, is round 3 and player 2. As every turn takes the first open box,
        // the round is also the box's number: round 3 enters Threes.
        const int round = turn / 2 + 1;
        const int player = turn % 2 + 1;
        const std::string head = std::string(initials[player]) + " " + std::to_string(round);
        // Toggling changes no face: the screen before R shows the dice of the roll.
        const DiceValues first = DiceOnScreen(keys.Before(turns[turn].first_r));
        const DiceValues second = DiceOnScreen(keys.Before(turns[turn].second_r));
        const DiceValues third = DiceOnScreen(keys.Before(turns[turn].enter));
        const std::string card_points =
            NumberAt(keys.Before(turns[turn].after), testing::kSlotRow[round],
                     testing::kValueColumn[player]);
        // Dice 1 and 3 were toggled, so 2, 4 and 5 are the kept ones. In round 3 such a line could
        // read "AB 3 1 6 3 3 1 5 keep 3 1 5": initials, round, roll, five faces, kept faces.
        expected +=
            head + " 1" + Faces(first, {1, 2, 3, 4, 5}) + " keep" + Faces(first, {2, 4, 5}) + "\n";
        expected += head + " 2" + Faces(second, {1, 2, 3, 4, 5}) + " keep" +
                    Faces(second, {1, 2, 3, 4, 5}) + "\n";
        expected += head + " 3" + Faces(third, {1, 2, 3, 4, 5}) + " enter " + kBoxNames[round] +
                    " " + card_points + "\n";
    }
    // The card with its final totals is still on the screen when the first "Press any key" is
    // answered. Columns 60 and 65 are those of players 1 and 2, and the empty line closes the
    // block.
    const Screen& end = keys.Before(last);
    expected += "totals AB " + NumberAt(end, testing::kSlotRow[slot::kTotalScore], 60) + " CD " +
                NumberAt(end, testing::kSlotRow[slot::kTotalScore], 65) + "\n\n";
    EXPECT_EQ(RecordText(), expected);
    EXPECT_FALSE(ReadGameRecords(RecordText()).error);
}

TEST_F(GameRecordFileTest, ATornBlockIsCutOffBeforeTheNextGame) {
    // The head of a record without decisions or totals, as a write broken off early leaves it.
    const std::string earlier = "quintok-game 1\ndate 2026-12-24T10:00:00Z\nplayers Q\n";
    std::string full_game;
    {
        // A finished game first, then a write killed after its first lines.
        g.Keys("1q\r");
        for (int turn = 0; turn < 13; ++turn) g.Keys("rr\r");
        // Two keys pass the prompts after the game and y asks for another one, so the run stops
        // waiting for a key and the file holds one whole record.
        g.Keys("xxy");
        ASSERT_TRUE(RunUntilScriptEnds(g));
        full_game = RecordText();
        const std::string torn = full_game + earlier;
        testing::WriteBytes("QUINTOK.GAMES", testing::Bytes(torn.begin(), torn.end()));
    }
    // The first game was recorded without the coach, so this tells the new record from the old one
    // below.
    g.game.coach_costs = true;
    g.Keys("1z\r");
    for (int turn = 0; turn < 13; ++turn) g.Keys("rr\r");
    g.Keys("xxn");
    EXPECT_FALSE(RunUntilScriptEnds(g));
    const RecordReading reading = ReadGameRecords(RecordText());
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    // Two games, not three: the torn head is gone, and the bytes of the finished game before it
    // are unchanged.
    ASSERT_EQ(reading.games.size(), 2u);
    EXPECT_EQ(RecordText().substr(0, full_game.size()), full_game);
    EXPECT_TRUE(reading.games[1].coach);
    EXPECT_EQ(reading.games[1].players, (std::vector<RecordedPlayer>{{"Z", Seat::kPerson}}));
}

TEST(GameRecordFile, NamesTheComputerSeatsAndTheirLevel) {
    testing::ComputerGame c;
    HistoryFile history("QUINTOK.GAMES");
    c.g.game.history = &history;
    c.Install(2, true);
    c.g.Keys("2");
    EXPECT_TRUE(RunUntilScriptEnds(c.g));  // at the play-again question
    const auto bytes = testing::ReadBytes("QUINTOK.GAMES");
    ASSERT_TRUE(bytes);
    const RecordReading reading = ReadGameRecords(std::string(bytes->begin(), bytes->end()));
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    EXPECT_EQ(
        reading.games[0].players,
        (std::vector<RecordedPlayer>{{"CP1", Seat::kComputerEasy}, {"CP2", Seat::kComputerEasy}}));
    // The record counts players from 0 and the game state from 1, so both sides mean CP2.
    EXPECT_EQ(reading.games[0].totals[1], c.g.game.state.Score(slot::kTotalScore, 2));
}

TEST_F(GameRecordFileTest, ADecisionTakenBackInPracticeIsNoPartOfTheRecord) {
    g.game.take_back_allowed = true;
    g.Keys("1a\r");
    g.Keys("1ru");  // roll 2 thrown, then taken back to roll 1
    for (int turn = 0; turn < 13; ++turn) g.Keys("rr\r");
    g.Keys("xxn");
    EXPECT_FALSE(RunUntilScriptEnds(g));
    const RecordReading reading = ReadGameRecords(RecordText());
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    // Thirteen turns of three decisions each; the keep that was taken back would make it 40.
    EXPECT_EQ(reading.games[0].decisions.size(), 39u);
    // A game that allows taking back is marked as practice in its header.
    EXPECT_EQ(reading.games[0].other_header, (std::vector<HeaderLine>{{"practice", "on"}}));
    EXPECT_EQ(reading.games[0].totals[0], g.game.state.Score(slot::kTotalScore, 1));
}

TEST_F(GameRecordFileTest, QuitAndRestartLeaveNoRecord) {
    g.Keys("1a\rrr\r");  // one entry
    g.Keys("qr");        // Restart
    g.Keys("1b\rr");
    g.Keys("qq");  // Quit
    EXPECT_FALSE(RunUntilScriptEnds(g));
    // The file must not even exist: neither the entry made before Restart nor the roll before Quit
    // may have written anything.
    EXPECT_EQ(RecordText(), "(none)");
}

}  // namespace
}  // namespace quintok
