/*
 * Keeps one named value in the browser by calling JavaScript from C++. The asynchronous calls
 * suspend the C++ until their promise settles, so Load, Save, Remove and TryLock read as plain
 * blocking calls. Value and lock go by the same name, and locked_ records whether this object
 * holds the lock.
 */
#include "platform/web/browser/browser_store.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

// In web/store.js. A read answers a copy of the bytes in memory the caller frees,
// with their length; or a length of -1 for nothing kept, -2 for a value that
// cannot be used.
EM_ASYNC_JS(std::uint8_t*, QuintokStoreRead, (const char* name, int most, int* length), {
    const kept = await Module.quintokStore.read(UTF8ToString(name), most);
    if (kept.kept != 'bytes') {
        // HEAP32 is indexed in four-byte steps, so the byte address is divided by 4: address 4096
        // is element 1024.
        HEAP32[length >> 2] = kept.kept == 'nothing' ? -1 : -2;
        return 0;
    }
    const memory = _malloc(Math.max(1, kept.bytes.length));
    HEAPU8.set(kept.bytes, memory);
    HEAP32[length >> 2] = kept.bytes.length;
    return memory;
});
// slice copies the bytes out of the heap, so the store's pending work does not depend on the
// caller's memory.
EM_ASYNC_JS(int, QuintokStoreWrite, (const char* name, const std::uint8_t* bytes, int length), {
    const copy = HEAPU8.slice(bytes, bytes + length);
    return (await Module.quintokStore.write(UTF8ToString(name), copy)) ? 1 : 0;
});
EM_ASYNC_JS(int, QuintokStoreRemove, (const char* name),
            { return (await Module.quintokStore.remove(UTF8ToString(name))) ? 1 : 0; });
EM_ASYNC_JS(int, QuintokStoreTryLock, (const char* name),
            { return (await Module.quintokStore.tryLock(UTF8ToString(name))) ? 1 : 0; });
// Nothing is awaited here, so the destructor can unlock without suspending.
EM_JS(void, QuintokStoreUnlock, (const char* name),
      { Module.quintokStore.unlock(UTF8ToString(name)); });

namespace quintok::web {

BrowserStore::~BrowserStore() {
    if (locked_) QuintokStoreUnlock(name_.c_str());
}

ByteStore::Contents BrowserStore::Load() {
    int length = -1;
    std::uint8_t* bytes = QuintokStoreRead(name_.c_str(), most_, &length);
    Contents contents;
    // A length of -1 passes both tests and leaves contents as constructed.
    if (length == -2) contents.kept = Kept::kUnusable;
    if (length >= 0) {
        contents.kept = Kept::kBytes;
        contents.bytes.assign(reinterpret_cast<const char*>(bytes),
                              static_cast<std::size_t>(length));
    }
    // Null when no bytes came, which free accepts; an empty value still has a one-byte block to
    // free.
    std::free(bytes);
    return contents;
}

bool BrowserStore::Save(const std::string& bytes) {
    return QuintokStoreWrite(name_.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             static_cast<int>(bytes.size())) != 0;
}

bool BrowserStore::Remove() {
    return QuintokStoreRemove(name_.c_str()) != 0;
}

bool BrowserStore::TryLock() {
    // A lock already held is not requested again, so repeated calls stay true.
    if (!locked_) locked_ = QuintokStoreTryLock(name_.c_str()) != 0;
    return locked_;
}

void BrowserStore::Unlock() {
    if (locked_) QuintokStoreUnlock(name_.c_str());
    locked_ = false;
}

}  // namespace quintok::web
