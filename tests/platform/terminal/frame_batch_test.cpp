#include "platform/terminal/frame_batch.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace quintok::terminal {
namespace {

// A stand-in terminal that keeps the bounds of every write: a packet socket.
struct PacketTerminal {
    int ends[2] = {-1, -1};
    PacketTerminal() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0); }
    ~PacketTerminal() {
        close(ends[0]);
        close(ends[1]);
    }
    int output() const { return ends[0]; }
    void Write(const std::string& bytes) const {
        EXPECT_EQ(write(output(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Every write that arrived so far, one element each.
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        char buffer[4096];
        for (ssize_t n; (n = recv(ends[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            writes.emplace_back(buffer, static_cast<std::size_t>(n));
        return writes;
    }
};

TEST(FrameBatch, WritesOfOneUpdateArriveAsOneWrite) {
    PacketTerminal terminal;
    FrameBatch batch(terminal.output());
    batch.Begin();
    terminal.Write("\x1b[2;6H");
    terminal.Write("\x1b[48;5;124m");
    terminal.Write("     ");
    EXPECT_TRUE(terminal.Writes().empty()) << "nothing reaches the terminal before the update ends";
    batch.End();
    EXPECT_EQ(terminal.Writes(), (std::vector<std::string>{"\x1b[2;6H\x1b[48;5;124m     "}));

    // The next update starts empty, and writes between updates go straight through.
    terminal.Write("\a");
    batch.Begin();
    terminal.Write("A");
    terminal.Write("B");
    batch.End();
    batch.End();  // a second End writes nothing more
    EXPECT_EQ(terminal.Writes(), (std::vector<std::string>{"\a", "AB"}));
}

// `ulimit -f` binds in-memory files too: under a small limit nothing may be lost.
TEST(FrameBatch, UnderAFileSizeLimitTheWritesGoStraightThrough) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        PacketTerminal terminal;
        FrameBatch batch(terminal.output());
        batch.Begin();
        terminal.Write("\x1b[2;6H");
        terminal.Write("     ");
        batch.End();
        EXPECT_EQ(terminal.Writes(), (std::vector<std::string>{"\x1b[2;6H", "     "}));
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
}

TEST(FrameBatch, AnUpdateLargerThanAPipeStillArrivesWhole) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::size_t received = 0;
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
            received += static_cast<std::size_t>(n);
    });
    {
        FrameBatch batch(pipe_ends[1]);
        const std::string line(100, 'x');
        batch.Begin();
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ(write(pipe_ends[1], line.data(), line.size()), 100);  // 200 000 bytes
        batch.End();
    }
    close(pipe_ends[1]);  // with the batch's copy gone, the reader sees the end
    reader.join();
    close(pipe_ends[0]);
    EXPECT_EQ(received, 200000u);
}

}  // namespace
}  // namespace quintok::terminal
