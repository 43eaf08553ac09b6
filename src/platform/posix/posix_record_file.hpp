#pragma once
// The high-score file on disk, through POSIX calls with every result checked.
// TryLock takes an exclusive advisory lock (flock) held until Close, so that two
// games finishing at once in one directory enter their totals one after the other.

#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "platform/posix/trusted_path.hpp"
#include "state/record_file.hpp"

namespace quintok {

class PosixRecordFile : public RecordFile {
  public:
    // `create_folders`: the create mode first makes the missing folders leading to
    // the file, for the user's data folder of an installed game.
    explicit PosixRecordFile(std::string path, bool create_folders = false)
        : PosixRecordFile(std::move(path), create_folders, ::geteuid()) {}
    // `player`: whose links are followed besides root's (tests name another user).
    PosixRecordFile(std::string path, bool create_folders, uid_t player)
        : path_(std::move(path)), player_(player), create_folders_(create_folders) {}
    ~PosixRecordFile() override;
    PosixRecordFile(const PosixRecordFile&) = delete;
    PosixRecordFile& operator=(const PosixRecordFile&) = delete;

    // Fails for anything but a regular file (a directory, a FIFO, a device), and
    // never waits for a FIFO's other end. The create mode makes a new file only
    // where nothing of the name exists, so a dangling link is never followed; a
    // link to an existing file is, when the player or root owns the link (and
    // every link on the way to it); another user's link fails the open.
    bool Open(Mode mode) override;
    bool TryLock() override;
    bool Read(int n, HighScoreRecord& record) override;
    // One write of the 500 bytes at offset 0, then fdatasync. A write that stops
    // part-way puts the old bytes back (and the old length of a shorter file).
    bool WriteTable(const HighScoreTable& records) override;
    std::optional<std::int64_t> Length() override;
    bool Close() override;

  protected:
    // The calls that change the file, for tests that make them fail part-way.
    virtual ssize_t WriteAt(const std::uint8_t* data, std::size_t size, off_t offset);
    virtual int SyncData();

  private:
    // Bytes read at the offset, fewer at the end of the file; -1 on an error.
    ssize_t ReadFully(std::uint8_t* data, std::size_t size, off_t offset);
    // Bytes written at the offset before the first failure.
    std::size_t WriteFully(const std::uint8_t* data, std::size_t size, off_t offset);

    // Before the file is closed: takes back the file and the folders this object
    // made when the file is still empty (no table ever went in, from this game or
    // another), so that a file given up leaves nothing behind.
    void SettleWhatWasMade();

    std::string path_;
    uid_t player_;
    bool create_folders_ = false;
    int fd_ = -1;
    MadeOnTheWay made_;
};

}  // namespace quintok
