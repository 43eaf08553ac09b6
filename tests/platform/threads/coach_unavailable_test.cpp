// A strategy table that cannot be had (no memory for it, no thread to build it on)
// ends nothing: H says why in the hint area, the coach's costs give way to the same
// words, and the computer players play at the easy level.

#include "coach/coach_unavailable.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "coach/coach.hpp"
#include "game/game_flow.hpp"
#include "opponents/computer_opponents.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "platform/threads/background_table.hpp"
#include "support/card_fixture.hpp"
#include "support/child_process.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

std::unique_ptr<StrategyTable> OutOfMemory(const std::atomic<bool>&) {
    throw std::bad_alloc();
}

std::thread NoThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

std::unique_ptr<StrategyTable> NeverBuilt(const std::atomic<bool>&) {
    ADD_FAILURE() << "no thread was to run the build";
    return nullptr;
}

struct Failing {
    const char* name;
    std::function<std::unique_ptr<BackgroundStrategyTable>()> make;
    const char* second_line;
};

const Failing kFailures[] = {
    {"no memory for the table",
     [] { return std::make_unique<BackgroundStrategyTable>(OutOfMemory); },
     "available: out of memory"},
    {"no thread to build it on",
     [] { return std::make_unique<BackgroundStrategyTable>(NeverBuilt, NoThread); },
     "available: out of threads"},
};

TEST(UnavailableTable, TheSourceReportsWhyAndNeverHasATable) {
    for (const Failing& f : kFailures) {
        SCOPED_TRACE(f.name);
        const auto table = f.make();
        EXPECT_EQ(table->Failure(), std::nullopt);  // nothing known before the start
        EXPECT_EQ(table->Wait(), nullptr);
        EXPECT_EQ(table->TryGet(), nullptr);
        ASSERT_TRUE(table->Failure().has_value());
        EXPECT_EQ("available: " + std::string(*table->Failure()), f.second_line);
    }
}

// Under an address-space limit a thread fails to start as one over the process
// limit does; the want of memory for its stack is what it says.
TEST(UnavailableTable, AThreadWithoutMemoryForItsStackSaysOutOfMemory) {
    const int status = testing::RunInChild(false, [] {
        const auto table = std::make_unique<BackgroundStrategyTable>(NeverBuilt, NoThread);
        std::ifstream status_file("/proc/self/status");
        long kilobytes = -1;
        for (std::string line; std::getline(status_file, line);)
            if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stol(line.substr(7));
        if (kilobytes <= 0) return 2;
        // Room for the exception, not for a thread's stack.
        const rlim_t limit = static_cast<rlim_t>(kilobytes + 2048) * 1024;
        const rlimit address_space{limit, limit};
        if (setrlimit(RLIMIT_AS, &address_space) != 0) return 3;
        table->Start();
        return table->Failure() == kTableOutOfMemory ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: another reason; 2, 3: no limit could be set";
}

struct UnavailableCoach : testing::CardFixture {
    UnavailableCoach() {
        state.PlayerInitials[1] = "AB";
        state.RollCount = 1;
        SetDice(6, 1, 5, 2, 4);
    }
    bool RollPhase() {
        return testing::ReturnsBeforeTheKeysRunOut([&] { RollPhaseCommands(g.game); });
    }
};

TEST_F(UnavailableCoach, HSaysSoInTheHintAreaAndTheGameGoesOn) {
    for (const Failing& f : kFailures) {
        SCOPED_TRACE(f.name);
        const auto table = f.make();
        table->Wait();  // the build has failed by the time H is pressed
        const auto coach = InstallCoach(g.game, *table, false);
        const Screen before = screen();
        std::optional<Screen> shown;
        const double key_time = g.con.Now() + 1.0;
        g.backend.on_present = [&](const Screen& presented, double time) {
            if (time < key_time) shown = presented;
        };
        g.Keys("H");
        g.backend.PushKey("x", 1.0);
        g.Keys("1R");
        EXPECT_TRUE(RollPhase());
        g.backend.on_present = nullptr;
        ASSERT_TRUE(shown.has_value());
        ExpectText(*shown, 1, 12, "the coach is not         ");
        ExpectText(*shown, 2, 12, f.second_line);
        ExpectColours(*shown, 1, 12, kLightRed, kBlue, 25);
        EXPECT_EQ(screen().TextAt(1, 12, 25), before.TextAt(1, 12, 25));  // the key took it away
        EXPECT_EQ(state.Dice[1], -6);  // the keys after it went on with the turn
        SetDice(6, 1, 5, 2, 4);
    }
}

TEST_F(UnavailableCoach, CostFeedbackSaysSoInsteadOfACostAndLeavesOutTheReview) {
    const auto table = std::make_unique<BackgroundStrategyTable>(OutOfMemory);
    table->Wait();  // the failure known, as it is long before a person's first decision
    const auto coach = InstallCoach(g.game, *table, true);
    g.Keys("R");
    EXPECT_TRUE(RollPhase());
    ExpectText(screen(), 1, 12, "the coach is not");
    ExpectText(screen(), 2, 12, "available: out of memory");
    const Screen before = screen();
    coach->GameFinished(g.game);  // nothing to review, nothing waited for
    EXPECT_EQ(screen(), before);
}

TEST(UnavailableTable, StartNoticeNamesWhatIsMissingToThoseWhoAskedForIt) {
    const auto failed = std::make_unique<BackgroundStrategyTable>(OutOfMemory);
    failed->Wait();
    BackgroundStrategyTable not_started;
    using Lines = std::vector<std::string>;
    const Lines coach = {"the coach is not", "available: out of memory"};
    Lines computer = coach;
    computer.push_back("the computer plays easy");
    EXPECT_EQ(StartNotice(*failed, true, false), coach);
    EXPECT_EQ(StartNotice(*failed, false, true), computer);
    EXPECT_EQ(StartNotice(*failed, false, false), Lines{});  // a plain game: H says so itself
    EXPECT_EQ(StartNotice(not_started, true, true), Lines{});
}

// Two computer players at the best level play a whole game at the easy level when
// the table cannot be built, and the play screen says so from the first turn.
TEST(UnavailableTable, ComputerPlayersFallBackToTheEasyLevel) {
    testing::HeadlessGame g;
    const auto table = std::make_unique<BackgroundStrategyTable>(OutOfMemory);
    table->Wait();
    const auto opponents = InstallComputerPlayers(g.game, 2, false, 0.01, *table);
    g.game.start_notice = [&] { return StartNotice(*table, false, true); };
    g.game.scores_file = nullptr;
    std::optional<Screen> first_turn;
    g.backend.on_present = [&](const Screen& s, double) {
        if (!first_turn && s.TextAt(24, 21, 7) == "Roll #1") first_turn = s;
    };
    g.Keys("2");
    g.backend.PushKey("n", 600.0);  // the play-again question, long after the game
    try {
        StartProgram(g.game);
    } catch (const ExitToSystemRequest&) {
    }
    ASSERT_TRUE(first_turn.has_value());
    ExpectText(*first_turn, 1, 12, "the coach is not");
    ExpectText(*first_turn, 2, 12, "available: out of memory");
    ExpectText(*first_turn, 3, 12, "the computer plays easy");
    for (int p = 1; p <= 2; ++p) EXPECT_GT(g.game.state.Score(slot::kTotalScore, p), 0) << p;
}

}  // namespace
}  // namespace quintok
