#pragma once
// The expected points still to come for one player from every card, when every
// later decision maximises that expectation: solved once, backwards from the full
// card, and then read by every hint and every computer move.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "strategy/card_state.hpp"
#include "strategy/turn_stages.hpp"

namespace quintok {

class StrategyTableBuilder;
struct TableImage;

class StrategyTable {
  public:
    // Solves every card on the calling thread (about a second); null when stop is
    // set before the end. With most_open_boxes only the cards with at most that
    // many open boxes are solved (the others read as NaN): enough for the end of a
    // game, in a fraction of the time.
    static std::unique_ptr<StrategyTable> Build(const std::atomic<bool>* stop = nullptr,
                                                int most_open_boxes = kBoxes);

    // Expected points still to come from this card before the first roll of a turn;
    // 0 for a full card.
    double Value(CardState card) const {
        const int lowest = lowest_[card.open];
        const int upper = card.upper < lowest                ? lowest
                          : card.upper > highest_[card.open] ? highest_[card.open]
                                                             : card.upper;
        return values_[first_[card.open] + upper - lowest];
    }
    // Fills the hands of stages.one_roll_left with the value of the best entry of
    // each hand, for W cards with the same open boxes and the given upper sums.
    template <int W>
    void FillBestEntries(int open, const std::array<int, W>& upper, TurnStages<W>& stages) const;

    std::size_t MemoryBytes() const { return sizeof(*this) + values_.capacity() * sizeof(double); }

  private:
    friend class StrategyTableBuilder;
    friend struct TableImage;
    static constexpr int kCards = 1 << kBoxes;
    StrategyTable() = default;
    // The upper sums that need a value of their own for this set of open boxes.
    static void UpperRange(int open, int& lowest, int& highest);

    // Per set of open boxes, the upper sums that need a value of their own: below
    // lowest the bonus is out of reach whatever the sum, above highest the filled
    // boxes cannot reach.
    std::vector<double> values_;
    std::array<std::int32_t, kCards> first_{};
    std::array<std::uint8_t, kCards> lowest_{};
    std::array<std::uint8_t, kCards> highest_{};
};

// The same solution a piece at a time, for a platform without threads: each
// Advance solves a few more cards, in the order Build solves them all, so the
// finished table is the same to the bit.
class StrategyTableBuilder {
  public:
    explicit StrategyTableBuilder(int most_open_boxes = kBoxes);
    ~StrategyTableBuilder();

    // Solves up to `cards` more cards; true once every card is solved.
    bool Advance(int cards);
    bool Done() const { return next_open_ >= StrategyTable::kCards; }
    // The finished table (null before Done); the builder is spent.
    std::unique_ptr<StrategyTable> Finish();

  private:
    static constexpr int kLanes = 8;
    void SolveCard(int open);

    int most_open_boxes_;
    int next_open_ = 1;
    std::unique_ptr<StrategyTable> table_;
    std::unique_ptr<TurnStages<kLanes>> stages_;
};

}  // namespace quintok
