/*
 * Turns a stretch of stored cells into UTF-8 text, stopping at column 80 however long the request.
 */
#include "console/screen.hpp"

#include "console/cp437.hpp"

namespace quintok {

std::string Screen::TextAt(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c <= kColumns; ++c)
        cp437::AppendUtf8(out, cp437::kGlyphs[At(row, c).code]);
    return out;
}

}  // namespace quintok
