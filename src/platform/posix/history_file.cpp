#include "platform/posix/history_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/posix/careful_file.hpp"
#include "records/kept_games.hpp"

namespace quintok {

namespace {

// A game that had its lock and then found a new file in its place tries again, a
// few times at most.
constexpr int kAttempts = 3;

// Far more than 1,100 games of four players: a larger file is none this game keeps,
// and is left alone.
constexpr std::size_t kMostBytes = 64u << 20;

}  // namespace

ssize_t HistoryFile::WriteAt(int fd, const char* data, std::size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}

bool HistoryFile::Append(Console& con, std::string_view block) {
    if (path_.empty()) return false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        careful::Fd file = careful::OpenRegular(path_, true, player_, create_folders_);
        if (!file.Valid() || !careful::LockWithin(con, file.Get())) return false;
        if (!careful::StillNamed(file.Get(), path_)) continue;
        const std::optional<std::string> text = careful::ReadAll(file.Get(), kMostBytes);
        if (!text) return false;
        const auto [from, end, separator] = KeptBeforeAppend(*text);
        const std::string appended = std::string(separator) + std::string(block);
        if (from > 0) {
            std::string kept = text->substr(from, end - from);
            kept += appended;
            if (careful::ReplaceWhole(path_, kept, player_)) return true;
            // A file reached through a link is not replaced: it grows instead.
        }
        const auto at = static_cast<off_t>(end);
        if (end < text->size() && ::ftruncate(file.Get(), at) != 0) return false;
        std::size_t put = 0;
        while (put < appended.size()) {
            const ssize_t w = WriteAt(file.Get(), appended.data() + put, appended.size() - put,
                                      at + static_cast<off_t>(put));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            put += static_cast<std::size_t>(w);
        }
        if (put < appended.size()) {
            // Part of the block would read as a torn one; take it back.
            [[maybe_unused]] const int ignored = ::ftruncate(file.Get(), at);
            return false;
        }
        int synced;
        do synced = ::fdatasync(file.Get());
        while (synced != 0 && errno == EINTR);
        return synced == 0;
    }
    return false;
}

}  // namespace quintok
