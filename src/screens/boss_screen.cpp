#include "screens/boss_screen.hpp"

namespace quintok {

// Does nothing until the boss screen lands.
void BossScreen(Console&) {}

}  // namespace quintok
