/*
 * Rolls, toggles and draws the dice, whose state is the sign in game.state.Dice: a negative value
 * is a toggled die showing that face, a positive one is held. DecideRoll works out the faces
 * without touching the state, and RollDice then stores and draws them, so a caller can act between
 * the two steps. A rolled die takes its positive face and so ends up held.
 */
#include "dice/dice.hpp"

#include <cmath>
#include <string>

#include "dice/die_faces.hpp"
#include "dice/roll_command_bar.hpp"

namespace quintok {

DiceValues DecideRoll(Game& game) {
    DiceValues faces = game.state.Dice;
    for (int n = 1; n <= 5; ++n)
        if (faces[n] < 0)
            faces[n] = game.die_face ? game.die_face(n)
                                     : static_cast<int>(std::floor(game.con.RandomUnit() * 6)) + 1;
    return faces;
}

namespace {

void DrawLabels(Console& con) {
    con.SetColour(kYellow, kBlue);
    for (int n = 1; n <= 5; ++n) {
        // Labels sit four rows apart, die 1 on row 3 and die 5 on row 19.
        con.PrintAt(4 * n - 1, 3, kYellow, std::to_string(n));
        PublishDieLabel(con, n, 4 * n - 1, 3);
    }
}

}  // namespace

void RollDice(Game& game, const DiceValues& faces) {
    Console& con = game.con;
    DrawLabels(con);
    for (int n = 1; n <= 5; ++n) {
        int& value = game.state.Dice[n];
        // Held dice make no click and are not redrawn.
        if (value >= 0) continue;
        value = faces[n];
        con.Tone(150, 0.3);    // the click
        con.Tone(32767, 0.1);  // an inaudible gap before the next click
        DrawDie(con, n, value);
    }
    DrawRollBarOfTurn(game);
    ShowRollNumber(game);
}

void RollDice(Game& game) {
    RollDice(game, DecideRoll(game));
}

void ShowDice(Game& game) {
    DrawLabels(game.con);
    for (int n = 1; n <= 5; ++n) {
        const int value = game.state.Dice[n];
        if (value < 0)
            DrawToggledDie(game.con, n, -value);
        else
            DrawDie(game.con, n, value);
    }
    DrawRollBarOfTurn(game);
    ShowRollNumber(game);
}

void ShowRollNumber(Game& game) {
    game.con.PrintAt(24, 21, kBrightWhite, "Roll #" + std::to_string(game.state.RollCount));
    game.con.PublishRoll(game.state.RollCount);
}

void ToggleDie(Game& game, int die) {
    int& value = game.state.Dice[die];
    value = -value;
    game.con.Tone(650, 0.5);
    if (value < 0)
        DrawToggledDie(game.con, die, -value);
    else
        DrawDie(game.con, die, value);
}

void UntoggleAllDice(Game& game) {
    for (int n = 1; n <= 5; ++n) {
        int& value = game.state.Dice[n];
        if (value < 0) {
            value = -value;
            DrawDie(game.con, n, value);
        }
    }
}

}  // namespace quintok
