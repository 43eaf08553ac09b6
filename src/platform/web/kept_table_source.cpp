/*
 * Serves the strategy table from the store when its image decodes, and otherwise from the sliced
 * computation, whose result is encoded and saved. Start makes that choice once; later lookups
 * prefer kept_ and fall back to computed_.
 */
#include "platform/web/kept_table_source.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "strategy/table_image.hpp"

namespace quintok::web {

KeptTableSource::KeptTableSource(TableStore& store, std::function<void()> give_way,
                                 std::function<void()> when_done, int most_open_boxes)
    : store_(store),
      when_done_(std::move(when_done)),
      computed_(
          std::move(give_way), [this] { Computed(); }, 0.02, most_open_boxes) {}

void KeptTableSource::Start() {
    if (started_) return;
    started_ = true;
    if (const std::optional<std::string> bytes = store_.Load()) {
        kept_ = TableImage::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        // Missing bytes and a failed decode both fall through to computing. With a kept table,
        // when_done_ runs inside Start itself.
        if (kept_) {
            if (when_done_) when_done_();
            return;
        }
    }
    computed_.Start();
}

const StrategyTable* KeptTableSource::Wait() {
    Start();
    return kept_ ? kept_.get() : computed_.Wait();
}

void KeptTableSource::Computed() {
    // A store that refuses the table only means the next visit computes it again.
    if (const StrategyTable* table = computed_.TryGet()) {
        const std::vector<std::uint8_t> image = TableImage::Encode(*table);
        store_.Save(std::string(image.begin(), image.end()));
    }
    if (when_done_) when_done_();
}

}  // namespace quintok::web
