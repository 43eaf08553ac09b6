/*
 * Adds a block to the kept record under the file's lock, writing the whole record anew.
 */
#include "platform/web/stored_game_history.hpp"

#include "records/kept_games.hpp"

namespace quintok::web {

std::string AppendedRecord(std::string_view kept, std::string_view block) {
    const auto [from, end, separator] = KeptBeforeAppend(kept);
    std::string record(kept.substr(from, end - from));
    record += separator;
    record += block;
    return record;
}

bool StoredGameHistory::Append(Console& con, std::string_view block) {
    // Capturing the view alone is enough: UpdateStored calls the lambda before returning, while
    // the caller's text still exists.
    return UpdateStored(con, store_, [block](const std::optional<std::string>& kept) {
        return StoredResult::Save(AppendedRecord(kept.value_or(""), block));
    });
}

}  // namespace quintok::web
