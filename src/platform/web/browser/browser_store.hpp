#pragma once
// A stored file of the page in the browser's storage (web/store.js: IndexedDB,
// with the browser's Web Locks), where it outlives a reload and is shared by the
// page's tabs. The name is the file's, QUINTOK.DAT say; a value longer than
// `most_bytes` is unusable.

#include <string>

#include "platform/web/byte_store.hpp"

namespace quintok::web {

class BrowserStore : public ByteStore {
  public:
    BrowserStore(std::string name, int most_bytes) : name_(std::move(name)), most_(most_bytes) {}
    ~BrowserStore() override;

    Contents Load() override;
    bool Save(const std::string& bytes) override;
    bool Remove() override;
    bool TryLock() override;
    void Unlock() override;

  private:
    std::string name_;
    int most_;
    bool locked_ = false;
};

}  // namespace quintok::web
