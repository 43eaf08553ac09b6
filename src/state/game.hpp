#pragma once
// A running program: the console it draws on, the one game state and what may
// advise the players or play for some of them.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "state/game_record.hpp"
#include "state/game_state.hpp"
#include "state/platform_texts.hpp"
#include "state/player_agent.hpp"
#include "state/turn_advisor.hpp"

namespace quintok {

class RecordFile;
class GameHistory;
class SavedGameStore;

// Who plays a game besides the people at the keyboard, and the coach's costs.
struct GameSetup {
    int computer_seats = 0;  // the last this many players
    bool computer_easy = false;
    bool coach_costs = false;

    bool operator==(const GameSetup&) const = default;
};

struct Game {
    Console& con;
    GameState state;
    // The high-score file the game enters its totals into, chosen by the program's
    // entry for its platform; without one the table is left out.
    RecordFile* scores_file = nullptr;
    // Where each game played to its end is kept, chosen by the program's entry;
    // without one no record is kept.
    GameHistory* history = nullptr;
    // The record of the game in progress: its players and every decision so far.
    GameRecord record{};
    // Where the game in progress is saved after every decision, to be continued
    // after a kill; without one nothing is saved.
    SavedGameStore* saved_games = nullptr;
    // Called by the scoring phase as soon as a box has been written and the
    // player's column redrawn.
    std::function<void(int box)> box_entered = nullptr;
    // Called by the roll phase when the dice to throw again change (a die toggled,
    // or all held again), so that a continued game has them as they were.
    std::function<void()> dice_toggled = nullptr;
    // Installs the computer players and the coach for a game: a continued game's
    // as it saved them, or with null the program's own. Without it every game
    // keeps what the program's entry installed.
    std::function<void(const GameSetup*)> arrange = nullptr;
    // The calendar's seconds for the record's date; the system's clock when unset.
    std::function<std::time_t()> calendar = nullptr;
    // The coach, installed by the program's set-up before any game is played: every
    // key of a person's turn is read through it, and H asks it.
    TurnAdvisor* advisor = nullptr;
    // The command bars name H as well: set when the program offers the coach
    // (--coach, --computer); a plain game keeps its bars.
    bool hint_on_bars = false;
    // Plays the last agent_seats players of every game instead of the keyboard;
    // a plain game has none.
    PlayerAgent* agent = nullptr;
    int agent_seats = 0;
    // What the record says of the agent's seats (:easy or :best) and of the coach
    // (on when it shows each decision's cost).
    bool agent_easy = false;
    bool coach_costs = false;
    // Lines shown at the top of the play screen as each game begins, when the
    // program's entry has something to say there (a coach that is not available).
    std::function<std::vector<std::string>()> start_notice = nullptr;
    // Practice: U takes back the last decision of the player on turn (--practice,
    // --tutor). A phase that reads U sets take_back_asked and returns at once.
    bool take_back_allowed = false;
    bool take_back_asked = false;
    // Set while a person's phase has something to take back: U is a key then, and
    // the bars name it.
    bool take_back_ready = false;
    // Set once the game in progress took a decision back: its totals are shown
    // but never enter the top 100.
    bool practice = false;
    // When set, the face a rolled die gets, in place of the running random
    // stream (a practice game's dice, the same for the same roll of a turn).
    std::function<int(int die)> die_face = nullptr;
    // The title's and the help's words on the platform: the terminal's unless the
    // program's entry gives others.
    PlatformTexts texts{};
};

// Whether player p of the current game is played by the agent.
inline bool PlayedByAgent(const Game& game, int player) {
    return game.agent != nullptr && player > game.state.NumPlayers - game.agent_seats;
}

// The agent playing the current player's turn, or null when a person plays it.
inline PlayerAgent* TurnAgent(const Game& game) {
    return PlayedByAgent(game, game.state.CurrentPlayer) ? game.agent : nullptr;
}

// Whether no person plays in the current game.
inline bool OnlyAgentsPlay(const Game& game) {
    return PlayedByAgent(game, 1);
}

}  // namespace quintok
