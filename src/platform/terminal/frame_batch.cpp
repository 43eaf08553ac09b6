/*
 * Begin swaps the in-memory file in under the number `output_` with dup3; End swaps the terminal
 * back, then copies out what was gathered. The number never changes, so its writer needs no
 * telling. A negative `memory_` means no batching, and both calls then do nothing.
 */
#include "platform/terminal/frame_batch.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/terminal/write_all.hpp"

namespace quintok::terminal {
namespace {

// The file size limit binds in-memory files too: under a limit that an update
// might reach (`ulimit -f`), the writes go straight through instead.
bool RoomForAnyUpdate() {
    constexpr rlim_t kLargestUpdate = 64 << 20;
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kLargestUpdate);
}

}  // namespace

FrameBatch::FrameBatch(int output) : output_(output) {
    if (!RoomForAnyUpdate()) return;
    memory_ = memfd_create("quintok-frame", MFD_CLOEXEC);
    if (memory_ < 0) return;
    // Begin's dup3 closes what `output_` referred to; this duplicate is the way back.
    terminal_ = fcntl(output_, F_DUPFD_CLOEXEC, 0);
    if (terminal_ < 0) {
        close(memory_);
        memory_ = -1;
    }
}

FrameBatch::~FrameBatch() {
    End();
    if (memory_ >= 0) close(memory_);
    if (terminal_ >= 0) close(terminal_);
}

void FrameBatch::Begin() {
    if (memory_ < 0 || gathering_) return;
    gathering_ = dup3(memory_, output_, O_CLOEXEC) >= 0;
}

void FrameBatch::End() {
    if (!gathering_) return;
    gathering_ = false;
    while (dup3(terminal_, output_, O_CLOEXEC) < 0 && errno == EINTR) {
    }
    // Both descriptors share one file offset, so the position here is the count of bytes gathered.
    const off_t size = lseek(memory_, 0, SEEK_CUR);
    if (size <= 0) return;
    bytes_.resize(static_cast<std::size_t>(size));
    ssize_t got = 0;
    while ((got = pread(memory_, bytes_.data(), bytes_.size(), 0)) < 0 && errno == EINTR) {
    }
    if (got > 0) WriteAll(output_, std::string_view(bytes_.data(), static_cast<std::size_t>(got)));
    [[maybe_unused]] const int truncated = ftruncate(memory_, 0);
    // Truncating leaves the offset where it was; without this the next update would start after a
    // gap of zero bytes.
    lseek(memory_, 0, SEEK_SET);
}

}  // namespace quintok::terminal
