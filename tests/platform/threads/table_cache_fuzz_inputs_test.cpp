// The fuzzer's cache checks over its seed corpus and a seeded random stream of
// damage, so that every build runs them even without libFuzzer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "support/scratch_directory.hpp"
#include "table_cache_input.hpp"

namespace quintok {
namespace {

TEST(TableCacheInputs, SeedCorpusAndRandomDamageKeepEveryRule) {
    testing::ScratchDirectory directory;
    const std::string path = (directory.path() / "QUINTOK.TBL").string();
    int runs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUINTOK_FUZZ_CORPUS "/table_cache")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
        fuzz::RunTableCache(input.data(), input.size(), path);
        ++runs;
    }
    EXPECT_GE(runs, 6);
    std::mt19937 random(2026);
    for (int i = 0; i < 60; ++i) {
        std::vector<std::uint8_t> input(1 + random() % 40);
        for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
        fuzz::RunTableCache(input.data(), input.size(), path);
    }
}

}  // namespace
}  // namespace quintok
