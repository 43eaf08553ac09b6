#pragma once
// The games in progress on disk: one file a running game in a folder of their own
// (QUINTOK.SAVED beside the high-score file), NAME.game, written whole through a
// new file renamed over it. Beside it NAME.lock, locked (flock) for as long as a
// program plays that game, so that no other program offers it meanwhile; a game
// whose program was killed has lost its lock and is offered at the next start. A
// saved game that cannot be read becomes NAME.unreadable. Links and owners follow
// the high-score file's rules.

#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/posix/careful_file.hpp"
#include "state/saved_game_store.hpp"

namespace quintok {

class SavedGameFolder : public SavedGameStore {
  public:
    // `create_parents`: the folders leading to it are made too (0700), for the
    // user's data folder of an installed game. The folder itself is always made.
    explicit SavedGameFolder(std::string folder, bool create_parents = false)
        : SavedGameFolder(std::move(folder), create_parents, ::geteuid()) {}
    SavedGameFolder(std::string folder, bool create_parents, uid_t player)
        : folder_(std::move(folder)), player_(player), create_parents_(create_parents) {}

    std::vector<Unfinished> TakeUnfinished() override;
    void Continue(const std::string& name) override;
    void Drop(const std::string& name) override;
    void SetAside(const std::string& name) override;
    void Release() override;
    bool Save(Console& con, std::string_view text) override;
    void Forget() override;

  private:
    std::string PathOf(const std::string& name, const char* ending) const;
    // A name for a new game: the time, the process and a count.
    std::string NewName();

    std::string folder_;
    uid_t player_;
    bool create_parents_ = false;
    std::string current_;  // the game in progress, once saved
    careful::Fd current_lock_;
    std::map<std::string, careful::Fd> taken_;
};

}  // namespace quintok
