#pragma once
// A failed check of a fuzz input ends the run loudly, so that the fuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

namespace quintok::fuzz {

inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

}  // namespace quintok::fuzz
