#include "platform/posix/posix_record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/trusted_path.hpp"

namespace quintok {

namespace {

constexpr std::size_t kTableBytes = kHighScorePlaces * kRecordSize;
using TableBytes = std::array<std::uint8_t, kTableBytes>;

// Non-blocking so that a FIFO in the file's place cannot stall the game; no
// controlling terminal from a device either.
constexpr int kAlways = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A new file only where nothing of the name exists: O_EXCL also refuses a
// dangling link, which would otherwise create a file wherever it points. What
// exists is opened as it is, through a link of the player's too.
// With `make_folders`, each missing folder on the way is made, readable by its
// owner only as the XDG base directory rules ask of a data folder, one name at a
// time under the rule for links (OpenTrustedMaking); what is made is recorded.
int OpenOrCreate(const std::string& path, uid_t player, bool make_folders, MadeOnTheWay& made) {
    const int fd =
        OpenTrustedMaking(path, O_RDWR | O_CREAT | O_EXCL | kAlways, player, make_folders, made);
    if (fd >= 0 || errno != EEXIST) return fd;
    return OpenTrusted(path, O_RDWR | kAlways, player);
}

int OpenFile(const std::string& path, RecordFile::Mode mode, uid_t player, bool make_folders,
             MadeOnTheWay& made) {
    switch (mode) {
        case RecordFile::Mode::kRead:
            return OpenTrusted(path, O_RDONLY | kAlways, player);
        case RecordFile::Mode::kReadWrite:
            return OpenTrusted(path, O_RDWR | kAlways, player);
        case RecordFile::Mode::kReadWriteCreate:
            return OpenOrCreate(path, player, make_folders, made);
    }
    return -1;
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

off_t RecordOffset(int n) {
    return static_cast<off_t>(n - 1) * kRecordSize;
}

}  // namespace

PosixRecordFile::~PosixRecordFile() {
    SettleWhatWasMade();
    if (fd_ >= 0) ::close(fd_);
}

void PosixRecordFile::SettleWhatWasMade() {
    if (made_.Empty()) return;
    const std::optional<std::int64_t> length = Length();
    // An empty file goes only under its lock: another program holding it may be
    // about to write its table there, which a removed name would lose.
    if (length && *length == 0 && TryLock())
        made_.Remove();
    else
        made_.Keep();
}

bool PosixRecordFile::Open(Mode mode) {
    if (fd_ >= 0) Close();
    MadeOnTheWay made;
    const int fd = OpenFile(path_, mode, player_, create_folders_, made);
    if (fd < 0) return false;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        made.Remove();
        return false;
    }
    fd_ = fd;
    made_.Adopt(made);
    return true;
}

bool PosixRecordFile::TryLock() {
    if (fd_ < 0) return false;
    int result;
    do result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        // A game that made the file and gave it up empty removed it while we
        // waited: what went in now would be lost, so it counts as not had.
        struct stat info {};
        if (::fstat(fd_, &info) == 0 && info.st_nlink == 0) {
            ::flock(fd_, LOCK_UN);
            return false;
        }
        return true;
    }
    // A file system without advisory locks is used unlocked rather than refused.
    return errno != EWOULDBLOCK;
}

ssize_t PosixRecordFile::ReadFully(std::uint8_t* data, std::size_t size, off_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd_, data + got, size - got, offset + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;  // end of a short file
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

bool PosixRecordFile::Read(int n, HighScoreRecord& record) {
    if (fd_ < 0) return false;
    RecordBytes bytes{};  // what lies beyond the end stays 0
    if (ReadFully(bytes.data(), bytes.size(), RecordOffset(n)) < 0) return false;
    record = DecodeRecord(bytes);
    return true;
}

ssize_t PosixRecordFile::WriteAt(const std::uint8_t* data, std::size_t size, off_t offset) {
    return ::pwrite(fd_, data, size, offset);
}

int PosixRecordFile::SyncData() {
    return ::fdatasync(fd_);
}

std::size_t PosixRecordFile::WriteFully(const std::uint8_t* data, std::size_t size, off_t offset) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t w = WriteAt(data + put, size - put, offset + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        put += static_cast<std::size_t>(w);
    }
    return put;
}

bool PosixRecordFile::WriteTable(const HighScoreTable& records) {
    const std::optional<std::int64_t> old_length = Length();
    TableBytes old{};
    if (!old_length || ReadFully(old.data(), old.size(), 0) < 0) return false;

    TableBytes table{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordBytes bytes = EncodeRecord(records[i]);
        std::copy(bytes.begin(), bytes.end(),
                  table.begin() + static_cast<std::ptrdiff_t>(i * kRecordSize));
    }
    // One call for the whole table, so that a kill can only come before or after it.
    const std::size_t put = WriteFully(table.data(), table.size(), 0);
    if (put < table.size()) {
        // Stopped part-way: the old bytes go back over what was written, and a
        // file that was shorter gets its old length again.
        const auto old_size =
            static_cast<std::size_t>(std::min<std::int64_t>(*old_length, kTableBytes));
        WriteFully(old.data(), std::min(put, old_size), 0);
        if (*old_length < static_cast<std::int64_t>(put)) {
            [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(*old_length));
        }
        return false;
    }
    int synced;
    do synced = SyncData();
    while (synced != 0 && errno == EINTR);
    return synced == 0;
}

std::optional<std::int64_t> PosixRecordFile::Length() {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

bool PosixRecordFile::Close() {
    if (fd_ < 0) return false;
    SettleWhatWasMade();
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close is interrupted.
    return ::close(fd) == 0 || errno == EINTR;
}

}  // namespace quintok
