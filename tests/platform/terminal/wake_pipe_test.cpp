#include "platform/terminal/wake_pipe.hpp"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

namespace quintok::terminal {
namespace {

bool Readable(const WakePipe& pipe, int milliseconds) {
    pollfd fd{pipe.ReadFd(), POLLIN, 0};
    return poll(&fd, 1, milliseconds) == 1;
}

TEST(WakePipeTest, ANotifyFromAnotherThreadWakesAPollUntilDrained) {
    WakePipe pipe;
    EXPECT_FALSE(Readable(pipe, 0));
    EXPECT_FALSE(pipe.Drain());
    std::thread other([&] { pipe.Notify(); });
    EXPECT_TRUE(Readable(pipe, 10000));  // wakes when the other thread writes, not at the limit
    other.join();
    pipe.Notify();  // two notifies before a drain are one wake
    EXPECT_TRUE(pipe.Drain());
    EXPECT_FALSE(Readable(pipe, 0));
    EXPECT_FALSE(pipe.Drain());
}

TEST(WakePipeTest, AFullPipeStaysAwakeAndNotifyNeverBlocks) {
    WakePipe pipe;
    for (int i = 0; i < 100000; ++i) pipe.Notify();
    EXPECT_TRUE(Readable(pipe, 0));
    EXPECT_TRUE(pipe.Drain());
    EXPECT_FALSE(Readable(pipe, 0));
}

}  // namespace
}  // namespace quintok::terminal
