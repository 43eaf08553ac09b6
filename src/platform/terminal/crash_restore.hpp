#pragma once
// The last resort for a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
// SIGTRAP): after such a signal nothing of the program may run any more, so the
// handler only writes the prepared bytes that leave the game's screen, sets the
// saved terminal modes and gives the window its size back where the game changed
// it, all safe in a signal handler, then lets the signal go on.

#include <termios.h>

#include <string_view>

namespace quintok::terminal {

class CrashRestore {
  public:
    // leave: the bytes that undo the game's screen (alternate screen, cursor,
    // colours, bracketed paste); modes: the terminal modes to put back.
    CrashRestore(std::string_view leave, const termios& modes);
    ~CrashRestore();
    // After a crash, `resize` is written too when the window is still `rows` x
    // `columns` (the player has not resized it since); replaces the one before.
    void KeepWindow(int rows, int columns, std::string_view resize);
    void ForgetWindow();
    CrashRestore(const CrashRestore&) = delete;
    CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace quintok::terminal
