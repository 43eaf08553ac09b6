#include "game/game_flow.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "coach/advice_area.hpp"
#include "console/click_text.hpp"
#include "console/command_bar.hpp"
#include "console/prompts.hpp"
#include "dice/dice.hpp"
#include "game/game_recording.hpp"
#include "game/game_saving.hpp"
#include "game/results_table.hpp"
#include "game/take_back.hpp"
#include "highscores/high_score_step.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "scoring/score_card.hpp"
#include "screens/help_screen.hpp"
#include "screens/title_screen.hpp"

namespace quintok {

namespace {

// The initials at the head of the player's column, bright for the player on turn.
void PrintHeadInitials(Game& game, int player, bool on_turn) {
    const Colour colour = on_turn ? kBrightWhite : kBlack;
    const std::string& initials = game.state.PlayerInitials[player];
    game.con.SetColour(colour, kLightGrey);
    game.con.PrintAt(2, HeadInitialsColumn(player), colour, initials);
    if (on_turn)
        game.con.Publish(2, HeadInitialsColumn(player), static_cast<int>(initials.size()),
                         CellMeaning{.mark = Mark::kOnTurn});
    game.con.SetColour(colour, kBlue);  // the play screen's ground again
}

// Whose turn it is, on the free row between the dice and the prompt area, where
// the player looks: bright white on red reads at a glance in every look (reversed
// without colours) and stands out far more than the initials on the grey card.
constexpr int kTurnMarkerRow = 21;
constexpr int kTurnMarkerWidth = 12;  // " ABC's turn "

void ShowTurnMarker(Game& game, int player, bool on) {
    Console& con = game.con;
    std::string text;
    if (on) {
        con.SetColour(kBrightWhite, kRed);
        text = " " + game.state.PlayerInitials[player] + "'s turn ";
        con.PrintAt(kTurnMarkerRow, 1, kBrightWhite, text);
    }
    con.SetColour(kBrightWhite, kBlue);
    con.PrintAt(kTurnMarkerRow, 1 + static_cast<int>(text.size()), kBrightWhite,
                std::string(kTurnMarkerWidth - text.size(), ' '));
}

// The "Press any key" waits of a game that no person plays end by themselves
// after this many of the computer's steps, or earlier on a key.
constexpr int kEndHoldSteps = 6;

// The initials of a computer player as they stand once typed into the field (the
// characters from column 50, the block behind them blanked), held for one step.
void FillInInitials(Game& game, int player) {
    const int number = player - std::max(0, game.state.NumPlayers - game.agent_seats);
    std::string& initials = game.state.PlayerInitials[player];
    initials = "CP" + std::to_string(number);
    game.con.Locate(13 + player, 50);
    game.con.PrintText(initials + " ");
    game.con.Pause(game.agent->StepSeconds());
}

// In the coach's area, where the players look for its advice.
void ShowStartNotice(Game& game) {
    if (!game.start_notice) return;
    int row = kHeadlineRow;
    for (const std::string& line : game.start_notice())
        PrintAdvice(game.con, row++, kLightRed, line);
}

void WaitKeyAtEnd(Game& game) {
    if (!OnlyAgentsPlay(game)) return WaitKey(game.con);
    Console& con = game.con;
    if (con.WaitForKeyUntil(con.Now() + kEndHoldSteps * game.agent->StepSeconds())) con.ReadKey();
}

}  // namespace

void PrepareProgram(Game& game) {
    InstallHelpKey(game.con, game.texts);
    game.con.SeedRandom(game.con.SecondsSinceMidnight());
}

void StartProgram(Game& game) {
    PrepareProgram(game);
    for (;;) {
        try {
            RunGame(game);
        } catch (const NewGameRequest&) {
            // The abandoned game is gone with the unwound stack; begin the next.
        }
    }
}

int AskPlayerCount(Game& game) {
    Console& con = game.con;
    con.PrintAt(12, 0, kLightRed, "How many players? (1-4) ");
    for (;;) {
        const Key key = con.WaitForKey();
        if (key == kEscKey) ExitProgram(game);
        if (key[0] < '1' || key[0] > '4') continue;
        con.PrintText(key.substr(0, 1));
        return key[0] - '0';
    }
}

void EnterPlayerInitials(Game& game) {
    for (int p = 1; p <= game.state.NumPlayers; ++p) {
        game.con.PrintAt(13 + p, 27, kLightMagenta,
                         "Player #" + std::to_string(p) + "'s Initials: ");
        if (PlayedByAgent(game, p))
            FillInInitials(game, p);
        else
            game.state.PlayerInitials[p] = EnterInitials(game.con, p);
    }
}

namespace {

[[noreturn]] void PlayNewGame(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    TitleScreen(con, game.texts);
    OfferUnfinishedGames(game);
    if (game.arrange) game.arrange(nullptr);
    const int players = AskPlayerCount(game);
    state.ResetPlayers(players);
    EnterPlayerInitials(game);
    BeginRecord(game);
    SetUpPlayScreen(game);
    const bool announced = PlayGame(game);
    FinishRecord(game);
    EndGame(game, announced);
}

}  // namespace

void SetUpPlayScreen(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    con.SetColour(kYellow, kBlue, kBlue);
    con.ClearScreen();
    DrawScoreCard(con);
    con.PublishView(View::kPlay);
    state.ResetScoreTable();
    con.Locate(1, 1);
    ShowStartNotice(game);
    for (int p = 1; p <= state.NumPlayers; ++p) PrintHeadInitials(game, p, false);
    game.box_entered = [&game](int box) {
        RecordEntry(game, box);
        SaveGameInProgress(game);
    };
    game.dice_toggled = [&game] {
        SaveGameInProgress(game, game.state.RollCount, game.state.Dice);
    };
}

void RunGame(Game& game) {
    // Quit and Restart end the game in progress for good; a signal does not.
    try {
        PlayNewGame(game);
    } catch (const NewGameRequest&) {
        ForgetSavedGame(game);
        throw;
    } catch (const ExitToSystemRequest&) {
        ForgetSavedGame(game);
        throw;
    }
}

bool OpenSlotsRemain(const GameState& state) {
    bool open = false;
    for (int s = 1; s <= slot::kLastBox; ++s)
        for (int p = 1; p <= state.NumPlayers; ++p)
            if (state.Score(s, p) == EmptySlot) open = true;
    return open;
}

namespace {

// One roll: its dice decided and the game saved with them before they are shown
// falling, so that a game killed during the clicks goes on with the dice that fell.
void ThrowAndSave(Game& game) {
    ++game.state.RollCount;
    const DiceValues faces = DecideRoll(game);
    SaveGameInProgress(game, game.state.RollCount, faces);
    RollDice(game, faces);
}

// U on the bar, in the cells it shares with no other command: named only when
// something can be taken back, so that a plain game's bars stay as they are.
void ShowTakeBackCommand(Game& game) {
    if (game.take_back_ready)
        DrawCommandBar(game.con, std::span(&kTakeBackCommand, 1), false);
    else
        game.con.PrintAt(kTakeBackCommand.row, kTakeBackCommand.column, kBrightWhite,
                         std::string(kTakeBackCommandWidth, ' '));
}

// The moment a phase of a person's turn begins, kept for U.
void RememberMoment(Game& game, TakeBack& take_back) {
    game.take_back_ready = false;
    if (!game.take_back_allowed || TurnAgent(game) != nullptr) return;
    game.take_back_ready = take_back.CanGoBackFrom(game);
    // The roll's bar is drawn before the moment is known; the scoring phase draws
    // its own.
    if (game.state.RollCount < 3) ShowTakeBackCommand(game);
    take_back.Remember(game);
}

// U: the moment before the last decision, exactly, which may be the scoring phase
// of the turn before.
void TakeBackDecision(Game& game, TakeBack& take_back) {
    if (!take_back.GoBack(game)) return;
    game.practice = true;
    game.advisor->DecisionTakenBack(game);
    ForgetLastDecision(game);
    SaveGameInProgress(game, game.state.RollCount, game.state.Dice);
}

// The phases of the turn in progress, from the moment the state holds to its entry.
void PlayPhases(Game& game, TakeBack& take_back) {
    GameState& state = game.state;
    for (;;) {
        RememberMoment(game, take_back);
        if (state.RollCount < 3)
            RollPhaseCommands(game);
        else
            ScoringPhase(game);
        game.take_back_ready = false;
        if (std::exchange(game.take_back_asked, false)) {
            TakeBackDecision(game, take_back);
            continue;
        }
        if (state.RollCount == 3) break;
        RecordKeep(game);
        ThrowAndSave(game);
    }
    // The player who entered, who may not be the one whose turn began.
    PrintHeadInitials(game, state.CurrentPlayer, false);
    ShowTurnMarker(game, state.CurrentPlayer, false);
}

void PlayTurnWith(Game& game, int player, TakeBack& take_back, int rolled) {
    GameState& state = game.state;
    PrintHeadInitials(game, player, true);
    ShowTurnMarker(game, player, true);
    RedrawPlayerColumn(game);
    game.advisor->TurnBegins(game);
    if (rolled > 0) {
        // A continued game: its dice lie as they fell.
        ShowDice(game);
    } else {
        state.RollCount = 0;
        for (int n = 1; n <= 5; ++n) state.Dice[n] = RollMarker;
        ThrowAndSave(game);
    }
    PlayPhases(game, take_back);
}

// After the last entry of a practice game a person made: "Press any key" as at
// every game's end, and U there takes that entry back. False when there is
// nothing to take back (the prompt is then the end's own).
bool ShowEndOfPractice(Game& game, TakeBack& take_back, Key& answer) {
    RememberMoment(game, take_back);
    if (!game.take_back_ready) return false;
    ClearPromptLines(game.con);
    PrintPressAnyKey(game.con, 23, 3, kBrightWhite, " to continue....");
    ShowTakeBackCommand(game);
    answer = game.con.WaitForKey();
    game.take_back_ready = false;
    return true;
}

}  // namespace

bool PlayGame(Game& game, TurnStart from) {
    TakeBack take_back;
    game.practice = from.practice;
    game.die_face = nullptr;
    if (game.take_back_allowed) {
        // A practice game's dice: drawn from the game's seed, the turn, the roll and
        // the die, so that a roll taken back falls the same again.
        const auto seed =
            static_cast<unsigned long long>(game.con.RandomUnit() * 9007199254740992.0);
        game.die_face = [&game, seed](int die) {
            const GameState& state = game.state;
            int turn = 0;
            for (int box = 1; box <= slot::kLastBox; ++box)
                turn += state.Score(box, state.CurrentPlayer) != EmptySlot;
            return PracticeFace(seed, state.CurrentPlayer, turn, state.RollCount, die);
        };
    }
    GameState& state = game.state;
    int p = from.player;
    for (;;) {
        while (OpenSlotsRemain(state)) {
            state.CurrentPlayer = p;
            PlayTurnWith(game, p, take_back, std::exchange(from, {}).rolled);
            // After a take-back the turn ended may be the one before.
            p = state.CurrentPlayer % state.NumPlayers + 1;
        }
        Key answer;
        if (!ShowEndOfPractice(game, take_back, answer)) return false;
        if (answer.size() != 1 || UpperCase(answer[0]) != 'U') return true;
        TakeBackDecision(game, take_back);
        PlayPhases(game, take_back);
        p = state.CurrentPlayer % state.NumPlayers + 1;
    }
}

void PlayTurn(Game& game, int player, int rolled) {
    TakeBack take_back;
    PlayTurnWith(game, player, take_back, rolled);
}

void EndGame(Game& game, bool announced) {
    Console& con = game.con;
    if (!announced) {
        ClearPromptLines(con);
        PrintPressAnyKey(con, 23, 3, kBrightWhite, " to continue....");
        WaitKeyAtEnd(game);
    }
    con.SetColour(kBrightWhite, kRed, kRed);
    con.ClearScreen();
    ShowResultsTable(game);
    PrintPressAnyKey(con, 24, 0, Blinking(kYellow), " to continue....");
    WaitKeyAtEnd(game);
    game.advisor->GameFinished(game);
    if (HighScoreStep(game) == "Y") StartGame(game);
    ExitProgram(game);
}

}  // namespace quintok
