#pragma once
// Turns the bytes a terminal sends into the keys of the game. Pure: it is fed
// bytes and the time they arrived, so Esc against a longer sequence is decided
// the same way in tests as on a terminal.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/keys.hpp"

namespace quintok::terminal {

// A lone Esc becomes the Esc key once this long has passed without another byte.
inline constexpr double kEscTimeout = 0.025;
// An unfinished sequence (ESC [ ..., a UTF-8 character) is given up after this.
inline constexpr double kSequenceTimeout = 0.25;
// A paste whose end marker never comes stops filtering input after this pause.
inline constexpr double kPasteTimeout = 1.0;
// Longest parameter string kept; a longer sequence is dropped as one unknown key.
inline constexpr std::size_t kMaxSequenceLength = 32;

// The bytes that the terminal's driver turns into signals when it is left to (its
// intr, quit and susp characters; 0 for none). The game reads them itself, so that
// a paste cannot end or stop it: typed, they give their signal; pasted, they are
// dropped like every other control byte.
struct SignalBytes {
    unsigned char interrupt = 0;  // SIGINT, Ctrl-C
    unsigned char quit = 0;       // SIGQUIT, Ctrl-backslash
    unsigned char suspend = 0;    // SIGTSTP, Ctrl-Z
    bool keep_input = false;      // the user's noflsh: the driver keeps what follows
};

class KeyDecoder {
  public:
    void SetSignalBytes(SignalBytes bytes) { signal_bytes_ = bytes; }
    // The signal that a typed signal byte asked for since the last call, else 0.
    // What came after that byte in the same Feed is dropped, as the driver drops
    // the input it holds when it sends the signal, unless the user's modes ask the
    // driver to keep it (keep_input).
    int TakeSignal();
    // From now on a press of the left button reported in SGR form (ESC [ < b ; x ; y M)
    // gives the keys that pointer_keys finds for its cell of the terminal (row y,
    // column x); without it, and for every other report, mouse reports are swallowed.
    void SetPointerKeys(PointerKeys pointer_keys) { pointer_keys_ = std::move(pointer_keys); }
    // Decodes bytes that arrived at `now` (seconds) and appends the keys they complete.
    void Feed(std::string_view bytes, double now, std::deque<Key>& keys);
    // Resolves whatever has waited past its timeout by `now`: a lone Esc, an
    // unfinished sequence, a paste without its end marker.
    void Expire(double now, std::deque<Key>& keys);
    // When Expire next has something to do, if anything is pending.
    std::optional<double> Deadline() const;

  private:
    enum class State {
        kGround,
        kEscape,     // after ESC
        kCsi,        // after ESC [
        kSs3,        // after ESC O
        kLinuxFKey,  // after ESC [ [
        kX10Mouse,   // after ESC [ M: three raw bytes follow
        kDiscard,    // an overlong sequence, dropped up to its final byte
        kUtf8,       // inside a multi-byte character
    };

    void Byte(unsigned char b, std::deque<Key>& keys);
    // The signal of a byte typed outside a paste, else 0.
    int SignalOf(unsigned char b) const;
    // Ends an unfinished sequence as its timeout would.
    void GiveUpSequence(std::deque<Key>& keys);
    void GroundByte(unsigned char b, std::deque<Key>& keys);
    void EscapeByte(unsigned char b, std::deque<Key>& keys);
    void CsiByte(unsigned char b, std::deque<Key>& keys);
    void Ss3Byte(unsigned char b, std::deque<Key>& keys);
    void ParameterByte(unsigned char b, std::deque<Key>& keys);
    void Utf8Byte(unsigned char b, std::deque<Key>& keys);
    void FinishCsi(unsigned char final_byte, std::deque<Key>& keys);
    // An SGR mouse report, its parameters after the '<'.
    void MouseReport(std::string_view params, char final_byte, std::deque<Key>& keys);
    // Ends the current sequence with the key (if any) and returns to the ground state.
    void Emit(std::optional<Key> key, std::deque<Key>& keys);
    // Hands a key on; inside a paste only printable characters pass.
    void Put(const Key& key, std::deque<Key>& keys) const;

    PointerKeys pointer_keys_;
    SignalBytes signal_bytes_;
    int signal_ = 0;  // the signal typed, until taken
    State state_ = State::kGround;
    std::string params_;  // parameter and intermediate bytes of a CSI or SS3
    int remaining_ = 0;   // bytes still to come of a mouse report or a character
    bool alt_ = false;    // an ESC came before this one: Alt, or an Esc of its own
    bool paste_ = false;  // between the paste markers
    double last_byte_ = 0.0;
};

// The key of a finished CSI sequence: parameter bytes and the final byte; `alt`
// when an extra ESC came before it. Empty when the sequence is swallowed (mouse
// reports); kUnknownKey when unknown.
std::optional<Key> CsiKey(std::string_view params, char final_byte, bool alt);
// The key of an SS3 sequence (ESC O, optional modifier digits, final byte).
Key Ss3Key(std::string_view params, char final_byte, bool alt);

}  // namespace quintok::terminal
