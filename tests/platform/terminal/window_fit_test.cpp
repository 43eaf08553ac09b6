#include "platform/terminal/window_fit.hpp"

#include <gtest/gtest.h>

namespace quintok::terminal {
namespace {

// The room asked for never takes a row or a column away from a window that has
// more of one than the game needs.
TEST(WindowFit, AsksForTheGamesSizeWithoutShrinkingEitherSide) {
    const struct {
        WindowSize window;
        const char* request;
    } cases[] = {
        {{24, 80}, "\x1b[8;25;80t"},
        {{24, 132}, "\x1b[8;25;132t"},
        {{40, 60}, "\x1b[8;40;80t"},
        {{1, 1}, "\x1b[8;25;80t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeSequence(RoomFor(c.window)), c.request)
            << c.window.height << " x " << c.window.width;
}

}  // namespace
}  // namespace quintok::terminal
