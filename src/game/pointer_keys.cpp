#include "game/pointer_keys.hpp"

#include "console/click_text.hpp"
#include "console/prompts.hpp"
#include "phases/scoring_phase.hpp"
#include "scoring/score_card.hpp"

namespace quintok {

namespace {

constexpr int kCardFirstColumn = 37;

// The open box whose row was clicked: the cursor goes there, or a click on the box
// under it enters it.
std::vector<Key> BoxKeys(const Game& game, int row, int column) {
    if (column < kCardFirstColumn) return {};
    // The cursor goes back to the player's box with the next key: the click only
    // closes the hint, as H does, rather than act from the wrong box.
    if (game.advisor->HintMovedTheCursor()) return {Key("H")};
    const Screen& screen = game.con.GetScreen();
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    int target = 0;
    int cursor = 0;
    for (int box = 1; box <= slot::kLastBox; ++box) {
        if (state.Score(box, p) != EmptySlot) continue;
        if (state.CategoryRow[box] == row) target = box;
        if (screen.At(state.CategoryRow[box], ValueCellColumn(p)).meaning.mark == Mark::kCursor)
            cursor = box;
    }
    if (target == 0 || cursor == 0) return {};
    if (target == cursor) return {kEnterKey};
    // The cursor walks over the open boxes only; the shorter way round is taken.
    std::vector<Key> down, up;
    for (int box = cursor; box != target; box = NextOpenBox(state, p, box, +1))
        down.push_back(kDownKey);
    for (int box = cursor; box != target; box = NextOpenBox(state, p, box, -1))
        up.push_back(kUpKey);
    return up.size() < down.size() ? up : down;
}

}  // namespace

std::vector<Key> KeysForClick(const Game& game, int row, int column) {
    const Screen& screen = game.con.GetScreen();
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
    const CellMeaning& meaning = screen.At(row, column).meaning;
    if (Key key = ClickKeyOf(meaning); !key.empty()) return {key};
    switch (OpenPromptOf(screen)) {
        case Prompt::kToggleDice:
            if (meaning.die >= 1 && meaning.die <= 5)
                return {Key(1, static_cast<char>('0' + meaning.die))};
            return {};
        case Prompt::kChooseBox:
            return BoxKeys(game, row, column);
        case Prompt::kNone:
            break;
    }
    return {};
}

}  // namespace quintok
