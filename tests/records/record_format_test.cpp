// The record's text: a game written by hand (its points worked out apart from the
// game's rules) read and written back byte for byte, torn last blocks left out,
// and every refusal with its line number.

#include "records/record_format.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "records/record_replay.hpp"

namespace quintok {
namespace {

std::string HandWrittenGame() {
    std::ifstream in(QUINTOK_FUZZ_CORPUS "/game_record/two_players");
    return {std::istreambuf_iterator<char>(in), {}};
}

// The blank line at the end of a game comes out as a last, empty element, so Joined gives the same
// text back when its lines end in a plain newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(RecordFormat, ReadsAHandWrittenGameAndWritesItBackByteForByte) {
    const std::string text = HandWrittenGame();
    const RecordReading reading = ReadGameRecords(text);
    // The message is evaluated only when the assertion fails, which is just when error holds a
    // value to describe.
    ASSERT_FALSE(reading.error) << reading.error->Describe();
    ASSERT_EQ(reading.games.size(), 1u);
    const GameRecord& game = reading.games[0];
    EXPECT_EQ(game.date, "2026-12-25T21:04:17Z");
    EXPECT_EQ(game.players,
              (std::vector<RecordedPlayer>{{"AB", Seat::kPerson}, {"CP1", Seat::kComputerBest}}));
    EXPECT_TRUE(game.coach);
    // A header line the reader has no field for is kept as a name and its text, or the game could
    // not be written back byte for byte.
    EXPECT_EQ(game.other_header, (std::vector<HeaderLine>{{"engine", "7 tables"}}));
    // Two players, 13 rounds and three decisions a turn: 2 * 13 * 3 = 78.
    EXPECT_EQ(game.decisions.size(), 78u);
    EXPECT_EQ(game.totals, (std::vector<int>{366, 191}));
    EXPECT_EQ(FormatGameRecord(game), text);

    // Two games in a row, and the decisions as the reader took them.
    const RecordReading twice = ReadGameRecords(text + text);
    ASSERT_FALSE(twice.error);
    EXPECT_EQ(twice.games.size(), 2u);
    const RecordedDecision& entry = game.decisions[2];
    EXPECT_EQ(entry, (RecordedDecision{1, 1, 3, {5, 5, 5, 5, 5}, {}, slot::kQuintok, 50}));
    EXPECT_EQ(game.decisions[3].kept, (std::vector<int>{5, 5}));
}

TEST(RecordFormat, ReplayGivesTheCardWithItsBonuses) {
    const GameRecord game = ReadGameRecords(HandWrittenGame()).games.at(0);
    GameState state = StartOfRecord(game);
    for (const RecordedDecision& decision : game.decisions) {
        // What the game would take from its state at this moment is what was recorded.
        if (decision.IsEntry()) {
            // An entry is compared before it is applied, since EntryDecision needs the box still
            // open. The copy takes the recorded dice, so the running state is changed by
            // ApplyDecision alone. Dice counts from 1 and decision.dice from 0.
            GameState rolled = state;
            rolled.CurrentPlayer = decision.player;
            rolled.RollCount = 3;
            for (int n = 1; n <= 5; ++n)
                rolled.Dice[n] = decision.dice[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(EntryDecision(rolled, decision.box), decision);
        }
        ApplyDecision(state, decision);
        if (!decision.IsEntry()) {
            // A keep is compared the other way round, after it is applied: KeepDecision reads back
            // from the state the dice and faces that ApplyDecision put there.
            EXPECT_EQ(KeepDecision(state), decision);
        }
    }
    // Two fives of a kind outside the Quintok box (Full House, Ones), one in it.
    EXPECT_EQ(state.Score(slot::kQuintokBonus, 1), 200);
    // The box for the 63 bonus is left empty here, which is not the same as a score of 0.
    EXPECT_EQ(state.Score(slot::kBonus63, 1), EmptySlot);
    EXPECT_EQ(state.Score(slot::kTotalScore, 1), 366);
    EXPECT_EQ(state.Score(slot::kTotalScore, 2), 191);
}

TEST(RecordFormat, ATornLastBlockIsLeftOut) {
    // The game ends with a newline after its totals and one more for the blank line. Cutting one
    // character loses the blank line, and cutting two leaves the totals line without its end as
    // well. A cut at 15 keeps exactly the first line, 14 characters and its newline.
    const std::string game = HandWrittenGame();
    // A second game cut off anywhere: mid-line, after a whole line, after the totals
    // but before the blank line that ends it.
    for (const std::size_t cut :
         {std::size_t{1}, std::size_t{15}, std::size_t{100}, game.size() - 2, game.size() - 1}) {
        const RecordReading reading = ReadGameRecords(game + game.substr(0, cut));
        // A torn block is no error: the reader gives the whole game before it and says nothing of
        // the rest.
        EXPECT_FALSE(reading.error) << "cut at " << cut << ": " << reading.error->Describe();
        EXPECT_EQ(reading.games.size(), 1u) << "cut at " << cut;
    }
    // The only game without its blank line is no game yet.
    EXPECT_TRUE(ReadGameRecords(game.substr(0, game.size() - 1)).games.empty());
    // Blank lines between games and Windows line ends change nothing.
    std::string crlf;
    for (const std::string& line : Lines(game)) crlf += line + "\r\n";
    EXPECT_EQ(ReadGameRecords("\n\n" + game + "\n" + crlf).games.size(), 2u);
}

TEST(RecordFormat, AGameInProgressStopsAfterAnyDecision) {
    const std::vector<std::string> lines = Lines(HandWrittenGame());
    // Twenty lines less the five of the header leave 15 decisions. The added newline is the blank
    // line that ends the block, without which it would count as torn.
    const RecordReading so_far =
        ReadGameInProgress(Joined({lines.begin(), lines.begin() + 20}) + "\n");
    ASSERT_FALSE(so_far.error) << so_far.error->Describe();
    EXPECT_EQ(so_far.games.at(0).decisions.size(), 15u);
    EXPECT_TRUE(
        ReadGameInProgress(Joined({lines.begin(), lines.begin() + 5}) + "\n").games.size() == 1u);
    const RecordReading finished = ReadGameInProgress(HandWrittenGame());
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->Describe(), "line 84: a game in progress has no totals");
}

struct Refusal {
    int line;                 // the line of the hand-written game replaced
    std::string replacement;  // by this
    std::string error;        // what the reader says, with the line it names
};

// GoogleTest finds this by the type of its argument and shows the expected message as the
// parameter. It has to stay in the namespace of Refusal to be found.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.error;
}

class RecordRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordRefusal, NamesTheLineAndWhatIsWrong) {
    std::vector<std::string> lines = Lines(HandWrittenGame());
    // Lines are counted from 1 in the cases and from 0 in the vector; at() makes a case with a
    // line outside the game fail.
    lines.at(static_cast<std::size_t>(GetParam().line - 1)) = GetParam().replacement;
    const RecordReading reading = ReadGameRecords(Joined(lines));
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->Describe(), GetParam().error);
    // A refused game must not be handed out in part, even when the fault is on its last line.
    EXPECT_TRUE(reading.games.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, RecordRefusal,
    ::testing::Values(
        Refusal{1, "quintok-gam 1", "line 1: a game starts with the line 'quintok-game 1'"},
        Refusal{1, "quintok-game 2",
                "line 1: format version '2' is not known: this reader knows version 1"},
        Refusal{2, "date 2026-13-25T21:04:17Z",
                "line 2: the date must be UTC in the form 2026-12-25T21:04:17Z"},
        Refusal{2, "engine 8", "line 6: the header has no 'date' line"},
        Refusal{3, "players AB CP1:hard", "line 3: unknown level 'hard' (best or easy)"},
        Refusal{3, "players AB CP1 CD EF GH", "line 3: a game has 1 to 4 players"},
        Refusal{3, "players ABCD CP1",
                "line 3: initials 'ABCD' are not 1 to 3 printable characters"},
        Refusal{4, "coach maybe", "line 4: the coach is 'on' or 'off'"},
        Refusal{5, "Zz 1", "line 5: 'Zz' is not one of the players"},
        Refusal{6, "AB 1 1 1 3 5 5 7 keep 5 5", "line 6: die 5 shows '7': a die shows 1 to 6"},
        Refusal{6, "AB 1 1 1 3 5 5 0 keep 5 5", "line 6: die 5 shows '0': a die shows 1 to 6"},
        Refusal{6, "AB 1 1 1 3 5 5 6 keep 4", "line 6: keep 4 is not part of the dice"},
        Refusal{6, "AB 1 1 1 3 5 5 6 keep 5 5 5", "line 6: keep 5 5 5 is not part of the dice"},
        Refusal{6, "AB 1 1 1 3 5 5 6 enter Chance 20",
                "line 6: after roll 1 the decision is 'keep' and the faces kept"},
        Refusal{6, "AB 1 1 1 3 5 5",
                "line 6: a decision needs initials, round, roll, five "
                "dice and what was done"},
        Refusal{7, "AB 1 2 1 2 5 4 4 keep",
                "line 7: the dice do not show the faces kept after "
                "roll 1 (5 5)"},
        Refusal{7, "AB 1 3 1 2 5 5 5 keep 5 5 5",
                "line 7: out of order: round 1, roll 2 of AB comes next"},
        Refusal{8, "AB 1 3 5 5 5 5 5 enter Sevens 50", "line 8: unknown box 'Sevens'"},
        Refusal{8, "AB 1 3 5 5 5 5 5 enter Quintok 40",
                "line 8: 40 points do not match the dice: Quintok scores 50"},
        Refusal{8, "AB 1 3 5 5 5 5 5 keep",
                "line 8: after roll 3 the decision is 'enter', a "
                "box and its points"},
        Refusal{8, "totals AB 50 CP1 0",
                "line 8: totals before the end of the game: round 1, roll 3 of AB comes next"},
        Refusal{9, "CP1 2 1 4 5 5 6 4 keep 5 5",
                "line 9: out of order: round 1, roll 1 of CP1 comes next"},
        Refusal{9, "AB 2 1 4 5 5 6 4 keep 5 5",
                "line 9: out of order: round 1, roll 1 of CP1 comes next"},
        Refusal{9, "ZZ 1 1 4 5 5 6 4 keep 5 5", "line 9: 'ZZ' is not one of the players"},
        Refusal{9, "CP1 14 1 4 5 5 6 4 keep 5 5", "line 9: round '14' is not 1 to 13"},
        Refusal{9, "CP1 1 4 4 5 5 6 4 keep 5 5", "line 9: roll '4' is not 1, 2 or 3"},
        Refusal{14, "AB 2 3 1 1 1 1 4 enter Quintok 0", "line 14: AB has already entered Quintok"},
        Refusal{84, "totals AB 367 CP1 191", "line 84: AB's Total Score is 366, not '367'"},
        Refusal{84, "totals CP1 191 AB 366",
                "line 84: the totals name 'CP1' where AB stands in the players' order"},
        Refusal{84, "CP1 14 1 1 1 1 1 1 keep",
                "line 84: the game is over after round 13: the 'totals' line comes next"},
        Refusal{85, "coach on\n",
                "line 85: the game ended with its totals: a blank line must "
                "follow"}));

TEST(RecordFormat, AGameCutShortOrWithoutTotalsIsRefusedAtItsEnd) {
    std::vector<std::string> lines = Lines(HandWrittenGame());
    lines.erase(lines.begin() + 79, lines.begin() + 84);  // round 13's last turns and the totals
    EXPECT_EQ(ReadGameRecords(Joined(lines)).error->Describe(),
              "line 80: the game stops before its end: round 13, roll 3 of AB comes next");
    lines = Lines(HandWrittenGame());
    lines.erase(lines.begin() + 83);
    EXPECT_EQ(ReadGameRecords(Joined(lines)).error->Describe(),
              "line 84: the game ends without its 'totals' line");
}

}  // namespace
}  // namespace quintok
