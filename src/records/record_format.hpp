#pragma once
// The game record file's text: one block of lines a game, for people to read and
// for other tools to write. FormatGameRecord writes a block; ReadGameRecords reads
// a file of them and refuses the first line that no game could have written,
// replaying every decision through the scoring rules.
//
//     quintok-game 1
//     date 2026-12-25T21:04:17Z
//     players AB CP1:best
//     coach off
//     AB 1 1 3 3 5 2 6 keep 3 3
//     AB 1 2 3 3 3 1 4 keep 3 3 3
//     AB 1 3 3 3 3 3 2 enter Threes 12
//     CP1 1 1 ...
//     totals AB 231 CP1 280
//     (a blank line)
//
// The header is the format line, then `key value` lines: `date` and `players`
// are needed, `coach` (on or off) is known, any other key is kept and skipped. The
// first line whose first word is the first player's initials starts the
// decisions: three a turn, the turns in play order. A last block that the file's
// end cuts off before its blank line (a write that was killed) is left out.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_record.hpp"

namespace quintok {

inline constexpr std::string_view kRecordFormatLine = "quintok-game 1";

// The block of one game: header, decisions, the totals when the record has them,
// and the blank line that ends it. A space in initials is written as '_', so that
// every word of a line stays one word.
std::string FormatGameRecord(const GameRecord& record);

// A refused line: its number in the text (1 for the first line) and what is wrong.
struct RecordError {
    int line = 0;
    std::string what;

    // "line 7: unknown box 'Sevens'"
    std::string Describe() const;
};

struct RecordReading {
    // The games read, in the order of the text; on an error, those before it.
    std::vector<GameRecord> games;
    // The first line refused, if any: a reader that meets one uses none of the text.
    std::optional<RecordError> error;
};

// Every complete block of the text. Each must be a whole game: 13 rounds of
// every player and the totals that its card adds up to.
RecordReading ReadGameRecords(std::string_view text);
// The same for a game still being played (the saved game): its blocks stop after
// any decision and have no totals.
RecordReading ReadGameInProgress(std::string_view text);

// Where the blocks of a text lie, valid or not: from the first byte of a block's
// first line to the byte after the blank line that ends it. A torn last block has
// no span; whatever follows the last span is one, or blank lines.
struct BlockSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<BlockSpan> CompleteBlocks(std::string_view text);

// A moment as the date line writes it: 2026-12-25T21:04:17Z.
std::string UtcDate(std::time_t moment);

// The box of a card name ("Three of a Kind"), 0 for a name that is none.
int BoxOfName(std::string_view name);

}  // namespace quintok
