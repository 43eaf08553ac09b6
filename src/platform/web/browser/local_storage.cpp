#include "platform/web/browser/local_storage.hpp"

#include <emscripten.h>

#include <cstdint>

// In web/quintok.js: the bytes as kept, copied into the buffer; their length, or
// -1 when nothing is kept (or more than fits).
EM_JS(int, QuintokLoadScores, (std::uint8_t * buffer, int capacity),
      { return Module.quintokLoadScores(buffer, capacity); });
EM_JS(int, QuintokSaveScores, (const std::uint8_t* bytes, int length),
      { return Module.quintokSaveScores(bytes, length); });

namespace quintok::web {

namespace {

// Far more than the table's 500 bytes: a longer file loaded into the page is kept whole.
constexpr int kMostBytes = 65536;

}  // namespace

std::optional<std::string> LocalStorage::Load() {
    std::string bytes(kMostBytes, '\0');
    const int length = QuintokLoadScores(reinterpret_cast<std::uint8_t*>(bytes.data()), kMostBytes);
    if (length < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

bool LocalStorage::Save(const std::string& bytes) {
    return QuintokSaveScores(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             static_cast<int>(bytes.size())) != 0;
}

}  // namespace quintok::web
