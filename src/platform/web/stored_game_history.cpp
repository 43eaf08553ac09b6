#include "platform/web/stored_game_history.hpp"

#include <vector>

#include "records/history_file.hpp"
#include "records/record_format.hpp"

namespace quintok::web {

std::string AppendedRecord(std::string_view kept, std::string_view block) {
    const std::vector<BlockSpan> blocks = CompleteBlocks(kept);
    std::size_t end = blocks.empty() ? 0 : blocks.back().end;
    if (kept.substr(end).find_first_not_of(" \t\r\n") == std::string_view::npos) end = kept.size();
    std::size_t from = 0;
    if (static_cast<int>(blocks.size()) + 1 >= kTrimmedAt)
        from = blocks[blocks.size() - (kKeptGames - 1)].begin;
    std::string record(kept.substr(from, end - from));
    record += block;
    return record;
}

bool StoredGameHistory::Append(Console& con, std::string_view block) {
    return UpdateStored(con, store_, [block](const std::optional<std::string>& kept) {
        return StoredResult::Save(AppendedRecord(kept.value_or(""), block));
    });
}

}  // namespace quintok::web
