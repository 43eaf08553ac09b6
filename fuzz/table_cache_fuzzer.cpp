// libFuzzer entry: a damaged QUINTOK.TBL read as the strategy table's cache.

#include <unistd.h>

#include <cstdint>
#include <string>

#include "table_cache_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quintok-fuzz-" + std::to_string(getpid()) + ".TBL";
    quintok::fuzz::RunTableCache(data, size, path);
    unlink(path.c_str());
    return 0;
}
