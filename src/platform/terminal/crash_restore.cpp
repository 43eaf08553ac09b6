#include "platform/terminal/crash_restore.hpp"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>

namespace quintok::terminal {
namespace {

// Signals that may come from a fault of the program itself: nothing may run after them.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

char g_leave[256];
std::size_t g_leave_length = 0;
termios g_modes{};
struct sigaction g_previous[std::size(kCrashSignals)];

extern "C" void OnCrash(int signal) {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, g_leave, g_leave_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
    // The handler was reset on entry: the signal now takes its default course.
    raise(signal);
}

}  // namespace

CrashRestore::CrashRestore(std::string_view leave, const termios& modes) {
    g_leave_length = std::min(leave.size(), sizeof g_leave);
    std::copy_n(leave.data(), g_leave_length, g_leave);
    g_modes = modes;
    struct sigaction action {};
    action.sa_handler = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        sigaction(kCrashSignals[i], &action, &g_previous[i]);
}

CrashRestore::~CrashRestore() {
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        sigaction(kCrashSignals[i], &g_previous[i], nullptr);
}

}  // namespace quintok::terminal
