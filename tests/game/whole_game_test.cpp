// Whole games through the headless console: seeded dice, scripted keys.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/game_flow.hpp"
#include "support/card_geometry.hpp"
#include "support/die_pictures.hpp"
#include "support/entry_audit.hpp"
#include "support/expected_scores.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"
#include "support/screen_timeline.hpp"

namespace quintok {
namespace {

using testing::DiceOnScreen;
using testing::EntryAudit;
using testing::ExpectedColumn;
using testing::ExpectedScore;
using testing::ExpectText;
using testing::HeadlessGame;
using testing::kHeadColumn;
using testing::kSlotRow;
using testing::kValueColumn;
using testing::RunUntilScriptEnds;

std::string Repeat(std::string_view keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

struct WholeGameTest : ::testing::Test {
    testing::ScratchDirectory directory;
    HeadlessGame g;
    EntryAudit audit{g};
};

TEST_F(WholeGameTest, OnePlayerPlaysThirteenRoundsToTheEnd) {
    g.Keys("1ab\r" + Repeat("rr\r", 13) + "xxn");
    EXPECT_FALSE(RunUntilScriptEnds(g));
    EXPECT_EQ(audit.entries, 13);
    EXPECT_EQ(audit.games_completed, 1);
    EXPECT_EQ(audit.failures, 0);
}

TEST_F(WholeGameTest, FourPlayersTakeTurnsInOrderEveryRound) {
    g.Keys("4a\rb\rc\rd\r");
    for (int turn = 0; turn < 52; ++turn) g.Keys("2r3r\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_EQ(audit.entries, 52);
    EXPECT_EQ(audit.failures, 0);
    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= 13; ++s) EXPECT_NE(g.game.state.Score(s, p), EmptySlot);
}

TEST_F(WholeGameTest, RestartInEitherPhaseThenFinishAnotherGame) {
    g.Keys("2ab\rcd\r");
    g.Keys("rr\r");    // player 1 scores
    g.Keys("qcqr");    // player 2: Continue, then Restart in the roll phase
    g.Keys("1e\rrr");  // a new game, into the scoring phase
    g.Keys("qr");      // restart from the scoring phase
    g.Keys("1f\r" + Repeat("rr\r", 13));
    g.Keys("xxy");  // play again: back at the title
    EXPECT_TRUE(RunUntilScriptEnds(g));
    EXPECT_EQ(g.game.state.PlayerInitials[1], "F");
    EXPECT_EQ(audit.entries, 1 + 13);
    EXPECT_EQ(audit.games_completed, 1);
    ExpectText(g.screen(), 12, 28, "How many players? (1-4) ");
    EXPECT_EQ(audit.failures, 0);
}

// The generator is seeded once, from the clock at program start: a restarted
// game rolls on with the same stream.
// The first roll after a restart shows what a game without the restart shows when
// it rolls all five dice a second time: both take the next five numbers of the one
// stream seeded at the start of the program (the same virtual clock seeds both).
TEST_F(WholeGameTest, ARestartedGameRollsOnFromTheSameRandomStream) {
    g.Keys("1a\rqr1b\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    HeadlessGame unbroken;
    unbroken.Keys("1a\r12345r");
    EXPECT_TRUE(RunUntilScriptEnds(unbroken));
    EXPECT_EQ(DiceOnScreen(g.screen()), DiceOnScreen(unbroken.screen()));
    HeadlessGame first_roll;
    first_roll.Keys("1a\r");
    EXPECT_TRUE(RunUntilScriptEnds(first_roll));
    EXPECT_NE(DiceOnScreen(g.screen()), DiceOnScreen(first_roll.screen()))
        << "the restart seeded the stream again";
}

// A long stream of any bytes and extended keys never breaks the game, and plain
// moves at its end still finish it.
TEST_F(WholeGameTest, RandomKeyStreamNeverCorruptsTheScores) {
    std::mt19937 random(2026);
    const char scans[] = {0,
                          59,
                          60,
                          61,
                          62,
                          63,
                          64,
                          65,
                          66,
                          67,
                          68,
                          71,
                          72,
                          73,
                          75,
                          77,
                          79,
                          80,
                          81,
                          82,
                          83,
                          static_cast<char>(133),
                          static_cast<char>(134)};
    const std::string excluded = "qQnN\x1b";  // keep the program from ending early
    for (int i = 0; i < 30000; ++i) {
        if (random() % 4 == 0) {
            g.Key(ExtendedKey(scans[random() % sizeof scans]));
            continue;
        }
        const char c = static_cast<char>(random() % 256);
        if (excluded.find(c) == std::string::npos) g.Key(quintok::Key(1, c));
    }
    g.Key(kF3Key);
    g.Keys("1A\r" + Repeat("RR\r", 70) + "n");
    EXPECT_FALSE(RunUntilScriptEnds(g));
    EXPECT_GE(audit.games_completed, 1);
    EXPECT_GT(audit.entries, 13);
    EXPECT_EQ(audit.failures, 0);
}

const std::array<std::string, kMaxPlayers + 1> kInitials = {"", "AB", "CDE", "F", "GH"};

std::string RightAligned(int value) {
    if (value == EmptySlot) return "    ";
    const std::string digits = std::to_string(value);
    return std::string(4 - digits.size(), ' ') + digits;
}

// What a value cell should show at one moment: its text and colours (foreground
// -1: not looked at, for blank cells).
struct CellLook {
    std::string text;
    int foreground;
    int background;
};

// The moments of a turn, each just before its key is pressed.
enum class Moment {
    kRolled,
    kRollSuggestions,
    kRolledAgain,
    kSecondRoll,
    kScoring,
    kCursorMoved,
    kScoringSuggestions,
    kScoringAgain,
    kSetUp
};
constexpr const char* kMomentNames[] = {"after the first roll",
                                        "suggestions after it",
                                        "the suggestions gone",
                                        "after the second roll",
                                        "scoring",
                                        "cursor moved down",
                                        "suggestions in scoring",
                                        "their end in scoring",
                                        "set-up"};

struct WatchedGameTest : WholeGameTest, ::testing::WithParamInterface<int> {
    testing::ScreenTimeline timeline{g};
    int players = GetParam();
    std::array<ExpectedColumn, kMaxPlayers + 1> columns;
    std::array<bool, kMaxPlayers + 1> totals_shown{};  // from the start of the player's first turn
    int mismatches = 0;

    void Expect(bool ok, const std::string& what) {
        if (ok) return;
        if (mismatches++ < 8) ADD_FAILURE() << what;
    }

    void ExpectCell(const Screen& screen, int row, int column, const CellLook& look,
                    const std::string& where) {
        Expect(
            screen.TextAt(row, column, 4) == look.text,
            where + ": \"" + screen.TextAt(row, column, 4) + "\", expected \"" + look.text + "\"");
        for (int c = column; c < column + 4; ++c) {
            const Attribute a = screen.At(row, c).attribute;
            Expect(a.Background() == look.background &&
                       (look.foreground < 0 || a.Foreground() == look.foreground),
                   where + ": colours " + std::to_string(a.Foreground()) + " on " +
                       std::to_string(a.Background()) + " at column " + std::to_string(c));
        }
    }

    // The head, and every player's column; the player on turn (0: nobody) may have
    // cells that look otherwise, given by slot.
    void ExpectCard(const Screen& screen, int on_turn, const std::map<int, CellLook>& special,
                    const std::string& when) {
        std::string head;
        for (int q = 1; q <= kMaxPlayers; ++q) {
            std::string cell = q <= players ? " " + kInitials[q] : "";
            head += cell + std::string(4 - cell.size(), ' ') + (q < kMaxPlayers ? "│" : "");
        }
        Expect(screen.TextAt(2, 60, 19) == head,
               when + ": head \"" + screen.TextAt(2, 60, 19) + "\"");
        for (int q = 1; q <= players; ++q) {
            for (int c = kHeadColumn[q]; c < kHeadColumn[q] + static_cast<int>(kInitials[q].size());
                 ++c) {
                const Attribute a = screen.At(2, c).attribute;
                Expect(a.Foreground() == (q == on_turn ? kBrightWhite : kBlack) &&
                           a.Background() == kLightGrey,
                       when + ": initials of player " + std::to_string(q) + " in " +
                           std::to_string(a.Foreground()) + " on " +
                           std::to_string(a.Background()));
            }
        }
        for (int q = 1; q <= kMaxPlayers; ++q) {
            for (int s = 1; s <= kSlots; ++s) {
                const std::string where =
                    when + ", player " + std::to_string(q) + ", slot " + std::to_string(s);
                const bool shown = q <= players && (s < slot::kUpperTotal || totals_shown[q]);
                CellLook look{shown ? RightAligned(columns[q].slots[s]) : "    ", kBlack,
                              kLightGrey};
                if (look.text == "    ") look.foreground = -1;
                if (q == on_turn && special.count(s)) look = special.at(s);
                ExpectCell(screen, kSlotRow[s], kValueColumn[q], look, where);
            }
        }
    }

    // Every open box that would score gets its suggestion; the Quintok box on red.
    std::map<int, CellLook> Suggestions(int p, const DiceValues& dice) const {
        std::map<int, CellLook> cells;
        for (int s = 1; s <= slot::kLastBox; ++s) {
            const int value = ExpectedScore(s, dice);
            if (columns[p].slots[s] == EmptySlot && value > 0)
                cells[s] = {RightAligned(value), kBrightWhite, s == slot::kQuintok ? kRed : kBlue};
        }
        return cells;
    }

    static CellLook Preview(int box, const DiceValues& dice) {
        const int value = ExpectedScore(box, dice);
        return {value > 0 ? RightAligned(value) : "    ", kBrightWhite, kMagenta};
    }
};

// Every turn asks for suggestions after the first roll and again in the scoring
// phase, moves the cursor down once and enters the score there. Before every key
// the screen shows whose turn it is, every player's column as the rules filled
// it, and the preview and the suggestions in the value cells of the player on turn.
TEST_P(WatchedGameTest, EveryTurnInOrderInItsOwnColumn) {
    struct Step {
        Moment moment;
        int turn;
    };
    std::vector<Step> steps;
    auto press = [&](const Key& key, Moment moment, int turn) {
        timeline.Press(key);
        steps.push_back({moment, turn});
    };
    press(std::string(1, static_cast<char>('0' + players)), Moment::kSetUp, -1);
    for (int p = 1; p <= players; ++p) {
        for (char c : kInitials[p]) press(std::string(1, c), Moment::kSetUp, -1);
        press(kEnterKey, Moment::kSetUp, -1);
    }
    const int turns = 13 * players;
    for (int t = 0; t < turns; ++t) {
        press("s", Moment::kRolled, t);
        press("x", Moment::kRollSuggestions, t);
        press("r", Moment::kRolledAgain, t);
        press("r", Moment::kSecondRoll, t);
        press(kDownKey, Moment::kScoring, t);
        press("s", Moment::kCursorMoved, t);
        press("x", Moment::kScoringSuggestions, t);
        press(kEnterKey, Moment::kScoringAgain, t);
    }
    const int game_over = timeline.Press("x");
    timeline.Press("x");
    timeline.Press("n");
    EXPECT_FALSE(RunUntilScriptEnds(g));

    DiceValues dice{};
    int first_open = 0;
    int cursor = 0;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const auto [moment, t] = steps[i];
        if (moment == Moment::kSetUp) continue;
        const int p = t % players + 1;  // the players take their turns in the order 1, 2, ...
        const Screen& screen = timeline.Before(i);
        const std::string when = "turn " + std::to_string(t) + " of player " + std::to_string(p) +
                                 ", " + kMomentNames[static_cast<int>(moment)];
        switch (moment) {
            case Moment::kRolled:
                totals_shown[p] = true;
                dice = DiceOnScreen(screen);
                ExpectText(screen, 24, 21, "Roll #1");
                ExpectCard(screen, p, {}, when);
                break;
            case Moment::kRollSuggestions:
                ExpectText(screen, 25, 1, "Press any key....");
                ExpectCard(screen, p, Suggestions(p, dice), when);
                break;
            case Moment::kRolledAgain:
                ExpectText(screen, 24, 21, "Roll #1");
                ExpectCard(screen, p, {}, when);
                break;
            case Moment::kSecondRoll:
                ExpectText(screen, 24, 21, "Roll #2");
                ExpectCard(screen, p, {}, when);
                break;
            case Moment::kScoring: {
                dice = DiceOnScreen(screen);
                for (int n = 1; n <= 5; ++n) Expect(dice[n] >= 1, when + ": a die without a face");
                first_open = 1;
                while (columns[p].slots[first_open] != EmptySlot) ++first_open;
                cursor = first_open + 1;
                while (cursor <= slot::kLastBox && columns[p].slots[cursor] != EmptySlot) ++cursor;
                if (cursor > slot::kLastBox)
                    cursor = first_open;  // Down wraps to the only open box
                ExpectCard(screen, p, {{first_open, Preview(first_open, dice)}}, when);
                break;
            }
            case Moment::kCursorMoved:
            case Moment::kScoringAgain:
                ExpectCard(screen, p, {{cursor, Preview(cursor, dice)}}, when);
                if (moment == Moment::kScoringAgain)
                    columns[p].Enter(cursor, dice);  // Enter comes next
                break;
            case Moment::kScoringSuggestions: {
                auto cells = Suggestions(p, dice);
                cells.emplace(cursor, Preview(cursor, dice));  // a bar that would score 0 stays
                ExpectText(screen, 25, 1, "Press any key....");
                ExpectCard(screen, p, cells, when);
                break;
            }
            case Moment::kSetUp:
                break;
        }
    }
    ExpectText(timeline.Before(game_over), 23, 3, "Press any key to continue....");
    ExpectCard(timeline.Before(game_over), 0, {}, "after the last turn");
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(audit.entries, turns);
    EXPECT_EQ(audit.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFourPlayers, WatchedGameTest, ::testing::Values(2, 4));

}  // namespace
}  // namespace quintok
