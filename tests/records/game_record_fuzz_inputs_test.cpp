// The fuzzer's record checks over its seed corpus and over seeded damage to a
// valid game (lines swapped, dropped, doubled, bytes changed), so that every
// build runs them even without libFuzzer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "game_record_input.hpp"

namespace quintok {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ReadAsRecord(const std::string& text) {
    fuzz::RunGameRecord(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(GameRecordInputs, SeedCorpusAndDamagedGamesKeepEveryRule) {
    int runs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUINTOK_FUZZ_CORPUS "/game_record")) {
        ReadAsRecord(ReadAll(entry.path()));
        ++runs;
    }
    EXPECT_GE(runs, 4);
    const std::string game = ReadAll(QUINTOK_FUZZ_CORPUS "/game_record/two_players");
    std::mt19937 random(2026);
    const std::string alphabet = "0123456 \n:_abeknrt";
    for (int i = 0; i < 300; ++i) {
        std::string text = game + game;
        for (int change = 0; change <= i % 4; ++change) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, random() % 40);
                    break;
                case 2:
                    text.insert(at, text.substr(random() % text.size(), random() % 40));
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        ReadAsRecord(text);
    }
}

}  // namespace
}  // namespace quintok
