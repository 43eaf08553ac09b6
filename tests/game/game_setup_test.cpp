// The one set-up of every program's games: a game begins with the notice the
// players who asked for the coach or the best computer need, whichever platform
// runs it, and a change of the choices counts from the next game on.

#include "game/game_setup.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/advice_reading.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::AdviceText;
using testing::ExpectColours;
using testing::ExpectText;

// A table that cannot be had, as where no memory or thread is left for it.
class FailedTable : public StrategyTableSource {
  public:
    void Start() override { started_ = true; }
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override { return nullptr; }
    const StrategyTable* Wait() override { return nullptr; }
    std::optional<std::string_view> Failure() const override { return kTableOutOfMemory; }

  private:
    bool started_ = false;
};

struct GameSetupTest : ::testing::Test {
    testing::ScratchDirectory directory;
    testing::HeadlessGame g;
    FailedTable table;
    PointerKeys clicks;
    std::optional<Screen> first_roll;

    GameSetupTest() {
        g.backend.on_present = [this](const Screen& s, double) {
            if (!first_roll && s.TextAt(24, 21, 7) == "Roll #1") first_roll = s;
        };
    }
    std::unique_ptr<GameArrangement> Arrange(const PlayChoices& choices) {
        return SetUpGames(g.game, choices,
                          {table,
                           {"Built somewhere else.", "Options over there", {"one", "two"}},
                           [this](PointerKeys keys) { clicks = std::move(keys); }});
    }
    // One game of two players from the title to the first roll of the first one,
    // and the keys after; true when it got there.
    bool PlayToTheFirstRoll(std::string_view then = "") {
        first_roll.reset();
        g.Keys("2AB\rCD\r");
        g.Keys(then);
        testing::ReturnsBeforeTheKeysRunOut([&] { RunGame(g.game); });
        return first_roll.has_value();
    }
};

TEST_F(GameSetupTest, TheFirstTurnSaysTheCoachIsNotAvailableToThoseWhoAskedForIt) {
    struct Case {
        const char* name;
        PlayChoices choices;
        std::string notice;
        bool hint_on_bars;
        bool costs_recorded;  // the game's record says "coach on"
    };
    const std::string unavailable = "the coach is not available: out of memory";
    const Case cases[] = {
        {"plain", {}, "", false, false},
        {"coach", {{0, false, true}}, unavailable, true, true},
        {"tutor", {{}, 0.5}, unavailable, true, true},
        {"best computer",
         {{1, false, false}},
         unavailable + " the computer plays easy",
         true,
         false},
        {"easy computer", {{1, true, false}}, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto games = Arrange(c.choices);
        ASSERT_TRUE(PlayToTheFirstRoll());
        EXPECT_EQ(AdviceText(*first_roll), c.notice);
        if (!c.notice.empty()) ExpectColours(*first_roll, 1, 12, kLightRed, kBlue, 16);
        ExpectText(*first_roll, 24, 12, c.hint_on_bars ? "Hint" : "    ");
        EXPECT_EQ(g.game.coach_costs, c.costs_recorded);
    }
}

// The page reads its switches before every game: the next game is set up with them,
// the tutor's and take-back's alone too.
TEST_F(GameSetupTest, ChoicesMadeBetweenGamesCountFromTheNextGame) {
    const auto games = Arrange({});
    // The first keep: die 1 rolled again.
    ASSERT_TRUE(PlayToTheFirstRoll("1R"));
    EXPECT_EQ(AdviceText(*first_roll), "");
    ExpectText(g.screen(), 24, 21, "Roll #2    ");
    games->Choose({{}, 1.0, true});
    ASSERT_TRUE(PlayToTheFirstRoll("1R"));
    EXPECT_EQ(AdviceText(*first_roll), "the coach is not available: out of memory");
    ExpectText(g.screen(), 24, 21, "Roll #2  Undo");  // the keep can be taken back
}

// The platform's words on the title, and clicks that mean what the screen shows.
TEST_F(GameSetupTest, ThePlatformsWordsAndItsPointer) {
    const auto games = Arrange({{0, false, true}});
    EXPECT_FALSE(testing::ReturnsBeforeTheKeysRunOut([&] { RunGame(g.game); }));
    ExpectText(g.screen(), 6, 30, "Built somewhere else.");
    ExpectText(g.screen(), 21, 31, "Options over there");
    ASSERT_TRUE(clicks);
    ASSERT_TRUE(PlayToTheFirstRoll());
    EXPECT_EQ(clicks(24, 13), (std::vector<Key>{"H"}));
}

}  // namespace
}  // namespace quintok
