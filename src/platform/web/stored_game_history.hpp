#pragma once
// The finished games in a stored file of the page (QUINTOK.GAMES): the record
// file's text, each game's block appended under the store's lock, so that two
// tabs finishing at once both keep theirs. As the terminal's file, it keeps at
// least the newest kKeptGames: once it holds kTrimmedAt, the oldest go.

#include <string>
#include <string_view>

#include "platform/web/byte_store.hpp"
#include "state/game_history.hpp"

namespace quintok::web {

inline constexpr const char* kGamesFile = "QUINTOK.GAMES";
// Room for the kept games of four players, and more.
inline constexpr int kGamesMost = 16 << 20;

// The record `kept` with `block` added: a torn last block left by anything that
// wrote it is cut off, and the oldest games go once there are too many.
std::string AppendedRecord(std::string_view kept, std::string_view block);

class StoredGameHistory : public GameHistory {
  public:
    explicit StoredGameHistory(ByteStore& store) : store_(store) {}
    bool Append(Console& con, std::string_view block) override;

  private:
    ByteStore& store_;
};

}  // namespace quintok::web
