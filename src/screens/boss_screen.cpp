#include "screens/boss_screen.hpp"

#include "screens/boss_animation.hpp"
#include "screens/boss_picture.hpp"

namespace quintok {

void BossScreen(Console& con) {
    con.SaveScreen();
    DrawBossPicture(con);
    AnimateSurfaceAnalysis(con);
    // The colours and cursor that both callers expect, then the play screen back.
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    con.RestoreScreen();
}

}  // namespace quintok
