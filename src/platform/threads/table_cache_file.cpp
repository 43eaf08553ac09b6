#include "platform/threads/table_cache_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/posix/trusted_path.hpp"
#include "strategy/table_image.hpp"

namespace quintok {

namespace {

// Non-blocking so that a FIFO in the file's place cannot stall the table's thread.
constexpr int kAlways = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the result; Linux releases the descriptor even when
    // close is interrupted.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

  private:
    int fd_;
};

bool ReadFully(int fd, std::uint8_t* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t r = ::read(fd, data + got, size - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t w = ::write(fd, data + put, size - put);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        put += static_cast<std::size_t>(w);
    }
    return true;
}

void MakeFoldersLeadingTo(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::unique_ptr<StrategyTable> TableCacheFile::Read() const {
    if (path_.empty()) return nullptr;
    Descriptor file(OpenTrusted(path_, O_RDONLY | kAlways, player_));
    if (file.get() < 0) return nullptr;
    struct stat info {};
    const std::size_t size = TableImage::Size();
    // Anything but a regular file of the image's exact size is not read at all.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) != size)
        return nullptr;
    std::vector<std::uint8_t> bytes(size);
    if (!ReadFully(file.get(), bytes.data(), bytes.size())) return nullptr;
    return TableImage::Decode(bytes);
}

bool TableCacheFile::Write(const StrategyTable& table) const {
    if (path_.empty()) return false;
    if (create_folders_) MakeFoldersLeadingTo(path_);
    const std::vector<std::uint8_t> bytes = TableImage::Encode(table);
    // A name of this process's own: O_EXCL never follows a link or takes over a
    // file another game is writing.
    const std::string fresh = path_ + ".new-" + std::to_string(::getpid());
    ::unlink(fresh.c_str());  // left by a killed game that had this number
    Descriptor file(OpenTrusted(fresh, O_WRONLY | O_CREAT | O_EXCL | kAlways, player_));
    if (file.get() < 0) return false;
    int synced = -1;
    if (WriteFully(file.get(), bytes.data(), bytes.size())) {
        do synced = ::fdatasync(file.get());
        while (synced != 0 && errno == EINTR);
    }
    const bool closed = file.Close();
    if (synced == 0 && closed && ::rename(fresh.c_str(), path_.c_str()) == 0) return true;
    ::unlink(fresh.c_str());
    return false;
}

}  // namespace quintok
