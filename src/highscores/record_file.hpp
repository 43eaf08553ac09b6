#pragma once
// The file operations of the high-score step, behind a seam so that tests can
// watch their order and make any one of them fail. Every operation reports
// success; none of them shows anything.

#include <cstdint>
#include <optional>

#include "highscores/high_score_record.hpp"

namespace quintok {

class RecordFile {
public:
    enum class Mode {
        kRead,             // the existence test
        kReadWrite,        // an existing file, not truncated
        kReadWriteCreate,  // created when missing, not truncated
    };

    virtual ~RecordFile() = default;

    virtual bool Open(Mode mode) = 0;
    // Record n, 1-based. Bytes beyond the end of a shorter file read as 0.
    virtual bool Read(int n, HighScoreRecord& record) = 0;
    // Writes record n, growing the file when it is shorter.
    virtual bool Write(int n, const HighScoreRecord& record) = 0;
    // The length in bytes of the open file.
    virtual std::optional<std::int64_t> Length() = 0;
    virtual bool Close() = 0;
};

}  // namespace quintok
