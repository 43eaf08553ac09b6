// Draws the page's icons at build time from the game's own picture: the die
// showing five as the play screen draws it, rasterised as the page draws its
// screen, cut out, enlarged by a whole factor (each pixel a square block) and
// centred on a clear square.
// Usage: make_page_icons FOLDER SIZE... (writes FOLDER/quintok-SIZE.png)

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless_backend.hpp"
#include "dice/die_faces.hpp"
#include "platform/raster/text_raster.hpp"
#include "web/icons/png_file.hpp"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

// The die alone: drawn on a black screen, the box around every pixel that is not black.
Picture DrawnDie() {
    quintok::HeadlessBackend backend;
    quintok::Console con(backend);
    con.SetColour(quintok::kBrightWhite, quintok::kBlack);
    con.ClearScreen();
    quintok::DrawDie(con, 1, 5);
    quintok::raster::TextRaster raster;
    raster.Draw(con.GetScreen(), true);
    int left = quintok::raster::kPixelWidth, top = quintok::raster::kPixelHeight, right = -1,
        bottom = -1;
    for (int y = 0; y < quintok::raster::kPixelHeight; ++y)
        for (int x = 0; x < quintok::raster::kPixelWidth; ++x)
            if (raster.RgbAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Picture die{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) die.pixels.push_back(0xFF000000u | raster.RgbAt(x, y));
    return die;
}

// The die as large as a whole factor allows within seven eighths of the side.
Picture Icon(const Picture& die, int side) {
    const int factor = std::max(1, side * 7 / 8 / std::max(die.width, die.height));
    const int x0 = (side - die.width * factor) / 2;
    const int y0 = (side - die.height * factor) / 2;
    Picture icon{side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, 0)};
    for (int y = 0; y < die.height * factor; ++y)
        for (int x = 0; x < die.width * factor; ++x)
            icon.pixels[static_cast<std::size_t>(y0 + y) * side + x0 + x] =
                die.pixels[static_cast<std::size_t>(y / factor) * die.width + x / factor];
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_page_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    const Picture die = DrawnDie();
    if (die.width <= 0) {
        std::fputs("make_page_icons: the die drew nothing\n", stderr);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int side = std::stoi(argv[i]);
        const Picture icon = Icon(die, side);
        const std::string path = std::string(argv[1]) + "/quintok-" + argv[i] + ".png";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << quintok::icons::PngFile(icon.width, icon.height, icon.pixels);
        if (!out.flush()) {
            std::fprintf(stderr, "make_page_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
