#pragma once
// A pipe that another thread or a signal handler writes a byte to, so that a
// poll() of the game's thread wakes at once: how the terminal learns that the
// strategy table is done, or that a signal came.

namespace quintok::terminal {

class WakePipe {
  public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // Safe from any thread; a full pipe is awake already.
    void Notify();
    // Readable from a Notify until the next Drain.
    int ReadFd() const { return read_fd_; }
    // For a signal handler, which may only write(2) a byte to it.
    int WriteFd() const { return write_fd_; }
    // Empties the pipe; true when it held anything.
    bool Drain();

  private:
    int read_fd_ = -1;
    int write_fd_ = -1;
};

}  // namespace quintok::terminal
