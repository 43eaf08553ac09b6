/*
 * Calls write(2) until the view is empty, dropping from its front what each call took.
 */
#include "platform/terminal/write_all.hpp"

#include <unistd.h>

#include <cerrno>

namespace quintok::terminal {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        // With 4 of 10 bytes written, the last 6 go round again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace quintok::terminal
