#pragma once

namespace quintok::app {

// The seconds between two steps of a computer player: half a second. The
// environment variable QUINTOK_COMPUTER_PACE_MS (milliseconds, 0 to 10000) changes
// it; it is a knob for the tests, which watch whole games in a real terminal.
double ComputerPace();

}  // namespace quintok::app
