#pragma once
// A strategy table source for tests, on the test's own thread: the table is built
// when the source is started, or, while the source is held, only once it is
// released, so that "not ready yet" is a state the test holds.

#include <functional>
#include <memory>
#include <utility>

#include "strategy/strategy_table.hpp"
#include "strategy/table_source.hpp"

namespace quintok::testing {

class InlineTableSource : public StrategyTableSource {
  public:
    using Builder = std::function<std::unique_ptr<StrategyTable>()>;
    explicit InlineTableSource(Builder build, bool held = false)
        : build_(std::move(build)), held_(held) {}

    void Start() override {
        started_ = true;
        if (!held_) Build();
    }
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override { return table_.get(); }
    const StrategyTable* Wait() override {
        started_ = true;
        Build();
        return table_.get();
    }
    void Release() {
        held_ = false;
        if (started_) Build();
    }

  private:
    void Build() {
        if (!table_) table_ = build_();
    }
    Builder build_;
    bool held_;
    bool started_ = false;
    std::unique_ptr<StrategyTable> table_;
};

// The whole table, built once for every test of a process, when the first of them
// starts it: a game of the easy level never needs it.
inline InlineTableSource& SharedStrategyTable() {
    static InlineTableSource table([] { return StrategyTable::Build(nullptr); });
    return table;
}

}  // namespace quintok::testing
