#pragma once
// The console on the user's terminal: ncursesw for the picture, the bytes of
// standard input decoded into keys, poll() for every wait.

#include <deque>
#include <memory>
#include <optional>

#include "console/backend.hpp"
#include "console/tone_sink.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/terminal_painter.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/wake_pipe.hpp"

namespace quintok {

class TerminalBackend : public Backend {
  public:
    // Takes over the terminal; throws terminal::NotATerminal before touching it
    // when standard input or output is no terminal.
    explicit TerminalBackend(std::unique_ptr<ToneSink> tones);

    void Present(const Screen& screen) override;
    // Throws terminal::TerminatedBySignal after Ctrl-C, SIGTERM, SIGHUP or a hang-up.
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override;
    void PollInput(std::deque<Key>& keys) override;
    double Now() override;
    double SecondsSinceMidnight() override;
    void Beep() override;
    void StartTone(double hertz, double seconds) override;
    void Wake() override { wake_.Notify(); }

  private:
    // Acts on the signals that arrived: ends, stops, repaints.
    void HandleSignals();
    // Decodes what standard input holds, without sleeping.
    void ReadInput();
    // Hands the decoded keys to the game, unless the window is too small to play in
    // (then they wait for it); either way no more than the key queue's bound.
    bool Deliver(std::deque<Key>& keys);
    // Sleeps in poll() until input, a signal, a wake, the deadline or the decoder's
    // timeout; true when woken.
    bool Sleep(std::optional<double> deadline);
    void Repaint();

    std::unique_ptr<ToneSink> tones_;
    terminal::TerminalSession session_;
    terminal::TerminalPainter painter_;
    terminal::KeyDecoder decoder_;
    terminal::WakePipe wake_;
    std::deque<Key> decoded_;
    std::optional<Screen> latest_;  // the model last given, for repaints
};

}  // namespace quintok
