/*
 * Checks the five bytes of a high score record in both directions, and how typed initials are
 * fitted to its three places.
 */
#include "state/high_score_record.hpp"

#include <gtest/gtest.h>

namespace quintok {
namespace {

// The array of four takes exactly three characters and the terminator, so initials of another
// length do not compile, and zero bytes among them are kept.
HighScoreRecord Rec(int score, const char (&initials)[4]) {
    return {static_cast<std::int16_t>(score),
            {static_cast<std::uint8_t>(initials[0]), static_cast<std::uint8_t>(initials[1]),
             static_cast<std::uint8_t>(initials[2])}};
}

TEST(HighScoreRecord, BytesAreLittleEndianSignedScoreThenInitials) {
    // The low byte comes first: 0x0B, 0x04 is 0x040B = 1035. The two extremes of 16 bits and the
    // control bytes show that nothing is clamped or replaced on the way.
    const std::pair<RecordBytes, HighScoreRecord> cases[] = {
        {{0x00, 0x00, 0x20, 0x20, 0x20}, kBlankRecord},
        {{0xF5, 0x00, 'B', 'O', 'B'}, Rec(245, "BOB")},
        {{0x0B, 0x04, 'A', 'L', ' '}, Rec(1035, "AL ")},
        {{0xFF, 0xFF, 0x00, 0x00, 0x00}, Rec(-1, "\0\0\0")},
        {{0x39, 0x30, 0x1B, 0x0D, 0x9B}, Rec(12345, "\x1b\r\x9b")},
        {{0x00, 0x80, 'X', 'Y', 'Z'}, Rec(-32768, "XYZ")},
        {{0xFF, 0x7F, 'X', 'Y', 'Z'}, Rec(32767, "XYZ")},
    };
    for (const auto& [bytes, record] : cases) {
        EXPECT_EQ(DecodeRecord(bytes), record) << record.score;
        EXPECT_EQ(EncodeRecord(record), bytes) << record.score;
    }
}

TEST(HighScoreRecord, EntryInitialsArePaddedWithSpacesOrCutToThree) {
    const std::pair<const char*, HighScoreRecord> cases[] = {
        {"A", Rec(180, "A  ")},    {"AL", Rec(180, "AL ")}, {"BOB", Rec(180, "BOB")},
        {"LONG", Rec(180, "LON")}, {" ", Rec(180, "   ")},
    };
    for (const auto& [initials, record] : cases)
        EXPECT_EQ(MakeRecord(180, initials), record) << initials;
}

}  // namespace
}  // namespace quintok
