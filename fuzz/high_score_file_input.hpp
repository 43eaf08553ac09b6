#pragma once
// One run of the high-score step over a file of arbitrary bytes, with the checks
// that must hold whatever the file held. Shared by the fuzzer and the unit suite.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quintok::fuzz {

// Input: one byte for the number of players, two bytes of total and three of
// initials for each, then the file's bytes. Aborts when a check fails.
void RunHighScoreFile(const std::uint8_t* data, std::size_t size, const std::string& path);

}  // namespace quintok::fuzz
