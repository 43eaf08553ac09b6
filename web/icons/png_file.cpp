/*
 * Builds a complete PNG in memory as a string. PngFile flattens the pixels into rows of bytes,
 * Deflate turns them into a single compressed block through BitWriter, and a two-byte header and
 * an Adler-32 sum make that a zlib stream. PutChunk then frames the header, the stream and the
 * empty end chunk, each with its length and CRC.
 */
#include "web/icons/png_file.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quintok::icons {
namespace {

// Sums from offset `from` to the end, so a chunk can be checked in place in the output. The table
// is built once, on the first call.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length field, because the CRC covers the type and data but not the length.
    const std::size_t start = out.size();
    out += type;
    out += data;
    PutBig32(out, Crc32(out, start));
}

// Deflate's bits go out least significant first; Huffman codes most significant first.
class BitWriter {
  public:
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Pads the last partial byte with zero bits. Call it once, after everything is written.
    std::string Finish() {
        if (used_ > 0) out_ += static_cast<char>(byte_);
        return out_;
    }

  private:
    void Bit(std::uint32_t bit) {
        // Fills each byte from its lowest bit: Bits(1, 1) then Bits(1, 2) leave 0b011.
        byte_ |= bit << used_;
        if (++used_ == 8) {
            out_ += static_cast<char>(byte_);
            byte_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    std::uint32_t byte_ = 0;
    int used_ = 0;
};

// A literal byte or the end (256) in the fixed code.
void Literal(BitWriter& bits, int symbol) {
    // Also takes the length symbols from 257 that Match passes. Symbol 255, for example, becomes
    // 0x190 + 111 = 0x1FF in nine bits.
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// Needs length 3 to 258 and distance 1 to 32768, or the searches leave the tables. Length 20 picks
// base 19 (l = 12): symbol 269, then 1 in two extra bits. Distance 100 picks base 97 (d = 13),
// then 3 in five extra bits.
void Match(BitWriter& bits, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    Literal(bits, 257 + l);
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    bits.Code(static_cast<std::uint32_t>(d), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), d < 4 ? 0 : d / 2 - 1);
}

// One fixed-code block; each position takes the longer run of the two distances.
std::string Deflate(const std::string& data, std::size_t stride) {
    BitWriter bits;
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // fixed codes
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t best = 0;
        std::size_t best_distance = 0;
        for (const std::size_t distance : {std::size_t{4}, stride}) {
            // Skips a distance that reaches before the data or beyond deflate's 32 KiB window.
            if (distance > at || distance > 32768) continue;
            std::size_t length = 0;
            while (length < 258 && at + length < data.size() &&
                   data[at + length] == data[at + length - distance])
                ++length;
            // Strictly longer, so a tie keeps the distance of 4, which costs fewer bits than a far
            // one.
            if (length > best) {
                best = length;
                best_distance = distance;
            }
        }
        // Deflate has no code for a match shorter than 3.
        if (best >= 3) {
            Match(bits, static_cast<int>(best), static_cast<int>(best_distance));
            at += best;
        } else {
            // Through uint8_t, so that a byte from 0x80 up doesn't become a negative symbol where
            // char is signed.
            Literal(bits, static_cast<std::uint8_t>(data[at]));
            ++at;
        }
    }
    Literal(bits, 256);
    return bits.Finish();
}

// For the single byte 'a' (97) both sums are 98, giving 0x00620062.
std::uint32_t Adler32(const std::string& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : data) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

// Expects at least width * height pixels.
std::string PngFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // Each row: filter 0 (none), then R, G, B, A.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // This byte makes a row width * 4 + 1 long, the stride given to Deflate.
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            for (const int shift : {16, 8, 0, 24}) raw += static_cast<char>((p >> shift) & 0xFF);
        }
    }
    std::string zlib = "\x78\x01";
    zlib += Deflate(raw, static_cast<std::size_t>(width) * 4 + 1);
    // Taken over the uncompressed rows, as zlib requires.
    PutBig32(zlib, Adler32(raw));

    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    // The explicit 5 keeps the zero bytes, where a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace quintok::icons
