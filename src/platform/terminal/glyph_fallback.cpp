#include "platform/terminal/glyph_fallback.hpp"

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

// Lines, shades and blocks, codes 176 to 223, as letters of ncurses' line-drawing
// (ACS) characters. Double lines take the shape of the single ones: the set has
// no double lines.
constexpr std::uint8_t kFirstLineCode = 176;
constexpr std::string_view kLineLetters =
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000";

// Other codes that the line-drawing set has a character for.
constexpr std::pair<std::uint8_t, char> kOtherLineDrawing[] = {
    {254, '0'}, {4, '`'},   {7, '~'},   {249, '~'}, {250, '~'}, {248, 'f'}, {241, 'g'},
    {242, 'z'}, {243, 'y'}, {227, '{'}, {156, '}'}, {24, '-'},  {25, '.'},  {26, '+'},
    {27, ','},  {30, '-'},  {31, '.'},  {16, '+'},  {17, ','},
};

constexpr std::array<NarrowGlyph, 256> MakeTable() {
    std::array<NarrowGlyph, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = {false, kLookAlikes[code]};
    for (std::size_t i = 0; i < kLineLetters.size(); ++i)
        table[kFirstLineCode + i] = {true, kLineLetters[i]};
    for (auto [code, letter] : kOtherLineDrawing) table[code] = {true, letter};
    return table;
}

constexpr std::array<NarrowGlyph, 256> kTable = MakeTable();

}  // namespace

NarrowGlyph NarrowGlyphOf(std::uint8_t code) {
    return kTable[code];
}

}  // namespace quintok::terminal
