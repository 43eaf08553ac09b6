#include "key_decoder_input.hpp"

#include <csignal>
#include <deque>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "fuzz_check.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace quintok::fuzz {

namespace {

bool KnownScanCode(char scan) {
    const std::string known = {scan::kNone,     scan::kHome,   scan::kUp,    scan::kPageUp,
                               scan::kLeft,     scan::kRight,  scan::kEnd,   scan::kDown,
                               scan::kPageDown, scan::kInsert, scan::kDelete};
    const int code = static_cast<unsigned char>(scan);
    // F1 to F10 plain and with Shift, Ctrl or Alt (59 to 68, 84 to 113); F11 and F12 likewise (133
    // to 140)
    return (code >= 59 && code <= 68) || (code >= 84 && code <= 113) ||
           (code >= 133 && code <= 140) || known.find(scan) != std::string::npos;
}

// What plain bytes (no Esc, nothing above 127) must give: themselves, with
// Backspace and Enter in their one form.
std::string PlainKeys(const std::string& bytes) {
    std::string keys;
    for (char b : bytes) keys += b == 127 ? '\b' : b == '\n' ? '\r' : b;
    return keys;
}

}  // namespace

void RunKeyDecoder(const std::uint8_t* data, std::size_t size) {
    terminal::KeyDecoder decoder;
    // A click stands for one key here, so that it adds no more keys than its bytes.
    decoder.SetPointerKeys([](int row, int column) {
        Check(row >= 1 && column >= 1, "a click lies on a cell of the terminal");
        return std::vector<Key>{"M"};
    });
    // Ctrl-C, Ctrl-\ and Ctrl-Z as a terminal's modes name them.
    decoder.SetSignalBytes({3, 28, 26});
    std::deque<Key> keys;
    std::string all;
    bool signalled = false;
    double now = 0;
    for (std::size_t at = 0; at + 2 <= size;) {
        now += data[at] / 1000.0;
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::string chunk(reinterpret_cast<const char*>(data + at + 2), length);
        decoder.Expire(now, keys);
        decoder.Feed(chunk, now, keys);
        const int signal = decoder.TakeSignal();
        Check(signal == 0 || signal == SIGINT || signal == SIGQUIT || signal == SIGTSTP,
              "a signal byte gives its own signal");
        signalled = signalled || signal != 0;
        all += chunk;
        at += 2 + length;
    }
    decoder.Expire(now + 10, keys);
    Check(!decoder.Deadline().has_value(), "the decoder comes to rest");
    Check(keys.size() <= all.size(), "no more keys than bytes");
    bool plain = true;
    for (char b : all) plain = plain && b != '\x1b' && static_cast<unsigned char>(b) < 0x80;
    // Without Esc there is no paste: every signal byte is typed and gives its signal
    // (the rest of its read is dropped, as the terminal's driver drops it).
    const bool signal_bytes = all.find_first_of("\x03\x1c\x1a") != std::string::npos;
    Check(!plain || signal_bytes == signalled, "plain bytes give a signal where they hold one");
    plain = plain && !signal_bytes;
    std::string singles;
    for (const Key& key : keys) {
        Check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'),
              "a key is one character or code 0 and a scan code");
        if (key.size() == 2) Check(KnownScanCode(key[1]), "a known scan code");
        if (key.size() == 1) singles += key;
    }
    if (plain)
        Check(singles == PlainKeys(all) && singles.size() == keys.size(),
              "plain bytes are their own keys");
}

}  // namespace quintok::fuzz
