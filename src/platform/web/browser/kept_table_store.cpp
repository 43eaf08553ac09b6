#include "platform/web/browser/kept_table_store.hpp"

#include <emscripten.h>

#include <cstdint>

// The database of the page's own caches: one object store, the image under its
// file's name. Any failure (no IndexedDB, a private window's refusal, no answer
// within a second) reads as nothing kept.
// clang-format off
EM_JS(void, QuintokPrepareKept, (), {
    Module.quintokOpenKept = Module.quintokOpenKept || (() => new Promise((ok, fail) => {
        const request = indexedDB.open('quintok-cache', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('kept');
        request.onsuccess = () => ok(request.result);
        request.onerror = () => fail(request.error);
    }));
});

// The length of the kept bytes, held until QuintokTakeKeptTable copies them;
// -1 when nothing is kept.
EM_ASYNC_JS(int, QuintokLoadKeptTable, (), {
    const late = new Promise((ok) => setTimeout(() => ok(null), 1000));
    const read = (async () => {
        const db = await Module.quintokOpenKept();
        const bytes = await new Promise((ok, fail) => {
            const request = db.transaction('kept').objectStore('kept').get('QUINTOK.TBL');
            request.onsuccess = () => ok(request.result);
            request.onerror = () => fail(request.error);
        });
        db.close();
        return bytes;
    })().catch(() => null);
    const bytes = await Promise.race([read, late]);
    Module.quintokKeptBytes = bytes instanceof Uint8Array ? bytes : null;
    return Module.quintokKeptBytes ? Module.quintokKeptBytes.length : -1;
});

EM_JS(void, QuintokTakeKeptTable, (std::uint8_t* buffer), {
    HEAPU8.set(Module.quintokKeptBytes, buffer);
    Module.quintokKeptBytes = null;
});

EM_JS(void, QuintokSaveKeptTable, (const std::uint8_t* bytes, int length), {
    const copy = HEAPU8.slice(bytes, bytes + length);
    Module.quintokOpenKept().then((db) => {
        const transaction = db.transaction('kept', 'readwrite');
        transaction.objectStore('kept').put(copy, 'QUINTOK.TBL');
        transaction.oncomplete = transaction.onabort = transaction.onerror = () => db.close();
    }).catch(() => {});
});
// clang-format on

namespace quintok::web {

std::optional<std::string> KeptTableStore::Load() {
    QuintokPrepareKept();
    const int length = QuintokLoadKeptTable();
    if (length < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    QuintokTakeKeptTable(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

void KeptTableStore::Save(const std::string& bytes) {
    QuintokPrepareKept();
    QuintokSaveKeptTable(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<int>(bytes.size()));
}

}  // namespace quintok::web
