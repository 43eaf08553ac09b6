// The game in progress kept in the page's storage: a reload in the roll phase and
// in the scoring phase continues exactly, two tabs keep their own games, a damaged
// one is set aside; and every finished game kept in the stored record, downloaded
// and loaded as the record file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  startServer, launchBrowser, openPage, screen, rowOf, waitForText, startGame, storedBytes, turnByKeys, finishGame,
  sleep, keepSeen, downloadedBytes,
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

const FIXTURE = new URL('../../fuzz/corpus/game_record/two_players', import.meta.url);
const lines = (shown) => Array.from({ length: 25 }, (_, r) => rowOf(shown.cells, r + 1));
const noteOf = (page) => page.$eval('#note', (note) => note.textContent);
const question = (names, round) => `An unfinished game of ${names} (round ${round} of 13): continue it? [Y/N]`;

// The saved games kept, by name.
async function savedGames(page) {
  return page.evaluate(async () => {
    const store = Module.quintokStore;
    const games = {};
    for (const name of await store.names('QUINTOK.SAVED/')) {
      const kept = await store.read(name, 1 << 20);
      games[name] = kept.kept === 'bytes' ? new TextDecoder().decode(kept.bytes) : kept.kept;
    }
    return games;
  });
}

// Waits until a saved game's text has the line (or one that matches), and answers
// that text.
async function savedWith(page, line) {
  const matches = (text) => text.split('\n').some((l) => (line instanceof RegExp ? line.test(l) : l === line));
  for (const started = Date.now(); Date.now() - started < 5000; await sleep(20)) {
    const found = Object.values(await savedGames(page)).find(matches);
    if (found) return found;
  }
  assert.fail(`no saved game with '${line}': ${JSON.stringify(await savedGames(page))}`);
}

// The screen before, and after the page is loaded again and the game continued.
async function continuedAfter(page, reload, names, round, shownLine) {
  await waitForText(page, shownLine[0], shownLine[1]);
  const before = await screen(page);
  await reload();
  await waitForText(page, question(names, round), 12);
  await page.keyboard.press('y');
  await waitForText(page, shownLine[0], shownLine[1]);
  const after = await screen(page);
  assert.deepEqual(lines(after), lines(before), 'the same text');
  assert.deepEqual(after.cells, before.cells, 'the same colours');
  return before;
}

test('a reloaded game continues exactly in the roll and the scoring phase, and its record is kept, downloaded and loaded', async () => {
  const work = mkdtempSync(join(tmpdir(), 'quintok-games-'));
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: work } });
  const { page, errors } = await openPage(browser, server.url, { context });
  const reload = async () => {
    await page.reload();
    await page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  };
  await startGame(page, ['AB']);
  await page.keyboard.press('1');
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  const lying = (await savedWith(page, 'players AB')).split('\n').find((line) => line.startsWith('lying 2 '));
  await continuedAfter(page, reload, 'AB', 1, ['Roll #2', 24]);
  // Continuing never throws the dice again: the same dice are saved.
  await savedWith(page, lying);
  // Dice toggled and not yet thrown come back toggled.
  await page.keyboard.press('2');
  await page.keyboard.press('4');
  await savedWith(page, 'toggled 2 4');
  await continuedAfter(page, reload, 'AB', 1, ['Roll #2', 24]);

  await page.keyboard.press('1');
  await page.keyboard.press('r');
  await waitForText(page, 'Enter Score', 23);
  const scoring = await savedWith(page, /^lying 3( [1-6]){5}$/);
  await continuedAfter(page, reload, 'AB', 1, ['Enter Score', 23]);
  const keeps = scoring.split('\n').filter((line) => /^AB 1 [12] /.test(line));
  assert.equal(keeps.length, 2, scoring);

  // The rest of the game, to its end: the record holds every decision, the two
  // before the reloads among them, and the total the card shows.
  await page.keyboard.press('Enter');
  await page.keyboard.press('x');
  for (let turn = 2; turn <= 13; turn++) await turnByKeys(page, turn === 13);
  await waitForText(page, 'Press any key to continue....', 23);
  const total = Number(rowOf((await screen(page)).cells, 24).slice(59, 63).trim());
  await finishGame(page, async () => {}, () => page.keyboard.press('Space'));
  assert.deepEqual(await savedGames(page), {}, 'a finished game is no game in progress');
  const record = Buffer.from(await storedBytes(page, 'QUINTOK.GAMES')).toString();
  const recordLines = record.split('\n');
  assert.equal(recordLines[0], 'quintok-game 1');
  assert.match(recordLines[1], /^date \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  assert.deepEqual(recordLines.slice(2, 4), ['players AB', 'coach off']);
  assert.deepEqual(recordLines.slice(4, 6), keeps, 'the decisions before the reloads');
  const decisions = recordLines.filter((line) => line.startsWith('AB '));
  assert.equal(decisions.length, 39);
  assert.equal(recordLines.at(-3), `totals AB ${total}`);
  assert.ok(record.endsWith('\n\n'));

  await page.click('#download-games');
  const downloaded = join(work, 'QUINTOK.GAMES');
  assert.equal((await downloadedBytes(downloaded, Buffer.byteLength(record))).toString('utf8'), record);

  // Load games: a record the reader refuses is named by its line, and nothing is
  // kept; a good one replaces the games kept.
  const fixture = readFileSync(FIXTURE, 'utf8');
  const upload = async (text) => {
    const file = join(work, 'upload.games');
    writeFileSync(file, text);
    await page.$eval('#note', (note) => { note.textContent = ''; });
    await (await page.$('#games-file')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('note').textContent !== '');
    return noteOf(page);
  };
  const refused = fixture.replace('enter Quintok 50', 'enter Sevens 50');
  const line = fixture.split('\n').indexOf('AB 1 3 5 5 5 5 5 enter Quintok 50') + 1;
  assert.equal(await upload(refused), `That file is not a record of games: line ${line}: unknown box 'Sevens'.`);
  assert.equal(Buffer.from(await storedBytes(page, 'QUINTOK.GAMES')).toString(), record);
  assert.equal(await upload(fixture), 'Loaded: 1 game; every finished game is added to them.');
  assert.equal(Buffer.from(await storedBytes(page, 'QUINTOK.GAMES')).toString(), fixture);
  assert.deepEqual(errors, []);
  await context.close();
  rmSync(work, { recursive: true, force: true });
});

test('a reloaded tab offers its own game even when the browser gives the lock back late', async () => {
  const context = await browser.createBrowserContext();
  const { page, errors } = await openPage(browser, server.url, { context });
  await keepSeen(page);
  await startGame(page, ['AB']);
  await savedWith(page, 'players AB');
  const [name] = Object.keys(await savedGames(page));
  // Another page of the origin queues for the game's lock, so that the lock goes to
  // it, not to the reloaded page, as the page before the reload gives it back; it
  // keeps it a second and a half, as a browser slow to hand it on would.
  const other = await context.newPage();
  await other.goto(`${server.url}/manifest.json`);
  await other.evaluate((lock) => {
    window.held = new Promise((granted) => navigator.locks.request(lock, () => {
      granted(true);
      return new Promise((release) => setTimeout(release, 1500));
    }));
  }, `quintok.${name}`);
  await page.bringToFront();
  await page.reload();
  assert.equal(await other.evaluate(() => window.held), true, 'the other page had the lock first');
  await waitForText(page, question('AB', 1), 12);
  await page.keyboard.press('y');
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual(errors, []);
  await context.close();
});

test('two tabs keep their own games; each is offered once its tab is gone, and a damaged one is set aside', async () => {
  const context = await browser.createBrowserContext();
  const tabs = [await openPage(browser, server.url, { context }), await openPage(browser, server.url, { context })];
  // Headless Chromium hides all but the last tab opened, and a hidden page waits.
  for (const { page } of tabs) await keepSeen(page);
  const shown = [];
  for (const [i, { page }] of tabs.entries()) {
    await startGame(page, [['AA', 'BB'][i]]);
    await page.keyboard.press('2');
    await page.keyboard.press('r');
    await waitForText(page, 'Roll #2', 24);
    shown.push(await screen(page));
    await savedWith(page, `players ${['AA', 'BB'][i]}`);
  }
  assert.equal(Object.keys(await savedGames(tabs[0].page)).length, 2);

  // The first tab closed: a new tab offers its game alone, the other being played.
  await tabs[0].page.close();
  const third = await openPage(browser, server.url, { context });
  await waitForText(third.page, question('AA', 1), 12);
  await third.page.keyboard.press('y');
  await waitForText(third.page, 'Roll #2', 24);
  assert.deepEqual((await screen(third.page)).cells, shown[0].cells);

  // The second closed too, and a damaged game kept: the newest (BB's) is offered,
  // N drops it; the damaged one is set aside with its line; AA's is being played.
  await tabs[1].page.close();
  await third.page.evaluate(() => Module.quintokStore.write('QUINTOK.SAVED/000000000000001-damaged.game',
    new TextEncoder().encode('quintok-game 1\ndate now\n')));
  const fourth = await openPage(browser, server.url, { context });
  await waitForText(fourth.page, question('BB', 1), 12);
  await fourth.page.keyboard.press('n');
  await waitForText(fourth.page, 'The unfinished game could not be read and was set aside.', 10);
  await waitForText(fourth.page, 'How many players? (1-4)', 12);
  const kept = await savedGames(fourth.page);
  assert.deepEqual(Object.keys(kept).filter((name) => !name.endsWith('.game')),
    ['QUINTOK.SAVED/000000000000001-damaged.unreadable']);
  assert.equal(Object.keys(kept).filter((name) => name.endsWith('.game')).length, 1, 'AA\'s alone');
  assert.match(Object.values(kept).find((text) => text.includes('players')), /players AA/);
  for (const { errors } of [third, fourth]) assert.deepEqual(errors, []);
  await context.close();
});
