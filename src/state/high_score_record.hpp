#pragma once
// One place of the top-100 list as it lies in QUINTOK.DAT: a little-endian signed
// 16-bit score followed by three bytes of initials, space-padded, no terminator.

#include <array>
#include <cstdint>
#include <string_view>

namespace quintok {

inline constexpr int kRecordSize = 5;
inline constexpr int kHighScorePlaces = 100;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

struct HighScoreRecord {
    std::int16_t score = 0;
    // Kept as bytes: a foreign file may hold any code here, and every code is shown
    // as its glyph.
    std::array<std::uint8_t, 3> initials{};
    friend bool operator==(const HighScoreRecord&, const HighScoreRecord&) = default;
};

// The filler of a fresh file: score 0, three spaces.
inline constexpr HighScoreRecord kBlankRecord{0, {' ', ' ', ' '}};

RecordBytes EncodeRecord(const HighScoreRecord& record);
HighScoreRecord DecodeRecord(const RecordBytes& bytes);
// A player's entry: the initials cut or space-padded to three bytes.
HighScoreRecord MakeRecord(int total, std::string_view initials);

}  // namespace quintok
