/*
 * Turns screen bytes back into UTF-8: each byte picks its glyph from kGlyphs, which is then
 * written as one to four bytes.
 */
#include "console/cp437.hpp"

namespace quintok::cp437 {

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(std::string_view cp437_bytes) {
    std::string out;
    // Without the cast, bytes from 128 up would be negative indexes where char is signed.
    for (char b : cp437_bytes) AppendUtf8(out, kGlyphs[static_cast<unsigned char>(b)]);
    return out;
}

}  // namespace quintok::cp437
