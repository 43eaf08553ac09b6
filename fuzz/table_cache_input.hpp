#pragma once
// One read of the strategy table's cache file after arbitrary damage to a good
// one, with the checks that must hold whatever the damage. Shared by the fuzzer
// and the unit suite.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quintok::fuzz {

// Input: the first byte chooses the file's length (the image's own, shorter,
// longer, or the rest of the input as the whole file), then groups of four bytes
// each give an offset (three bytes) and a byte to put there. Aborts when a check
// fails.
void RunTableCache(const std::uint8_t* data, std::size_t size, const std::string& path);

}  // namespace quintok::fuzz
