#include "platform/web/dom_keys.hpp"

#include <utility>

#include "console/key_queue.hpp"

namespace quintok::web {

namespace {

// Names of the keys that have a scan code of their own.
constexpr std::pair<std::string_view, char> kNamedKeys[] = {
    {"ArrowUp", scan::kUp},       {"ArrowDown", scan::kDown},    {"ArrowLeft", scan::kLeft},
    {"ArrowRight", scan::kRight}, {"Home", scan::kHome},         {"End", scan::kEnd},
    {"PageUp", scan::kPageUp},    {"PageDown", scan::kPageDown}, {"Insert", scan::kInsert},
    {"Delete", scan::kDelete},
};

// F1 to F10 (index 0 to 9): the PC gives Shift, Ctrl and Alt codes of their own;
// two modifiers at once make no key of the game.
Key FunctionKey(int index, int modifiers) {
    switch (modifiers & (kShiftDown | kAltDown | kCtrlDown | kMetaDown)) {
        case 0:
            return ExtendedKey(static_cast<char>(scan::kF1 + index));
        case kShiftDown:
            return ExtendedKey(static_cast<char>(84 + index));
        case kCtrlDown:
            return ExtendedKey(static_cast<char>(94 + index));
        case kAltDown:
            return ExtendedKey(static_cast<char>(104 + index));
        default:
            return kUnknownKey;
    }
}

// "F1" to "F10": the index 0 to 9.
std::optional<int> FunctionIndex(std::string_view dom_key) {
    if (dom_key.size() < 2 || dom_key.size() > 3 || dom_key[0] != 'F') return std::nullopt;
    int n = 0;
    for (char c : dom_key.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 10) return std::nullopt;
    return n - 1;
}

// The number of UTF-8 bytes a lead byte starts; 0 for a byte that starts nothing.
int Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::optional<Key> KeyOfEvent(std::string_view dom_key, int modifiers) {
    if (dom_key == "Escape") return kEscKey;
    if (dom_key == "Enter") return kEnterKey;
    if (dom_key == "Backspace") return kBackspaceKey;
    for (auto [name, scan_code] : kNamedKeys)
        if (dom_key == name) return ExtendedKey(scan_code);
    if (const std::optional<int> f = FunctionIndex(dom_key)) return FunctionKey(*f, modifiers);
    // One character: the shortcuts with Ctrl, Alt or Meta stay the browser's (copy,
    // paste, reload); a character beyond ASCII is no key of the game.
    const unsigned char lead = dom_key.empty() ? 0 : static_cast<unsigned char>(dom_key[0]);
    if (dom_key.empty() || Utf8Length(lead) != static_cast<int>(dom_key.size()))
        return std::nullopt;
    if ((modifiers & (kAltDown | kCtrlDown | kMetaDown)) != 0) return std::nullopt;
    if (lead >= 0x20 && lead <= 0x7E) return Key(1, static_cast<char>(lead));
    return kUnknownKey;
}

void AppendPastedKeys(std::string_view utf8_text, std::deque<Key>& keys) {
    for (std::size_t i = 0; i < utf8_text.size() && keys.size() < kKeyQueueLimit; ++i)
        if (const char c = utf8_text[i]; c >= 0x20 && c <= 0x7E) keys.push_back(Key(1, c));
}

}  // namespace quintok::web
