#pragma once
// A high-score file in memory that logs every operation ("open rw", "lock",
// "read 7", "write table", "close", ...) and fails the ones it is told to.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/record_file.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::testing {

class MemoryRecordFile : public RecordFile {
  public:
    std::optional<Bytes> bytes;  // nothing: the file does not exist
    bool writable = true;        // false: a read-only file or directory
    int busy_locks = 0;          // lock attempts that find another game holding it
    std::vector<std::string> log;

    // Makes the given occurrence (1 = the first) of an operation fail.
    void FailOn(const std::string& operation, int occurrence = 1) {
        failures_[operation] = occurrence;
    }

    bool Open(Mode mode) override {
        const char* name = mode == Mode::kRead        ? "open r"
                           : mode == Mode::kReadWrite ? "open rw"
                                                      : "open create";
        if (!Record(name)) return false;
        if (mode == Mode::kReadWriteCreate && !bytes && writable) bytes.emplace();
        open_ = bytes && (mode == Mode::kRead || writable);
        return open_;
    }
    bool TryLock() override {
        if (!Record("lock") || !open_) return false;
        if (busy_locks == 0) return true;
        --busy_locks;
        return false;
    }
    bool Read(int n, HighScoreRecord& record) override {
        if (!Record("read " + std::to_string(n)) || !open_) return false;
        RecordBytes b{};
        for (std::size_t i = 0; i < b.size(); ++i) {
            const std::size_t at = Offset(n) + i;
            b[i] = at < bytes->size() ? (*bytes)[at] : 0;
        }
        record = DecodeRecord(b);
        return true;
    }
    bool WriteTable(const HighScoreTable& records) override {
        if (!Record("write table") || !open_) return false;
        if (bytes->size() < records.size() * kRecordSize)
            bytes->resize(records.size() * kRecordSize);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const RecordBytes b = EncodeRecord(records[i]);
            std::copy(b.begin(), b.end(),
                      bytes->begin() + static_cast<std::ptrdiff_t>(i * kRecordSize));
        }
        return true;
    }
    std::optional<std::int64_t> Length() override {
        if (!Record("length") || !open_) return std::nullopt;
        return static_cast<std::int64_t>(bytes->size());
    }
    bool Close() override {
        const bool was_open = open_;
        open_ = false;
        return Record("close") && was_open;
    }

  private:
    static std::size_t Offset(int n) { return static_cast<std::size_t>(n - 1) * kRecordSize; }
    // Logs the operation; false when it is to fail.
    bool Record(const std::string& operation) {
        log.push_back(operation);
        const auto it = failures_.find(operation);
        const auto seen = std::count(log.begin(), log.end(), operation);
        return it == failures_.end() || seen != it->second;
    }

    std::map<std::string, int> failures_;
    bool open_ = false;
};

}  // namespace quintok::testing
