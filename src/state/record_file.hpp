#pragma once
// The file operations of the high-score step, behind a seam so that tests can
// watch their order and make any one of them fail. Every operation reports
// success; none of them shows anything.

#include <array>
#include <cstdint>
#include <optional>

#include "state/high_score_record.hpp"

namespace quintok {

using HighScoreTable = std::array<HighScoreRecord, kHighScorePlaces>;

class RecordFile {
  public:
    enum class Mode {
        kRead,             // the existence test
        kReadWrite,        // an existing file, not truncated
        kReadWriteCreate,  // created when nothing of the name exists, else an existing file; never
                           // truncated
    };

    virtual ~RecordFile() = default;

    virtual bool Open(Mode mode) = 0;
    // One attempt at the exclusive lock that keeps games sharing the file from
    // writing at once; false while another holds it. Never waits.
    virtual bool TryLock() = 0;
    // Record n, 1-based. Bytes beyond the end of a shorter file read as 0.
    virtual bool Read(int n, HighScoreRecord& record) = 0;
    // Replaces records 1 to 100 at once and puts them on the disk. When it fails
    // the file is as it was: a killed or failing write never leaves a mix of
    // the old and the new table.
    virtual bool WriteTable(const HighScoreTable& records) = 0;
    // The length in bytes of the open file.
    virtual std::optional<std::int64_t> Length() = 0;
    virtual bool Close() = 0;
};

}  // namespace quintok
