/*
 * Keeps each game in progress in a stored file of its own and tracks which ones this tab holds.
 * TakeUnfinished locks the files it offers and parks them in taken_; Continue makes one of them
 * the current game, while Drop, SetAside and Release give up parked ones. Save writes the current
 * game, first opening and locking a new file when there is none, and Forget removes it.
 */
#include "platform/web/stored_saved_games.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace quintok::web {

namespace {

constexpr std::string_view kGame = ".game";

std::string FileOf(const std::string& name) {
    return kSavedGamesFolder + name + std::string(kGame);
}

}  // namespace

std::vector<SavedGameStore::Unfinished> StoredSavedGames::TakeUnfinished() {
    const std::string folder = kSavedGamesFolder;
    std::vector<Unfinished> games;
    for (const std::string& file : files_.Names(folder)) {
        // The size test turns away a file with no name between folder and ending. A file set aside
        // ends in .unreadable, so it is not offered again.
        if (file.size() <= folder.size() + kGame.size() || !file.ends_with(kGame)) continue;
        const std::string name =
            file.substr(folder.size(), file.size() - folder.size() - kGame.size());
        if (name == current_ || taken_.count(name) != 0) continue;
        std::unique_ptr<ByteStore> stored = files_.Open(file, kSavedGameMost);
        if (!stored->TryLock()) continue;  // its game is being played in another tab
        ByteStore::Contents contents = stored->Load();
        if (contents.kept == ByteStore::Kept::kNothing) continue;  // its game has just ended
        // A value that cannot be used is offered with empty text and stays taken under its name,
        // so the caller can still Drop it or SetAside it.
        games.push_back({name, contents.kept == ByteStore::Kept::kBytes ? contents.bytes : ""});
        taken_[name] = std::move(stored);
    }
    std::sort(games.begin(), games.end(),
              [](const Unfinished& a, const Unfinished& b) { return a.name > b.name; });
    return games;
}

void StoredSavedGames::Continue(const std::string& name) {
    const auto taken = taken_.find(name);
    if (taken == taken_.end()) return;
    current_ = name;
    // The open store itself moves over, without an unlock in between.
    current_file_ = std::move(taken->second);
    taken_.erase(taken);
}

void StoredSavedGames::Drop(const std::string& name) {
    const auto taken = taken_.find(name);
    if (taken == taken_.end()) return;
    taken->second->Remove();
    taken_.erase(taken);
}

void StoredSavedGames::SetAside(const std::string& name) {
    if (taken_.count(name) == 0) return;
    files_.SetAside(FileOf(name), kSavedGamesFolder + name + ".unreadable");
    taken_.erase(name);
}

void StoredSavedGames::Release() {
    taken_.clear();
}

bool StoredSavedGames::Save(Console&, std::string_view text) {
    if (current_.empty()) {
        // The moment first: names sort as the games began. The tab and a count
        // tell apart games begun in one second.
        const std::time_t now = calendar_ ? calendar_() : std::time(nullptr);
        char moment[24];
        char count[16];
        // Leading zeros make the order of the text the order of time: 1700000000 gives
        // 001700000000-, and with a tab named t7 the first game is 001700000000-t7-0001.
        std::snprintf(moment, sizeof moment, "%012lld-", static_cast<long long>(now));
        std::snprintf(count, sizeof count, "-%04d", ++games_);
        const std::string name = moment + tab_ + count;
        std::unique_ptr<ByteStore> stored = files_.Open(FileOf(name), kSavedGameMost);
        // Nothing is current until the lock is held; after a failure the next Save tries a new
        // name with the next count.
        if (!stored->TryLock()) return false;
        current_ = name;
        current_file_ = std::move(stored);
    }
    // One write, whole: the browser keeps the old value or the new.
    return current_file_->Save(std::string(text));
}

void StoredSavedGames::Forget() {
    if (current_.empty()) return;
    current_file_->Remove();
    current_file_.reset();
    current_.clear();
}

}  // namespace quintok::web
