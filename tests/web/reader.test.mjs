// A screen reader's view of the page, through Chromium's accessibility tree: the
// screen's rows as text, and the polite announcements of a roll's dice, the box
// under the cursor, the Quit dialog's question and the boss screen, once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launchBrowser, openPage, waitForText, startGame } from './support/harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The text of a node, as the tree's leaves beneath it hold it (a node's name
// repeats its children's).
const textIn = (node) => (node.children?.length ? node.children.map(textIn).join(' ') : node.name || '').trim();
function find(node, match) {
  if (match(node)) return node;
  for (const child of node.children || []) {
    const found = find(child, match);
    if (found) return found;
  }
  return null;
}
// Waits for the live region, as the tree has it, to say something that matches.
async function announced(page, pattern) {
  let last = '';
  for (let tries = 0; tries < 150; tries++) {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const status = find(tree, (node) => node.role === 'status');
    assert.ok(status, 'a live region');
    last = textIn(status);
    if (pattern.test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  assert.fail(`the live region says "${last}", not ${pattern}`);
}

test('the accessibility tree holds the screen and announces the dice, the coach, the box under the cursor and the Q question', async () => {
  const { page, errors } = await openPage(browser, server.url + '?coach');
  await announced(page, /How many players\? \(1-4\)/);
  await startGame(page);
  await announced(page, /Roll 1: [1-6] [1-6] [1-6] [1-6] [1-6]$/);
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  assert.match(textIn(tree), /Quintok Score Card/, 'the rows as text');
  await page.keyboard.press('1');
  await page.keyboard.press('3');
  await announced(page, /die 1 toggled\. die 3 toggled/);
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  await announced(page, /Roll 2: [1-6] [1-6] [1-6] [1-6] [1-6], dice 2, 4 and 5 held/);
  // The coach's words on the keep, with the dice or after them.
  await announced(page, /AB's keep( lost [\d.]+|: best|: nearly best)/);
  await page.keyboard.press('1');
  await page.keyboard.press('r');
  await waitForText(page, 'Enter Score', 23);
  // The faces told are the ones the game scores: Ones and Twos count them.
  const third = await announced(page, /Roll 3: ([1-6]) ([1-6]) ([1-6]) ([1-6]) ([1-6]), dice 2, 3, 4 and 5 held.*Ones: (\d+)$/);
  const faces = third.match(/Roll 3: ([1-6 ]+),/)[1].split(' ').map(Number);
  assert.equal(Number(third.match(/Ones: (\d+)$/)[1]), faces.filter((face) => face === 1).length, third);
  await page.keyboard.press('ArrowDown');
  const twos = await announced(page, /^Twos: \d+$/);
  assert.equal(twos, `Twos: ${2 * faces.filter((face) => face === 2).length}`);
  await page.keyboard.press('q');
  await announced(page, /^Quit \/ Restart \/ Continue\?$/);
  // The boss screen is told once as it comes; its running counters are not news.
  await page.keyboard.press('c');
  await page.keyboard.press('b');
  const boss = await announced(page, /TIDYDISK V6/);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await announced(page, /TIDYDISK V6/), boss);
  await page.keyboard.press('Escape');
  await announced(page, /Quintok Score Card/);
  assert.deepEqual(errors, []);
  await page.close();
});
