// libFuzzer entry: arbitrary bytes as a game record file and as a saved game.

#include <cstdint>

#include "game_record_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quintok::fuzz::RunGameRecord(data, size);
    return 0;
}
