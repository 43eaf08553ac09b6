// libFuzzer entry: arbitrary terminal input, in chunks with pauses between them.

#include <cstdint>

#include "key_decoder_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quintok::fuzz::RunKeyDecoder(data, size);
    return 0;
}
