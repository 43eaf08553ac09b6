/*
 * Lets the current player pick an open box and writes the score of the dice into it. The loop
 * draws a preview at the cursor, takes a key from the agent, a closed hint or the advisor, and
 * then acts on it. The drawing helpers share the cursor variable by reference, so the old cell has
 * to be blanked before the cursor moves. Enter, once the advisor accepts the box, leads to the
 * score entry at the end; a take-back returns before it and leaves the card as it was.
 */
#include "phases/scoring_phase.hpp"

#include <utility>

#include "console/command_bar.hpp"
#include "console/cp437.hpp"
#include "console/prompts.hpp"
#include "phases/leaving_game.hpp"
#include "phases/suggestions.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"
#include "screens/boss_screen.hpp"

namespace quintok {

// Steps at least once before it looks, so box itself comes back only after a full round, when it
// is the last one open. Starting from 0 with step +1 tries box 1 first; from 13 a step down the
// card gives 14, which wraps to 1. At least one box of the player must be open, or the loop has no
// end.
int NextOpenBox(const GameState& state, int player, int box, int step) {
    do {
        box += step;
        if (box < 1) box = slot::kLastBox;
        if (box > slot::kLastBox) box = 1;
    } while (state.Score(box, player) != EmptySlot);
    return box;
}

namespace {

constexpr auto kUpDown = "↑↓"_cp437;
constexpr auto kEnter = "◄┘"_cp437;

// The letter of a command key, upper-cased; none for an extended key.
char CommandLetter(const Key& key) {
    return IsExtended(key) ? '\0' : UpperCase(key[0]);
}

constexpr Command kScoringCommands[] = {
    {22, 21, kUpDown, " Move Cursor"}, {22, 1, "S", "uggest Scores"},
    {23, 21, kEnter, " Enter Score"},  {23, 1, "B", "oss Key"},
    {24, 1, "Q", "uit Game"},
};

}  // namespace

void DrawScoringCommandBar(Console& con, bool with_hint) {
    DrawCommandBar(con, kScoringCommands);
    if (with_hint) DrawCommandBar(con, std::span(&kHintCommand, 1), false);
    OpenPrompt(con, Prompt::kChooseBox);
}

void ScoringPhase(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    const int p = state.CurrentPlayer;
    const auto draw_bar = [&game] {
        if (TurnAgent(game) != nullptr)
            DrawPlayingPrompt(game.con, game.state.PlayerInitials[game.state.CurrentPlayer]);
        else
            DrawScoringCommandBar(game.con, game.hint_on_bars);
        if (game.take_back_ready) DrawCommandBar(game.con, std::span(&kTakeBackCommand, 1), false);
    };
    draw_bar();
    int cursor = NextOpenBox(state, p, 0, +1);
    const auto draw_preview = [&] {
        con.SetColour(kBrightWhite, kMagenta);
        // A box worth 0 is previewed as four blanks, so the cursor shows there by its background
        // alone.
        const int value = ScoreCategory(cursor, state.Dice);
        con.PrintAt(state.CategoryRow[cursor], ValueCellColumn(p), kBrightWhite,
                    value > 0 ? PadLeft(value, " ", 4) : "    ");
        con.Publish(state.CategoryRow[cursor], ValueCellColumn(p), 4,
                    CellMeaning{.mark = Mark::kCursor});
        con.SetColour(kBrightWhite, kBlue);
    };
    const auto blank_cursor = [&] {
        con.SetColour(kBlue, kLightGrey);
        con.PrintAt(state.CategoryRow[cursor], ValueCellColumn(p), kGreen, "    ");
        con.SetColour(kBrightWhite, kBlue);
    };
    TurnMoment moment;
    // Lets the advisor move the cursor during a wait. The box is taken as given, without the
    // search for an open one that the arrow keys make.
    moment.move_cursor = [&](int box) {
        blank_cursor();
        cursor = box;
        draw_preview();
    };
    moment.acts = [&game](const Key& key) {
        const char command = CommandLetter(key);
        return command == 'B' || command == 'Q' || command == 'S' || key == kUpKey ||
               key == kDownKey || key == kEnterKey || (command == 'U' && game.take_back_ready);
    };
    Key handed_back;  // the key that closed a hint, to be acted on
    for (;;) {
        // The preview is drawn again before every wait: a redraw of what is already
        // there changes no cell, so the terminal receives nothing.
        draw_preview();
        // Refreshed on each pass, since the arrow keys and move_cursor change the local cursor and
        // not this copy.
        moment.cursor = cursor;
        PlayerAgent* const agent = TurnAgent(game);
        Key key;
        if (agent != nullptr)
            key = agent->NextScoringKey(game, cursor);
        else if (!handed_back.empty())
            key = std::exchange(handed_back, {});
        else
            key = game.advisor->WaitForKey(game, moment);
        if (key.empty()) continue;
        const char command = CommandLetter(key);
        if (command == 'B') {
            BossScreen(con);
        } else if (command == 'Q') {
            AskToLeaveGame(game);
            draw_bar();
        } else if (command == 'S') {
            con.Tone(500, 0.3);
            ShowSuggestions(game);
        } else if (command == 'U' && game.take_back_ready) {
            // Returns without entering a score; the flag tells the caller why the phase ended.
            game.take_back_asked = true;
            return;
        } else if (command == 'H') {
            handed_back = game.advisor->Hint(game, moment);
        } else if (key == kUpKey || key == kDownKey) {
            con.Tone(500, 0.3);
            blank_cursor();
            cursor = NextOpenBox(state, p, cursor, key == kUpKey ? -1 : +1);
        } else if (key == kEnterKey) {
            con.Tone(500, 0.3);
            // When the choice is not accepted the loop goes on with the cursor on the same box.
            if (game.advisor->BoxChosen(game, cursor)) break;
        }
    }
    // The score goes into the state first, so that the redrawn column and the box_entered callback
    // both find it there.
    EnterScore(state, p, cursor);
    RedrawPlayerColumn(game);
    if (game.box_entered) game.box_entered(cursor);
    con.Tone(400, 0.2);
    con.Pause(1);
}

}  // namespace quintok
