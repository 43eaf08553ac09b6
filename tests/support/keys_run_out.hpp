#pragma once
// Running a part of the game on scripted keys: the headless console throws when
// the part waits for a key and the script has none left.

#include "console/headless_backend.hpp"

namespace quintok::testing {

// Runs part until it returns (true) or waits for a key beyond the script (false).
template <class Part>
bool ReturnsBeforeTheKeysRunOut(Part&& part) {
    try {
        part();
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

}  // namespace quintok::testing
