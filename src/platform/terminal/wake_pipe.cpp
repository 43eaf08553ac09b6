/*
 * A byte written here stays until Drain reads it, so a wake sent before the poll is not lost.
 */
#include "platform/terminal/wake_pipe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace quintok::terminal {

WakePipe::WakePipe() {
    int fds[2];
    // Non-blocking at both ends: Notify returns on a full pipe, and Drain's loop ends at an empty
    // one.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
    read_fd_ = fds[0];
    write_fd_ = fds[1];
}

WakePipe::~WakePipe() {
    close(read_fd_);
    close(write_fd_);
}

void WakePipe::Notify() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(write_fd_, &byte, 1);
}

bool WakePipe::Drain() {
    char bytes[64];
    bool any = false;
    while (read(read_fd_, bytes, sizeof bytes) > 0) any = true;
    return any;
}

}  // namespace quintok::terminal
