#include "highscores/posix_record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quintok {

namespace {

int OpenFlags(RecordFile::Mode mode) {
    // Non-blocking so that a FIFO in the file's place cannot stall the game; no
    // controlling terminal from a device either.
    constexpr int kAlways = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    switch (mode) {
        case RecordFile::Mode::kRead: return O_RDONLY | kAlways;
        case RecordFile::Mode::kReadWrite: return O_RDWR | kAlways;
        case RecordFile::Mode::kReadWriteCreate: return O_RDWR | O_CREAT | kAlways;
    }
    return O_RDONLY | kAlways;
}

int OpenRetrying(const char* path, int flags) {
    int fd;
    do fd = ::open(path, flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Waits for another game that is entering its totals. A file system without
// advisory locks is used unlocked rather than refused.
void LockExclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

off_t RecordOffset(int n) { return static_cast<off_t>(n - 1) * kRecordSize; }

}  // namespace

PosixRecordFile::~PosixRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool PosixRecordFile::Open(Mode mode) {
    if (fd_ >= 0) Close();
    const int fd = OpenRetrying(path_.c_str(), OpenFlags(mode));
    if (fd < 0) return false;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return false;
    }
    if (mode != Mode::kRead) LockExclusive(fd);
    fd_ = fd;
    return true;
}

bool PosixRecordFile::Read(int n, HighScoreRecord& record) {
    if (fd_ < 0) return false;
    RecordBytes bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::pread(fd_, bytes.data() + got, bytes.size() - got,
                                  RecordOffset(n) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;  // end of a short file: the rest stays 0
        got += static_cast<std::size_t>(r);
    }
    record = DecodeRecord(bytes);
    return true;
}

bool PosixRecordFile::Write(int n, const HighScoreRecord& record) {
    if (fd_ < 0) return false;
    const RecordBytes bytes = EncodeRecord(record);
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t w = ::pwrite(fd_, bytes.data() + put, bytes.size() - put,
                                   RecordOffset(n) + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        put += static_cast<std::size_t>(w);
    }
    return true;
}

std::optional<std::int64_t> PosixRecordFile::Length() {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

bool PosixRecordFile::Close() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close is interrupted.
    return ::close(fd) == 0 || errno == EINTR;
}

}  // namespace quintok
