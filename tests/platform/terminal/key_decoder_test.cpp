#include "platform/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

namespace quintok::terminal {
namespace {

struct Chunk {
    std::string bytes;
    double time;
};

// Feeds the chunks in order, then lets `settle` seconds pass after the last one.
std::vector<Key> Decode(const std::vector<Chunk>& chunks, double settle = 2.0) {
    KeyDecoder decoder;
    std::deque<Key> keys;
    for (const Chunk& chunk : chunks) decoder.Feed(chunk.bytes, chunk.time, keys);
    decoder.Expire(chunks.back().time + settle, keys);
    return {keys.begin(), keys.end()};
}

std::vector<Key> DecodeAtOnce(const std::string& bytes) {
    return Decode({{bytes, 0.0}});
}

Key K(int scan_code) {
    return ExtendedKey(static_cast<char>(scan_code));
}
Key Char(char c) {
    return Key(1, c);
}

struct SequenceCase {
    const char* bytes;
    Key key;
};

TEST(KeyDecoder, EverySequenceOfTheExtendedKeys) {
    const SequenceCase cases[] = {
        {"\x1b[A", K(scan::kUp)},
        {"\x1b[B", K(scan::kDown)},
        {"\x1b[C", K(scan::kRight)},
        {"\x1b[D", K(scan::kLeft)},
        {"\x1b[H", K(scan::kHome)},
        {"\x1b[F", K(scan::kEnd)},
        {"\x1bOA", K(scan::kUp)},
        {"\x1bOB", K(scan::kDown)},
        {"\x1bOC", K(scan::kRight)},
        {"\x1bOD", K(scan::kLeft)},
        {"\x1bOH", K(scan::kHome)},
        {"\x1bOF", K(scan::kEnd)},
        {"\x1bOP", K(scan::kF1)},
        {"\x1bOQ", K(60)},
        {"\x1bOR", K(scan::kF3)},
        {"\x1bOS", K(62)},
        {"\x1b[1~", K(scan::kHome)},
        {"\x1b[7~", K(scan::kHome)},
        {"\x1b[4~", K(scan::kEnd)},
        {"\x1b[8~", K(scan::kEnd)},
        {"\x1b[2~", K(scan::kInsert)},
        {"\x1b[3~", K(scan::kDelete)},
        {"\x1b[5~", K(scan::kPageUp)},
        {"\x1b[6~", K(scan::kPageDown)},
        {"\x1b[11~", K(scan::kF1)},
        {"\x1b[12~", K(60)},
        {"\x1b[13~", K(scan::kF3)},
        {"\x1b[14~", K(62)},
        {"\x1b[15~", K(63)},
        {"\x1b[17~", K(64)},
        {"\x1b[18~", K(65)},
        {"\x1b[19~", K(66)},
        {"\x1b[20~", K(67)},
        {"\x1b[21~", K(scan::kF10)},
        {"\x1b[23~", K(scan::kF11)},
        {"\x1b[24~", K(scan::kF12)},
        {"\x1b[[A", K(scan::kF1)},
        {"\x1b[[C", K(scan::kF3)},
        {"\x1b[[E", K(63)},
        // with modifier parameters
        {"\x1b[1;5A", K(scan::kUp)},
        {"\x1b[1;2B", K(scan::kDown)},
        {"\x1b[3;5~", K(scan::kDelete)},
        {"\x1b[13;1~", K(scan::kF3)},  // modifier 1: none held
        {"\x1bOM", kEnterKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeAtOnce(c.bytes), std::vector<Key>{c.key})
            << testing::PrintToString(c.bytes);
    }
}

// The codes a PC keyboard gives F1 to F12 with one modifier held; only plain F3
// (61) and Esc end the boss screen, so none of these may come out as 61.
TEST(KeyDecoder, ModifiedFunctionKeysKeepTheirOwnCodes) {
    const SequenceCase cases[] = {
        // xterm: ESC [ 1 ; m P..S for F1 to F4, ESC [ n ; m ~ for the rest
        {"\x1b[1;2P", K(84)},    // Shift-F1
        {"\x1b[1;2R", K(86)},    // Shift-F3
        {"\x1b[13;2~", K(86)},   // Shift-F3
        {"\x1b[21;2~", K(93)},   // Shift-F10
        {"\x1b[11;5~", K(94)},   // Ctrl-F1
        {"\x1b[1;5R", K(96)},    // Ctrl-F3
        {"\x1b[13;5~", K(96)},   // Ctrl-F3
        {"\x1b[21;5~", K(103)},  // Ctrl-F10
        {"\x1b[1;3P", K(104)},   // Alt-F1
        {"\x1b[1;3R", K(106)},   // Alt-F3
        {"\x1b[13;3~", K(106)},  // Alt-F3
        {"\x1b[21;3~", K(113)},  // Alt-F10
        {"\x1b[23;2~", K(135)},  // Shift-F11
        {"\x1b[24;2~", K(136)},  // Shift-F12
        {"\x1b[23;5~", K(137)},  // Ctrl-F11
        {"\x1b[24;5~", K(138)},  // Ctrl-F12
        {"\x1b[23;3~", K(139)},  // Alt-F11
        {"\x1b[24;3~", K(140)},  // Alt-F12
        // SS3 with the modifier as its digit
        {"\x1bO2R", K(86)},
        {"\x1bO5P", K(94)},
        {"\x1bO3R", K(106)},
        // rxvt: Alt as an extra ESC, Ctrl as ^
        {"\x1b\x1b[13~", K(106)},
        {"\x1b\x1bOR", K(106)},
        {"\x1b[13^", K(96)},
        // two modifiers at once, or Meta: no key of the game
        {"\x1b[1;6R", kUnknownKey},
        {"\x1b[13;7~", kUnknownKey},
        {"\x1b[1;9R", kUnknownKey},
        {"\x1b[13@", kUnknownKey},
        {"\x1b\x1b[1;2R", kUnknownKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeAtOnce(c.bytes), std::vector<Key>{c.key})
            << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, SingleBytes) {
    const SequenceCase cases[] = {
        {"\r", kEnterKey}, {"\n", kEnterKey},  {"\x7f", kBackspaceKey}, {"\b", kBackspaceKey},
        {"a", Char('a')},  {"Q", Char('Q')},   {" ", Char(' ')},        {"~", Char('~')},
        {"1", Char('1')},  {"\t", Char('\t')}, {"\x01", Char('\x01')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeAtOnce(c.bytes), std::vector<Key>{c.key})
            << testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(DecodeAtOnce(std::string(1, '\0')), std::vector<Key>{Char('\0')});
}

TEST(KeyDecoder, NonAsciiCharactersAreOneUnknownKeyEach) {
    EXPECT_EQ(DecodeAtOnce("\xc3\xa9"), std::vector<Key>{kUnknownKey});                    // é
    EXPECT_EQ(DecodeAtOnce("\xe6\xbc\xa2q"), (std::vector<Key>{kUnknownKey, Char('q')}));  // 漢
    EXPECT_EQ(DecodeAtOnce("\xf0\x9f\x8e\xb2"), std::vector<Key>{kUnknownKey});            // 🎲
    EXPECT_EQ(Decode({{"\xe6\xbc", 0.0}, {"\xa2", 0.001}}), std::vector<Key>{kUnknownKey});
    // broken characters: a stray continuation byte, a lead byte cut short by a key
    EXPECT_EQ(DecodeAtOnce("\x80y"), (std::vector<Key>{kUnknownKey, Char('y')}));
    EXPECT_EQ(DecodeAtOnce("\xe6y"), (std::vector<Key>{kUnknownKey, Char('y')}));
    EXPECT_EQ(DecodeAtOnce("\xe6"), std::vector<Key>{kUnknownKey});
}

TEST(KeyDecoder, LoneEscIsResolvedByItsTimeout) {
    KeyDecoder decoder;
    std::deque<Key> keys;
    decoder.Feed("\x1b", 10.0, keys);
    ASSERT_TRUE(decoder.Deadline().has_value());
    EXPECT_DOUBLE_EQ(*decoder.Deadline(), 10.0 + kEscTimeout);
    decoder.Expire(10.0 + kEscTimeout / 2, keys);
    EXPECT_TRUE(keys.empty());  // still waiting for the rest of a sequence
    decoder.Expire(10.0 + kEscTimeout, keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), std::vector<Key>{kEscKey});
    EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoder, EscAgainstFollowingBytes) {
    // a sequence that follows within the timeout belongs to the Esc
    EXPECT_EQ(Decode({{"\x1b", 0.0}, {"[A", 0.010}}), std::vector<Key>{kUpKey});
    // after the timeout the Esc stands alone and the bytes are keys of their own
    EXPECT_EQ(Decode({{"\x1b", 0.0}, {"[A", 0.030}}),
              (std::vector<Key>{kEscKey, Char('['), Char('A')}));
    EXPECT_EQ(DecodeAtOnce("\x1b\x1b"), (std::vector<Key>{kEscKey, kEscKey}));
    EXPECT_EQ(DecodeAtOnce("\x1b\x1b\x1b"), (std::vector<Key>{kEscKey, kEscKey, kEscKey}));
    // ESC ESC before a sequence is Alt with its key (rxvt), not an Esc
    EXPECT_EQ(DecodeAtOnce("\x1b\x1b[A"), std::vector<Key>{kUpKey});
    EXPECT_EQ(DecodeAtOnce("\x1b\x1b\x1b[A"), (std::vector<Key>{kEscKey, kUpKey}));
    EXPECT_EQ(DecodeAtOnce("\x1b\x1bq"), (std::vector<Key>{kEscKey, kUnknownKey}));
    EXPECT_EQ(DecodeAtOnce("\x1bq"), std::vector<Key>{kUnknownKey});  // Alt-q is no key of the game
    EXPECT_EQ(DecodeAtOnce("\x1b\xc3\xa9"), std::vector<Key>{kUnknownKey});
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
    EXPECT_EQ(Decode({{"\x1b[", 0.0}, {"1;5A", 0.020}}), std::vector<Key>{kUpKey});
    EXPECT_EQ(Decode({{"\x1b", 0.0}, {"[1", 0.001}, {"3~x", 0.002}}),
              (std::vector<Key>{K(scan::kF3), Char('x')}));
    // an unfinished sequence is given up as one unknown key; later keys are keys again
    EXPECT_EQ(Decode({{"\x1b[1;", 0.0}, {"A", kSequenceTimeout + 0.01}}),
              (std::vector<Key>{kUnknownKey, Char('A')}));
}

TEST(KeyDecoder, UnknownAndBrokenSequencesYieldOneUnknownKey) {
    const std::pair<const char*, std::vector<Key>> cases[] = {
        {"\x1b[99~", {kUnknownKey}},
        {"\x1b[Z", {kUnknownKey}},
        {"\x1b[?1;2c", {kUnknownKey}},
        {"\x1b[1 q", {kUnknownKey}},
        {"\x1bOx", {kUnknownKey}},
        {"\x1b[[Z", {kUnknownKey}},
        {"\x1b[1\r", {kUnknownKey, kEnterKey}},
        {"\x1b[1\x1b[B", {kUnknownKey, kDownKey}},
        {"\x1bO\x1b", {kUnknownKey, kEscKey}},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(DecodeAtOnce(bytes), expected) << testing::PrintToString(bytes);
}

TEST(KeyDecoder, MouseReportsAreSwallowed) {
    EXPECT_EQ(DecodeAtOnce("\x1b[M !!q"), std::vector<Key>{Char('q')});
    EXPECT_EQ(DecodeAtOnce("\x1b[M\xff\x1b\x7fq"), std::vector<Key>{Char('q')});  // any three bytes
    EXPECT_EQ(DecodeAtOnce("\x1b[<0;10;20Mq"), std::vector<Key>{Char('q')});
    EXPECT_EQ(DecodeAtOnce("\x1b[<0;10;20m\x1b[<64;1;1M"), std::vector<Key>{});
    EXPECT_EQ(Decode({{"\x1b[M ", 0.0}, {"!", 0.001}, {"!r", 0.002}}), std::vector<Key>{Char('r')});
}

TEST(KeyDecoder, PastedPrintablesArriveAsKeysAndAllElseIsDropped) {
    const std::pair<std::vector<Chunk>, std::string> cases[] = {
        // Enter, sequences, a broken sequence and a non-ASCII character vanish
        {{{"\x1b[200~hello\r\x1b[A\x1b[20\xc3\xa9world\x1b[201~", 0.0}}, "helloworld"},
        // control bytes: Tab, Ctrl-A, Backspace in both forms, newline
        {{{"\x1b[200~a\tb\x01\x7f\x08"
           "c\n\x1b[201~",
           0.0}},
         "abc"},
        // the markers split across reads
        {{{"a\x1b[200~he", 0.0}, {"llo\x1b[2", 0.001}, {"01~b", 0.002}}, "ahellob"},
        // Esc and F3 inside a paste, alone or with a pause after the Esc
        {{{"\x1b[200~2\x1b\x1bOR\x1b[13~\x1b[[C\x1b", 0.0}, {"3\x1b[201~", 0.1}}, "23"},
    };
    for (const auto& [chunks, typed] : cases) {
        std::vector<Key> expected;
        for (char c : typed) expected.push_back(Char(c));
        EXPECT_EQ(Decode(chunks), expected) << testing::PrintToString(chunks.front().bytes);
    }
    // after the end marker, keys are keys again
    EXPECT_EQ(DecodeAtOnce("\x1b[200~x\x1b[201~\r\x1b[B\x1bOR"),
              (std::vector<Key>{Char('x'), kEnterKey, kDownKey, K(scan::kF3)}));
    // a paste whose end never comes stops filtering once the input pauses
    EXPECT_EQ(Decode({{"\x1b[200~ab\r", 0.0}, {"\r", kPasteTimeout + 0.1}}),
              (std::vector<Key>{Char('a'), Char('b'), kEnterKey}));
    EXPECT_EQ(Decode({{"\x1b[200~a", 0.0}, {"\x1b", kPasteTimeout + 0.1}}),
              (std::vector<Key>{Char('a'), kEscKey}));
}

// The terminal's own signal keys, as its modes name them: Ctrl-C, Ctrl-backslash
// and Ctrl-Z, or a user's intr moved to Ctrl-X with quit disabled; what follows
// in the same read is dropped, as the driver flushes it, unless noflsh keeps it.
TEST(KeyDecoder, TypedSignalKeysGiveTheirSignalAndPastedOnesAreDropped) {
    struct Case {
        SignalBytes bytes;
        std::vector<Chunk> chunks;
        int signal;         // the one taken after the last chunk
        std::string typed;  // the printable keys that came out
    } cases[] = {
        {{3, 28, 26},
         {{"ab\x03"
           "cd",
           0.0}},
         SIGINT,
         "ab"},  // what followed is dropped
        {{3, 28, 26, true},
         {{"ab\x03"
           "cd\x1a",
           0.0}},
         SIGINT,
         "abcd"},  // kept under noflsh, and the first signal is the one taken
        {{3, 28, 26}, {{"\x1c", 0.0}}, SIGQUIT, ""},
        {{3, 28, 26}, {{"x\x1a", 0.0}, {"y", 0.5}}, SIGTSTP, "xy"},
        {{3, 28, 26},
         {{"\x1b[200~abc\x03\x1c\x1a"
           "def\x1b[201~",
           0.0}},
         0,
         "abcdef"},
        {{3, 28, 26},
         {{"\x1b[200~ab", 0.0},
          {"\x03"
           "c\x1b[201~",
           0.001}},
         0,
         "abc"},
        {{3, 28, 26}, {{"\x1b[200~a\x1b[201~\x03", 0.0}}, SIGINT, "a"},  // after the paste
        {{3, 28, 26}, {{"\x1b[1\x03", 0.0}}, SIGINT, ""},  // ends a sequence, as typed
        {{24, 0, 26}, {{std::string("\x03\x1c\x00q\x18z", 6), 0.0}}, SIGINT, "q"},
        {{},
         {{"\x03\x1c\x1a"
           "a",
           0.0}},
         0,
         "a"},  // the user had none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chunks.front().bytes));
        KeyDecoder decoder;
        decoder.SetSignalBytes(c.bytes);
        std::deque<Key> keys;
        int signal = 0;
        for (const Chunk& chunk : c.chunks) {
            decoder.Feed(chunk.bytes, chunk.time, keys);
            if (const int taken = decoder.TakeSignal(); taken != 0) signal = taken;
        }
        decoder.Expire(c.chunks.back().time + 2.0, keys);
        std::string typed;
        for (const Key& key : keys)
            if (key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7E) typed += key;
        EXPECT_EQ(signal, c.signal);
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(decoder.TakeSignal(), 0) << "taken once";
    }
}

TEST(KeyDecoder, EndlessGarbageSequenceTerminates) {
    // one unknown key as soon as the length cap is passed; the rest is dropped up to
    // the final byte, and keys after it are intact
    std::string garbage = "\x1b[" + std::string(100000, '1');
    KeyDecoder decoder;
    std::deque<Key> keys;
    decoder.Feed(garbage, 0.0, keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), std::vector<Key>{kUnknownKey});
    decoder.Feed(std::string(100000, ';') + "Ax", 0.001, keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()),
              (std::vector<Key>{kUnknownKey, Char('x')}));
    // cut off without a final byte: the next key after a pause is a key
    EXPECT_EQ(Decode({{"\x1bO" + std::string(1000, '5'), 0.0}, {"y", 1.0}}),
              (std::vector<Key>{kUnknownKey, Char('y')}));
}

// Builds input from known pieces, so that the keys it must give are known: every
// printable key that comes out must be one of the printable pieces, in order.
class TokenStream {
  public:
    explicit TokenStream(unsigned seed) : random_(seed) {}

    void Add() {
        switch (Pick(0, 9)) {
            case 0:
            case 1:
                Printable();
                break;
            case 2:
                Sequence('[');
                break;
            case 3:
                Sequence('O');
                break;
            case 4:
                Truncated();
                break;
            case 5:
                Utf8();
                break;
            case 6:
                Mouse();
                break;
            case 7:
                Paste();
                break;
            case 8:
                LoneEsc();
                break;
            default:
                Alt();
                break;
        }
    }

    std::vector<Chunk> chunks;
    std::string printables;
    int escapes = 0;

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    char Byte(int low, int high) { return static_cast<char>(Pick(low, high)); }

    // Cuts a piece into one to three reads close together in time.
    void Emit(const std::string& piece, double gap_after = 0.001) {
        std::size_t at = 0;
        while (at < piece.size()) {
            const std::size_t length =
                std::min(piece.size() - at, static_cast<std::size_t>(Pick(1, 8)));
            chunks.push_back({piece.substr(at, length), now_});
            at += length;
            now_ += 0.001;
        }
        now_ += gap_after;
    }
    void Printable() {
        const char c = Byte(0x20, 0x7E);
        printables.push_back(c);
        Emit(std::string(1, c));
    }
    std::string Parameters(int most) {
        std::string p;
        for (int i = Pick(0, most); i > 0; --i) p.push_back(Byte(0x30, 0x3F));
        return p;
    }
    void Sequence(char introducer) {
        std::string p = Parameters(introducer == '[' ? 45 : 3);
        for (int i = Pick(0, 2); i > 0; --i) p.push_back(Byte(0x20, 0x2F));
        char final_byte = Byte(0x40, 0x7E);
        // the three introducers that expect more than a final byte are pieces of their own
        if (introducer == '[' && p.empty() && (final_byte == 'M' || final_byte == '['))
            final_byte = 'A';
        if (introducer == '[' && p == "200") p = "201";
        Emit(std::string("\x1b") + introducer + p + final_byte);
    }
    void Truncated() { Emit("\x1b[" + Parameters(5), kSequenceTimeout + 0.01); }
    void Utf8() { Emit(Pick(0, 1) ? "\xc3\xa9" : "\xe6\xbc\xa2"); }
    void Mouse() {
        if (Pick(0, 1)) {
            Emit(std::string("\x1b[M") + Byte(-128, 127) + Byte(-128, 127) + Byte(-128, 127));
        } else {
            Emit("\x1b[<" + std::to_string(Pick(0, 99)) + ";" + std::to_string(Pick(1, 300)) +
                 ";1" + (Pick(0, 1) ? "M" : "m"));
        }
    }
    // A paste: its printable pieces arrive as keys, its control bytes, sequences
    // (Esc and F3 among them) and non-ASCII characters do not.
    void Paste() {
        std::string body;
        for (int i = Pick(0, 20); i > 0; --i) {
            switch (Pick(0, 4)) {
                case 0:
                case 1:
                    body.push_back(Byte(0x20, 0x7E));
                    printables.push_back(body.back());
                    break;
                case 2: {
                    char control = Byte(0x00, 0x1F);
                    body.push_back(control == '\x1b' ? '\x7f' : control);
                    break;
                }
                case 3: {
                    const std::string finals = Pick(0, 1) ? "ABCDHFPQRS~^" : "ABCDPQRS";
                    const std::string introducer =
                        finals.size() > 8 ? "\x1b[" + std::to_string(Pick(1, 34)) : "\x1bO";
                    body += (Pick(0, 1) ? "\x1b" : "") + introducer +
                            finals[static_cast<std::size_t>(
                                Pick(0, static_cast<int>(finals.size()) - 1))];
                    break;
                }
                default:
                    body += Pick(0, 1) ? "\xc3\xa9" : "\xe6\xbc\xa2";
                    break;
            }
        }
        Emit("\x1b[200~" + body + "\x1b[201~");
    }
    void LoneEsc() {
        ++escapes;
        Emit("\x1b", kEscTimeout + 0.001);
    }
    void Alt() {
        char c = Byte(0x20, 0x7E);
        if (c == '[' || c == 'O') c = 'a';
        Emit(std::string("\x1b") + c);
    }

    std::mt19937 random_;
    double now_ = 0.0;
};

TEST(KeyDecoder, NoPrintableKeyEverComesFromInsideASequence) {
    for (unsigned seed : {1u, 2u, 3u}) {
        TokenStream stream(seed);
        for (int i = 0; i < 5000; ++i) stream.Add();
        std::string printables;
        int escapes = 0;
        for (const Key& key : Decode(stream.chunks)) {
            if (key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7E) printables += key;
            escapes += key == kEscKey;
        }
        EXPECT_EQ(printables, stream.printables) << "seed " << seed;
        EXPECT_EQ(escapes, stream.escapes) << "seed " << seed;
    }
}

TEST(KeyDecoder, RandomBytesNeverBreakTheDecoder) {
    std::mt19937 random(20241223);
    // bytes that start and shape sequences are made common, so that deep states are reached
    const std::string shaping = "\x1b\x1b[O~;1M<2\xc3\xe6\x80";
    KeyDecoder decoder;
    std::deque<Key> keys;
    double now = 0.0;
    std::size_t fed = 0;
    while (fed < 100000) {
        std::string chunk;
        for (int n = std::uniform_int_distribution<int>(1, 64)(random); n > 0; --n) {
            const auto r = static_cast<unsigned>(random());
            chunk.push_back(r % 3 == 0 ? shaping[(r >> 8) % shaping.size()]
                                       : static_cast<char>(r >> 16));
        }
        fed += chunk.size();
        now += std::uniform_int_distribution<int>(0, 40)(random) * 0.001;
        decoder.Feed(chunk, now, keys);
        for (const Key& key : keys)
            ASSERT_TRUE(key.size() == 1 || IsExtended(key)) << testing::PrintToString(key);
        keys.clear();
    }
    decoder.Expire(now + kPasteTimeout + 1.0, keys);
    EXPECT_FALSE(decoder.Deadline().has_value());  // back at rest: nothing left pending
    decoder.Feed("z", now + kPasteTimeout + 2.0, keys);
    EXPECT_EQ(keys.back(), Char('z'));
}

}  // namespace
}  // namespace quintok::terminal

namespace quintok::terminal {
namespace {

// The keys of a decoder whose clicks stand for "C<row>,<column>" and Enter.
std::vector<Key> DecodeWithPointer(const std::vector<std::pair<std::string, double>>& chunks,
                                   std::vector<std::pair<int, int>>* cells = nullptr) {
    KeyDecoder decoder;
    decoder.SetPointerKeys([cells](int row, int column) {
        if (cells != nullptr) cells->emplace_back(row, column);
        return std::vector<Key>{"C" + std::to_string(row) + "," + std::to_string(column),
                                kEnterKey};
    });
    std::deque<Key> keys;
    for (const auto& [bytes, at] : chunks) decoder.Feed(bytes, at, keys);
    decoder.Expire(100.0, keys);
    return {keys.begin(), keys.end()};
}

TEST(KeyDecoder, LeftButtonPressesInSgrFormBecomeThePointersKeys) {
    std::vector<std::pair<int, int>> cells;
    EXPECT_EQ(DecodeWithPointer({{"a\x1b[<0;7;3Mb\x1b[<0;7;3m", 0.0}}, &cells),
              (std::vector<Key>{"a", "C3,7", kEnterKey, "b"}));
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 7}}));
    // With Shift, Alt or Ctrl still a press; cells of the terminal, however large.
    EXPECT_EQ(DecodeWithPointer({{"\x1b[<4;1;1M\x1b[<16;300;120M", 0.0}}),
              (std::vector<Key>{"C1,1", kEnterKey, "C120,300", kEnterKey}));
    // A report split over reads is put together.
    EXPECT_EQ(DecodeWithPointer({{"\x1b[<0;1", 0.0}, {"2;4", 0.01}, {"M", 0.02}}),
              (std::vector<Key>{"C4,12", kEnterKey}));
}

TEST(KeyDecoder, OtherMouseReportsAndBrokenOnesGiveNothing) {
    const char* dropped[] = {
        "\x1b[<0;7;3m",    // a release
        "\x1b[<1;7;3M",    // the middle button
        "\x1b[<2;7;3M",    // the right button
        "\x1b[<32;7;3M",   // a motion with the button held
        "\x1b[<64;7;3M",   // the wheel
        "\x1b[<0;0;3M",    // before the first column
        "\x1b[<0;7;0M",    // above the first row
        "\x1b[<0;7M",      // a number missing
        "\x1b[<0;7;3;1M",  // one too many
        "\x1b[<0;;3M",     // an empty number
        "\x1b[<0;7;99999999999M",
        "\x1b[<0;7:3M",  // a colon where a semicolon belongs
        "\x1b[M !!",     // the old X10 form
    };
    for (const char* bytes : dropped)
        EXPECT_EQ(DecodeWithPointer({{std::string(bytes) + "q", 0.0}}), std::vector<Key>{"q"})
            << testing::PrintToString(std::string(bytes));
    // A report cut short is given up as one unknown key, which every prompt drops.
    EXPECT_EQ(DecodeWithPointer({{"\x1b[<0;7", 0.0}, {"q", kSequenceTimeout + 0.1}}),
              (std::vector<Key>{kUnknownKey, "q"}));
}

}  // namespace
}  // namespace quintok::terminal
