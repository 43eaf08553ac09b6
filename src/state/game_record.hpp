#pragma once
// A game as the record file keeps it: who played, and every decision in play
// order. Pure data: records/record_format.hpp writes and reads it, checking every
// decision against the scoring rules.

#include <array>
#include <string>
#include <vector>

namespace quintok {

enum class Seat {
    kPerson,
    kComputerBest,  // written as INITIALS:best
    kComputerEasy,  // written as INITIALS:easy
};

struct RecordedPlayer {
    std::string initials;  // 1 to 3 printable ASCII characters
    Seat seat = Seat::kPerson;

    bool operator==(const RecordedPlayer&) const = default;
};

// One decision of a turn: after roll 1 or 2 the faces kept, after roll 3 the box
// entered and the points written there (bonuses follow from the card).
struct RecordedDecision {
    int player = 0;             // 1 to the number of players, in the order of the players line
    int round = 0;              // 1 to 13
    int roll = 0;               // 1, 2 or 3
    std::array<int, 5> dice{};  // the faces of dice 1 to 5 as they lay after the roll
    std::vector<int> kept;      // roll 1 and 2: the faces kept, in the order of the dice
    int box = 0;                // roll 3: box 1 to 13
    int points = 0;             // roll 3: the points written in the box

    bool IsEntry() const { return roll == 3; }
    bool operator==(const RecordedDecision&) const = default;
};

// A header line of a key the reader does not know, kept as it was.
struct HeaderLine {
    std::string key;
    std::string value;

    bool operator==(const HeaderLine&) const = default;
};

struct GameRecord {
    std::string date;  // UTC, ISO 8601: 2026-12-25T21:04:17Z
    std::vector<RecordedPlayer> players;
    bool coach = false;  // the "coach on" header line
    std::vector<HeaderLine> other_header;
    std::vector<RecordedDecision> decisions;
    // Each player's Total Score once the game is over; empty for a game in progress.
    std::vector<int> totals;

    bool operator==(const GameRecord&) const = default;
};

}  // namespace quintok
