#pragma once
// The games in progress in the page's storage: one stored file a game,
// QUINTOK.SAVED/NAME.game, whose lock its tab holds for as long as it plays that
// game, so that no other tab offers it meanwhile. The browser gives a tab's locks
// back when the tab is closed, reloaded or dropped, and the game is offered at the
// next visit. A game is named after the moment it began, so the newest is offered
// first. One that cannot be read becomes NAME.unreadable.

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/web/stored_files.hpp"
#include "state/saved_game_store.hpp"

namespace quintok::web {

inline constexpr const char* kSavedGamesFolder = "QUINTOK.SAVED/";
// Far more than any game's saved text.
inline constexpr int kSavedGameMost = 65536;

class StoredSavedGames : public SavedGameStore {
  public:
    // `tab`: a name of this tab, that no other tab has; `calendar`: the seconds of
    // the calendar (the system's clock when unset).
    StoredSavedGames(StoredFiles& files, std::string tab,
                     std::function<std::time_t()> calendar = nullptr)
        : files_(files), tab_(std::move(tab)), calendar_(std::move(calendar)) {}

    std::vector<Unfinished> TakeUnfinished() override;
    void Continue(const std::string& name) override;
    void Drop(const std::string& name) override;
    void SetAside(const std::string& name) override;
    void Release() override;
    bool Save(Console& con, std::string_view text) override;
    void Forget() override;

  private:
    StoredFiles& files_;
    std::string tab_;
    std::function<std::time_t()> calendar_;
    int games_ = 0;  // begun in this tab
    std::string current_;
    std::unique_ptr<ByteStore> current_file_;  // held for as long as the game is played
    std::map<std::string, std::unique_ptr<ByteStore>> taken_;
};

}  // namespace quintok::web
