/*
 * Runs the scoring at the end of a turn. ScoringPhase moves a cursor over the current player's
 * open boxes, previews each one's points and takes keys from a person or an agent until Enter.
 * Only then is the score table written and the column redrawn from it. The other commands leave
 * the cursor where it is.
 */
#include "scoring/scoring_phase.hpp"

#include "console/cp437.hpp"
#include "console/prompts.hpp"
#include "state/leaving_game.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"
#include "scoring/suggestions.hpp"
#include "screens/boss_screen.hpp"

namespace quintok {

namespace {

// The next open box from box in the direction step (+1 or -1), wrapping 13 <-> 1.
int NextOpenBox(const GameState& state, int player, int box, int step) {
    // The step comes before the test, so the search leaves the current box first and returns to it
    // only when no other is open. From 13 a step of +1 gives 14, which becomes 1. At least one box
    // must be open, or the loop does not end.
    do {
        box += step;
        if (box < 1) box = slot::kLastBox;
        if (box > slot::kLastBox) box = 1;
    } while (state.Score(box, player) != EmptySlot);
    return box;
}

}  // namespace

void DrawScoringCommandBar(Console& con) {
    // Old prompts go first, since the texts below do not fill their lines.
    ClearPromptLines(con);
    con.PrintAt(22, 21, 14, "↑↓"_cp437);
    con.PrintAt(22, 24, 15, "Move Cursor");
    con.PrintAt(22, 1, 14, "S");
    con.PrintAt(22, 2, 15, "uggest Scores");
    con.PrintAt(23, 21, 14, "◄┘"_cp437);
    con.PrintAt(23, 24, 15, "Enter Score");
    con.PrintAt(23, 1, 14, "B");
    con.PrintAt(23, 2, 15, "oss Key");
    con.PrintAt(24, 1, 14, "Q");
    con.PrintAt(24, 2, 15, "uit Game");
}

void EnterScore(GameState& state, int p, int box) {
    state.Score(box, p) = ScoreCategory(box, state.Dice);
    if (ScoreCategory(slot::kQuintokBonus, state.Dice) == 100 && box != slot::kQuintok) {
        int& bonus = state.Score(slot::kQuintokBonus, p);
        bonus = bonus == EmptySlot ? 100 : bonus + 100;
    }
    int upper = 0;
    for (int s = slot::kOnes; s <= slot::kSixes; ++s)
        if (state.Score(s, p) != EmptySlot) upper += state.Score(s, p);
    state.Score(slot::kBonus63, p) = EmptySlot;
    if (upper > 62) {
        state.Score(slot::kBonus63, p) = 35;
        upper += 35;
    }
    int lower = 0;
    for (int s = slot::kThreeOfAKind; s <= slot::kQuintokBonus; ++s)
        if (state.Score(s, p) != EmptySlot) lower += state.Score(s, p);
    state.Score(slot::kUpperTotal, p) = upper;
    state.Score(slot::kLowerTotal, p) = lower;
    state.Score(slot::kTotalScore, p) = upper + lower;
}

void ScoringPhase(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    const int p = state.CurrentPlayer;
    DrawScoringCommandBar(con);
    // Starting from 0, which is no box, the first step reaches box 1, so the cursor begins on the
    // lowest open box.
    int cursor = NextOpenBox(state, p, 0, +1);
    for (;;) {
        // The preview is drawn again before every wait: a redraw of what is already
        // there changes no cell, so the terminal receives nothing.
        const int row = state.CategoryRow[cursor];
        con.SetColour(15, 5);
        const int value = ScoreCategory(cursor, state.Dice);
        // A box worth nothing previews as blank, yet Enter can still choose it and writes 0.
        con.PrintAt(row, ValueCellColumn(p), 15, value > 0 ? PadLeft(value, " ", 4) : "    ");
        con.SetColour(15, 1);
        PlayerAgent* const agent = TurnAgent(game);
        const Key key = agent != nullptr ? agent->NextScoringKey(game, cursor) : con.WaitForKey();
        // An extended key, such as an arrow, gives no command letter, so its bytes cannot be taken
        // for one.
        const char command = IsExtended(key) ? '\0' : UpperCase(key[0]);
        if (command == 'B') {
            BossScreen(con);
        } else if (command == 'Q') {
            AskToLeaveGame(game);
            DrawScoringCommandBar(con);
        } else if (command == 'S') {
            con.Tone(500, 0.3);
            // The suggestions end by redrawing the column, which wipes the preview; the next pass
            // draws it again.
            ShowSuggestions(game);
        } else if (key == kUpKey || key == kDownKey) {
            con.Tone(500, 0.3);
            con.SetColour(1, 7);
            // The box is still open, so its cell goes back to blank in the card's colours before
            // the cursor leaves it.
            con.PrintAt(row, ValueCellColumn(p), 2, "    ");
            con.SetColour(15, 1);
            cursor = NextOpenBox(state, p, cursor, key == kUpKey ? -1 : +1);
        } else if (key == kEnterKey) {
            con.Tone(500, 0.3);
            break;
        }
    }
    EnterScore(state, p, cursor);
    con.Tone(400, 0.2);
    // Has to follow the entry, as it draws from the table: it replaces the preview and shows the
    // new bonuses and totals.
    RedrawPlayerColumn(game);
    con.Pause(1);
}

}  // namespace quintok
