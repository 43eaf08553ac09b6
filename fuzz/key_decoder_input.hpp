#pragma once
// One run of the terminal key decoder over arbitrary bytes, with the checks that
// must hold for any input. Shared by the fuzzer and the unit suite.

#include <cstddef>
#include <cstdint>

namespace quintok::fuzz {

// Input: chunks, each a byte giving the pause before it (in milliseconds, up to
// 255) and a byte giving its length, then its bytes. Aborts when a check fails.
void RunKeyDecoder(const std::uint8_t* data, std::size_t size);

}  // namespace quintok::fuzz
