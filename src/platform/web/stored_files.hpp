#pragma once
// The page's stored files as a whole (platform/web/byte_store.hpp is one of them):
// the names kept, a stored file by its name, and a file set aside under another
// name. In the page it is the browser's storage
// (platform/web/browser/browser_stored_files.hpp); the tests use one in memory.

#include <memory>
#include <string>
#include <vector>

#include "platform/web/byte_store.hpp"

namespace quintok::web {

class StoredFiles {
  public:
    virtual ~StoredFiles() = default;
    // The names kept that begin with `prefix`, in any order.
    virtual std::vector<std::string> Names(const std::string& prefix) = 0;
    // The stored file of that name, whose values longer than `most_bytes` are
    // unusable. Its lock is given back when it is destroyed.
    virtual std::unique_ptr<ByteStore> Open(const std::string& name, int most_bytes) = 0;
    // Moves the value kept under `from`, usable or not, to `to` (to.2, to.3 ... when
    // that is taken) in one step; false when nothing was moved.
    virtual bool SetAside(const std::string& from, const std::string& to) = 0;
};

}  // namespace quintok::web
