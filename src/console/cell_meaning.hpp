#pragma once
// What a cell means to the player, published by the screen that draws it: the key
// a click on it stands for, the die it shows, the state the colours tell and the
// prompt that is open. A pointer and a look without colours read this, never the
// words or colours, so that a reworded prompt or a new colour keeps them working.

#include <cstdint>

namespace quintok {

// A state that the colours show; a look without colours tells it its own way. The
// numbers are the page's too (web/mirror.js reads them with each cell).
enum class Mark : std::uint8_t {
    kNone = 0,
    kHeldDie = 1,     // a die that stays as it lies at the next roll
    kToggledDie = 2,  // a die that the next roll throws again
    kCursor = 3,      // the scoring cursor on the card, the chosen line of a list
    kOnTurn = 4,      // the card's name of the player on turn
    kChoice = 5,      // a line of a list that the cursor may be moved to
};

// What the keys of the prompt area do while it shows.
enum class Prompt : std::uint8_t {
    kNone,
    kToggleDice,  // between rolls: the dice are toggled
    kChooseBox,   // after the last roll: an open box is chosen
};

// Which screen is up, for readers that tell screens apart (the page's text mirror
// says the play screen's dice, and the boss screen's counters once): published by
// the screen that draws it, as the cells' meanings are; a cleared screen is kOther.
// The numbers are the page's too.
enum class View : std::uint8_t {
    kOther = 0,
    kPlay = 1,      // the dice and the score card of a game
    kReview = 2,    // a past game's decisions on the score card
    kBoss = 3,      // the boss screen
    kGameList = 4,  // the list of the games kept
};

// Two bytes a cell, as the cell itself: the screen is copied whole wherever it is
// kept, and a program under a tight memory limit still starts.
struct CellMeaning {
    // The key a click stands for: 0 none, a character below 128 as itself, an
    // extended key as 128 + its scan code (every key of the game's screens is one);
    // console/click_text.hpp converts.
    std::uint8_t key = 0;
    std::uint8_t die : 3 = 0;  // 1 to 5: the die whose place the cell is
    Mark mark : 3 = Mark::kNone;
    Prompt prompt : 2 = Prompt::kNone;  // set on the prompt area's cells

    static CellMeaning ForDie(int die, Mark mark = Mark::kNone) {
        return CellMeaning{.die = static_cast<std::uint8_t>(die & 0x07), .mark = mark};
    }
    friend constexpr bool operator==(const CellMeaning&, const CellMeaning&) = default;
};
static_assert(sizeof(CellMeaning) == 2);

}  // namespace quintok
