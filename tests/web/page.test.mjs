// The page in headless Chromium: whole games by keys and by clicks, the coach's
// hint, the boss screen, the Quit dialog, the high scores across a reload, and
// the drawing itself read back from screenshots.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import {
  startServer, launchBrowser, openPage, screen, rowOf, waitForText, waitForGone, clickCell, shot,
  startGame, sleep, canvasBox, storedBytes, turnByKeys, finishGame, downloadedBytes,
} from './support/harness.mjs';

const RED = 0xaa0000, BLACK = 0x000000, YELLOW = 0xffff55, LIGHT_GREY = 0xaaaaaa;
const PALETTE = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const text = async (page, row) => rowOf((await screen(page)).cells, row);
const lines = (shown) => Array.from({ length: 25 }, (_, r) => rowOf(shown.cells, r + 1));
const totalOnCard = async (page) => Number((await text(page, 24)).slice(59, 63).trim());

test('a whole game by keys: blinking, tones on the audio clock, the high score kept in storage', async () => {
  const work = mkdtempSync(join(tmpdir(), 'quintok-scores-'));
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: work } });
  const { page, errors } = await openPage(browser, server.url, { context });
  // A table loaded from a file: ZZ with 1000 at place 1.
  const loaded = Buffer.alloc(500);
  for (let place = 0; place < 100; place++) loaded.write('   ', place * 5 + 2, 'latin1');
  loaded.writeInt16LE(1000, 0);
  loaded.write('ZZ ', 2, 'latin1');
  writeFileSync(join(work, 'QUINTOK.DAT'), loaded);
  await (await page.$('#file')).uploadFile(join(work, 'QUINTOK.DAT'));
  await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('Loaded'));
  await startGame(page, ['AB']);
  for (let turn = 1; turn <= 13; turn++) await turnByKeys(page, turn === 13);
  await waitForText(page, 'Press any key to continue....', 23);
  const total = await totalOnCard(page);
  const table = await finishGame(page, () => page.keyboard.press('n'), () => page.keyboard.press('Space'), async () => {
    // The blinking yellow "Press any key to continue....": the P's stem is shown
    // and hidden by turns.
    const column = (await text(page, 24)).indexOf('Press any key') + 1;
    const attribute = (await screen(page)).cells[23 * 80 + column - 1][1];
    assert.equal(attribute & 0x8f, 0x80 | 14, 'yellow with the blink flag');
    const samples = [];
    for (const started = Date.now(); Date.now() - started < 1200;) {
      const colour = (await shot(page)).pixel((column - 1) * 9 + 1, 23 * 16 + 5);
      samples.push([Date.now(), colour]);
    }
    const colours = new Set(samples.map(([, colour]) => colour));
    assert.deepEqual([...colours].sort(), [PALETTE[attribute >> 4 & 7], YELLOW].sort(), 'the text is shown and hidden');
    // The idle page draws only the blink's changes: 70 / 16 of them a second, never
    // more, however long the page's clock says the wait took. A loaded machine
    // wakes the page late and merges changes, so below that only a wide band: the
    // blink goes on.
    const framesAndTime = () => page.evaluate(() => [window.quintok.frames, performance.now()]);
    const [frames, began] = await framesAndTime();
    await sleep(2000);
    const [framesNow, ended] = await framesAndTime();
    const drawn = framesNow - frames;
    const changes = ((ended - began) / 1000) * (70 / 16);
    assert.ok(drawn >= changes / 3 && drawn <= changes + 1.5,
      `${drawn} frames in ${((ended - began) / 1000).toFixed(2)} s, where the blink changes ${changes.toFixed(1)} times`);
  });
  const place = lines(table).find((line) => line.includes('AB'));
  assert.ok(place && place.includes(String(total)), `the table shows AB with ${total}: ${place}`);

  assert.ok(lines(table).some((l) => l.includes('ZZ') && l.includes('1000')), 'the loaded table');

  // The 500 bytes in the browser's storage: ZZ's 1000 at place 1, AB's total at place 2;
  // the page hands them out as QUINTOK.DAT.
  const bytes = await storedBytes(page);
  assert.equal(bytes.length, 500);
  assert.deepEqual(bytes.slice(0, 5), [...loaded.subarray(0, 5)]);
  assert.equal(bytes[5] | (bytes[6] << 8), total);
  assert.equal(String.fromCharCode(...bytes.slice(7, 10)), 'AB ');
  rmSync(join(work, 'QUINTOK.DAT'));
  await page.click('#download');
  const downloaded = join(work, 'QUINTOK.DAT');
  assert.deepEqual([...await downloadedBytes(downloaded, bytes.length)], bytes);
  rmSync(work, { recursive: true, force: true });

  // N: the closing screen, and any key starts again from the title.
  await waitForText(page, 'Thank you for playing Quintok.');
  await page.keyboard.press('x');
  await waitForText(page, 'How many players? (1-4)', 12);

  // A roll's five clicks follow each other on the audio clock without a gap. On a
  // loaded machine the page may get the processor back too late for a tone or two
  // (the next one then starts anew), so of the game's rolls one at least, while
  // tones that each started anew would give none.
  const tones = await page.evaluate(() => window.quintok.tones);
  assert.ok(tones.length > 100 && tones.every((t) => t.audible), 'tones went to the audio clock');
  const rolls = tones.flatMap((t, i) => (t.hertz === 150 && tones[i + 9]?.hertz === 32767 ? [i] : []));
  const backToBack = (first) => tones.slice(first, first + 9).every((t, k) =>
    Math.abs(tones[first + k + 1].start - (t.start + t.seconds)) < 1e-6);
  assert.ok(rolls.length >= 13, `${rolls.length} rolls heard`);
  assert.ok(rolls.some(backToBack), `none of ${rolls.length} rolls had its clicks back to back`);
  assert.deepEqual(tones.slice(rolls[0], rolls[0] + 2).map((t) => [t.hertz, +(t.seconds * 18.2).toFixed(6)]), [[150, 0.3], [32767, 0.1]]);
  assert.deepEqual(errors, []);
  await page.close();
});

// The cursor of the scoring phase: the row whose value cell of player 1 is magenta.
const cursorRow = (cells) => {
  for (let row = 1; row <= 25; row++) if ((cells[(row - 1) * 80 + 59][1] >> 4 & 7) === 5) return row;
  return 0;
};

test('a whole game by clicks and taps, and the high score still there after a reload', async () => {
  const context = await browser.createBrowserContext();
  const first = await openPage(browser, server.url, { context });
  // A finished game by keys leaves its total in the storage of this context.
  await startGame(first.page, ['KY']);
  for (let turn = 1; turn <= 13; turn++) await turnByKeys(first.page, turn === 13);
  await waitForText(first.page, 'Press any key to continue....', 23);
  const keyTotal = await totalOnCard(first.page);
  await finishGame(first.page, () => first.page.keyboard.press('n'), () => first.page.keyboard.press('Space'));
  await first.page.reload();
  await first.page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  const { page, errors } = first;
  await startGame(page, ['CL']);
  const upper = [4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20];  // the rows of boxes 1 to 13
  for (let turn = 1; turn <= 13; turn++) {
    await waitForText(page, 'Roll #1', 24);
    // A click on die 1 toggles it: its body turns from red to black on the screen.
    const before = await shot(page);
    assert.equal(before.pixel(5 * 9, 16), RED, 'a held die is red');
    await clickCell(page, 3, 7);
    await page.waitForFunction(() => (window.quintok.cells().cells[80 + 5][1] >> 4) === 0);
    assert.equal((await shot(page)).pixel(5 * 9, 16), BLACK, 'a toggled die is black');
    if (turn === 1) {
      await clickCell(page, 21, 30);  // nothing there: a mouse brings up no keyboard
      assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'typing');
    }
    await clickCell(page, 23, 8);  // "Roll Toggled Dice"
    await waitForText(page, 'Roll #2', 24);
    await clickCell(page, 23, 1);  // its key letter
    await waitForText(page, 'Enter Score', 23);
    // The box of this turn, by rows from the bottom: a click moves the cursor there,
    // a second one enters it.
    const row = upper[13 - turn];
    if (cursorRow((await screen(page)).cells) !== row) {
      await clickCell(page, row, 45);
      await page.waitForFunction((r) => {
        const cells = window.quintok.cells().cells;
        return (cells[(r - 1) * 80 + 59][1] >> 4 & 7) === 5;
      }, { polling: 20 }, row);
    }
    assert.equal(cursorRow((await screen(page)).cells), row);
    await clickCell(page, row, 45);
    await waitForGone(page, 'Roll #3', 24);
  }
  await waitForText(page, 'Press any key to continue....', 23);
  const clickTotal = await totalOnCard(page);
  const pressAnyKey = async () => {
    const cells = (await screen(page)).cells;
    for (let row = 23; row <= 25; row++) {
      const at = rowOf(cells, row).indexOf('Press any key');
      if (at >= 0) return clickCell(page, row, at + 3);
    }
    throw new Error('no "Press any key" to click');
  };
  const table = await finishGame(page, async () => {
    const at = rowOf((await screen(page)).cells, 25).indexOf('[Y/N]');
    await clickCell(page, 25, at + 4);  // the N
  }, pressAnyKey);
  const lines = Array.from({ length: 25 }, (_, r) => rowOf(table.cells, r + 1));
  assert.ok(lines.some((l) => l.includes('KY') && l.includes(String(keyTotal))), `KY ${keyTotal} from before the reload`);
  assert.ok(lines.some((l) => l.includes('CL') && l.includes(String(clickTotal))), `CL ${clickTotal}`);
  await waitForText(page, 'Thank you for playing Quintok.');
  assert.deepEqual(errors, []);
  await context.close();
});

test('H shows "thinking..." and then the hint in a few seconds; no task holds the page', async () => {
  const { page, errors } = await openPage(browser, server.url);
  await startGame(page);
  // Long tasks of the page (over 50 ms), as the browser reports them.
  assert.ok(await page.evaluate(() => PerformanceObserver.supportedEntryTypes.includes('longtask')));
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
      .observe({ type: 'longtask' });
  });
  const started = Date.now();
  await page.keyboard.press('h');
  await waitForText(page, 'thinking...', 1, 2000);
  // The table takes 1.4-2.3 s here unloaded, twice that on a machine loaded twice
  // over; what must never happen is a page that stops for it (the longest task below).
  await waitForText(page, 'With best play your final', 0, 12000);
  const seconds = (Date.now() - started) / 1000;
  assert.match(await text(page, 1), /Best: (keep|roll all 5 dice)/);
  assert.ok(seconds < 12, `ready after ${seconds} s`);
  const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
  assert.ok(longest <= 50, `longest task ${longest} ms`);
  // The hint stays until a key; the game goes on.
  await page.keyboard.press('x');
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  assert.deepEqual(errors, []);
  await page.close();
});

// The table's image as the page keeps it in IndexedDB: its length and a sum of
// its bytes, or null; `change` puts a changed copy back first.
async function keptTable(page, change = null) {
  return page.evaluate((changeAt) => new Promise((resolve) => {
    const request = indexedDB.open('quintok-cache', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('kept');
    request.onsuccess = () => {
      const db = request.result;
      const store = db.transaction('kept', 'readwrite').objectStore('kept');
      const get = store.get('QUINTOK.TBL');
      get.onsuccess = () => {
        const bytes = get.result;
        if (!(bytes instanceof Uint8Array)) { db.close(); resolve(null); return; }
        if (changeAt !== null) {
          const copy = bytes.slice();
          copy[Math.floor(copy.length * changeAt)] ^= 0x20;
          store.put(copy, 'QUINTOK.TBL');
        }
        let sum = 0;
        for (const b of bytes) sum = (sum * 31 + b) >>> 0;
        // The checksum of the header, bytes 16 to 23 little-endian, as hexadecimal.
        const checksum = [...bytes.slice(16, 24)].reverse().map((b) => b.toString(16).padStart(2, '0')).join('');
        db.close();
        resolve({ length: bytes.length, sum, checksum });
      };
    };
  }), change);
}

async function keptTableWhenThere(page) {
  for (let i = 0; i < 100; i++) {
    const kept = await keptTable(page);
    if (kept) return kept;
    await sleep(50);
  }
  return null;
}

// A reload in the middle of a game offers that game again; N starts afresh.
async function reloadDroppingTheGame(page) {
  await page.reload();
  await waitForText(page, 'An unfinished game of AB (round 1 of 13): continue it? [Y/N]', 12);
  await page.keyboard.press('n');
}

async function firstHint(page) {
  await startGame(page);
  const started = Date.now();
  await page.keyboard.press('h');
  await waitForText(page, 'With best play you', 0, 10000);
  return Date.now() - started;
}

test('the table kept across visits: the next visit\'s first H at once, a damaged one computed again', async () => {
  const { page, errors } = await openPage(browser, server.url);
  assert.equal(await keptTable(page), null);
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  assert.equal(await keptTable(page), null, 'nothing is kept before the table is asked for');
  await firstHint(page);
  const kept = await keptTableWhenThere(page);
  assert.ok(kept && kept.length > 2000000, JSON.stringify(kept));
  // The page's table is the native build's to the bit (the test command builds both).
  const native = process.env.QUINTOK_STRATEGY_BENCH || new URL('../../build/quintok_strategy_bench', import.meta.url).pathname;
  if (existsSync(native)) assert.equal(kept.checksum, execFileSync(native, ['--checksum'], { encoding: 'utf8' }).trim());

  await reloadDroppingTheGame(page);
  const warm = await firstHint(page);
  assert.ok(warm < 700, `the kept table's hint after ${warm} ms`);

  // One byte changed: refused, computed again ("thinking..." shows) and replaced.
  await keptTable(page, 0.5);
  assert.notDeepEqual(await keptTable(page), kept);
  await reloadDroppingTheGame(page);
  await startGame(page);
  await page.keyboard.press('h');
  await waitForText(page, 'thinking...', 1, 2000);
  await waitForText(page, 'With best play you', 0, 10000);
  for (let i = 0; i < 100 && JSON.stringify(await keptTable(page)) !== JSON.stringify(kept); i++) await sleep(50);
  assert.deepEqual(await keptTable(page), kept);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the boss screen runs at its pace with bright backgrounds, and F3 brings the game back; F1', async () => {
  const { page, errors } = await openPage(browser, server.url);
  // The title, and the help below, name the page's own tools and switches.
  await waitForText(page, 'How many players? (1-4)', 12);
  assert.equal((await text(page, 6)).trim(), 'Built with C++20, CMake and emscripten.');
  assert.equal((await text(page, 21)).trim(), 'Below the screen: computer players and the coach');
  await startGame(page);
  const play = await screen(page);
  await page.keyboard.press('b');
  await waitForText(page, ' TIDYDISK V6 ', 1);
  const sector = async () => Number((await text(page, 21)).slice(23, 30));
  // 27 steps a second by the page's clock, never more; a loaded machine stalls the
  // page and drops steps, so below that a wide band: the animation goes on. Its
  // exact pace is the game's clock's, checked with the boss animation's own tests.
  const sectorAndTime = async () => [await sector(), await page.evaluate(() => performance.now())];
  const [first, began] = await sectorAndTime();
  await sleep(2000);
  const [last, ended] = await sectorAndTime();
  const steps = last - first;
  const paced = ((ended - began) / 1000) * 27;
  assert.ok(steps >= paced / 2 && steps <= paced + 2,
    `${steps} steps in ${((ended - began) / 1000).toFixed(2)} s, where 27 a second make ${paced.toFixed(1)}`);
  const boss = await screen(page);
  assert.equal(boss.brightBackgrounds, true);
  // "D" of the legend: blue on the bright form of brown, not blinking.
  const picture = await shot(page);
  assert.equal(picture.pixel(36 * 9, 21 * 16), YELLOW);
  await page.keyboard.press('F3');
  await waitForText(page, 'Roll #1', 24);
  const back = await screen(page);
  assert.deepEqual(back.cells, play.cells);
  // F1 is the game's, not the browser's: the rules and keys, page after page.
  await page.keyboard.press('F1');
  await waitForText(page, 'Quintok: the rules and the keys', 1);
  await page.keyboard.press('Space');
  await waitForText(page, 'page 2 of 3', 1);
  assert.match(await text(page, 22), /Below the screen, switches let the computer play some of/);
  for (let turn = 0; turn < 6 && !(await text(page, 24)).includes('Roll #1'); turn++) {
    await page.keyboard.press('Space');
    await sleep(100);
  }
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual(errors, []);
  await page.close();
});

test('no audio context until a tone is due with sound on, and suspended after the last tone', async () => {
  const off = await openPage(browser, `${server.url}?sound=off`);
  await startGame(off.page);
  await off.page.keyboard.press('r');
  await waitForText(off.page, 'Roll #2', 24);
  await sleep(500);
  assert.equal(await off.page.evaluate(() => window.quintok.audioState()), 'none', 'sound off: no context');
  await off.context.close();

  const { page, context, errors } = await openPage(browser, server.url);
  assert.equal(await page.evaluate(() => window.quintok.audioState()), 'none');
  await startGame(page);
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  await page.waitForFunction(() => window.quintok.audioState() === 'suspended', { timeout: 3000 });
  // The next tone resumes it, and it sleeps again after.
  await page.keyboard.press('1');
  await page.waitForFunction(() => window.quintok.audioState() === 'running', { timeout: 3000 });
  await page.waitForFunction(() => window.quintok.audioState() === 'suspended', { timeout: 3000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hidden tab does nothing: the boss screen and the game\'s clock wait for it to be seen', async () => {
  const { page, context, errors } = await openPage(browser, server.url);
  // The browser's own hiding of a tab, played by hand: the page reads document.hidden
  // and hears visibilitychange.
  await page.evaluateOnNewDocument(() => {
    window.testHidden = false;
    Object.defineProperty(Document.prototype, 'hidden', { get: () => window.testHidden });
    window.setHidden = (hidden) => { window.testHidden = hidden; document.dispatchEvent(new Event('visibilitychange')); };
  });
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  await startGame(page);
  await page.keyboard.press('b');
  await waitForText(page, ' TIDYDISK V6 ', 1);
  await sleep(300);
  const frames = () => page.evaluate(() => window.quintok.frames);
  await page.evaluate(() => window.setHidden(true));
  const hiddenAt = await frames();
  await sleep(1000);
  assert.ok((await frames()) - hiddenAt <= 1, 'no drawing while hidden');
  await page.evaluate(() => window.setHidden(false));
  await sleep(500);
  assert.ok((await frames()) - hiddenAt >= 5, 'the boss screen goes on when seen');
  await page.keyboard.press('Escape');
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the Quit dialog: Continue, Restart, and Quit to the closing screen; a paste', async () => {
  const { page, errors } = await openPage(browser, server.url);
  await startGame(page);
  // Shift-F1 is a key of its own, not F1: the rules do not come and take the q.
  await page.keyboard.down('Shift');
  await page.keyboard.press('F1');
  await page.keyboard.up('Shift');
  await page.keyboard.press('q');
  await waitForText(page, 'Quit / Restart / Continue?', 22);
  await page.keyboard.press('c');
  await waitForText(page, 'Toggle Die', 22);
  // A click on a word of the question answers it.
  await page.keyboard.press('q');
  await waitForText(page, 'Quit / Restart / Continue?', 22);
  const at = (await text(page, 22)).indexOf('Restart');
  await clickCell(page, 22, at + 3);
  await waitForText(page, 'How many players? (1-4)', 12);
  // A paste types its printable characters only: Enter and Esc in it are dropped.
  await page.keyboard.press('1');
  await waitForText(page, "Player #1's Initials:", 14);
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'Q\r\x1bT');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await waitForText(page, "Initials:  QT", 14);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Roll #1', 24);
  await page.keyboard.press('q');
  await waitForText(page, 'Quit / Restart / Continue?', 22);
  await page.keyboard.press('q');
  await waitForText(page, 'Thank you for playing Quintok.');
  await page.keyboard.press('Enter');
  await waitForText(page, 'How many players? (1-4)', 12);
  // Esc at the player count ends the program too.
  await page.keyboard.press('Escape');
  await waitForText(page, 'Thank you for playing Quintok.');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the VGA look: whole-number scaling, centred on black, the font and its colours', async () => {
  const { page, errors } = await openPage(browser, server.url, { viewport: { width: 1600, height: 1000 } });
  await startGame(page);
  const box = await canvasBox(page);
  assert.deepEqual([box.width, box.height], [1440, 800], 'twice 720 x 400');
  const view = await page.evaluate(() => [window.innerWidth, document.getElementById('screen').clientHeight]);
  assert.ok(Math.abs(box.x + box.width / 2 - view[0] / 2) <= 1, 'centred');
  const picture = await shot(page);
  assert.equal(picture.scale, 2);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(0, 0, 0)');
  // The Q of "Quintok Score Card" as the VGA font draws it, in the card's colours.
  const column = (await text(page, 2)).indexOf('Quintok Score Card');
  const q = ['.........', '.........', '.#####...', '##...##..', '##...##..', '##...##..', '##...##..', '##...##..',
    '##...##..', '##.#.##..', '##.####..', '.#####...', '....##...', '....###..', '.........', '.........'];
  const cell = await screen(page);
  const [ink, paper] = [cell.cells[80 + column][1] & 15, cell.cells[80 + column][1] >> 4 & 7];
  assert.deepEqual([ink, paper], [0, 7]);
  const drawn = q.map((_, y) => Array.from({ length: 9 }, (_, x) =>
    picture.pixel(column * 9 + x, 16 + y) === BLACK ? '#' : picture.pixel(column * 9 + x, 16 + y) === LIGHT_GREY ? '.' : '?').join(''));
  assert.deepEqual(drawn, q);
  // Crisp pixels: every screen pixel is a 2 x 2 block of one colour.
  const y = 16 + 3, x = column * 9;
  for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]])
    assert.equal(picture.png.rgb(x * 2 + dx, y * 2 + dy), picture.png.rgb(x * 2, y * 2));
  // A window smaller than the screen (a phone's) shrinks it to fit, and taps
  // still find their cells.
  await page.setViewport({ width: 400, height: 700 });
  await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width <= 400);
  const small = await canvasBox(page);
  assert.ok(small.width > 380 && Math.abs(small.height / small.width - 400 / 720) < 0.01, `${small.width} x ${small.height}`);
  await clickCell(page, 3, 7);
  await page.waitForFunction(() => (window.quintok.cells().cells[80 + 5][1] >> 4) === 0);
  await page.setViewport({ width: 1600, height: 1000 });

  // The line characters reach into the ninth column, so that lines join; the
  // letters leave it blank.
  const line = cell.cells.findIndex(([code]) => code === 196);
  const lineInk = PALETTE[cell.cells[line][1] & 15];
  const [lineX, lineY] = [(line % 80) * 9, Math.floor(line / 80) * 16];
  assert.deepEqual(Array.from({ length: 9 }, (_, x) => picture.pixel(lineX + x, lineY + 7) === lineInk), Array(9).fill(true));
  assert.equal(picture.pixel(lineX + 4, lineY + 6), picture.pixel(lineX + 4, lineY + 8));
  assert.deepEqual(errors, []);
  await page.close();
});

// A browser without offscreen canvases: the page draws on the canvas itself.
test('without an offscreen canvas the screen is drawn all the same: a toggled die turns black', async () => {
  const { page, errors } = await openPage(browser, server.url);
  await page.evaluateOnNewDocument(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  await startGame(page);
  assert.equal((await shot(page)).pixel(5 * 9, 16), RED, 'a held die is red');
  await page.keyboard.press('1');
  await page.waitForFunction(() => (window.quintok.cells().cells[80 + 5][1] >> 4) === 0);
  assert.equal((await shot(page)).pixel(5 * 9, 16), BLACK, 'a toggled die is black');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the coach and a computer player switched on from the page, and from its query string', async () => {
  const { page, errors } = await openPage(browser, `${server.url}?pace=20`);
  await page.click('#coach');
  await page.select('#computer', '1');
  // The switches count from the next game on: this one leaves by Esc at the count.
  await waitForText(page, 'How many players? (1-4)', 12);
  await page.keyboard.press('Escape');
  await waitForText(page, 'Thank you for playing Quintok.');
  await page.keyboard.press('Enter');
  await waitForText(page, 'How many players? (1-4)', 12);
  await page.keyboard.press('2');
  await waitForText(page, "Player #1's Initials:");
  await page.keyboard.type('AB');
  await page.keyboard.press('Enter');
  await waitForText(page, 'CP1', 2);  // the computer's seat, filled in by itself
  await waitForText(page, 'Roll #1', 24);
  // The coach judges every decision as it is made, once its table is ready (the
  // hint waits for it).
  await page.keyboard.press('h');
  await waitForText(page, 'With best play your final', 0, 12000);
  await page.keyboard.press('x');
  await page.keyboard.press('r');
  await waitForText(page, "AB's keep", 0);
  await page.keyboard.press('r');
  await waitForText(page, 'Enter Score', 23);
  await page.keyboard.press('Enter');
  await waitForText(page, "AB's entry", 0);
  // The computer's turn: it enters a box of its own column.
  await page.waitForFunction(() => {
    const cells = window.quintok.cells().cells;
    for (let row = 4; row <= 20; row++)
      for (let column = 65; column <= 68; column++)
        if (cells[(row - 1) * 80 + column - 1][0] > 48 && cells[(row - 1) * 80 + column - 1][0] <= 57) return true;
    return false;
  }, { polling: 50, timeout: 15000 });
  assert.deepEqual(errors, []);
  await page.close();

  const fromQuery = await openPage(browser, `${server.url}?coach&tutor&computer=1:easy&sound=off&pace=20`);
  const switches = await fromQuery.page.evaluate(() =>
    ['coach', 'tutor', 'computer', 'level', 'sound'].map((id) => {
      const element = document.getElementById(id);
      return element.type === 'checkbox' ? element.checked : element.value;
    }));
  assert.deepEqual(switches, [true, true, '1', 'easy', false]);
  await waitForText(fromQuery.page, 'How many players? (1-4)', 12);
  await fromQuery.page.keyboard.press('1');
  await waitForText(fromQuery.page, 'CP1', 2);
  assert.deepEqual(fromQuery.errors, []);
  await fromQuery.page.close();
});

// A tutored game from the page's switch: each keep holds what the hint would roll
// and rolls what it would hold, until the tutor asks in the prompt area; N goes
// back to the choice, Y rolls, with the cost line after.
test('the Tutor switch asks before a costly keep; N goes back, Y rolls and U takes it back', async () => {
  const { page, errors } = await openPage(browser, `${server.url}?tutor&sound=off`);
  assert.equal(await page.evaluate(() => document.getElementById('tutor').checked), true);
  await startGame(page);
  // The prompt area's rows as one text.
  const prompt = async () => (await Promise.all([22, 23, 24].map((row) => text(page, row))))
    .map((line) => line.slice(0, 36).trim()).filter((line) => line).join(' ');
  let asked = false;
  for (let turn = 1; turn <= 3 && !asked; turn++) {
    for (let roll = 1; roll <= 2 && !asked; roll++) {
      await waitForText(page, `Roll #${roll}`, 24);
      const rolled = await screen(page);
      await page.keyboard.press('h');
      await waitForText(page, 'With best play your final', 0, 10000);
      const marked = [];
      for (let die = 1; die <= 5; die++)
        marked.push((await text(page, 4 * die - 1)).slice(11, 17) === '? roll');
      await page.keyboard.press('Escape');
      for (let row = 1; row <= 5; row++) await waitForGone(page, 'With best play your final', row);
      for (let die = 1; die <= 5; die++) if (!marked[die - 1]) await page.keyboard.press(String(die));
      await page.keyboard.press('r');
      await page.waitForFunction((next) => {
        const cells = window.quintok.cells().cells;
        const row = (r) => cells.slice((r - 1) * 80, r * 80).map((c) => String.fromCharCode(c[0])).join('');
        return row(22).startsWith('That loses ') || row(24).includes(next);
      }, { polling: 20, timeout: 5000 }, `Roll #${roll + 1}`);
      const question = await prompt();
      if (!question.startsWith('That loses ')) continue;
      asked = true;
      assert.match(question, /^That loses \d+\.\d points: .* is best\. Roll anyway\? \[Y\/N\]$/);
      await page.keyboard.press('n');
      await waitForGone(page, 'That loses', 22);
      assert.ok((await text(page, 24)).includes(`Roll #${roll}`));
      await page.keyboard.press('r');
      await waitForText(page, 'That loses', 22);
      await page.keyboard.press('y');
      await waitForText(page, `Roll #${roll + 1}`, 24);
      await waitForText(page, "AB's keep lost", 1);
      // U takes the keep back: the roll before it, cell for cell.
      await page.keyboard.press('u');
      await waitForText(page, `Roll #${roll}`, 24);
      assert.deepEqual((await screen(page)).cells, rolled.cells);
    }
    if (asked) break;
    await waitForText(page, 'Enter Score', 23);
    await page.keyboard.press('Enter');
    await sleep(300);
    if ((await prompt()).startsWith('That loses ')) await page.keyboard.press('y');
    await page.keyboard.press('x');
  }
  assert.ok(asked);
  assert.deepEqual(errors, []);
  await page.close();
});

test('on a phone: a tap on nothing brings up its keyboard for the count and the initials; taps stand for Esc and F1', async () => {
  const { page, errors } = await openPage(browser, server.url,
    { viewport: { width: 412, height: 860, hasTouch: true, isMobile: true } });
  await waitForText(page, 'How many players? (1-4)', 12);
  const box = await canvasBox(page);
  const tap = (row, column) => page.touchscreen.tap(box.x + (column - 0.5) * box.width / 80,
    box.y + (row - 0.5) * box.height / 25);
  const typingHasFocus = () => page.evaluate(() => document.activeElement?.id === 'typing');
  await tap(16, 40);  // a blank row of the title
  await page.waitForFunction(() => document.activeElement?.id === 'typing');
  // What a phone's keyboard does to the field: characters put in, one taken out,
  // with no key of its own for either.
  const put = (text) => page.$eval('#typing', (field, typed) => {
    field.value += typed;
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: typed }));
  }, text);
  const takeOut = () => page.$eval('#typing', (field) => {
    field.value = field.value.slice(0, -1);
    field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
  });
  // A keyboard that composes words writes the whole word so far at each letter,
  // after what the field held when the word began; the word reaches the game once.
  const compose = (word) => page.$eval('#typing', (field, letters) => {
    field.dispatchEvent(new CompositionEvent('compositionstart'));
    const before = field.value;
    for (let n = 1; n <= letters.length; n++) {
      field.value = before + letters.slice(0, n);
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', data: letters.slice(0, n), isComposing: true }));
    }
    field.dispatchEvent(new CompositionEvent('compositionend', { data: letters }));
  }, word);
  await put('1');
  await waitForText(page, "Player #1's Initials:", 14);
  await compose('AX');
  await takeOut();
  await put('B');
  await page.waitForFunction(() => {
    const cells = window.quintok.cells().cells;
    return [49, 50].map((k) => String.fromCharCode(cells[13 * 80 + k][0])).join('') === 'AB';
  });
  await page.keyboard.press('Enter');  // its Enter is a key like a keyboard's
  await waitForText(page, 'Roll #1', 24);
  assert.equal((await text(page, 2)).slice(60, 63), 'AB ');
  // With its keyboard put away, a tap on a die toggles it and brings up nothing.
  await page.$eval('#typing', (field) => field.blur());
  await tap(3, 7);
  await page.waitForFunction(() => (window.quintok.cells().cells[80 + 5][1] >> 4) === 0);
  assert.equal(await typingHasFocus(), false);
  // The Keyboard switch brings it up at any moment.
  await page.click('#keyboard');
  assert.equal(await typingHasFocus(), true);
  // Without Esc, F3 or F1 keys: a tap on the Boss Key command, then on "Esc" in the
  // disk utility's bar, and the game is back; the Rules switch is F1.
  const bar = await Promise.all([22, 23, 24].map((row) => text(page, row)));
  const bossRow = bar.findIndex((line) => line.includes('Boss'));
  await tap(22 + bossRow, bar[bossRow].indexOf('Boss') + 1);
  await waitForText(page, ' TIDYDISK V6 ', 1);
  await tap(25, (await text(page, 25)).indexOf('Esc') + 2);
  await waitForText(page, 'Roll #1', 24);
  await page.click('#rules');
  await waitForText(page, 'Quintok: the rules and the keys', 1);
  for (const shown of [1, 2, 3]) {
    await waitForText(page, `page ${shown} of 3`, 1);
    await tap(25, 3);  // "Press any key ..."
  }
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual(errors, []);
  await page.close();
});
