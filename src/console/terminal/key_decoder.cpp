#include "console/terminal/key_decoder.hpp"

#include <charconv>
#include <utility>

namespace quintok::terminal {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEnd = "\x1b[201~";

Key Plain(unsigned char b) {
    return Key(1, static_cast<char>(b));
}

// The first number of a parameter string ("1;5" gives 1); 1 when there is none.
std::optional<int> FirstParameter(std::string_view params) {
    const std::string_view first = params.substr(0, params.find(';'));
    if (first.empty()) return 1;
    int value = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), value);
    if (error != std::errc{} || end != first.data() + first.size()) return std::nullopt;
    return value;
}

// Parameters of a key sequence: digits and semicolons only. Anything else (a
// private marker, an intermediate byte) belongs to no key the game knows.
bool PlainParameters(std::string_view params) {
    return params.find_first_not_of("0123456789;") == std::string_view::npos;
}

// ESC [ n ~ sequences: the editing keys and the function keys.
std::optional<char> TildeScanCode(int n) {
    if (n >= 11 && n <= 15) return static_cast<char>(scan::kF1 + (n - 11));
    if (n >= 17 && n <= 21) return static_cast<char>(scan::kF1 + 5 + (n - 17));
    constexpr std::pair<int, char> kKeys[] = {
        {1, scan::kHome},   {2, scan::kInsert},   {3, scan::kDelete}, {4, scan::kEnd},
        {5, scan::kPageUp}, {6, scan::kPageDown}, {7, scan::kHome},   {8, scan::kEnd},
        {23, scan::kF11},   {24, scan::kF12},
    };
    for (auto [number, scan_code] : kKeys)
        if (number == n) return scan_code;
    return std::nullopt;
}

// Final letters shared by CSI and SS3: cursor keys, Home, End and F1 to F4.
std::optional<char> LetterScanCode(char final_byte) {
    if (final_byte >= 'P' && final_byte <= 'S')
        return static_cast<char>(scan::kF1 + (final_byte - 'P'));
    constexpr std::pair<char, char> kKeys[] = {
        {'A', scan::kUp},   {'B', scan::kDown}, {'C', scan::kRight},
        {'D', scan::kLeft}, {'H', scan::kHome}, {'F', scan::kEnd},
    };
    for (auto [letter, scan_code] : kKeys)
        if (letter == final_byte) return scan_code;
    return std::nullopt;
}

Key Extended(std::optional<char> scan_code) {
    return scan_code ? ExtendedKey(*scan_code) : kUnknownKey;
}

// Bytes that a UTF-8 lead byte announces after itself; 0 for a byte that leads nothing.
int Utf8Continuations(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

}  // namespace

std::optional<Key> CsiKey(std::string_view params, char final_byte) {
    if (!params.empty() && params.front() == '<') {
        // SGR mouse report: swallowed
        if (final_byte == 'M' || final_byte == 'm') return std::nullopt;
        return kUnknownKey;
    }
    if (!PlainParameters(params)) return kUnknownKey;
    const std::optional<int> first = FirstParameter(params);
    if (!first) return kUnknownKey;
    if (final_byte == '~') return Extended(TildeScanCode(*first));
    return Extended(LetterScanCode(final_byte));
}

Key Ss3Key(std::string_view params, char final_byte) {
    if (!PlainParameters(params)) return kUnknownKey;
    if (final_byte == 'M') return kEnterKey;  // keypad Enter in application mode
    return Extended(LetterScanCode(final_byte));
}

void KeyDecoder::Feed(std::string_view bytes, double now, std::deque<Key>& keys) {
    Expire(now, keys);
    for (char c : bytes) Byte(static_cast<unsigned char>(c), keys);
    if (!bytes.empty()) last_byte_ = now;
}

std::optional<double> KeyDecoder::Deadline() const {
    switch (state_) {
        case State::kGround:
            return std::nullopt;
        case State::kEscape:
            return last_byte_ + kEscTimeout;
        case State::kPaste:
            return last_byte_ + kPasteTimeout;
        default:
            return last_byte_ + kSequenceTimeout;
    }
}

void KeyDecoder::Expire(double now, std::deque<Key>& keys) {
    const std::optional<double> deadline = Deadline();
    if (!deadline || now < *deadline) return;
    switch (state_) {
        case State::kEscape:
            Emit(kEscKey, keys);
            break;
        case State::kX10Mouse:
        case State::kDiscard:  // its unknown key went out when it began
        case State::kPaste:
            Emit(std::nullopt, keys);
            break;
        default:
            Emit(kUnknownKey, keys);
            break;
    }
}

void KeyDecoder::Emit(std::optional<Key> key, std::deque<Key>& keys) {
    if (key) keys.push_back(std::move(*key));
    state_ = State::kGround;
    params_.clear();
    remaining_ = 0;
    paste_match_ = 0;
}

void KeyDecoder::Byte(unsigned char b, std::deque<Key>& keys) {
    switch (state_) {
        case State::kGround:
            GroundByte(b, keys);
            return;
        case State::kEscape:
            EscapeByte(b, keys);
            return;
        case State::kCsi:
            CsiByte(b, keys);
            return;
        case State::kSs3:
            Ss3Byte(b, keys);
            return;
        case State::kLinuxFKey:
            // ESC [ [ A to E: F1 to F5 of the Linux console
            Emit(b >= 'A' && b <= 'E' ? ExtendedKey(static_cast<char>(scan::kF1 + (b - 'A')))
                                      : kUnknownKey,
                 keys);
            return;
        case State::kX10Mouse:
            if (--remaining_ == 0) Emit(std::nullopt, keys);
            return;
        case State::kDiscard:
            if (b >= 0x20 && b <= 0x3F) return;
            state_ = State::kGround;
            if (b >= 0x40 && b <= 0x7E) return;  // the final byte ends it
            GroundByte(b, keys);
            return;
        case State::kUtf8:
            Utf8Byte(b, keys);
            return;
        case State::kPaste:
            PasteByte(b);
            return;
    }
}

void KeyDecoder::GroundByte(unsigned char b, std::deque<Key>& keys) {
    if (b == kEsc) {
        state_ = State::kEscape;
    } else if (b == 0x7F || b == 0x08) {
        keys.push_back(kBackspaceKey);
    } else if (b == '\r' || b == '\n') {
        keys.push_back(kEnterKey);
    } else if (b < 0x80) {
        keys.push_back(Plain(b));  // printable, or a control byte the game drops
    } else if (const int continuations = Utf8Continuations(b); continuations > 0) {
        state_ = State::kUtf8;
        remaining_ = continuations;
    } else {
        keys.push_back(kUnknownKey);  // a byte that starts no character
    }
}

void KeyDecoder::EscapeByte(unsigned char b, std::deque<Key>& keys) {
    if (b == '[') {
        state_ = State::kCsi;
    } else if (b == 'O') {
        state_ = State::kSs3;
    } else if (b == kEsc) {
        keys.push_back(kEscKey);  // the first of two: the second may start a sequence
    } else if (b >= 0x80) {
        // Alt with a non-ASCII character: one unknown key, from the character
        state_ = State::kGround;
        GroundByte(b, keys);
    } else {
        Emit(kUnknownKey, keys);  // Alt with a key: no key of the game
    }
}

void KeyDecoder::CsiByte(unsigned char b, std::deque<Key>& keys) {
    if (params_.empty() && b == '[') {
        state_ = State::kLinuxFKey;
    } else if (params_.empty() && b == 'M') {
        state_ = State::kX10Mouse;
        remaining_ = 3;
    } else if (b >= 0x40 && b <= 0x7E) {
        FinishCsi(b, keys);
    } else {
        ParameterByte(b, keys);
    }
}

// A parameter byte of a CSI or SS3 sequence, or a byte that ends it unfinished.
void KeyDecoder::ParameterByte(unsigned char b, std::deque<Key>& keys) {
    if (b >= 0x20 && b <= 0x3F && params_.size() < kMaxSequenceLength) {
        params_.push_back(static_cast<char>(b));  // also modifier digits, as in ESC O 5 P
    } else if (b >= 0x20 && b <= 0x3F) {
        Emit(kUnknownKey, keys);
        state_ = State::kDiscard;
    } else {
        // A control or non-ASCII byte breaks the sequence and starts afresh.
        Emit(kUnknownKey, keys);
        GroundByte(b, keys);
    }
}

void KeyDecoder::FinishCsi(unsigned char final_byte, std::deque<Key>& keys) {
    if (final_byte == '~' && params_ == kPasteStart) {
        params_.clear();
        state_ = State::kPaste;
        paste_match_ = 0;
        return;
    }
    Emit(CsiKey(params_, static_cast<char>(final_byte)), keys);
}

void KeyDecoder::Ss3Byte(unsigned char b, std::deque<Key>& keys) {
    if (b >= 0x40 && b <= 0x7E) {
        Emit(Ss3Key(params_, static_cast<char>(b)), keys);
    } else {
        ParameterByte(b, keys);
    }
}

void KeyDecoder::Utf8Byte(unsigned char b, std::deque<Key>& keys) {
    if ((b & 0xC0) == 0x80) {
        if (--remaining_ == 0) Emit(kUnknownKey, keys);
        return;
    }
    Emit(kUnknownKey, keys);  // a broken character counts as one unknown key
    GroundByte(b, keys);
}

void KeyDecoder::PasteByte(unsigned char b) {
    if (b == static_cast<unsigned char>(kPasteEnd[paste_match_])) {
        if (++paste_match_ == kPasteEnd.size()) {
            state_ = State::kGround;
            paste_match_ = 0;
        }
        return;
    }
    // The marker starts with ESC, which occurs nowhere else in it.
    paste_match_ = b == kEsc ? 1 : 0;
}

}  // namespace quintok::terminal
