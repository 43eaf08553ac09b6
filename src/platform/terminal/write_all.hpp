#pragma once
// Writes to the terminal that survive interrupted and partial writes.

#include <string_view>

namespace quintok::terminal {

// Writes all the bytes to fd, going on after a signal or a partial write; stops
// quietly when the terminal is gone, since nothing is left to show them on.
void WriteAll(int fd, std::string_view bytes);

}  // namespace quintok::terminal
