#include "platform/terminal/size_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quintok::terminal {
namespace {

struct SizeCase {
    int columns;
    int rows;
    std::vector<std::string> lines;
};

TEST(SizeRequest, FitsTheWindowWithoutCuttingANumber) {
    const SizeCase cases[] = {
        {79, 25, {"Please enlarge the window to 80 x 25 (it is 79 x 25)."}},
        {80, 24, {"Please enlarge the window to 80 x 25 (it is 80 x 24)."}},
        {54, 1, {"Please enlarge the window to 80 x 25 (it is 54 x 1)."}},  // exactly one row
        {50, 15, {"Please enlarge the window to 80 x 25 (it is", "50 x 15)."}},
        {30, 5, {"Please enlarge the window to", "80 x 25 (it is 30 x 5)."}},
        {20, 1, {"Enlarge to 80 x 25"}},
        {10, 2, {"Enlarge to", "80 x 25"}},
        {9, 3, {"Enlarge", "to", "80 x 25"}},
        {12, 1, {"80x25?"}},
        {6, 1, {"80x25?"}},
        {5, 10, {}},  // not even the shortest form fits: nothing rather than a piece
        {1, 1, {}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(SizeRequestLines(c.columns, c.rows), c.lines) << c.columns << " x " << c.rows;
}

// A window wider than the game ever paints: the lines fit the part it paints, the
// size named is the window's own.
TEST(SizeRequest, NamesTheWindowsOwnSize) {
    EXPECT_EQ(SizeRequestLines(320, 20, 1000, 20),
              std::vector<std::string>{"Please enlarge the window to 80 x 25 (it is 1000 x 20)."});
    EXPECT_EQ(
        SizeRequestLines(50, 15, 50000, 15),
        (std::vector<std::string>{"Please enlarge the window to 80 x 25 (it is", "50000 x 15)."}));
}

}  // namespace
}  // namespace quintok::terminal
