// The fuzzer's high-score checks over its seed corpus and a seeded random stream
// of files, so that every build runs them even without libFuzzer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "high_score_file_input.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

TEST(HighScoreFileInputs, SeedCorpusAndRandomFilesKeepEveryRule) {
    testing::ScratchDirectory directory;
    const std::string path = (directory.path() / "QUINTOK.DAT").string();
    int runs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUINTOK_FUZZ_CORPUS "/high_score_file")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
        fuzz::RunHighScoreFile(input.data(), input.size(), path);
        ++runs;
    }
    EXPECT_GE(runs, 5);
    std::mt19937 random(1995);
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> input(random() % 700);
        for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
        // Sorted files with high scores make entries rare; keep some descending.
        if (i % 3 == 0)
            for (std::size_t k = 17; k + 1 < input.size(); k += 5)
                input[k + 1] = static_cast<std::uint8_t>(100 - k / 5);
        fuzz::RunHighScoreFile(input.data(), input.size(), path);
    }
}

}  // namespace
}  // namespace quintok
