#pragma once
// How many finished games a record keeps, the same for every store of it: at least
// the newest kKeptGames; once it holds kTrimmedAt, it is written again with the
// newest kKeptGames, the new one among them.

#include <cstddef>
#include <string_view>

namespace quintok {

inline constexpr int kKeptGames = 1000;
inline constexpr int kTrimmedAt = 1100;

// The part of a record's text that stays when one more game is added, for every
// store of the record: without a torn last block (trailing blank lines kept), and
// from the kKeptGames - 1 newest games on once the new one makes kTrimmedAt. Only
// what a killed game leaves is cut: a whole game that lacks its blank line, or text
// of another kind, stays.
struct KeptPart {
    std::size_t begin = 0;  // above 0: the oldest games go
    std::size_t end = 0;
    // Put between the kept part and the new game: the blank line that a kept
    // last game, or text that no game wrote, lacks before it.
    std::string_view separator;
};
KeptPart KeptBeforeAppend(std::string_view text);

}  // namespace quintok
