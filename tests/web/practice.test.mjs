// A whole tutored game of two in the page, with take-backs: a keep (the same dice
// fall again), an entry from the next player's first roll (by a click on Undo) and
// the last entry from the closing prompt; then the results marked Practice, the
// stored record of a practice game, and a top 100 without it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startServer, launchBrowser, openPage, screen, rowOf, waitForText, waitForGone, clickCell, startGame,
  sleep, storedBytes,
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

// Polls the screen until ok(row, shown) holds; returns that screen.
async function until(page, ok, what, timeout = 15000) {
  for (const started = Date.now(); ;) {
    const shown = await screen(page);
    if (ok((r) => rowOf(shown.cells, r), shown)) return shown;
    if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

const asked = (row) => row(22).startsWith('That loses ');

// The faces of the five dice, counted from their pips (code page 437's 254).
const diceOf = (shown) => [1, 2, 3, 4, 5].map((die) => {
  let pips = 0;
  for (let row = 4 * die - 2; row <= 4 * die; row++)
    for (let column = 6; column <= 10; column++) pips += shown.cells[(row - 1) * 80 + column - 1][0] === 254;
  return pips;
});

const count = (text, part) => text.split(part).length - 1;

test('a tutored game of two with take-backs is played to its end and kept as practice', async () => {
  const { page, errors } = await openPage(browser, `${server.url}?tutor&sound=off`);
  await startGame(page, ['AB', 'CD']);
  const undoShown = (shown) => rowOf(shown.cells, 24).slice(29, 33) === 'Undo';
  // R, and Y when the tutor asks.
  const roll = async (rollNumber) => {
    const next = rollNumber === 1 ? (row) => row(24).includes('Roll #2') : (row) => row(23).includes('Enter Score');
    await page.keyboard.press('r');
    const shown = await until(page, (row) => asked(row) || next(row), 'the next roll');
    if (asked((r) => rowOf(shown.cells, r))) await page.keyboard.press('y');
    return until(page, next, 'the next roll');
  };
  // Enter, Y when asked, to the coach's line for the entry or the closing prompt.
  const enter = async (who, last = false) => {
    const done = last ? (row) => row(23).includes('Press any key to continue....')
      : (row) => [1, 2, 3, 4, 5].some((r) => row(r).slice(11, 36).startsWith(`${who}'s entry`));
    await page.keyboard.press('Enter');
    const shown = await until(page, (row) => asked(row) || done(row), 'the entry');
    if (asked((r) => rowOf(shown.cells, r))) await page.keyboard.press('y');
    await until(page, done, 'the entry');
    if (!last) await page.keyboard.press('x');  // ends the second's pause after it
  };
  const turnOf = (who) => until(page, (row) => row(21).slice(1, 10) === `${who}'s turn` && row(24).includes('Roll #1'),
    `${who}'s turn`);

  // The coach's table first, so that every cost line stands as the decision is made.
  await page.keyboard.press('h');
  await waitForText(page, 'With best play', 0, 30000);
  await page.keyboard.press('Escape');
  for (let row = 1; row <= 5; row++) await waitForGone(page, 'With best play', row);
  const first = await screen(page);
  assert.equal(undoShown(first), false, 'nothing to take back yet');

  // A keep taken back: the first roll cell for cell, and the same dice fall again.
  for (const die of '12345') await page.keyboard.press(die);
  const second = await roll(1);
  assert.ok(undoShown(second));
  await page.keyboard.press('u');
  await until(page, (row) => row(24).includes('Roll #1'), 'the first roll');
  assert.deepEqual((await screen(page)).cells, first.cells);
  for (const die of '12345') await page.keyboard.press(die);
  assert.deepEqual(diceOf(await roll(1)), diceOf(second));

  // AB's entry taken back from CD's first roll, by a click on Undo; another box
  // entered, CD's dice fall as before.
  const scoring = await roll(2);
  await enter('AB');
  const cdFirst = await turnOf('CD');
  assert.ok(undoShown(cdFirst));
  await clickCell(page, 24, 31);
  await until(page, (row) => row(23).includes('Enter Score') && row(21).includes("AB's turn"), "AB's scoring phase");
  assert.deepEqual((await screen(page)).cells, scoring.cells);
  await page.keyboard.press('ArrowDown');
  await enter('AB');
  assert.deepEqual(diceOf(await turnOf('CD')), diceOf(cdFirst));

  // The rest of the game, each entry where the cursor starts.
  for (let turn = 2; turn <= 26; turn++) {
    const who = turn % 2 === 1 ? 'AB' : 'CD';
    await turnOf(who);
    await roll(1);
    await roll(2);
    if (turn < 26) await enter(who);
  }
  // CD's last entry taken back from the closing prompt, and made again.
  const last = await screen(page);
  await enter('CD', true);
  assert.ok(undoShown(await screen(page)));
  await page.keyboard.press('u');
  await waitForText(page, 'Enter Score', 23);
  assert.deepEqual((await screen(page)).cells, last.cells);
  await enter('CD', true);
  await page.keyboard.press('Space');
  const results = await until(page, (row) => row(1).includes('Quintok Game Results:'), 'the results');
  const resultLines = Array.from({ length: 25 }, (_, r) => rowOf(results.cells, r + 1));
  assert.ok(resultLines.some((line) => line.includes('Practice')));
  assert.ok(resultLines.some((line) => line.includes('Decisions were taken back: this game is not entered in the top 100.')));
  await page.keyboard.press('Space');
  await waitForText(page, "The Coach's Review", 1);
  await page.keyboard.press('Space');
  const table = await until(page, (row) => row(25).includes('Do you want to play again?'), 'the top 100');
  const tableLines = Array.from({ length: 24 }, (_, r) => rowOf(table.cells, r + 1));
  assert.ok(tableLines.every((line) => !line.includes('AB') && !line.includes('CD')), tableLines.join('\n'));

  // The stored record holds the decisions that stood, marked as practice.
  const record = Buffer.from(await storedBytes(page, 'QUINTOK.GAMES')).toString();
  assert.equal(count(record, '\npractice on\n'), 1, record);
  assert.equal(count(record, ' enter '), 26, record);
  assert.equal(count(record, ' keep'), 52, record);
  assert.deepEqual(errors, []);
  await page.close();
});
