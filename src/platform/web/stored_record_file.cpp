/*
 * Serves the high-score table from a copy in memory of the store's bytes, and writes it back as
 * one value. Open takes the copy for reading, TryLock replaces it with a fresh one under the
 * store's lock, and WriteTable refuses to run without that lock. Read and Length answer from the
 * copy alone.
 */
#include "platform/web/stored_record_file.hpp"

namespace quintok::web {

bool StoredRecordFile::Open(Mode mode) {
    Close();
    ByteStore::Contents kept = store_.Load();
    if (kept.kept == ByteStore::Kept::kUnusable) return false;
    if (kept.kept == ByteStore::Kept::kNothing && mode != Mode::kReadWriteCreate) return false;
    bytes_ = std::move(kept.bytes);
    open_ = true;
    usable_ = true;
    return true;
}

bool StoredRecordFile::TryLock() {
    if (!open_) return false;
    if (locked_) return true;
    if (!store_.TryLock()) return false;
    locked_ = true;
    // Another tab may have written since the open: what counts is read under the lock.
    ByteStore::Contents kept = store_.Load();
    // An unusable value still leaves the lock held and the result true; Read, WriteTable and
    // Length then refuse until the file is opened again.
    usable_ = kept.kept != ByteStore::Kept::kUnusable;
    bytes_ = std::move(kept.bytes);
    return true;
}

bool StoredRecordFile::Read(int n, HighScoreRecord& record) {
    if (!open_ || !usable_ || n < 1) return false;
    RecordBytes bytes{};
    // Records count from 1: record 3 starts at 2 * kRecordSize. Bytes past the end stay zero, so a
    // short or empty store still gives a record.
    const std::size_t first = static_cast<std::size_t>(n - 1) * kRecordSize;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (first + i < bytes_.size()) bytes[i] = static_cast<std::uint8_t>(bytes_[first + i]);
    record = DecodeRecord(bytes);
    return true;
}

bool StoredRecordFile::WriteTable(const HighScoreTable& records) {
    if (!open_ || !locked_ || !usable_) return false;
    std::string table;
    for (const HighScoreRecord& record : records)
        for (std::uint8_t b : EncodeRecord(record)) table.push_back(static_cast<char>(b));
    // A longer store keeps its bytes after the table, as a file written in place does.
    if (bytes_.size() > table.size()) table += bytes_.substr(table.size());
    // The copy changes only after a successful save, so a failed one leaves Read with the old
    // table.
    if (!store_.Save(table)) return false;
    bytes_ = std::move(table);
    return true;
}

std::optional<std::int64_t> StoredRecordFile::Length() {
    if (!open_ || !usable_) return std::nullopt;
    return static_cast<std::int64_t>(bytes_.size());
}

bool StoredRecordFile::Close() {
    const bool was_open = open_;
    if (locked_) store_.Unlock();
    open_ = false;
    locked_ = false;
    return was_open;
}

}  // namespace quintok::web
