// The page's stored files, shared by every tab of the page and kept across reloads.
//
// A stored file is bytes under a name (QUINTOK.DAT, the high-score table; any
// other file the page keeps is one more name). Each is kept in the browser's
// IndexedDB, database "quintok", object store "files", key = the name, value = a
// Uint8Array. IndexedDB and not local storage: a tab's local storage is a copy
// that learns of another tab's writes late, so that a read after another tab's
// write under the same lock can still give the old bytes; IndexedDB reads what
// was committed.
//
// Every change of a stored file is a read-modify-write under the browser's Web
// Lock named "quintok." + name, reading again once the lock is held:
// - the game (C++, platform/web/browser/browser_store.cpp) calls tryLock, read,
//   write or remove, and unlock, as it does with the terminal's file and its flock;
// - the page's own code calls update(name, most, change), which does all four.
// A lock is given back when its tab closes, so a tab that goes away never holds one.
//
// A value that is not a file's bytes (anything but a Uint8Array, or longer than
// the file may be) cannot be used: read says so, with the reason, it is left as it
// is and never written over by the game, and onUnusable tells the page.
//
// The page before this one kept QUINTOK.DAT as base64 in local storage under
// "quintok.QUINTOK.DAT": such a value is read as the file while nothing else is
// kept, judged as text (not base64, a cut length, too long), and moved here by the
// first write.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

Module.quintokStore = (() => {
  const held = new Map();  // name -> the function that gives its lock back
  // The locks this tab's page held, kept in the tab's session across a reload. The
  // page before a reload gives its locks back as it goes, but the browser may answer
  // the new page's first attempt before that: a lock the page before held is waited
  // for a moment, so that the reloaded tab's own game is offered, not skipped as
  // another tab's.
  const heldKey = 'quintok.held';
  const session = (() => { try { return window.sessionStorage; } catch (e) { return null; } })();
  const heldBefore = (() => {
    try { return new Set(JSON.parse(session.getItem(heldKey)) || []); } catch (e) { return new Set(); }
  })();
  const keepHeld = () => { try { session.setItem(heldKey, JSON.stringify([...held.keys()])); } catch (e) { /* kept nowhere */ } };
  keepHeld();
  // Long enough for a page on a machine loaded twice over (3 s was seen to fall
  // short); a duplicated tab, whose session names locks its twin holds, waits
  // this long on the title before it starts.
  const givenBackWithin = 6000;  // milliseconds
  let database = null;

  function open() {
    if (!database) {
      database = new Promise((resolve, reject) => {
        const request = indexedDB.open('quintok', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      database.catch(() => { database = null; });  // tried again next time
    }
    return database;
  }

  // One request in a transaction of its own; answers once the transaction is
  // committed, so that a write is seen by every tab when it answers.
  async function transact(mode, work) {
    const files = await open();
    return new Promise((resolve, reject) => {
      const transaction = files.transaction('files', mode);
      const request = work(transaction.objectStore('files'));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
  }

  const lockName = (name) => 'quintok.' + name;
  const oldKey = (name) => 'quintok.' + name;
  const sizeText = (bytes) => bytes.toLocaleString('en') + ' bytes';
  const unusable = (name, reason) => {
    if (store.onUnusable) store.onUnusable(name, reason);
    return { kept: 'unusable', reason };
  };

  // The old page's base64 text, judged as the bytes it stands for.
  function fromOldText(name, text, most) {
    if (!/^[A-Za-z0-9+/]*={0,2}$/.test(text)) return unusable(name, 'it is not base64 text');
    if (text.length % 4 !== 0) return unusable(name, 'its base64 text has a wrong length');
    const length = text.length / 4 * 3 - (text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0);
    if (length > most) return unusable(name, `it holds ${sizeText(length)}, more than ${sizeText(most)}`);
    return { kept: 'bytes', bytes: Uint8Array.from(atob(text), (c) => c.charCodeAt(0)) };
  }

  function oldText(name) {
    try { return localStorage.getItem(oldKey(name)); } catch (e) { return null; }
  }

  const store = {
    // Told of every value read that cannot be used: (name, reason).
    onUnusable: null,

    // What is kept under the name: { kept: 'nothing' }, { kept: 'bytes', bytes },
    // or { kept: 'unusable', reason }; `most` is the longest the file may be.
    async read(name, most) {
      let value;
      try { value = await transact('readonly', (files) => files.get(name)); } catch (e) { return { kept: 'nothing' }; }
      if (value === undefined) {
        const text = oldText(name);
        return text === null ? { kept: 'nothing' } : fromOldText(name, text, most);
      }
      if (!(value instanceof Uint8Array)) return unusable(name, 'it is not the bytes of a file');
      if (value.length > most) return unusable(name, `it holds ${sizeText(value.length)}, more than ${sizeText(most)}`);
      return { kept: 'bytes', bytes: value };
    },

    // Replaces the bytes kept; false when the browser refuses them.
    async write(name, bytes) {
      try { await transact('readwrite', (files) => files.put(Uint8Array.from(bytes), name)); } catch (e) { return false; }
      try { localStorage.removeItem(oldKey(name)); } catch (e) { /* nothing old kept */ }
      return true;
    },

    // Keeps nothing under the name any more; false when the browser refuses.
    async remove(name) {
      try { await transact('readwrite', (files) => files.delete(name)); } catch (e) { return false; }
      try { localStorage.removeItem(oldKey(name)); } catch (e) { /* nothing old kept */ }
      return true;
    },

    // The names kept that begin with `prefix`, in order; none when the browser
    // refuses. The saved games of every tab are found so.
    async names(prefix) {
      const range = IDBKeyRange.bound(prefix, prefix + '\uffff');
      try { return await transact('readonly', (files) => files.getAllKeys(range)); } catch (e) { return []; }
    },

    // Moves the value kept under `from`, as it is, to `to` or, when that name is
    // taken, the first of to.2, to.3 ... that is free; one transaction, so that it
    // is kept under one name or the other. False when nothing was moved.
    async setAside(from, to) {
      try {
        return await transact('readwrite', (files) => {
          const answer = { result: false };
          const taken = files.getAllKeys(IDBKeyRange.bound(to, to + '\uffff'));
          taken.onsuccess = () => {
            const got = files.get(from);
            got.onsuccess = () => {
              if (got.result === undefined) return;
              let free = to;
              for (let n = 2; taken.result.includes(free); n++) free = `${to}.${n}`;
              files.put(got.result, free);
              files.delete(from);
              answer.result = true;
            };
          };
          return answer;
        });
      } catch (e) { return false; }
    },

    // One attempt at the file's lock (a moment's wait for one the page before a reload
    // held); true at once when this tab holds it already.
    tryLock(name) {
      if (held.has(name)) return Promise.resolve(true);
      // A page without locks (an old browser, an origin that may not have them) has
      // no other tab to share them with either.
      if (!navigator.locks) return Promise.resolve(true);
      const wait = heldBefore.delete(name) ? { signal: AbortSignal.timeout(givenBackWithin) } : { ifAvailable: true };
      return new Promise((resolve) => {
        navigator.locks.request(lockName(name), wait, (lock) => {
          if (!lock) { resolve(false); return undefined; }
          return new Promise((release) => { held.set(name, release); keepHeld(); resolve(true); });
        }).catch((error) => resolve(error.name === 'SecurityError'));
      });
    },

    unlock(name) {
      const release = held.get(name);
      held.delete(name);
      keepHeld();
      if (release) release();
    },

    // A read-modify-write for the page's own code. change(kept) gets what read
    // answers and returns the new bytes, null to remove the file, or undefined to
    // leave it alone; it is
    // not asked about a value that cannot be used unless `replacesUnusable` (a file
    // the player chose to put in its place). Waits at most `patience` milliseconds
    // for the lock. Answers what was read, with `written` true when new bytes were
    // kept (false: nothing to write, the lock not had in time, kept 'busy'; a value
    // that cannot be used; or the browser refused).
    async update(name, most, change, { patience = 2000, replacesUnusable = false } = {}) {
      const run = async () => {
        const kept = await store.read(name, most);
        if (kept.kept === 'unusable' && !replacesUnusable) return { ...kept, written: false };
        const bytes = change(kept);
        if (bytes === undefined) return { ...kept, written: false };
        return { ...kept, written: await (bytes === null ? store.remove(name) : store.write(name, bytes)) };
      };
      if (!navigator.locks) return run();
      try {
        return await navigator.locks.request(lockName(name), { signal: AbortSignal.timeout(patience) }, run);
      } catch (e) {
        return { kept: 'busy', written: false };
      }
    },
  };
  return store;
})();
