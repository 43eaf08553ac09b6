#include "console/terminal/glyph_fallback.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace quintok::terminal {
namespace {

// One ASCII look-alike per code, sixteen to a line; 32 to 126 are themselves.
constexpr std::string_view kLookAlikes =
    " @@****o#o#oodd*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLookAlikes.size() == 256);

// Codes shown from the line-drawing set, with the letter of their ACS character.
// Double lines take the shape of the single ones: the set has no double lines.
constexpr std::pair<std::uint8_t, char> kLineDrawing[] = {
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'},
    {186, 'x'}, {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'},
    {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'},
    {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'},
    {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'}, {213, 'l'},
    {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    // shades and blocks
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {220, '0'}, {221, '0'}, {222, '0'},
    {223, '0'}, {254, '0'},
    // symbols of the set
    {4, '`'}, {7, '~'}, {249, '~'}, {250, '~'}, {248, 'f'}, {241, 'g'}, {242, 'z'},
    {243, 'y'}, {227, '{'}, {156, '}'}, {24, '-'}, {25, '.'}, {26, '+'}, {27, ','},
    {30, '-'}, {31, '.'}, {16, '+'}, {17, ','},
};

constexpr std::array<NarrowGlyph, 256> MakeTable() {
    std::array<NarrowGlyph, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) table[code] = {false, kLookAlikes[code]};
    for (auto [code, letter] : kLineDrawing) table[code] = {true, letter};
    return table;
}

constexpr std::array<NarrowGlyph, 256> kTable = MakeTable();

}  // namespace

NarrowGlyph NarrowGlyphOf(std::uint8_t code) { return kTable[code]; }

}  // namespace quintok::terminal
