#pragma once
// A computer player's turn as a person would play it, one key at a time at a pace
// that can be followed: toggles one by one, R, the cursor walking to the chosen
// box, Enter. While it waits between its keys a person may still press B or Q.

#include <array>
#include <optional>

#include "opponents/move_chooser.hpp"
#include "state/game.hpp"

namespace quintok {

class ComputerPlayer : public PlayerAgent {
  public:
    // pace: the seconds between two steps.
    ComputerPlayer(MoveChooser& chooser, double pace) : chooser_(chooser), pace_(pace) {}

    Key NextRollKey(Game& game) override;
    Key NextScoringKey(Game& game, int cursor) override;
    double StepSeconds() const override { return pace_; }

  private:
    // One step's wait, longer while the chooser is not ready; a person's B or Q
    // ends it early and is returned, any other key is dropped.
    std::optional<Key> WaitStep(Console& con);
    // The reroll set after roll 1 or 2, the box after roll 3.
    int Decision(const GameState& state);

    // A decision is asked for once per moment of a turn, not at every step.
    struct Moment {
        int player = 0;
        int roll = 0;
        DiceValues faces{};
        std::array<int, slot::kLastBox + 1> boxes{};
        bool operator==(const Moment&) const = default;
    };
    static Moment MomentOf(const GameState& state);

    MoveChooser& chooser_;
    double pace_;
    std::optional<Moment> decided_at_;
    int decision_ = 0;
};

}  // namespace quintok
