#include "opponents/computer_player.hpp"

#include <bit>

#include "console/prompts.hpp"
#include "phases/scoring_phase.hpp"
#include "state/dice_values.hpp"

namespace quintok {

namespace {

// How often a chooser that is not ready yet is asked again.
constexpr double kReadyRecheckSeconds = 0.1;

// Waits until the deadline for a person's B or Q, upper-cased; other keys are
// dropped, as the phases drop the keys they do not take.
std::optional<Key> WatchKeyboard(Console& con, double deadline) {
    while (con.WaitForKeyUntil(deadline)) {
        const Key key = con.ReadKey();
        if (IsExtended(key)) continue;
        const char command = UpperCase(key[0]);
        if (command == 'B' || command == 'Q') return Key(1, command);
    }
    return std::nullopt;
}

// Up or Down steps from box to target over the player's open boxes.
int StepsTo(const GameState& state, int player, int box, int target, int step) {
    int steps = 0;
    for (; box != target; ++steps) box = NextOpenBox(state, player, box, step);
    return steps;
}

}  // namespace

ComputerPlayer::Moment ComputerPlayer::MomentOf(const GameState& state) {
    Moment moment{state.CurrentPlayer, state.RollCount, FacesOf(state.Dice), {}};
    for (int box = 1; box <= slot::kLastBox; ++box)
        moment.boxes[box] = state.Score(box, state.CurrentPlayer);
    return moment;
}

std::optional<Key> ComputerPlayer::WaitStep(Console& con) {
    if (auto key = WatchKeyboard(con, con.Now() + pace_)) return key;
    while (!chooser_.Ready())
        if (auto key = WatchKeyboard(con, con.Now() + kReadyRecheckSeconds)) return key;
    return std::nullopt;
}

int ComputerPlayer::Decision(const GameState& state) {
    const Moment now = MomentOf(state);
    if (decided_at_ != now) {
        const int p = state.CurrentPlayer;
        decision_ =
            state.RollCount < 3 ? chooser_.ChooseReroll(state, p) : chooser_.ChooseBox(state, p);
        decided_at_ = now;
    }
    return decision_;
}

Key ComputerPlayer::NextRollKey(Game& game) {
    if (auto key = WaitStep(game.con)) return *key;
    const GameState& state = game.state;
    // The toggles as a set, compared with the wanted one: GCC 12 drops the test of
    // the sign when the two are compared die by die as booleans in a loop.
    const auto differ = static_cast<unsigned>((ToggledDice(state.Dice) ^ Decision(state)) & 0x1F);
    if (differ == 0) return "R";
    return Key(1, static_cast<char>('1' + std::countr_zero(differ)));
}

Key ComputerPlayer::NextScoringKey(Game& game, int cursor) {
    if (auto key = WaitStep(game.con)) return *key;
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const int box = Decision(state);
    // A box the walk cannot reach would keep the turn going for ever.
    if (cursor == box || box < 1 || box > slot::kLastBox || state.Score(box, p) != EmptySlot)
        return kEnterKey;
    return StepsTo(state, p, cursor, box, -1) < StepsTo(state, p, cursor, box, +1) ? kUpKey
                                                                                   : kDownKey;
}

}  // namespace quintok
