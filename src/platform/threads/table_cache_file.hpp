#pragma once
// The finished strategy table kept on disk between runs, so that only the first
// run computes it. The file is a cache: one that is missing, damaged, of another
// version or size, or not a regular file is never trusted, and the table is
// computed again and written over it. Like the high-score file, it is opened
// only through links the player or root owns, and it is replaced whole (a new
// file beside it, flushed, then renamed over it), so a reader sees the old file
// or the new one, never a mix, and two games writing at once need no lock.

#include <sys/types.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "strategy/strategy_table.hpp"

namespace quintok {

class TableCacheFile {
  public:
    // `create_folders`: the missing folders leading to the file are made (0700),
    // for the user's cache folder of an installed game.
    explicit TableCacheFile(std::string path, bool create_folders = false)
        : TableCacheFile(std::move(path), create_folders, ::geteuid()) {}
    TableCacheFile(std::string path, bool create_folders, uid_t player)
        : path_(std::move(path)), player_(player), create_folders_(create_folders) {}

    // The table the file holds; null when there is none that passes every check.
    std::unique_ptr<StrategyTable> Read() const;
    // Replaces the file with the table; false when it could not (the old file,
    // if any, is left as it was).
    bool Write(const StrategyTable& table) const;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    uid_t player_;
    bool create_folders_;
};

}  // namespace quintok
