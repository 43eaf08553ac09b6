// The fuzzer's key-decoder checks over its seed corpus and a seeded random
// stream, so that every build runs them even without libFuzzer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "key_decoder_input.hpp"

namespace quintok {
namespace {

TEST(KeyDecoderInputs, SeedCorpusAndRandomChunksKeepEveryRule) {
    int runs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUINTOK_FUZZ_CORPUS "/key_decoder")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
        fuzz::RunKeyDecoder(input.data(), input.size());
        ++runs;
    }
    EXPECT_GE(runs, 6);
    std::mt19937 random(42);
    const std::uint8_t likely[] = {0x1b, '[', 'O', '~',  ';',  '1',  '5',
                                   'A',  'M', '<', 0xc3, 0xa9, 0x7f, '\n'};
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> input(random() % 300);
        for (auto& byte : input)
            byte = random() % 2 ? likely[random() % sizeof likely]
                                : static_cast<std::uint8_t>(random());
        fuzz::RunKeyDecoder(input.data(), input.size());
    }
}

}  // namespace
}  // namespace quintok
