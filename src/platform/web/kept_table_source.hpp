#pragma once
// The page's strategy table with a store in front of it: the table kept by an
// earlier visit when the store holds a good one, else the table computed in
// slices and then kept for the next visit. The store is read only when the table
// is first asked for, and what it holds is trusted only when every check of its
// image passes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "strategy/sliced_table.hpp"
#include "strategy/table_source.hpp"

namespace quintok::web {

// Where the page keeps the table's image: a cache, so no lock and no word about
// what it holds; whatever it gives back is checked before it is used.
class TableStore {
  public:
    virtual ~TableStore() = default;
    // The bytes kept, or none.
    virtual std::optional<std::string> Load() = 0;
    // Keeps the bytes in place of what was kept; a refusal is not reported.
    virtual void Save(const std::string& bytes) = 0;
};

class KeptTableSource : public StrategyTableSource {
  public:
    // As SlicedStrategyTable's; `store` must outlive the source.
    KeptTableSource(TableStore& store, std::function<void()> give_way,
                    std::function<void()> when_done = {}, int most_open_boxes = kBoxes);

    void Start() override;
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override {
        return kept_ ? kept_.get() : computed_.TryGet();
    }
    const StrategyTable* Wait() override;
    std::optional<std::string_view> Failure() const override {
        return kept_ ? std::nullopt : computed_.Failure();
    }

    // The computation's slices, as SlicedStrategyTable's (none when the table was kept).
    bool Slice(double at_most_seconds = 1e9) { return computed_.Slice(at_most_seconds); }
    bool Busy() const { return computed_.Busy(); }

  private:
    void Computed();

    TableStore& store_;
    std::function<void()> when_done_;
    SlicedStrategyTable computed_;
    std::unique_ptr<StrategyTable> kept_;
    bool started_ = false;
};

}  // namespace quintok::web
