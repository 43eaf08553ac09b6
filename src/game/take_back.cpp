/*
 * Keeps a stack of moments, each a copy of the state and the screen tagged with its turn's place
 * in play order. Remember drops those outside the current turn and the one before, then pushes the
 * moment now; GoBack expects that moment on top, drops it and restores the one beneath.
 * PracticeFace works from its arguments alone, so there is no generator to rewind.
 */
#include "game/take_back.hpp"

#include <algorithm>

namespace quintok {

namespace {

int FilledBoxes(const GameState& state, int player) {
    int filled = 0;
    for (int box = 1; box <= slot::kLastBox; ++box) filled += state.Score(box, player) != EmptySlot;
    return filled;
}

// SplitMix64's finaliser: every input bit reaches every output bit.
unsigned long long Mix(unsigned long long x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The turn's place in play order; a full card is the moment after the last turn.
int TurnIndex(const GameState& state) {
    const int filled = FilledBoxes(state, state.CurrentPlayer);
    // With 3 players, player 2 with 2 boxes filled is at 2 * 3 + 2 - 1 = 7; a full card gives one
    // more than the last turn's place.
    if (filled == slot::kLastBox) return slot::kLastBox * state.NumPlayers;
    return filled * state.NumPlayers + state.CurrentPlayer - 1;
}

}  // namespace

void TakeBack::Remember(const Game& game) {
    const int turn = TurnIndex(game.state);
    std::erase_if(moments_,
                  [turn](const Moment& m) { return m.turn != turn && m.turn != turn - 1; });
    moments_.push_back({game.state, game.con.GetScreen(), turn});
}

bool TakeBack::CanGoBackFrom(const Game& game) const {
    const int turn = TurnIndex(game.state);
    return std::any_of(moments_.begin(), moments_.end(),
                       [turn](const Moment& m) { return m.turn == turn || m.turn == turn - 1; });
}

bool TakeBack::GoBack(Game& game) {
    if (!moments_.empty()) moments_.pop_back();  // the moment now: remembered again
    if (moments_.empty()) return false;
    const Moment& before = moments_.back();
    game.state = before.state;
    game.con.RestoreScreen(before.screen);
    game.con.SetColour(kBrightWhite, kBlue);
    // Popped only after the copies are made, since before refers to this element.
    moments_.pop_back();
    return true;
}

int PracticeFace(unsigned long long seed, int player, int turn, int roll, int die) {
    // Packs the place into one number, distinct while die stays below 8, roll below 4 and turn
    // below 16: player 2, turn 3, roll 1, die 5 gives 1133.
    const unsigned long long place =
        static_cast<unsigned long long>(((player * 16 + turn) * 4 + roll) * 8 + die);
    return static_cast<int>(Mix(seed ^ Mix(place)) % 6) + 1;
}

}  // namespace quintok
