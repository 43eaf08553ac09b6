/*
 * Reaches the page's JavaScript store for names, moves and opened files. Strings made in
 * JavaScript come back in malloc'd memory, which Taken copies and frees. Listing and moving await
 * a promise, so the C++ caller stays suspended until the browser answers; the tab name is made
 * without waiting.
 */
#include "platform/web/browser/browser_stored_files.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/browser/browser_store.hpp"

// In web/store.js. The names come one a line, in memory the caller frees.
EM_ASYNC_JS(char*, QuintokStoreNames, (const char* prefix), {
    const text = (await Module.quintokStore.names(UTF8ToString(prefix))).join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
EM_ASYNC_JS(int, QuintokStoreSetAside, (const char* from, const char* to), {
    return (await Module.quintokStore.setAside(UTF8ToString(from), UTF8ToString(to))) ? 1 : 0;
});
// Padding fixes the length at 22 characters (15 digits, a dash, six hex digits), so names compare
// as text in clock order. All are ASCII, so length + 1 bytes hold the text and its terminator.
EM_JS(char*, QuintokTabName, (), {
    const random = Math.floor(Math.random() * 0x1000000).toString(16).padStart(6, '0');
    const text = String(Date.now()).padStart(15, '0') + '-' + random;
    const memory = _malloc(text.length + 1);
    stringToUTF8(text, memory, text.length + 1);
    return memory;
});

namespace quintok::web {

namespace {

// Takes over `text`, which must be non-null and malloc'd; the caller must not touch it afterwards.
std::string Taken(char* text) {
    std::string copy = text;
    std::free(text);
    return copy;
}

}  // namespace

std::vector<std::string> BrowserStoredFiles::Names(const std::string& prefix) {
    const std::string text = Taken(QuintokStoreNames(prefix.c_str()));
    std::vector<std::string> names;
    std::size_t start = 0;
    // The last name has no newline after it and ends with the text; empty text gives no names.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::unique_ptr<ByteStore> BrowserStoredFiles::Open(const std::string& name, int most_bytes) {
    return std::make_unique<BrowserStore>(name, most_bytes);
}

bool BrowserStoredFiles::SetAside(const std::string& from, const std::string& to) {
    return QuintokStoreSetAside(from.c_str(), to.c_str()) != 0;
}

std::string TabName() {
    return Taken(QuintokTabName());
}

}  // namespace quintok::web
