/*
 * Reads the computer players' pace, falling back to kComputerPaceSeconds when it is unset, empty,
 * malformed or out of range.
 */
#include "app/computer_pace.hpp"

#include <cstdlib>

#include "opponents/computer_opponents.hpp"

namespace quintok::app {

double ComputerPace() {
    const char* text = std::getenv("QUINTOK_COMPUTER_PACE_MS");
    if (text == nullptr || *text == '\0') return kComputerPaceSeconds;
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    // On overflow strtol gives the nearest limit of long, which the range refuses.
    if (*end != '\0' || milliseconds < 0 || milliseconds > 10000) return kComputerPaceSeconds;
    return static_cast<double>(milliseconds) / 1000.0;
}

}  // namespace quintok::app
