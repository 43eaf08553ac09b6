/*
 * Turns a whole strategy table into bytes and back. Lay computes where each card's values belong
 * from UpperRange alone, so the image carries just the values, and Decode rebuilds the index
 * before it reads them. Encode writes the checksum last, over the finished header and values;
 * Decode returns null at the first check that fails, so a half-filled table never leaves it.
 */
#include "strategy/table_image.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace quintok {

namespace {

constexpr std::string_view kMagic = "QTKTABLE";
// More than any card can still score (every box at its best and a bonus a turn).
constexpr double kMostPoints = 2000.0;

// Shifting out the bytes gives the same order on every machine: 258 is stored as 2, 1, 0, 0.
void Put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Put64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

std::uint64_t Get64(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

// The page's C++ library has no std::bit_cast.
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double ValueOf(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Takes the running hash as an argument, so that two separate ranges can be chained into one
// result.
std::uint64_t Fnv1a(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

}  // namespace

// Has to hand out the slots just as SolveCard does for a table without a box limit: slot 0 for the
// full card, then the cards in rising order. It leaves values_ untouched, so the caller still has
// to size it.
std::size_t TableImage::Lay(StrategyTable& table) {
    std::size_t count = 1;  // the full card's 0
    for (int open = 1; open < StrategyTable::kCards; ++open) {
        int lowest = 0;
        int highest = 0;
        StrategyTable::UpperRange(open, lowest, highest);
        table.first_[open] = static_cast<std::int32_t>(count);
        table.lowest_[open] = static_cast<std::uint8_t>(lowest);
        table.highest_[open] = static_cast<std::uint8_t>(highest);
        count += static_cast<std::size_t>(highest - lowest + 1);
    }
    return count;
}

std::size_t TableImage::Size() {
    StrategyTable layout;
    return kHeaderBytes + 8 * Lay(layout);
}

std::uint64_t TableImage::Checksum(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return 0;
    // Bytes 16 to 23 are left out because they hold the checksum itself; the result is the same
    // before and after Encode writes it there.
    const std::uint64_t header = Fnv1a(0xcbf29ce484222325ULL, bytes.first(16));
    return Fnv1a(header, bytes.subspan(kHeaderBytes));
}

std::vector<std::uint8_t> TableImage::Encode(const StrategyTable& table) {
    std::vector<std::uint8_t> bytes(kHeaderBytes + 8 * table.values_.size());
    for (std::size_t i = 0; i < kMagic.size(); ++i) bytes[i] = static_cast<std::uint8_t>(kMagic[i]);
    Put32(&bytes[8], kVersion);
    Put32(&bytes[12], static_cast<std::uint32_t>(table.values_.size()));
    for (std::size_t i = 0; i < table.values_.size(); ++i)
        Put64(&bytes[kHeaderBytes + 8 * i], BitsOf(table.values_[i]));
    Put64(&bytes[16], Checksum(bytes));
    return bytes;
}

std::unique_ptr<StrategyTable> TableImage::Decode(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<StrategyTable> table(new StrategyTable);
    const std::size_t count = Lay(*table);
    // The exact size is checked first, which keeps the fixed offsets and the value loop below
    // within the bytes.
    if (bytes.size() != kHeaderBytes + 8 * count) return nullptr;
    if (std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
        return nullptr;
    if (Get32(&bytes[8]) != kVersion || Get32(&bytes[12]) != count) return nullptr;
    if (Get64(&bytes[16]) != Checksum(bytes)) return nullptr;
    table->values_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The range test is written as a negated "inside", because a NaN fails both comparisons
        // and is refused that way too.
        const double value = ValueOf(Get64(&bytes[kHeaderBytes + 8 * i]));
        // A right checksum over impossible values is not this program's image.
        if (!(value >= 0.0 && value <= kMostPoints)) return nullptr;
        table->values_[i] = value;
    }
    if (table->values_[0] != 0.0) return nullptr;
    return table;
}

}  // namespace quintok
