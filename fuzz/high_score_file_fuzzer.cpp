// libFuzzer entry: arbitrary bytes as QUINTOK.DAT and as the game's totals.

#include <unistd.h>

#include <cstdint>
#include <string>

#include "high_score_file_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quintok-fuzz-" + std::to_string(getpid()) + ".DAT";
    quintok::fuzz::RunHighScoreFile(data, size, path);
    unlink(path.c_str());
    return 0;
}
