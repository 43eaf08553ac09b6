#pragma once
// The 256 glyphs of code page 437, 8 x 16 pixels, bit 7 the leftmost pixel of a
// row. Generated at build time from the VGA fonts in font/.

#include <array>
#include <cstdint>

namespace quintok::raster {

extern const std::array<std::array<std::uint8_t, 16>, 256> kCp437Font;

}  // namespace quintok::raster
