#pragma once
// One reading of arbitrary bytes as a game record file, a game in progress and a
// saved game, with the
// checks that must hold whatever they held. Shared by the fuzzer and the unit suite.

#include <cstddef>
#include <cstdint>

namespace quintok::fuzz {

// Aborts when a check fails.
void RunGameRecord(const std::uint8_t* data, std::size_t size);

}  // namespace quintok::fuzz
