#pragma once
// The finished strategy table as bytes, so that a platform can keep it between
// runs: a header with a version, the number of values and a checksum, then the
// values. The layout of the values follows from the rules, so only they are kept;
// an image is trusted only when every check passes.
//
// Little-endian throughout:
//   0  8 bytes  "QTKTABLE"
//   8  uint32   format version (kVersion)
//  12  uint32   number of values
//  16  uint64   FNV-1a 64 of bytes 0-15 and of every byte from 24 on
//  24  values   IEEE 754 binary64 each, in the order the builder solves them

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "strategy/strategy_table.hpp"

namespace quintok {

struct TableImage {
    // Raised whenever the values a build gives change (the rules, the engine's
    // arithmetic or the order of its cards), so that an older image is rebuilt.
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderBytes = 24;

    // Bytes of the image of a whole table.
    static std::size_t Size();
    // The image of a whole table (every card solved).
    static std::vector<std::uint8_t> Encode(const StrategyTable& table);
    // The table the bytes hold; null unless they are the image of a whole table of
    // this version, its checksum right and every value a possible one.
    static std::unique_ptr<StrategyTable> Decode(std::span<const std::uint8_t> bytes);
    // The checksum the header holds for these bytes (header and values).
    static std::uint64_t Checksum(std::span<const std::uint8_t> bytes);

  private:
    // Lays out a whole table's cards in the table; the number of values in all.
    static std::size_t Lay(StrategyTable& table);
};

}  // namespace quintok
