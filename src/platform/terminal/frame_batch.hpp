#pragma once
// One write per screen update. ncurses flushes its output at every cursor move
// of an update, so a die toggle reached the terminal as four writes and the title
// as forty; each wakes the terminal emulator and, over ssh, may travel as a packet
// of its own. While an update is drawn, the descriptor that ncurses writes to is
// pointed at an in-memory file; the whole update then goes out in one write.

#include <string>

namespace quintok::terminal {

class FrameBatch {
  public:
    // `output`: the descriptor ncurses writes to, a duplicate of the terminal's
    // that nothing else uses (so that a crash handler writing to standard output
    // still reaches the terminal in the middle of an update).
    explicit FrameBatch(int output);
    ~FrameBatch();
    FrameBatch(const FrameBatch&) = delete;
    FrameBatch& operator=(const FrameBatch&) = delete;

    // Everything written to `output` from Begin to End reaches the terminal at End,
    // in one write (or as few as the terminal takes). Where the system has no
    // in-memory files, or a file size limit that an update might reach, the
    // writes go straight through.
    void Begin();
    void End();

  private:
    int output_;
    int terminal_ = -1;  // the terminal, to write to and to point `output` back at
    int memory_ = -1;    // the in-memory file that gathers an update
    bool gathering_ = false;
    std::string bytes_;
};

}  // namespace quintok::terminal
