// The page's storage as a hostile player and two tabs find it: values that are no
// table, two tabs finishing at the same moment, a huge paste, wrong values in the
// query, and the switches kept between visits.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  startServer, launchBrowser, openPage, screen, rowOf, waitForText, startGame, storedBytes, turnByKeys, sleep, keepSeen,
} from './support/harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const OLD_KEY = 'quintok.QUINTOK.DAT';  // where the page before kept the table, as base64
const lines = (shown) => Array.from({ length: 25 }, (_, r) => rowOf(shown.cells, r + 1));
const noteOf = (page) => page.$eval('#note', (note) => note.textContent);

// Puts a value in the page's storage: `old` as the page before kept it, `stored` in
// IndexedDB (a number: that many zero bytes).
async function keep(page, { old, stored }) {
  await page.evaluate(async (old, stored) => {
    if (old !== null) localStorage.setItem('quintok.QUINTOK.DAT', old);
    if (stored === null) return;
    const value = typeof stored === 'number' ? new Uint8Array(stored) : stored;
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('quintok', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction('files', 'readwrite');
      transaction.objectStore('files').put(value, 'QUINTOK.DAT');
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, old ?? null, stored ?? null);
}

// What the storage holds, to compare before and after.
async function held(page) {
  return page.evaluate(async () => {
    const db = await new Promise((resolve) => {
      const request = indexedDB.open('quintok', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
    });
    const value = await new Promise((resolve) => {
      const request = db.transaction('files').objectStore('files').get('QUINTOK.DAT');
      request.onsuccess = () => resolve(request.result);
    });
    db.close();
    const stored = value instanceof Uint8Array ? `${value.length} bytes, sum ${value.reduce((a, b) => a + b, 0)}` : String(value);
    return { old: localStorage.getItem('quintok.QUINTOK.DAT'), stored };
  });
}

test('every kind of value that is no table is set aside: named, never written over, and no game end hangs', async () => {
  const kinds = [
    { kind: 'the report\'s text', old: '%%%not base64!!', reason: 'it is not base64 text', play: true },
    { kind: 'HTML', old: '<!doctype html><title>Quintok</title><p>high scores', reason: 'it is not base64 text' },
    { kind: 'base64 cut short', old: Buffer.alloc(500).toString('base64').slice(0, -1), reason: 'its base64 text has a wrong length' },
    { kind: 'base64 too long', old: 'A'.repeat(93336), reason: 'it holds 70,002 bytes, more than 65,536 bytes' },
    { kind: 'text, not bytes', stored: 'QUINTOK', reason: 'it is not the bytes of a file' },
    { kind: 'bytes too long', stored: 65537, reason: 'it holds 65,537 bytes, more than 65,536 bytes', play: true },
  ];
  // Each in a browser context of its own, side by side.
  await Promise.all(kinds.map(async ({ kind, old, stored, reason, play }) => {
    const { page, context, errors } = await openPage(browser, server.url);
    await keep(page, { old, stored });
    await page.reload();
    await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
    const before = await held(page);
    await page.click('#download');
    await page.waitForFunction(() => document.getElementById('note').textContent.includes('download'));
    assert.equal(await noteOf(page),
      `The high-score table kept in this browser cannot be used (${reason}): there is nothing to download.`, kind);
    if (play) {
      // A game to its end: the table is left out, the question comes, and the
      // page still answers.
      await startGame(page, ['AB']);
      for (let turn = 1; turn <= 13; turn++) await turnByKeys(page, turn === 13);
      await waitForText(page, 'Press any key to continue....', 23);
      await page.keyboard.press('Space');
      await waitForText(page, 'Press any key to continue....', 24);
      await page.keyboard.press('Space');
      await waitForText(page, 'Do you want to play again?  [Y/N]', 25);
      assert.ok(!lines(await screen(page)).some((line) => line.includes('Top 100 Scores')), `${kind}: no table shown`);
      assert.equal(await noteOf(page), `The high-score table kept in this browser cannot be used (${reason}): ` +
        'it is left as it is, and no table is kept until Load QUINTOK.DAT replaces it.', kind);
      await page.keyboard.press('y');
      await waitForText(page, 'How many players? (1-4)', 12);
    }
    assert.deepEqual(await held(page), before, `${kind}: the value is as it was`);
    if (old !== undefined) {
      // The player's way out: a table loaded in its place.
      const work = mkdtempSync(join(tmpdir(), 'quintok-load-'));
      const table = Buffer.alloc(500, 0x20);
      table.writeInt16LE(321, 0);
      writeFileSync(join(work, 'QUINTOK.DAT'), table);
      await (await page.$('#file')).uploadFile(join(work, 'QUINTOK.DAT'));
      await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('Loaded'));
      assert.deepEqual(await storedBytes(page), [...table], kind);
      assert.equal((await held(page)).old, null, `${kind}: the old value is replaced`);
      rmSync(work, { recursive: true, force: true });
    }
    assert.deepEqual(errors, [], kind);
    await context.close();
  }));
});

test('the table the page before kept in local storage is still the table', async () => {
  const { page, context, errors } = await openPage(browser, server.url);
  const table = Buffer.alloc(500, 0x20);
  table.writeInt16LE(250, 0);
  table.write('OLD', 2, 'latin1');
  await keep(page, { old: table.toString('base64') });
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  assert.deepEqual(await storedBytes(page), [...table]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('two tabs finishing at the same moment both keep their scores, every time', async () => {
  const context = await browser.createBrowserContext();
  const tabs = [await openPage(browser, server.url, { context }), await openPage(browser, server.url, { context })];
  for (const { page } of tabs) await keepSeen(page);

  // The store's own steps, as the game takes them, many times over in both tabs at
  // once: each tab adds one to a counter kept in a stored file.
  const counts = await Promise.all(tabs.map(({ page }) => page.evaluate(async () => {
    const store = Module.quintokStore;
    const start = Date.now() + 200;
    while (Date.now() < start) await new Promise((resolve) => setTimeout(resolve, 1));
    for (let i = 0; i < 150; i++) {
      while (!(await store.tryLock('counter'))) await new Promise((resolve) => setTimeout(resolve, 1));
      const kept = await store.read('counter', 8);
      const count = kept.kept === 'bytes' ? new DataView(kept.bytes.buffer).getUint32(0) : 0;
      const next = new Uint8Array(4);
      new DataView(next.buffer).setUint32(0, count + 1);
      await store.write('counter', next);
      store.unlock('counter');
    }
    return (await store.read('counter', 8)).bytes;
  })));
  const last = counts.map((bytes) => Buffer.from(Object.values(bytes)).readUInt32BE(0));
  assert.equal(Math.max(...last), 300, `${last}: no step lost`);
  assert.deepEqual(await tabs[1].page.evaluate(async () => {
    await Module.quintokStore.update('counter', 8, () => null);
    return Module.quintokStore.read('counter', 8);
  }), { kept: 'nothing' }, 'removed');

  // Whole games: both tabs at their last "Press any key" at once, and the key sent
  // to both at the same moment while a third tab holds the table's lock, so that
  // both have read the table before either may write it.
  const holder = await context.newPage();
  await holder.goto(server.url);
  const initials = ['AA', 'BB'];
  for (let round = 1; round <= 3; round++) {
    await Promise.all(tabs.map(async ({ page }, i) => {
      await startGame(page, [initials[i]]);
      for (let turn = 1; turn <= 13; turn++) await turnByKeys(page, turn === 13);
      await waitForText(page, 'Press any key to continue....', 23);
      await page.keyboard.press('Space');
      await waitForText(page, 'Press any key to continue....', 24);
    }));
    await holder.evaluate(() => {
      window.held = new Promise((held) => {
        navigator.locks.request('quintok.QUINTOK.DAT', () => new Promise((release) => { window.release = release; held(); }));
      });
      return window.held;
    });
    const at = Date.now() + 300;
    await Promise.all(tabs.map(({ page }) => page.evaluate((at) => new Promise((resolve) => setTimeout(() => {
      document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
      resolve();
    }, at - Date.now())), at)));
    await sleep(500);
    await holder.evaluate(() => window.release());
    await Promise.all(tabs.map(({ page }) => waitForText(page, 'Do you want to play again?  [Y/N]', 25)));
    const bytes = await storedBytes(tabs[0].page);
    const names = Array.from({ length: 100 }, (_, n) => String.fromCharCode(...bytes.slice(n * 5 + 2, n * 5 + 5)));
    for (const name of initials)
      assert.equal(names.filter((entry) => entry === `${name} `).length, round, `round ${round}: ${name} in ${names.slice(0, 8)}`);
    // Both games in the stored record too, appended under its own lock.
    const record = Buffer.from(await storedBytes(tabs[1].page, 'QUINTOK.GAMES')).toString();
    for (const name of initials)
      assert.equal(record.split('\n').filter((line) => line === `players ${name}`).length, round, record.slice(0, 200));
    await Promise.all(tabs.map(({ page }) => page.keyboard.press('y')));
  }
  for (const { errors } of tabs) assert.deepEqual(errors, []);
  await context.close();
});

test('a 50 MB paste costs the game no memory and no pause a player would feel, and types its first keys', async () => {
  const { page, context, errors } = await openPage(browser, server.url);
  await waitForText(page, 'How many players? (1-4)', 12);
  const { grown, took } = await page.evaluate(() => {
    const text = '1ZQX' + '\u00e9abc'.repeat(50 * 1024 * 1024 / 4);
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    const memory = Module.HEAPU8.buffer.byteLength;
    const started = performance.now();
    document.getElementById('canvas').dispatchEvent(event);
    return { took: performance.now() - started, grown: Module.HEAPU8.buffer.byteLength - memory };
  });
  assert.equal(grown, 0, 'the game\'s memory did not grow');
  // About 10 ms here; a paste read whole takes seconds. The bound leaves room for a
  // machine loaded twice over.
  assert.ok(took < 100, `the paste took ${took.toFixed(1)} ms`);
  await waitForText(page, "Player #1's Initials:");
  await waitForText(page, 'ZQX');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a wrong value in the query is named below the screen and ignored alone', async () => {
  const cases = [
    { query: '?computer=1&pace=-1', switches: [false, '1', 'best', true],
      refused: "quintok: invalid value '-1' for pace (a whole number of milliseconds from 0 to 10000)" },
    { query: '?coach&pace=1e9', switches: [true, '0', 'best', true],
      refused: "quintok: invalid value '1e9' for pace (a whole number of milliseconds from 0 to 10000)" },
    { query: '?coach&computer=9&sound=off', switches: [true, '0', 'best', false],
      refused: "quintok: invalid value '9' for computer (a number from 0 to 4, or that number and :easy)" },
    { query: '?tutor=0.5&computer=1', switches: [false, '1', 'best', true],
      refused: "quintok: invalid value '0.5' for tutor (on or off, or no value for on)" },
    { query: `?computer=2:easy&sound=${encodeURIComponent('<img src=x onerror="window.hacked=1">')}&pace=10001`,
      switches: [false, '2', 'easy', true],
      refused: `quintok: invalid value '<img src=x onerror="window.hacked=1">' for sound (on or off, or no value for on)  ` +
        "quintok: invalid value '10001' for pace (a whole number of milliseconds from 0 to 10000)" },
  ];
  for (const { query, switches, refused } of cases) {
    // A window where the line below costs the screen its double size.
    const { page, context, errors } = await openPage(browser, server.url + query, { viewport: { width: 1500, height: 845 } });
    await page.waitForFunction(() => !document.getElementById('refused').hidden);
    const shown = await page.evaluate(() => {
      const line = document.getElementById('refused');
      const screenBox = document.getElementById('screen').getBoundingClientRect();
      const canvasBox = document.getElementById('canvas').getBoundingClientRect();
      const box = line.getBoundingClientRect();
      return {
        text: line.textContent, hacked: window.hacked === 1, oneLine: box.height < 2 * (parseFloat(getComputedStyle(line).lineHeight) || 20),
        below: box.top >= screenBox.bottom - 1 && box.bottom <= document.getElementById('switches').getBoundingClientRect().top + 1,
        whole: canvasBox.top >= screenBox.top - 1 && canvasBox.bottom <= screenBox.bottom + 1,
        switches: ['coach', 'computer', 'level', 'sound'].map((id) => {
          const element = document.getElementById(id);
          return element.type === 'checkbox' ? element.checked : element.value;
        }),
      };
    });
    assert.equal(shown.text, refused, query);
    assert.deepEqual(shown.switches, switches, query);
    assert.ok(shown.below && shown.oneLine, `${query}: one line between the screen and the switches`);
    assert.ok(shown.whole, `${query}: the whole screen still shown`);
    assert.equal(shown.hacked, false);
    assert.deepEqual(errors, [], query);
    if (query === '?computer=1&pace=-1') {
      // The computer still takes the one seat: no initials are asked.
      await waitForText(page, 'How many players? (1-4)', 12);
      await page.keyboard.press('1');
      await waitForText(page, 'CP1', 2);
      assert.ok(!lines(await screen(page)).some((line) => line.includes('Initials')));
    }
    await context.close();
  }
  // A good query names nothing.
  const { page, context } = await openPage(browser, `${server.url}?coach&computer=1&pace=20`);
  assert.equal(await page.$eval('#refused', (line) => line.hidden), true);
  await context.close();
});

test('the switches are kept between visits; the query wins for its visit only', async () => {
  const context = await browser.createBrowserContext();
  const { page, errors } = await openPage(browser, server.url, { context });
  const switches = () => page.evaluate(() => ['coach', 'tutor', 'computer', 'level', 'sound'].map((id) => {
    const element = document.getElementById(id);
    return element.type === 'checkbox' ? element.checked : element.value;
  }));
  assert.deepEqual(await switches(), [false, false, '0', 'best', true]);
  await page.click('#coach');
  await page.click('#tutor');
  await page.select('#computer', '2');
  await page.select('#level', 'easy');
  await page.click('#sound');
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  assert.deepEqual(await switches(), [true, true, '2', 'easy', false]);
  // The query for one visit, with a switch changed by hand meanwhile.
  await page.goto(`${server.url}?computer=1&sound=on&tutor=off`);
  assert.deepEqual(await switches(), [true, false, '1', 'best', true]);
  await page.click('#coach');
  await page.goto(server.url);
  assert.deepEqual(await switches(), [false, true, '2', 'easy', false]);
  // Settings that cannot be read give the defaults.
  await page.evaluate(() => localStorage.setItem('quintok.switches', '{"coach": "yes", "computer": "7", '));
  await page.reload();
  assert.deepEqual(await switches(), [false, false, '0', 'best', true]);
  assert.deepEqual(errors, []);
  await context.close();
});
