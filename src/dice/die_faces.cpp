#include "dice/die_faces.hpp"

#include "console/cp437.hpp"

namespace quintok {

namespace {

constexpr auto kNone = "     "_cp437;
constexpr auto kMiddle = "  ■  "_cp437;
constexpr auto kRight = "    ■"_cp437;
constexpr auto kLeft = "■    "_cp437;
constexpr auto kBoth = "■   ■"_cp437;
constexpr auto kThree = "■ ■ ■"_cp437;

void DrawFace(Console& con, int die, int face, Colour body_colour) {
    con.SetColour(kBrightWhite, body_colour);
    for (int r = 1; r <= 3; ++r)
        con.PrintAt(4 * (die - 1) + 1 + r, 6, kBrightWhite, PipRow(face, r));
    con.SetColour(kBrightWhite, kBlue);
}

}  // namespace

std::string_view PipRow(int face, int row) {
    static constexpr std::string_view kFaces[7][3] = {
        {},
        {kNone, kMiddle, kNone},
        {kRight, kNone, kLeft},
        {kRight, kMiddle, kLeft},
        {kBoth, kNone, kBoth},
        {kBoth, kMiddle, kBoth},
        {kThree, kNone, kThree},
    };
    if (face < 1 || face > 6 || row < 1 || row > 3) return {};
    return kFaces[face][row - 1];
}

void DrawDie(Console& con, int die, int face) {
    DrawFace(con, die, face, kRed);
}
void DrawToggledDie(Console& con, int die, int face) {
    DrawFace(con, die, face, kBlack);
}

}  // namespace quintok
