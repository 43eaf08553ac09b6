#pragma once
// PNG files of RGBA pixels, compressed with deflate's fixed codes, matching runs
// of the pixel to the left and of the row above: enough for pictures drawn in a
// few flat colours, with no library.

#include <cstdint>
#include <string>
#include <vector>

namespace quintok::icons {

// `pixels`: rows from the top, each pixel 0xAARRGGBB.
std::string PngFile(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace quintok::icons
