// The page's Review and Statistics: the games kept in the browser on the 80 x 25
// screen in the middle of a game, by keys and by clicks, the screen reader's
// mirror following; after Esc the game is back as it was.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, launchBrowser, openPage, screen, rowOf, waitForText, startGame, clickCell } from './support/harness.mjs';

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
const said = (page) => page.$eval('#said', (region) => region.textContent);
async function saidMatching(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('said').textContent),
    { polling: 20, timeout: 15000 }, pattern.source).catch(async () => assert.fail(`said "${await said(page)}", not ${pattern}`));
  return said(page);
}

test('Review steps through a kept game and Statistics shows the figures, in the middle of a game that then goes on', async () => {
  const work = mkdtempSync(join(tmpdir(), 'quintok-past-'));
  const { page, errors } = await openPage(browser, server.url);
  // Two games kept: AB's on Christmas, XY's the morning after.
  const first = readFileSync(FIXTURE, 'utf8');
  const second = first.replaceAll('AB', 'XY').replace('2026-12-25T21:04', '2026-12-26T08:00');
  writeFileSync(join(work, 'two.games'), first + second);
  await (await page.$('#games-file')).uploadFile(join(work, 'two.games'));
  await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('Loaded: 2 games'));

  await startGame(page, ['CD']);
  const playing = await screen(page);
  await page.click('#review');
  await waitForText(page, 'The 2 games kept, the newest first', 1, 120000);  // the table first, on a first visit
  let shown = await screen(page);
  assert.match(rowOf(shown.cells, 4), /^ \?   1  2026-12-26 08:00  XY \d+  CP1:best \d+ +$/);
  assert.match(rowOf(shown.cells, 5), /^     2  2026-12-25 21:04  AB \d+  CP1:best \d+ +$/);
  assert.match(await saidMatching(page, /^The 2 games kept, the newest first\./), /►, 1, 2026-12-26 08:00, XY/);
  await page.keyboard.press('ArrowDown');
  // Only the game now chosen is told.
  assert.match(await saidMatching(page, /^►, 2, 2026-12-25 21:04/), /^►, 2, 2026-12-25 21:04, AB \d+, CP1:best \d+$/);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Round 1, roll 1 of AB', 24);
  assert.match(await saidMatching(page, /Dice 1 3 5 5 6$/), /Done: keep 5 5/);
  await page.keyboard.press('ArrowRight');
  await waitForText(page, 'Round 1, roll 2 of AB', 24);
  await saidMatching(page, /Done: keep 5 5 5.*Dice 1 2 5 5 5$/);
  await page.keyboard.press('End');
  await waitForText(page, '78 of 78', 24);
  // A click anywhere steps on; on Esc of the bar it ends the review, as Esc does.
  await clickCell(page, 23, 12);
  await waitForText(page, 'The 2 games kept', 1);
  assert.match(rowOf((await screen(page)).cells, 5), /^ \?   2  2026-12-25 21:04  AB/);
  await page.keyboard.press('Escape');
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual((await screen(page)).cells, playing.cells, 'the game as it was');

  await page.click('#statistics');
  await waitForText(page, 'Statistics', 1);
  shown = await screen(page);
  assert.equal(rowOf(shown.cells, 3).trimEnd(), 'Player    Games  Average  Last 10  Best Worst  Bonus 63  Quintoks');
  assert.match(rowOf(shown.cells, 4), /^AB +1 +\d+\.\d +\d+\.\d +\d+ +\d+ +\d+% +\d\.\d\d +$/);
  assert.match(rowOf(shown.cells, 5), /^CP1:best +2 /);
  assert.match(rowOf(shown.cells, 6), /^XY +1 /);
  assert.equal(rowOf(shown.cells, 8).trimEnd(), 'Player    Lost  Last 10   Luck  Last 10');
  assert.match(rowOf(shown.cells, 9), /^AB +\d+\.\d +\d+\.\d +[+-]\d+\.\d +[+-]\d+\.\d +$/);
  assert.match(await saidMatching(page, /Statistics/), /Player, Games, Average/);
  await clickCell(page, 24, 30);  // Esc Back, for a phone without Esc
  await waitForText(page, 'Roll #1', 24);
  assert.deepEqual((await screen(page)).cells, playing.cells, 'the game as it was');
  // And the game goes on.
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  assert.deepEqual(errors, []);
  await page.close();
  rmSync(work, { recursive: true, force: true });
});
