#include "records/kept_games.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "records/record_format.hpp"

namespace quintok {

namespace {

// What a killed game leaves after the last whole block: the start of its own
// block, cut anywhere, even inside the first line.
bool TornBlock(std::string_view tail) {
    const std::size_t start = tail.find_first_not_of(" \t\r\n");
    const std::string_view rest = tail.substr(start);
    const std::size_t compared = std::min(rest.size(), kRecordFormatLine.size());
    return rest.substr(0, compared) == kRecordFormatLine.substr(0, compared);
}

// A whole game cut only before its blank line: every line there, ended.
bool WholeGame(std::string_view tail) {
    if (tail.empty() || tail.back() != '\n') return false;
    const RecordReading reading = ReadGameRecords(std::string(tail) + "\n");
    return !reading.error && reading.games.size() == 1;
}

}  // namespace

KeptPart KeptBeforeAppend(std::string_view text) {
    const std::vector<BlockSpan> blocks = CompleteBlocks(text);
    KeptPart kept{0, blocks.empty() ? 0 : blocks.back().end, {}};
    const std::string_view tail = text.substr(kept.end);
    if (tail.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        kept.end = text.size();
    } else if (WholeGame(tail)) {
        kept.end = text.size();
        kept.separator = "\n";
    } else if (!TornBlock(tail)) {
        kept.end = text.size();  // none of ours: never cut
        kept.separator = tail.back() == '\n' ? "\n" : "\n\n";
    }
    if (static_cast<int>(blocks.size()) + 1 >= kTrimmedAt)
        kept.begin = blocks[blocks.size() - (kKeptGames - 1)].begin;
    return kept;
}

}  // namespace quintok
