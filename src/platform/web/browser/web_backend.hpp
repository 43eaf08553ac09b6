#pragma once
// The console's backend in a web page: the screen on the page's canvas, the keys,
// pastes and clicks of the page, the browser's audio and clock. Every wait hands
// control back to the browser (Asyncify), so the page stays live while the game
// waits, and an idle page only wakes for the blink of blinking text.

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "platform/raster/text_raster.hpp"

namespace quintok::web {

class WebBackend : public Backend {
  public:
    // Work done in slices between waits: whether some is waiting, and one slice of
    // at most the seconds given.
    struct IdleWork {
        std::function<bool()> waiting;
        std::function<void(double seconds)> slice;
    };

    WebBackend();
    ~WebBackend() override;

    void SetPointerKeys(PointerKeys pointer_keys) { pointer_keys_ = std::move(pointer_keys); }
    void SetIdleWork(IdleWork idle_work) { idle_work_ = std::move(idle_work); }

    void Present(const Screen& screen) override;
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override;
    void PollInput(std::deque<Key>& keys) override;
    double Now() override;
    double SecondsSinceMidnight() override;
    void Beep() override;
    void StartTone(double hertz, double seconds) override;
    // The page has one thread: a wake comes from work done inside a wait (the
    // table's last slice), which then returns without a key.
    void Wake() override { woken_ = true; }

    // Lets the browser run its other tasks and comes back at once.
    void GiveWay();

    // The page's events, called while the game waits. KeyEvent answers whether the
    // key is the game's (the page then keeps it from the browser).
    bool KeyEvent(std::string_view dom_key, int modifiers);
    void Paste(std::string_view text);
    // The keys a paste may still add to those waiting.
    int PasteRoom() const;
    // Whether the click meant any key (a tap on nothing brings up the phone's keyboard).
    bool Click(int row, int column);
    // A button of the page beside the screen that stands for a key of its own.
    void PageKey(char scan_code);
    // The screen last shown, for the page's test hook.
    const Screen& Shown() const { return shown_; }

  private:
    void Draw();

    raster::TextRaster raster_;
    Screen shown_;
    std::deque<Key> pending_;
    PointerKeys pointer_keys_;
    IdleWork idle_work_;
    bool woken_ = false;
};

}  // namespace quintok::web
