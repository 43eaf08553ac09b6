/*
 * Numbers every multiset of up to five dice once, on first use, and links each to its neighbours
 * of one die more or less. IndexOfFaces finds the number of real dice through the same base-6 key.
 */
#include "strategy/dice_sets.hpp"

#include "state/dice_values.hpp"

namespace quintok {

namespace {

// Face 1 is the lowest digit, as the constructor decodes it: 1, 1, 3 gives 2 + 36 = 38.
int Key(const std::array<int, 7>& count) {
    int key = 0;
    for (int face = 6; face >= 1; --face) key = key * 6 + count[face];
    return key;
}

}  // namespace

const DiceSets& DiceSets::Get() {
    static const DiceSets sets;
    return sets;
}

DiceSets::DiceSets() {
    index_.fill(-1);
    // Every multiset by size, smallest first, so that a keep's larger neighbours come later.
    int next = 0;
    for (int size = 0; size <= 5; ++size) {
        std::array<int, 7> count{};
        for (int key = 0; key < 46656; ++key) {
            int rest = key;
            int total = 0;
            for (int face = 1; face <= 6; ++face) {
                count[face] = rest % 6;
                rest /= 6;
                total += count[face];
            }
            if (total != size) continue;
            size_[next] = size;
            count_[next] = count;
            index_[key] = static_cast<short>(next);
            ++next;
        }
    }
    constexpr double kFactorial[] = {1, 1, 2, 6, 24, 120};
    for (int k = 0; k < kKeeps; ++k) {
        for (int face = 1; face <= 6; ++face) {
            std::array<int, 7> count = count_[k];
            ++count[face];
            // A full hand takes no sixth die, and a count of 6 would overflow its digit, so it
            // gets -1 without a lookup.
            with_[k][face] = size_[k] < 5 ? index_[Key(count)] : -1;
            // Taking 2 undoes the die added above and removes one more.
            count[face] -= 2;
            without_[k][face] = count[face] >= 0 ? index_[Key(count)] : -1;
        }
        // Orders of the dice, 5! over each face's count factorial: 1, 1, 2, 3, 4 has 120 / 2 = 60
        // of 7776.
        double ways = kFactorial[size_[k]];
        int die = 1;
        for (int face = 1; face <= 6; ++face) {
            ways /= kFactorial[count_[k][face]];
            for (int c = 0; c < count_[k][face]; ++c) faces_[k][die++] = face;
        }
        chance_[k] = size_[k] == 5 ? ways / 7776.0 : 0.0;
    }
}

int DiceSets::IndexOfFaces(const DiceValues& dice, int leave_out_mask) const {
    const DiceValues faces = FacesOf(dice);
    std::array<int, 7> count{};
    for (int n = 1; n <= 5; ++n)
        if ((leave_out_mask >> (n - 1) & 1) == 0) ++count[faces[n]];
    return index_[Key(count)];
}

}  // namespace quintok
