#pragma once
// The high-score file on disk, through POSIX calls with every result checked.
// While open for writing it holds an exclusive advisory lock, so that two games
// finishing at once in one directory enter their totals one after the other.

#include <string>

#include "highscores/record_file.hpp"

namespace quintok {

inline constexpr const char* kHighScoreFileName = "QUINTOK.DAT";

class PosixRecordFile final : public RecordFile {
public:
    explicit PosixRecordFile(std::string path = kHighScoreFileName) : path_(std::move(path)) {}
    ~PosixRecordFile() override;
    PosixRecordFile(const PosixRecordFile&) = delete;
    PosixRecordFile& operator=(const PosixRecordFile&) = delete;

    // Fails for anything but a regular file (a directory, a FIFO, a device), and
    // never waits for a FIFO's other end.
    bool Open(Mode mode) override;
    bool Read(int n, HighScoreRecord& record) override;
    bool Write(int n, const HighScoreRecord& record) override;
    std::optional<std::int64_t> Length() override;
    bool Close() override;

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace quintok
