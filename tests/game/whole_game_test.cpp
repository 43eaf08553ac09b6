// Whole games through the headless console: seeded dice, scripted keys.

#include <gtest/gtest.h>

#include <random>

#include "game/game_flow.hpp"
#include "support/die_pictures.hpp"
#include "support/entry_audit.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::DiceOnScreen;
using testing::EntryAudit;
using testing::ExpectText;
using testing::HeadlessGame;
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
    g.Keys("rr\r");         // player 1 scores
    g.Keys("qcqr");         // player 2: Continue, then Restart in the roll phase
    g.Keys("1e\rrr");       // a new game, into the scoring phase
    g.Keys("qr");           // restart from the scoring phase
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
TEST_F(WholeGameTest, ARestartedGameRollsOnFromTheSameRandomStream) {
    g.Keys("1a\rqr1b\r");
    EXPECT_TRUE(RunUntilScriptEnds(g));
    HeadlessBackend clock;
    Console reference(clock);
    reference.SeedRandom(clock.SecondsSinceMidnight());
    DiceValues first{};
    DiceValues second{};
    for (int n = 1; n <= 5; ++n) first[n] = static_cast<int>(reference.RandomUnit() * 6) + 1;
    for (int n = 1; n <= 5; ++n) second[n] = static_cast<int>(reference.RandomUnit() * 6) + 1;
    EXPECT_EQ(DiceOnScreen(g.screen()), second);
    EXPECT_NE(first, second);  // else the test could not tell a fresh seed from the stream
}

// A long stream of any bytes and extended keys never breaks the game, and plain
// moves at its end still finish it.
TEST_F(WholeGameTest, RandomKeyStreamNeverCorruptsTheScores) {
    std::mt19937 random(2026);
    const char scans[] = {0, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83,
                          static_cast<char>(133), static_cast<char>(134)};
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

}  // namespace
}  // namespace quintok
