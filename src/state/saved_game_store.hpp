#pragma once
// Where games in progress are saved, apart from how: the terminal's folder of
// saved games, or a page's storage. Each running game saves under a name of its
// own, so that two games in one place never overwrite each other; a game that is
// running is never offered to another.

#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace quintok {

class SavedGameStore {
  public:
    virtual ~SavedGameStore() = default;

    struct Unfinished {
        std::string name;
        std::string text;  // empty when it could not be read at all
    };

    // The saved games that no running game holds, the newest first; from now on
    // this program holds them until it continues, drops or sets each aside.
    virtual std::vector<Unfinished> TakeUnfinished() = 0;
    // The game in progress is the taken game of that name: later saves replace it.
    virtual void Continue(const std::string& name) = 0;
    // Removes a taken game that the player did not want.
    virtual void Drop(const std::string& name) = 0;
    // Keeps a taken game that could not be read under another name, never to be
    // offered again, and never deleted.
    virtual void SetAside(const std::string& name) = 0;
    // Lets the other taken games go, for the next start.
    virtual void Release() = 0;

    // Replaces the saved state of the game in progress (a new name for a new game
    // after Forget). Written whole: a kill leaves the old state or the new.
    // Shows nothing; false when it could not be saved.
    virtual bool Save(Console& con, std::string_view text) = 0;
    // The game in progress is over: its saved state is removed.
    virtual void Forget() = 0;
};

}  // namespace quintok
