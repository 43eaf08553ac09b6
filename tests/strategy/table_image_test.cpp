/*
 * Checks the byte image of a strategy table: encoding and decoding must give back the same bits,
 * and a damaged image must decode to null. The tests start from one good image, encoded from the
 * shared table. The image has a header with magic, version, count and checksum, followed by the
 * values as 8-byte doubles, low byte first.
 */
#include "strategy/table_image.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/table_sources.hpp"

namespace quintok {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes& GoodImage() {
    static const Bytes image = TableImage::Encode(*testing::SharedStrategyTable().Wait());
    return image;
}

// Stores the checksum in bytes 16 to 23, low byte first. It has to come after every other change
// to the bytes, or it would no longer match them.
void PutChecksum(Bytes& bytes) {
    const std::uint64_t sum = TableImage::Checksum(bytes);
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
}

// The image's header as documented, and every card's value read back to the bit.
TEST(TableImage, KeepsEveryValueOfTheTableToTheBit) {
    const StrategyTable& table = *testing::SharedStrategyTable().Wait();
    const Bytes& image = GoodImage();
    ASSERT_EQ(image.size(), TableImage::Size());
    EXPECT_EQ(std::string(image.begin(), image.begin() + 8), "QTKTABLE");
    EXPECT_EQ(image[8], TableImage::kVersion);
    // Bytes 12 to 15 hold the number of values, low byte first.
    EXPECT_EQ((image.size() - TableImage::kHeaderBytes) / 8,
              image[12] | image[13] << 8 | image[14] << 16 | image[15] << 24);
    const std::unique_ptr<StrategyTable> back = TableImage::Decode(image);
    ASSERT_NE(back, nullptr);
    for (int open = 0; open < (1 << kBoxes); ++open)
        for (int upper = 0; upper <= kUpperSumForBonus; ++upper)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(back->Value({open, upper})),
                      std::bit_cast<std::uint64_t>(table.Value({open, upper})))
                << open << " " << upper;
    // Encoding the decoded table again shows that the header is reproduced too, not just the
    // values.
    EXPECT_EQ(TableImage::Encode(*back), image);
}

// Whatever is wrong with an image, it is refused, never half-read.
TEST(TableImage, RefusesEveryDamagedImage) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Overwrites value number n, counted from 0, and leaves the checksum as it was.
    const auto value_at = [](Bytes& bytes, std::size_t n, double value) {
        const auto raw = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            bytes[TableImage::kHeaderBytes + 8 * n + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    };
    // Where a case renews the checksum, the image must be refused for the named fault itself; with
    // the old checksum a mismatch could hide that this check is absent.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"header only", [](Bytes& b) { b.resize(TableImage::kHeaderBytes); }},
        {"one byte short", [](Bytes& b) { b.pop_back(); }},
        {"one value more, its count and checksum right",
         [](Bytes& b) {
             // The eight new bytes are zero and read as the value 0.0, so the number itself gives
             // no reason to refuse.
             b.resize(b.size() + 8);
             ++b[12];
             PutChecksum(b);
         }},
        {"another magic", [](Bytes& b) { b[0] = 'X'; }},
        {"another version, checksum right",
         [](Bytes& b) {
             ++b[8];
             PutChecksum(b);
         }},
        {"another count, checksum right",
         [](Bytes& b) {
             // If the byte is 0 it wraps to 255, which is still a different count.
             --b[12];
             PutChecksum(b);
         }},
        {"one bit of a value flipped", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }},
        {"one bit of the checksum flipped", [](Bytes& b) { b[20] ^= 0x01; }},
        {"NaN, checksum right",
         [&](Bytes& b) {
             value_at(b, 1000, std::numeric_limits<double>::quiet_NaN());
             PutChecksum(b);
         }},
        {"negative, checksum right",
         [&](Bytes& b) {
             value_at(b, 5, -1.0);
             PutChecksum(b);
         }},
        {"the full card not 0, checksum right",
         [&](Bytes& b) {
             // Value 0 belongs to the card with no box open, which has nothing left to earn. 1.0
             // would be acceptable elsewhere, so only its place makes it wrong.
             value_at(b, 0, 1.0);
             PutChecksum(b);
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up and the shared image stays
        // whole.
        Bytes bytes = GoodImage();
        c.damage(bytes);
        EXPECT_EQ(TableImage::Decode(bytes), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace quintok
