#include "platform/web/browser/web_backend.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "console/key_queue.hpp"
#include "platform/web/dom_keys.hpp"

// The page's half lives in web/page.js, which puts these functions on Module.
EM_JS(void, QuintokBlit, (const void* pixels, const quintok::raster::PixelArea* runs, int count),
      { Module.quintokBlit(pixels, runs, count); });
EM_JS(void, QuintokTone, (double hertz, double seconds), { Module.quintokTone(hertz, seconds); });
EM_JS(void, QuintokBeep, (), { Module.quintokBeep(); });
// The page's clock, which stands still while the page is hidden.
EM_JS(double, QuintokNow, (), { return Module.quintokNow(); });
EM_JS(double, QuintokSecondsSinceMidnight, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
           now.getMilliseconds() / 1000;
});
// Sleeps until an event of the page wakes it or the milliseconds have passed
// (none: no time limit); 0 only lets the browser's waiting tasks run.
EM_ASYNC_JS(void, QuintokSleep, (double milliseconds),
            { await Module.quintokSleep(milliseconds); });

namespace {

// The one backend of the page, which its events reach.
quintok::web::WebBackend* the_backend = nullptr;

}  // namespace

namespace quintok::web {

namespace {

// Less time than this before a deadline is left to the wait alone.
constexpr double kLeastIdleSlice = 0.002;

}  // namespace

WebBackend::WebBackend() {
    the_backend = this;
}

WebBackend::~WebBackend() {
    the_backend = nullptr;
}

void WebBackend::Present(const Screen& screen) {
    shown_ = screen;
    Draw();
}

void WebBackend::Draw() {
    // The page reads each run as four 32-bit numbers.
    static_assert(sizeof(raster::PixelArea) == 4 * sizeof(std::int32_t));
    raster_.Draw(shown_, raster::BlinkShown(Now()));
    const std::vector<raster::PixelArea>& runs = raster_.Runs();
    if (!runs.empty()) QuintokBlit(raster_.Pixels(), runs.data(), static_cast<int>(runs.size()));
}

void WebBackend::WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) {
    for (;;) {
        if (!pending_.empty()) return PollInput(keys);
        if (woken_) {
            woken_ = false;
            return;
        }
        const double now = Now();
        if (deadline && now >= *deadline) return;
        // Work between waits stops short of the deadline, so that the game's timing
        // (a die's click, a step of the boss screen) holds while the table is computed.
        const double spare = deadline ? *deadline - now : 1e9;
        // Each slice is a task of its own: the browser runs first what came before
        // it (the key that asked for the work, say), so no task holds the page long.
        if (spare > kLeastIdleSlice && idle_work_.waiting && idle_work_.waiting()) {
            GiveWay();
            const double left = deadline ? *deadline - Now() : spare;
            if (pending_.empty() && !woken_ && left > kLeastIdleSlice) idle_work_.slice(left);
            continue;
        }
        std::optional<double> wake = deadline;
        if (raster::HasBlinkingCells(shown_)) {
            const double blink = raster::NextBlinkChange(now);
            wake = wake ? std::min(*wake, blink) : blink;
        }
        QuintokSleep(wake ? std::max(0.0, (*wake - now) * 1000.0) : -1.0);
        Draw();  // blinking text may have changed its half
    }
}

void WebBackend::PollInput(std::deque<Key>& keys) {
    keys.insert(keys.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

double WebBackend::Now() {
    return QuintokNow() / 1000.0;
}

double WebBackend::SecondsSinceMidnight() {
    return QuintokSecondsSinceMidnight();
}

void WebBackend::Beep() {
    QuintokBeep();
}

void WebBackend::StartTone(double hertz, double seconds) {
    QuintokTone(hertz, seconds);
}

void WebBackend::GiveWay() {
    QuintokSleep(0);
}

bool WebBackend::KeyEvent(std::string_view dom_key, int modifiers) {
    const std::optional<Key> key = KeyOfEvent(dom_key, modifiers);
    if (!key) return false;
    pending_.push_back(*key);
    BoundKeyQueue(pending_);
    return true;
}

void WebBackend::Paste(std::string_view text) {
    AppendPastedKeys(text, pending_);
}

int WebBackend::PasteRoom() const {
    return pending_.size() < kKeyQueueLimit ? static_cast<int>(kKeyQueueLimit - pending_.size())
                                            : 0;
}

bool WebBackend::Click(int row, int column) {
    if (!pointer_keys_ || row < 1 || row > kRows || column < 1 || column > kColumns) return false;
    std::vector<Key> keys = pointer_keys_(row, column);
    for (Key& key : keys) pending_.push_back(std::move(key));
    BoundKeyQueue(pending_);
    return !keys.empty();
}

void WebBackend::PageKey(char scan_code) {
    pending_.push_back(ExtendedKey(scan_code));
    BoundKeyQueue(pending_);
}

}  // namespace quintok::web

// The entry points of the page's events and of its test hook.
extern "C" {

EMSCRIPTEN_KEEPALIVE int quintok_key(const char* dom_key, int modifiers) {
    return the_backend != nullptr && the_backend->KeyEvent(dom_key, modifiers) ? 1 : 0;
}

// How many keys of a paste the queue can take now: the page passes no more
// printable characters than that, so that a huge paste never reaches the game's memory.
EMSCRIPTEN_KEEPALIVE int quintok_paste_room() {
    return the_backend != nullptr ? the_backend->PasteRoom() : 0;
}

EMSCRIPTEN_KEEPALIVE void quintok_paste(const char* text) {
    if (the_backend != nullptr) the_backend->Paste(text);
}

// The page's Review (0) and Statistics (1) buttons.
EMSCRIPTEN_KEEPALIVE void quintok_page_key(int button) {
    if (the_backend == nullptr || button < 0 || button > 1) return;
    the_backend->PageKey(button == 0 ? quintok::scan::kPageReview : quintok::scan::kPageStatistics);
}

EMSCRIPTEN_KEEPALIVE int quintok_click(int row, int column) {
    return the_backend != nullptr && the_backend->Click(row, column) ? 1 : 0;
}

// The cells last shown, row after row: code, attribute and the state the screen
// said it shows (console/cell_meaning.hpp's Mark); then 1 when the blink flag shows
// bright backgrounds.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quintok_cells() {
    static std::uint8_t cells[quintok::kRows * quintok::kColumns * 3 + 3];
    if (the_backend == nullptr) return cells;
    const quintok::Screen& screen = the_backend->Shown();
    std::size_t i = 0;
    for (const auto& row : screen.cells)
        for (const quintok::Cell& cell : row) {
            cells[i++] = cell.code;
            cells[i++] = cell.attribute.value;
            cells[i++] = static_cast<std::uint8_t>(cell.meaning.mark);
        }
    cells[i++] = screen.bright_backgrounds ? 1 : 0;
    cells[i++] = static_cast<std::uint8_t>(screen.view);
    cells[i] = screen.roll;
    return cells;
}
}
