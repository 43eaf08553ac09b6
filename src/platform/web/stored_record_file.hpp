#pragma once
// The high-score file kept in a store of bytes under one name (the browser's
// storage in the page) instead of a file system: the same table of 100 records,
// read and written whole.

#include <optional>
#include <string>

#include "highscores/record_file.hpp"

namespace quintok::web {

class ByteStore {
  public:
    virtual ~ByteStore() = default;
    // The bytes kept, or none when nothing is kept yet.
    virtual std::optional<std::string> Load() = 0;
    // Replaces the bytes kept; false when the store refuses them.
    virtual bool Save(const std::string& bytes) = 0;
};

class StoredRecordFile : public RecordFile {
  public:
    explicit StoredRecordFile(ByteStore& store) : store_(store) {}

    bool Open(Mode mode) override;
    // One page plays at a time: nobody else holds the lock.
    bool TryLock() override { return open_; }
    bool Read(int n, HighScoreRecord& record) override;
    bool WriteTable(const HighScoreTable& records) override;
    std::optional<std::int64_t> Length() override;
    bool Close() override;

  private:
    ByteStore& store_;
    bool open_ = false;
    std::string bytes_;
};

}  // namespace quintok::web
