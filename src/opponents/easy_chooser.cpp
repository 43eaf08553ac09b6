#include "opponents/easy_chooser.hpp"

#include <array>

#include "scoring/score_rules.hpp"
#include "state/dice_values.hpp"

namespace quintok {

namespace {

constexpr int kKeepAll = 0;

bool Open(const GameState& state, int player, int box) {
    return state.Score(box, player) == EmptySlot;
}

// The first face of the longest run of faces in a row, and its length.
struct Run {
    int first = 1;
    int length = 0;
};

Run LongestRun(const DiceValues& faces) {
    Run best;
    for (int first = 1; first <= 6; ++first) {
        const int length = CountOf(faces, first) > 0 ? ChainLength(faces, first) : 0;
        if (length > best.length) best = {first, length};
    }
    return best;
}

// Rolls every die again but one of each face of the run.
int RerollOutsideRun(const DiceValues& faces, Run run) {
    std::array<bool, 7> kept{};
    int reroll = 0;
    for (int n = 1; n <= 5; ++n) {
        const int face = faces[n];
        const bool in_run = face >= run.first && face < run.first + run.length;
        if (in_run && !kept[face])
            kept[face] = true;
        else
            reroll |= 1 << (n - 1);
    }
    return reroll;
}

int RerollAllBut(const DiceValues& faces, int face) {
    int reroll = 0;
    for (int n = 1; n <= 5; ++n)
        if (faces[n] != face) reroll |= 1 << (n - 1);
    return reroll;
}

// What entering the dice in a box is worth to this player: the points, with a
// push towards the 63 bonus and a brake on using up Chance and the kinds.
int Rank(int box, const DiceValues& faces, const FaceCounts& counts) {
    const int points = ScoreCategory(box, faces);
    // A zero goes where it costs least.
    if (points == 0) return -SlotInfoOf(box).zero_cost;
    if (box <= slot::kSixes) return counts[box] >= 3 ? points + 10 : points;
    if (box == slot::kChance) return points - 15;
    if (box == slot::kThreeOfAKind || box == slot::kFourOfAKind) return points - 5;
    return points;
}

}  // namespace

int EasyChooser::ChooseReroll(const GameState& state, int player) {
    const DiceValues faces = FacesOf(state.Dice);
    const FaceCounts counts = CountFaces(faces);
    const Run run = LongestRun(faces);
    const bool small_open = Open(state, player, slot::kSmallStraight);
    const bool large_open = Open(state, player, slot::kLargeStraight);

    int most = 6;
    for (int face = 6; face >= 1; --face)
        if (counts[face] > counts[most]) most = face;

    if (counts[most] == 5) return kKeepAll;
    if (run.length == 5 && (small_open || large_open)) return kKeepAll;
    if (counts[most] == 3 && Open(state, player, slot::kFullHouse)) {
        for (int face = 1; face <= 6; ++face)
            if (counts[face] == 2) return kKeepAll;
    }
    if (run.length == 4 && (small_open || large_open))
        return large_open ? RerollOutsideRun(faces, run) : kKeepAll;
    if (run.length == 3 && counts[most] <= 2 && (small_open || large_open))
        return RerollOutsideRun(faces, run);
    if (counts[most] == 1) return RerollAllBut(faces, 6);
    return RerollAllBut(faces, most);
}

int EasyChooser::ChooseBox(const GameState& state, int player) {
    const DiceValues faces = FacesOf(state.Dice);
    const FaceCounts counts = CountFaces(faces);
    int best = 0;
    int best_rank = 0;
    for (int box = 1; box <= slot::kLastBox; ++box) {
        if (!Open(state, player, box)) continue;
        const int rank = Rank(box, faces, counts);
        if (best == 0 || rank > best_rank) {
            best = box;
            best_rank = rank;
        }
    }
    return best;
}

}  // namespace quintok
