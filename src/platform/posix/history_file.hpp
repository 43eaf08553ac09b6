#pragma once
// The game record file on disk: one block a finished game, appended in one write
// under an exclusive lock (flock), with the high-score file's rules for links and
// owners. The file keeps at least the newest kKeptGames games: once it holds
// kTrimmedAt, it is written again whole (a new file in the same folder, renamed
// over the old one) with the newest kKeptGames, the new one among them.

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "state/game_history.hpp"

namespace quintok {

class HistoryFile : public GameHistory {
  public:
    // `create_folders`: the missing folders leading to the file are made first
    // (0700), for the user's data folder of an installed game.
    explicit HistoryFile(std::string path, bool create_folders = false)
        : HistoryFile(std::move(path), create_folders, ::geteuid()) {}
    // `player`: whose links are followed besides root's (tests name another user).
    HistoryFile(std::string path, bool create_folders, uid_t player)
        : path_(std::move(path)), player_(player), create_folders_(create_folders) {}

    // A torn block that a killed write left at the end is cut off first, so that
    // the new block starts where a reader looks for one. A write that fails part-way
    // gives the file its old length back. A file that is no regular file, another
    // user's link, or a lock not had within the high-score step's patience: the
    // game is not kept, and the file is left as it is.
    bool Append(Console& con, std::string_view block) override;

    const std::string& Path() const { return path_; }

  protected:
    // The call that writes the block, for tests that make it fail part-way.
    virtual ssize_t WriteAt(int fd, const char* data, std::size_t size, off_t offset);

  private:
    std::string path_;
    uid_t player_;
    bool create_folders_ = false;
};

}  // namespace quintok
