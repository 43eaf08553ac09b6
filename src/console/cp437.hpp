#pragma once
// Code page 437: the character set of the screen model. Texts are written in the
// source as UTF-8 and turned into code page 437 bytes at compile time with the
// _cp437 literal; a character that has no code page 437 code is a compile error.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quintok::cp437 {

// The Unicode glyph of every code. Code 0 shows as a blank; the codes below 32
// and 127 have their own glyphs and are never control characters on this screen.
inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',      U'☺', U'☻',  U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○',  U'◙', U'♂', U'♀', U'♪', U'♫',
    U'☼',      U'►', U'◄',  U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑',  U'↓', U'→', U'←', U'∟', U'↔',
    U'▲',      U'▼', U' ',  U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',
    U'-',      U'.', U'/',  U'0', U'1', U'2', U'3', U'4', U'5', U'6',  U'7', U'8', U'9', U':', U';',
    U'<',      U'=', U'>',  U'?', U'@', U'A', U'B', U'C', U'D', U'E',  U'F', U'G', U'H', U'I', U'J',
    U'K',      U'L', U'M',  U'N', U'O', U'P', U'Q', U'R', U'S', U'T',  U'U', U'V', U'W', U'X', U'Y',
    U'Z',      U'[', U'\\', U']', U'^', U'_', U'`', U'a', U'b', U'c',  U'd', U'e', U'f', U'g', U'h',
    U'i',      U'j', U'k',  U'l', U'm', U'n', U'o', U'p', U'q', U'r',  U's', U't', U'u', U'v', U'w',
    U'x',      U'y', U'z',  U'{', U'|', U'}', U'~', U'⌂', U'Ç', U'ü',  U'é', U'â', U'ä', U'à', U'å',
    U'ç',      U'ê', U'ë',  U'è', U'ï', U'î', U'ì', U'Ä', U'Å', U'É',  U'æ', U'Æ', U'ô', U'ö', U'ò',
    U'û',      U'ù', U'ÿ',  U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  U'á', U'í', U'ó', U'ú', U'ñ',
    U'Ñ',      U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«',  U'»', U'░', U'▒', U'▓', U'│',
    U'┤',      U'╡', U'╢',  U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜',  U'╛', U'┐', U'└', U'┴', U'┬',
    U'├',      U'─', U'┼',  U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧', U'╨', U'╤',
    U'╥',      U'╙', U'╘',  U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█',  U'▄', U'▌', U'▐', U'▀', U'α',
    U'ß',      U'Γ', U'π',  U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω',  U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',      U'±', U'≥',  U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙',  U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0',
};

// The code of a Unicode character, or -1 when code page 437 has none.
// Code 0 and the space share a glyph; a space in a text means code 32.
constexpr int CodeOf(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    for (int code = 1; code < 256; ++code)
        if (kGlyphs[static_cast<std::size_t>(code)] == c) return code;
    return -1;
}

// Decodes one UTF-8 character at text[i], advancing i; -1 on malformed input.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return static_cast<char32_t>(-1);
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cont = byte(i + static_cast<std::size_t>(k));
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return static_cast<char32_t>(-1);
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// A string literal as a template argument, so the conversion runs at compile time.
template <std::size_t N>
struct Utf8Literal {
    char chars[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
    }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <Utf8Literal S>
consteval std::size_t CountCharacters() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < S.view().size(); ++count) DecodeUtf8(S.view(), i);
    return count;
}

// Code page 437 bytes of a fixed text.
template <std::size_t N>
struct Text {
    std::array<char, N> bytes{};
    constexpr std::string_view view() const { return {bytes.data(), N}; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
};

template <Utf8Literal S>
consteval auto Encode() {
    Text<CountCharacters<S>()> out;
    std::size_t i = 0;
    for (auto& b : out.bytes) {
        const int code = CodeOf(DecodeUtf8(S.view(), i));
        if (code < 0) throw "character without a code page 437 code";
        b = static_cast<char>(static_cast<unsigned char>(code));
    }
    return out;
}

// Converts code page 437 bytes to UTF-8, for reading the screen in tests and logs.
std::string ToUtf8(std::string_view cp437_bytes);
// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace quintok::cp437

namespace quintok {
// "╞═╡"_cp437: a fixed text in code page 437.
template <cp437::Utf8Literal S>
consteval auto operator""_cp437() {
    return cp437::Encode<S>();
}
}  // namespace quintok
