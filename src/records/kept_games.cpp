#include "records/kept_games.hpp"

#include <vector>

#include "records/record_format.hpp"

namespace quintok {

KeptPart KeptBeforeAppend(std::string_view text) {
    const std::vector<BlockSpan> blocks = CompleteBlocks(text);
    KeptPart kept{0, blocks.empty() ? 0 : blocks.back().end};
    if (text.substr(kept.end).find_first_not_of(" \t\r\n") == std::string_view::npos)
        kept.end = text.size();
    if (static_cast<int>(blocks.size()) + 1 >= kTrimmedAt)
        kept.begin = blocks[blocks.size() - (kKeptGames - 1)].begin;
    return kept;
}

}  // namespace quintok
