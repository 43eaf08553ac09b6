#include "platform/terminal/crash_restore.hpp"

#include <sys/ioctl.h>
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
// The bytes that give the window its old size, and the size it must still have
// for them to be sent (else the player resized it); written only while the flag
// is down.
volatile std::sig_atomic_t g_window_kept = 0;
char g_resize[32];
std::size_t g_resize_length = 0;
int g_window_rows = 0;
int g_window_columns = 0;

extern "C" void OnCrash(int signal) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, g_leave, g_leave_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
    winsize size{};
    if (g_window_kept != 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_row == g_window_rows && size.ws_col == g_window_columns)
        written = write(STDOUT_FILENO, g_resize, g_resize_length);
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
    ForgetWindow();
}

void CrashRestore::KeepWindow(int rows, int columns, std::string_view resize) {
    g_window_kept = 0;
    g_resize_length = std::min(resize.size(), sizeof g_resize);
    std::copy_n(resize.data(), g_resize_length, g_resize);
    g_window_rows = rows;
    g_window_columns = columns;
    g_window_kept = 1;
}

void CrashRestore::ForgetWindow() {
    g_window_kept = 0;
}

}  // namespace quintok::terminal
