/*
 * Checks the text of a single table line without a screen or a file: HighScoreLine gets a place
 * and a record, and the result is compared as a whole string or byte by byte.
 */
#include "highscores/high_score_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "state/high_score_record.hpp"

namespace quintok {
namespace {

TEST(HighScoreLine, PlaceInitialsAndScoreInThirteenCharacters) {
    // Place 100 takes all three characters, leaving no room for the #. Scores stop at 9999 and
    // -999, and both limits are also tried exactly.
    const std::tuple<int, HighScoreRecord, std::string> cases[] = {
        {1, MakeRecord(245, "BOB"), " #1  BOB  245"},
        {9, MakeRecord(0, "A  "), " #9  A      0"},
        {10, MakeRecord(1035, "AL "), "#10  AL  1035"},
        {99, MakeRecord(-5, "XYZ"), "#99  XYZ   -5"},
        {100, kBlankRecord, "100         0"},
        {42, MakeRecord(12345, "XYZ"), "#42  XYZ 9999"},
        {43, MakeRecord(-1234, "XYZ"), "#43  XYZ -999"},
        {44, MakeRecord(16961, "BIG"), "#44  BIG 9999"},
        {45, MakeRecord(9999, "TOP"), "#45  TOP 9999"},
        {46, MakeRecord(-999, "LOW"), "#46  LOW -999"},
    };
    for (const auto& [place, record, line] : cases)
        EXPECT_EQ(HighScoreLine(place, record), line) << place;
}

TEST(HighScoreLine, InitialsBytesPassThroughUnchanged) {
    // The explicit length 3 is needed because the first byte is zero and would otherwise end the
    // string.
    const std::string line = HighScoreLine(7, MakeRecord(3, std::string_view("\0\x1b\x9b", 3)));
    ASSERT_EQ(line.size(), 13u);
    EXPECT_EQ(line.substr(5, 3), std::string("\0\x1b\x9b", 3));
}

}  // namespace
}  // namespace quintok
