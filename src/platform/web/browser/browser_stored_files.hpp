#pragma once
// The page's stored files in the browser's storage (web/store.js), each a
// BrowserStore.

#include "platform/web/stored_files.hpp"

namespace quintok::web {

class BrowserStoredFiles : public StoredFiles {
  public:
    std::vector<std::string> Names(const std::string& prefix) override;
    std::unique_ptr<ByteStore> Open(const std::string& name, int most_bytes) override;
    bool SetAside(const std::string& from, const std::string& to) override;
};

// A name of this tab that no other tab has: the moment it was opened, and a random
// part for two tabs opened in one millisecond.
std::string TabName();

}  // namespace quintok::web
