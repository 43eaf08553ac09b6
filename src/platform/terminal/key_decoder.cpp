#include "platform/terminal/key_decoder.hpp"

#include <charconv>
#include <csignal>
#include <utility>

namespace quintok::terminal {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEnd = "201";

// Modifier bits as terminals count them: the parameter is 1 plus their sum.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

Key Plain(unsigned char b) {
    return Key(1, static_cast<char>(b));
}

bool IsPrintable(const Key& key) {
    return key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7E;
}

// The numbers of a key sequence: "13;5" is key 13 with modifier parameter 5.
struct KeyParameters {
    int number = 1;
    int modifiers = 0;  // the bits above
};

std::optional<int> Number(std::string_view text, int if_empty) {
    if (text.empty()) return if_empty;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "n" or "n;m" (further numbers are ignored); a lone number is the modifier when
// `lone_is_modifier`, as in ESC O 5 P.
std::optional<KeyParameters> ParseParameters(std::string_view params, bool lone_is_modifier) {
    const std::size_t semicolon = params.find(';');
    std::string_view number = params.substr(0, semicolon);
    std::string_view modifier;
    if (semicolon != std::string_view::npos) {
        modifier = params.substr(semicolon + 1);
        modifier = modifier.substr(0, modifier.find(';'));
    } else if (lone_is_modifier) {
        modifier = number;
        number = {};
    }
    const std::optional<int> n = Number(number, 1);
    const std::optional<int> m = Number(modifier, 1);
    if (!n || !m) return std::nullopt;
    return KeyParameters{*n, *m > 1 ? *m - 1 : 0};
}

// Parameters of a key sequence: digits and semicolons only. Anything else (a
// private marker, an intermediate byte) belongs to no key the game knows.
bool PlainParameters(std::string_view params) {
    return params.find_first_not_of("0123456789;") == std::string_view::npos;
}

// F1 to F12 (index 0 to 11) with their modifiers: the PC gives Shift, Ctrl and Alt
// codes of their own (Shift-F1 84, Ctrl-F1 94, Alt-F1 104; Shift-F11 135, Ctrl-F11
// 137, Alt-F11 139). Two modifiers at once make no key of the game.
Key FunctionKey(int index, int modifiers) {
    constexpr int kF1Codes[] = {scan::kF1, 84, 94, 104};  // plain, Shift, Ctrl, Alt
    constexpr int kF11Codes[] = {133, 135, 137, 139};
    int form = 0;
    switch (modifiers) {
        case 0:
            break;
        case kShift:
            form = 1;
            break;
        case kCtrl:
            form = 2;
            break;
        case kAlt:
            form = 3;
            break;
        default:
            return kUnknownKey;
    }
    const int code = index < 10 ? kF1Codes[form] + index : kF11Codes[form] + (index - 10);
    return ExtendedKey(static_cast<char>(code));
}

// ESC [ n ~ with n a function key: its index 0 to 11.
std::optional<int> TildeFunctionKey(int n) {
    if (n >= 11 && n <= 15) return n - 11;
    if (n >= 17 && n <= 21) return n - 12;
    if (n == 23 || n == 24) return n - 13;
    return std::nullopt;
}

// ESC [ n ~ with n an editing key.
std::optional<char> TildeScanCode(int n) {
    constexpr std::pair<int, char> kKeys[] = {
        {1, scan::kHome},   {2, scan::kInsert},   {3, scan::kDelete}, {4, scan::kEnd},
        {5, scan::kPageUp}, {6, scan::kPageDown}, {7, scan::kHome},   {8, scan::kEnd},
    };
    for (auto [number, scan_code] : kKeys)
        if (number == n) return scan_code;
    return std::nullopt;
}

// Final letters shared by CSI and SS3: P to S are F1 to F4.
std::optional<int> LetterFunctionKey(char final_byte) {
    if (final_byte >= 'P' && final_byte <= 'S') return final_byte - 'P';
    return std::nullopt;
}

// Final letters of the cursor keys, Home and End. Their modifiers are dropped:
// Ctrl-Up still moves the cursor.
std::optional<char> LetterScanCode(char final_byte) {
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

Key LetterKey(char final_byte, int modifiers) {
    if (const std::optional<int> f = LetterFunctionKey(final_byte))
        return FunctionKey(*f, modifiers);
    return Extended(LetterScanCode(final_byte));
}

// rxvt ends the tilde keys with ^ for Ctrl and @ for Ctrl and Shift. (Its Shift
// form ends in $, an intermediate byte elsewhere: that one stays unknown.)
std::optional<int> RxvtModifiers(char final_byte) {
    if (final_byte == '^') return kCtrl;
    if (final_byte == '@') return kCtrl | kShift;
    return std::nullopt;
}

// Bytes that a UTF-8 lead byte announces after itself; 0 for a byte that leads nothing.
int Utf8Continuations(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

}  // namespace

std::optional<Key> CsiKey(std::string_view params, char final_byte, bool alt) {
    if (!params.empty() && params.front() == '<') {
        // SGR mouse report: swallowed
        if (final_byte == 'M' || final_byte == 'm') return std::nullopt;
        return kUnknownKey;
    }
    if (!PlainParameters(params)) return kUnknownKey;
    const std::optional<KeyParameters> p = ParseParameters(params, false);
    if (!p) return kUnknownKey;
    int modifiers = p->modifiers | (alt ? kAlt : 0);
    if (const std::optional<int> rxvt = RxvtModifiers(final_byte)) {
        modifiers |= *rxvt;
        final_byte = '~';
    }
    if (final_byte != '~') return LetterKey(final_byte, modifiers);
    if (const std::optional<int> f = TildeFunctionKey(p->number)) return FunctionKey(*f, modifiers);
    return Extended(TildeScanCode(p->number));
}

Key Ss3Key(std::string_view params, char final_byte, bool alt) {
    if (!PlainParameters(params)) return kUnknownKey;
    if (final_byte == 'M') return kEnterKey;  // keypad Enter in application mode
    const std::optional<KeyParameters> p = ParseParameters(params, true);
    if (!p) return kUnknownKey;
    return LetterKey(final_byte, p->modifiers | (alt ? kAlt : 0));
}

void KeyDecoder::Feed(std::string_view bytes, double now, std::deque<Key>& keys) {
    Expire(now, keys);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (const int signal = SignalOf(b); signal != 0) {
            GiveUpSequence(keys);
            if (signal_ == 0) signal_ = signal;
            if (!signal_bytes_.keep_input) break;
            continue;
        }
        Byte(b, keys);
    }
    if (!bytes.empty()) last_byte_ = now;
}

int KeyDecoder::TakeSignal() {
    const int signal = signal_;
    signal_ = 0;
    return signal;
}

int KeyDecoder::SignalOf(unsigned char b) const {
    if (paste_ || b == 0) return 0;  // 0 is the driver's "disabled"
    if (b == signal_bytes_.interrupt) return SIGINT;
    if (b == signal_bytes_.quit) return SIGQUIT;
    if (b == signal_bytes_.suspend) return SIGTSTP;
    return 0;
}

std::optional<double> KeyDecoder::Deadline() const {
    switch (state_) {
        case State::kGround:
            if (paste_) return last_byte_ + kPasteTimeout;
            return std::nullopt;
        case State::kEscape:
            return last_byte_ + kEscTimeout;
        default:
            return last_byte_ + kSequenceTimeout;
    }
}

void KeyDecoder::Expire(double now, std::deque<Key>& keys) {
    // One timeout may uncover the next: an Esc inside a paste, then the paste itself.
    for (std::optional<double> deadline = Deadline(); deadline && now >= *deadline;
         deadline = Deadline()) {
        if (state_ == State::kGround)
            paste_ = false;  // its end marker was lost
        else
            GiveUpSequence(keys);
    }
}

void KeyDecoder::GiveUpSequence(std::deque<Key>& keys) {
    switch (state_) {
        case State::kGround:
            break;
        case State::kEscape:
            if (alt_) Put(kEscKey, keys);
            Emit(kEscKey, keys);
            break;
        case State::kX10Mouse:
        case State::kDiscard:  // its unknown key went out when it began
            Emit(std::nullopt, keys);
            break;
        default:
            Emit(kUnknownKey, keys);
            break;
    }
}

void KeyDecoder::Put(const Key& key, std::deque<Key>& keys) const {
    if (paste_ && !IsPrintable(key)) return;
    keys.push_back(key);
}

void KeyDecoder::Emit(std::optional<Key> key, std::deque<Key>& keys) {
    if (key) Put(*key, keys);
    state_ = State::kGround;
    params_.clear();
    remaining_ = 0;
    alt_ = false;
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
    }
}

void KeyDecoder::GroundByte(unsigned char b, std::deque<Key>& keys) {
    if (b == kEsc) {
        state_ = State::kEscape;
    } else if (b == 0x7F || b == 0x08) {
        Put(kBackspaceKey, keys);
    } else if (b == '\r' || b == '\n') {
        Put(kEnterKey, keys);
    } else if (b < 0x80) {
        Put(Plain(b), keys);  // printable, or a control byte the game drops
    } else if (const int continuations = Utf8Continuations(b); continuations > 0) {
        state_ = State::kUtf8;
        remaining_ = continuations;
    } else {
        Put(kUnknownKey, keys);  // a byte that starts no character
    }
}

void KeyDecoder::EscapeByte(unsigned char b, std::deque<Key>& keys) {
    if (b == '[') {
        state_ = State::kCsi;
    } else if (b == 'O') {
        state_ = State::kSs3;
    } else if (b == kEsc) {
        // ESC ESC: the first is Alt when a sequence follows (rxvt's Alt-F3), else an Esc.
        if (alt_) Put(kEscKey, keys);
        alt_ = true;
    } else {
        if (alt_) Put(kEscKey, keys);
        if (b >= 0x80) {
            // Alt with a non-ASCII character: one unknown key, from the character
            Emit(std::nullopt, keys);
            GroundByte(b, keys);
        } else {
            Emit(kUnknownKey, keys);  // Alt with a key: no key of the game
        }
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
    if (final_byte == '~' && (params_ == kPasteStart || params_ == kPasteEnd)) {
        paste_ = params_ == kPasteStart;
        Emit(std::nullopt, keys);
        return;
    }
    if (!params_.empty() && params_.front() == '<' && (final_byte == 'M' || final_byte == 'm')) {
        const std::string params = std::move(params_);
        Emit(std::nullopt, keys);
        MouseReport(std::string_view(params).substr(1), static_cast<char>(final_byte), keys);
        return;
    }
    Emit(CsiKey(params_, static_cast<char>(final_byte), alt_), keys);
}

void KeyDecoder::MouseReport(std::string_view params, char final_byte, std::deque<Key>& keys) {
    if (!pointer_keys_ || final_byte != 'M' || !PlainParameters(params)) return;
    int numbers[3] = {};
    for (int& number : numbers) {
        const std::size_t semicolon = params.find(';');
        const std::optional<int> n = Number(params.substr(0, semicolon), -1);
        if (!n || *n < 0) return;
        number = *n;
        params =
            semicolon == std::string_view::npos ? std::string_view{} : params.substr(semicolon + 1);
    }
    // Only a press of the left button, with or without Shift, Alt or Ctrl (4, 8, 16):
    // not another button, a release, a motion (32) or the wheel (64).
    const int button = numbers[0];
    const int column = numbers[1];
    const int row = numbers[2];
    if (!params.empty() || (button & ~(4 | 8 | 16)) != 0) return;
    if (row < 1 || column < 1) return;
    for (const Key& key : pointer_keys_(row, column)) Put(key, keys);
}

void KeyDecoder::Ss3Byte(unsigned char b, std::deque<Key>& keys) {
    if (b >= 0x40 && b <= 0x7E) {
        Emit(Ss3Key(params_, static_cast<char>(b), alt_), keys);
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

}  // namespace quintok::terminal
