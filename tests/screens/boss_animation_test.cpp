#include "screens/boss_animation.hpp"

#include <gtest/gtest.h>

#include "console/prompts.hpp"
#include "screens/boss_picture.hpp"
#include "screens/boss_screen.hpp"
#include "screens/recording_backend.hpp"
#include "screens/surface_analysis.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;
using testing::RecordingBackend;

constexpr double kStep = 1.0 / 27;

// Step n is shown (n - 1)/27 s after the first, and its counters are those of step n.
void ExpectEveryStepOnTime(const RecordingBackend& backend) {
    for (std::size_t n = 1; n <= backend.frames.size(); ++n) {
        ASSERT_NEAR(backend.frames[n - 1].time, static_cast<double>(n - 1) * kStep, 1e-9)
            << "step " << n;
        ExpectText(backend.frames[n - 1].screen, 21, 24, PadLeft(static_cast<int>(n - 1), "0", 7));
    }
}

struct BossAnimationTest : ::testing::Test {
    RecordingBackend backend;
    Console con{backend};
    const Screen& frame(std::size_t n) const { return backend.frames.at(n - 1).screen; }

    void ExpectCursorAt(const Screen& s, int row, int column) {
        ExpectText(s, row, column, "█");
        ExpectColours(s, row, column, kBlack, kBlue);
    }
    void ExpectAllocated(const Screen& s, int row, int column) {
        ExpectText(s, row, column, "◘");
        ExpectColours(s, row, column, kBrightWhite, kBlue);
    }
    // Counters in the order of the screen: clock, percentage, pass, sector, cluster.
    void ExpectCounters(const Screen& s, const char* clock, const char* percent, const char* pass,
                        const char* sector, const char* cluster) {
        ExpectText(s, 19, 27, clock);
        ExpectText(s, 19, 46, percent);
        ExpectText(s, 20, 11, pass);
        ExpectText(s, 21, 24, sector);
        ExpectText(s, 22, 24, cluster);
    }
    void AnimateFrom(int first_step) {
        DrawBossPicture(con);
        AnimateSurfaceAnalysis(con, first_step);
    }
};

TEST_F(BossAnimationTest, FirstStepShowsZeroCountersAndTheCursorAtTheTopLeft) {
    backend.PushKey(kEscKey);
    BossScreen(con);
    ASSERT_EQ(backend.frames.size(), 1u);
    ExpectCounters(frame(1), "00:00:00", "  0", "01", "0000000", "00000");
    ExpectCursorAt(frame(1), 5, 2);
    ExpectAllocated(frame(1), 6, 2);
}

TEST_F(BossAnimationTest, CursorStaysFourStepsOnACellAndLeavesItAllocated) {
    backend.PushKey(kEscKey, 4.5 * kStep);
    BossScreen(con);
    ASSERT_EQ(backend.frames.size(), 5u);
    for (std::size_t n = 1; n <= 4; ++n) ExpectCursorAt(frame(n), 5, 2);
    ExpectAllocated(frame(5), 5, 2);
    ExpectCursorAt(frame(5), 6, 2);
    ExpectCounters(frame(5), "00:00:00", "  0", "01", "0000004", "00000");
}

TEST_F(BossAnimationTest, EscOrF3EndsItAfterTheFirstStep) {
    for (const Key& key : {kEscKey, kF3Key}) {
        RecordingBackend b;
        Console c{b};
        b.PushKey(key);
        BossScreen(c);
        EXPECT_EQ(b.frames.size(), 1u);
        EXPECT_TRUE(b.ScriptEmpty());
    }
}

TEST_F(BossAnimationTest, OtherKeysNeitherEndItNorHurryTheSteps) {
    const Key others[] = {ExtendedKey(scan::kF1),
                          kUpKey,
                          kDownKey,
                          ExtendedKey(scan::kLeft),
                          ExtendedKey(scan::kRight),
                          "a",
                          "B",
                          "q",
                          kEnterKey,
                          " ",
                          kUnknownKey};
    for (const Key& key : others) backend.PushKey(key);
    backend.PushKey(kEscKey, 5.5 * kStep);
    backend.PushKey("x");
    BossScreen(con);
    EXPECT_EQ(backend.frames.size(), 6u);
    ExpectEveryStepOnTime(backend);
    EXPECT_DOUBLE_EQ(backend.Now(), 5.5 * kStep);
    EXPECT_EQ(con.ReadKey(), "x");  // the key after Esc is left for the game
}

// However many keys wait before it, Esc or F3 ends the boss screen in the step
// where it comes, and the keys before it are dropped unread.
TEST_F(BossAnimationTest, EscOrF3Behind500KeysEndsItWithinOneStep) {
    for (const Key& end : {kEscKey, kF3Key}) {
        RecordingBackend b;
        Console c{b};
        std::vector<Key> burst;
        for (int i = 0; i < 500; ++i) burst.push_back(i % 2 == 0 ? "r" : kDownKey);
        burst.push_back(end);
        b.PushBurst(burst, 2.5 * kStep);
        b.PushKey("x", 1.0);
        BossScreen(c);
        EXPECT_EQ(b.frames.size(), 3u);
        EXPECT_DOUBLE_EQ(b.Now(), 2.5 * kStep);
        EXPECT_EQ(c.WaitForKey(), "x");  // nothing of the burst is left for the game
    }
}

TEST_F(BossAnimationTest, EscDuringAStepEndsThatStep) {
    backend.PushKey(kEscKey, 10.5 * kStep);
    BossScreen(con);
    EXPECT_EQ(backend.frames.size(), 11u);
    EXPECT_DOUBLE_EQ(backend.Now(), 10.5 * kStep);
}

TEST_F(BossAnimationTest, StepsArePacedAt27ASecondSoTheClockRunsInRealTime) {
    const int steps = 27 * 61 + 1;
    backend.PushKey(kEscKey, steps * kStep);
    BossScreen(con);
    ASSERT_EQ(backend.frames.size(), static_cast<std::size_t>(steps));
    for (int n = 1; n <= steps; ++n)
        ASSERT_NEAR(backend.frames[n - 1].time, (n - 1) * kStep, 1e-9) << n;
    EXPECT_NEAR(backend.Now(), steps * kStep, 1e-9);
    ExpectCounters(frame(steps), "00:01:01", "  3", "01", "0001647", "00385");
}

TEST_F(BossAnimationTest, KeysTypedTogetherAreReadOneAStepWithoutHurryingTheSteps) {
    // Four keys inside step 3, then Esc inside step 13: the burst takes steps 3 to 6,
    // and the steps after it keep their times.
    backend.PushKey("a", 2.3 * kStep);
    for (const char* key : {"b", "c", "d"}) backend.PushKey(key);
    backend.PushKey(kEscKey, 10.2 * kStep);
    BossScreen(con);
    ASSERT_EQ(backend.frames.size(), 13u);
    ExpectEveryStepOnTime(backend);
    EXPECT_DOUBLE_EQ(backend.Now(), 12.5 * kStep);  // Esc ends its step at once
}

TEST_F(BossAnimationTest, KeyRepeatFasterThanTheStepsLeavesThemAt27ASecond) {
    constexpr int kRepeats = 102;  // three seconds of a key held down at 34 a second
    for (int i = 0; i < kRepeats; ++i) backend.PushKey(kDownKey, 1.0 / 34);
    backend.PushKey(kEscKey, 0.5 * kStep);
    BossScreen(con);
    // Every step at its time, the last one ended by the Esc as it comes.
    ASSERT_EQ(backend.frames.size(), 82u);
    ExpectEveryStepOnTime(backend);
    EXPECT_TRUE(backend.ScriptEmpty());
    EXPECT_NEAR(backend.Now(), kRepeats / 34.0 + 0.5 * kStep, 1e-9);
}

TEST_F(BossAnimationTest, AfterAStallItGoesOnAtItsPaceInsteadOfRacingToCatchUp) {
    backend.StallAt(10, 2.0);  // the clock jumps two seconds while step 10 is shown
    backend.PushKey(kEscKey, 30 * kStep);
    BossScreen(con);
    ASSERT_GE(backend.frames.size(), 20u);
    EXPECT_NEAR(backend.frames[10].time - backend.frames[9].time, 2.0, 1e-9);
    for (std::size_t n = 12; n <= backend.frames.size(); ++n)
        EXPECT_NEAR(backend.frames[n - 1].time - backend.frames[n - 2].time, kStep, 1e-9) << n;
}

TEST_F(BossAnimationTest, NextPassStartsAfterSector41734) {
    backend.PushKey(kEscKey, 3.5 * kStep);
    AnimateFrom(41733);
    ASSERT_EQ(backend.frames.size(), 4u);
    ExpectCounters(frame(1), "00:25:45", " 99", "01", "0041732", "10406");
    ExpectCounters(frame(2), "00:25:45", " 99", "01", "0041733", "10406");
    ExpectCounters(frame(3), "00:25:45", "100", "01", "0041734", "10406");
    ExpectCursorAt(frame(3), 6, 26);
    ExpectCounters(frame(4), "00:25:45", "  0", "02", "0000000", "00000");
    ExpectCursorAt(frame(4), 5, 2);
    ExpectAllocated(frame(4), 6, 26);
}

TEST_F(BossAnimationTest, EndsByItselfWithThe99thPass) {
    backend.PushKey(kEscKey, 10 * kStep);  // would end a runaway animation
    AnimateFrom(kLastStep - 2);
    ASSERT_EQ(backend.frames.size(), 3u);
    ExpectCounters(frame(3), "42:30:28", "100", "99", "0041734", "10406");
    EXPECT_FALSE(backend.ScriptEmpty());
}

}  // namespace
}  // namespace quintok
