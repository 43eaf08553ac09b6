#include "platform/web/stored_record_file.hpp"

namespace quintok::web {

bool StoredRecordFile::Open(Mode mode) {
    std::optional<std::string> kept = store_.Load();
    if (!kept) {
        if (mode != Mode::kReadWriteCreate) return false;
        if (!store_.Save({})) return false;
        kept.emplace();
    }
    bytes_ = std::move(*kept);
    open_ = true;
    return true;
}

bool StoredRecordFile::Read(int n, HighScoreRecord& record) {
    if (!open_ || n < 1) return false;
    RecordBytes bytes{};
    const std::size_t first = static_cast<std::size_t>(n - 1) * kRecordSize;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (first + i < bytes_.size()) bytes[i] = static_cast<std::uint8_t>(bytes_[first + i]);
    record = DecodeRecord(bytes);
    return true;
}

bool StoredRecordFile::WriteTable(const HighScoreTable& records) {
    if (!open_) return false;
    std::string table;
    for (const HighScoreRecord& record : records)
        for (std::uint8_t b : EncodeRecord(record)) table.push_back(static_cast<char>(b));
    // A longer store keeps its bytes after the table, as a file written in place does.
    if (bytes_.size() > table.size()) table += bytes_.substr(table.size());
    if (!store_.Save(table)) return false;
    bytes_ = std::move(table);
    return true;
}

std::optional<std::int64_t> StoredRecordFile::Length() {
    if (!open_) return std::nullopt;
    return static_cast<std::int64_t>(bytes_.size());
}

bool StoredRecordFile::Close() {
    const bool was_open = open_;
    open_ = false;
    return was_open;
}

}  // namespace quintok::web
