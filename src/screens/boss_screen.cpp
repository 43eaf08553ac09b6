#include "screens/boss_screen.hpp"

#include "screens/boss_animation.hpp"
#include "screens/boss_picture.hpp"

namespace quintok {

void BossScreen(Console& con) {
    // Every key is the disk utility's own, F1 too: the help would give the game away.
    const Console::RawKeys raw(con);
    con.SaveScreen();
    DrawBossPicture(con);
    con.PublishView(View::kBoss);
    AnimateSurfaceAnalysis(con);
    // The colours and cursor that both callers expect, then the play screen back.
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    con.RestoreScreen();
}

}  // namespace quintok
