#pragma once
// The pictures of the six die faces, written out by hand, and the faces of the
// dice as the play screen shows them.

#include <array>
#include <string>

#include "console/screen.hpp"
#include "state/game_state.hpp"

namespace quintok::testing {

// Top, middle and bottom row of each face, 1 to 6.
inline constexpr const char* kFacePictures[7][3] = {{},
                                                    {"     ", "  ■  ", "     "},
                                                    {"    ■", "     ", "■    "},
                                                    {"    ■", "  ■  ", "■    "},
                                                    {"■   ■", "     ", "■   ■"},
                                                    {"■   ■", "  ■  ", "■   ■"},
                                                    {"■ ■ ■", "     ", "■ ■ ■"}};

// First screen row of die n (1 to 5); the die covers it and the two below, columns 6 to 10.
constexpr int DieTopRow(int die) {
    return 4 * die - 2;
}

// The face that die n shows, or 0 when its cells show no face.
inline int FaceOnScreen(const Screen& screen, int die) {
    for (int face = 1; face <= 6; ++face) {
        bool same = true;
        for (int r = 0; r < 3; ++r)
            same = same && screen.TextAt(DieTopRow(die) + r, 6, 5) == kFacePictures[face][r];
        if (same) return face;
    }
    return 0;
}

inline DiceValues DiceOnScreen(const Screen& screen) {
    DiceValues dice{};
    for (int n = 1; n <= 5; ++n) dice[n] = FaceOnScreen(screen, n);
    return dice;
}

}  // namespace quintok::testing
