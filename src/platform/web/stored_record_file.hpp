#pragma once
// The high-score file kept in a stored file of the page (platform/web/byte_store.hpp)
// instead of a file system: the same table of 100 records, read and written whole.
// Its lock is the store's, taken in turn by every tab, and the table is read again
// once it is held: what another tab wrote meanwhile is kept. Nothing is written
// outside the lock, and a value that is no table is never written over.

#include <optional>
#include <string>

#include "platform/web/byte_store.hpp"
#include "state/record_file.hpp"

namespace quintok::web {

class StoredRecordFile : public RecordFile {
  public:
    explicit StoredRecordFile(ByteStore& store) : store_(store) {}
    ~StoredRecordFile() override { Close(); }

    // Fails on a value that cannot be used, whatever the mode. Creating makes no
    // write yet: the first table is written under the lock.
    bool Open(Mode mode) override;
    bool TryLock() override;
    bool Read(int n, HighScoreRecord& record) override;
    // Only under the lock.
    bool WriteTable(const HighScoreTable& records) override;
    std::optional<std::int64_t> Length() override;
    bool Close() override;

  private:
    ByteStore& store_;
    bool open_ = false;
    bool locked_ = false;
    // False when the value read under the lock turned out unusable.
    bool usable_ = true;
    std::string bytes_;
};

}  // namespace quintok::web
