#pragma once
// The high-score table's bytes in the browser's local storage, where they outlive
// a reload of the page.

#include "platform/web/stored_record_file.hpp"

namespace quintok::web {

class LocalStorage : public ByteStore {
  public:
    std::optional<std::string> Load() override;
    bool Save(const std::string& bytes) override;
};

}  // namespace quintok::web
