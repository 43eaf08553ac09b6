#pragma once
// What a cell means to the player, published by the screen that draws it: the key
// a click on it stands for, the die it shows, the state the colours tell and the
// prompt that is open. A pointer and a look without colours read this, never the
// words or colours, so that a reworded prompt or a new colour keeps them working.

#include <array>
#include <cstdint>

#include "console/keys.hpp"

namespace quintok {

// A state that the colours show; a look without colours tells it its own way. The
// numbers are the page's too (web/mirror.js reads them with each cell).
enum class Mark : std::uint8_t {
    kNone = 0,
    kHeldDie = 1,     // a die that stays as it lies at the next roll
    kToggledDie = 2,  // a die that the next roll throws again
    kCursor = 3,      // the scoring cursor on the card
    kOnTurn = 4,      // the card's name of the player on turn
};

// What the keys of the prompt area do while it shows.
enum class Prompt : std::uint8_t {
    kNone,
    kToggleDice,  // between rolls: the dice are toggled
    kChooseBox,   // after the last roll: an open box is chosen
};

struct CellMeaning {
    // The key a click stands for, as two bytes: none, one character, or code 0 and
    // a scan code.
    std::array<char, 2> key{};
    std::uint8_t die = 0;  // 1 to 5: the die whose place the cell is
    Mark mark = Mark::kNone;
    Prompt prompt = Prompt::kNone;  // set on the prompt area's cells

    static CellMeaning ForKey(const Key& key) {
        CellMeaning meaning;
        if (key.size() == 1 || IsExtended(key))
            meaning.key = {key[0], key.size() == 2 ? key[1] : '\0'};
        return meaning;
    }
    Key ClickKey() const {
        if (key[0] != '\0') return Key(1, key[0]);
        if (key[1] != '\0') return ExtendedKey(key[1]);
        return {};
    }
    friend constexpr bool operator==(const CellMeaning&, const CellMeaning&) = default;
};

}  // namespace quintok
