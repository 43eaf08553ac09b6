#pragma once
// The strategy table's image in the browser's IndexedDB, where it outlives the
// visit. A put is one transaction, so a closed tab leaves the old image or the
// new one, never a mix.

#include "platform/web/kept_table_source.hpp"

namespace quintok::web {

class KeptTableStore : public TableStore {
  public:
    // Waits for the browser's answer, at most about a second.
    std::optional<std::string> Load() override;
    // Hands the bytes to the browser and returns at once.
    void Save(const std::string& bytes) override;
};

}  // namespace quintok::web
