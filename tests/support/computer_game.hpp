#pragma once
// Games with computer players on the headless console: the real flow, seeded by
// the virtual clock, with a record of every key the computer gave its phases.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "opponents/computer_opponents.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_directory.hpp"
#include "support/table_sources.hpp"

namespace quintok::testing {

struct ComputerStep {
    double time;
    int player;
    int roll;
    Key key;
};

// Passes the computer's keys on and notes when each was given.
class RecordingAgent : public PlayerAgent {
  public:
    explicit RecordingAgent(PlayerAgent& inner) : inner_(inner) {}
    Key NextRollKey(Game& game) override { return Note(game, inner_.NextRollKey(game)); }
    Key NextScoringKey(Game& game, int cursor) override {
        return Note(game, inner_.NextScoringKey(game, cursor));
    }
    double StepSeconds() const override { return inner_.StepSeconds(); }

    std::vector<ComputerStep> steps;

  private:
    Key Note(Game& game, Key key) {
        steps.push_back({game.con.Now(), game.state.CurrentPlayer, game.state.RollCount, key});
        return key;
    }
    PlayerAgent& inner_;
};

struct ComputerGame {
    ScratchDirectory directory;
    HeadlessGame g;
    std::unique_ptr<ComputerOpponents> opponents;
    std::unique_ptr<RecordingAgent> recorder;

    // The computer plays the last count players, at its standard pace.
    void Install(int count, bool easy) {
        opponents = InstallComputerPlayers(g.game, count, easy, kComputerPaceSeconds,
                                           SharedStrategyTable());
        recorder = std::make_unique<RecordingAgent>(*g.game.agent);
        g.game.agent = recorder.get();
    }
    const Screen& screen() const { return g.screen(); }
    // Also calls what was watching the screen before.
    void OnPresent(std::function<void(const Screen&, double)> watch) {
        g.backend.on_present = [before = g.backend.on_present, watch](const Screen& screen,
                                                                      double time) {
            if (before) before(screen, time);
            watch(screen, time);
        };
    }
};

}  // namespace quintok::testing
