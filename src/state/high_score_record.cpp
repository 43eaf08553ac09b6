/*
 * Converts a high score to five bytes and back: the score in 16 bits, low byte first, then three
 * initials. Building the bytes by shifts keeps the layout the same on any processor.
 */
#include "state/high_score_record.hpp"

#include <algorithm>
#include <limits>

namespace quintok {

RecordBytes EncodeRecord(const HighScoreRecord& record) {
    // Unsigned, so that the shift brings in no sign bits: -2 becomes 0xFFFE and is stored as FE
    // FF.
    const auto bits = static_cast<std::uint16_t>(record.score);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8),
            record.initials[0], record.initials[1], record.initials[2]};
}

HighScoreRecord DecodeRecord(const RecordBytes& bytes) {
    const auto bits = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    return {static_cast<std::int16_t>(bits), {bytes[2], bytes[3], bytes[4]}};
}

HighScoreRecord MakeRecord(int total, std::string_view initials) {
    HighScoreRecord record = kBlankRecord;
    // Game totals stay far inside the field; clamping only keeps a wild value from
    // wrapping into a negative score.
    record.score = static_cast<std::int16_t>(std::clamp<int>(
        total, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    // Shorter initials keep the characters of kBlankRecord in the places left over; longer ones
    // are cut off.
    for (std::size_t i = 0; i < record.initials.size() && i < initials.size(); ++i)
        record.initials[i] = static_cast<std::uint8_t>(initials[i]);
    return record;
}

}  // namespace quintok
