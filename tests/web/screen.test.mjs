// The screen in the window: the share of the window it takes at common sizes,
// crisp whole-number scaling where that fills enough, smoothing below 1x, the
// full-screen button, and a phone's taps forgiven within half a cell.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launchBrowser, openPage, screen, waitForText, startGame, canvasBox } from './support/harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the screen fills two thirds of the window or more at common sizes, crisp where whole numbers fill it', async () => {
  // [width, height, a phone's, the whole-number scale expected (or none: any factor)]
  const sizes = [[1280, 800, false, null], [1366, 768, false, null], [1920, 1080, false, 2], [1600, 1000, false, 2],
    [390, 844, true, null], [844, 390, true, null]];
  const pages = {};  // one page for the desktop's sizes, one for the phone's, resized between them
  for (const [width, height, phone, whole] of sizes) {
    const viewport = { width, height, isMobile: phone, hasTouch: phone };
    if (!pages[phone]) pages[phone] = await openPage(browser, server.url, { viewport });
    const { page } = pages[phone];
    await page.setViewport(viewport);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const box = await canvasBox(page);
    const [across, down] = [box.width / width, box.height / height];
    const size = `${width} x ${height}: the screen ${box.width} x ${box.height}`;
    console.log(`${size}, ${(100 * across * down).toFixed(1)} % of the window`);
    assert.ok(Math.max(across, down) >= 0.66, size);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5, size);
    assert.ok(Math.abs(box.width / box.height - 720 / 400) < 0.01, `${size}: not the screen's shape`);
    const [scale, rendering] = await page.$eval('#canvas', (c) => [Number(c.dataset.scale), getComputedStyle(c).imageRendering]);
    if (whole) assert.equal(scale, whole, size);
    else assert.ok(!Number.isInteger(scale), `${size}: scale ${scale}`);
    // Below 1x nearest-neighbour would drop rows and columns of pixels: smoothed there.
    assert.equal(rendering === 'auto', scale < 1, `${size}: scale ${scale}, ${rendering}`);
    // Upright on a phone, a word to turn it.
    assert.equal(await page.$eval('#turn', (p) => p.offsetParent !== null), phone && height > width, size);
  }
  for (const { page, errors } of Object.values(pages)) {
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('the full-screen button fills the screen and the keys go on playing', async () => {
  const { page, errors } = await openPage(browser, server.url, { viewport: { width: 1280, height: 800 } });
  await waitForText(page, 'How many players? (1-4)', 12);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  assert.equal(await page.$eval('#fullscreen', (b) => b.textContent), 'Leave full screen');
  await page.keyboard.press('1');
  await waitForText(page, "Player #1's Initials:", 14);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(errors, []);
  await page.close();
});

test('sideways on a phone, a tap within half a cell of a die toggles it; farther off it does not', async () => {
  const { page, errors } = await openPage(browser, server.url,
    { viewport: { width: 844, height: 390, hasTouch: true, isMobile: true } });
  await startGame(page);
  const box = await canvasBox(page);
  const [cellWidth, cellHeight] = [box.width / 80, box.height / 25];
  const paper = (cells, column) => cells[2 * 80 + column - 1][1] >> 4;
  // The first die's face on row 3: from column 6 to the last of the same background.
  const { cells } = await screen(page);
  let last = 6;
  while (paper(cells, last + 1) === paper(cells, 6)) last++;
  const toggled = async () => paper((await screen(page)).cells, 6) === 0;
  // x in cells from the screen's left edge; the die covers x from 5 to `last`.
  const tapAt = (x) => page.touchscreen.tap(box.x + x * cellWidth, box.y + 2.5 * cellHeight);
  const shownToggled = (yes) => page.waitForFunction((want) => ((window.quintok.cells().cells[165][1] >> 4) === 0) === want, {}, yes);
  assert.equal(await toggled(), false);
  await tapAt(last + 0.3);  // in the blank column right of the die, near its edge
  await shownToggled(true);
  await tapAt(5 - 0.3);  // left of it, as near
  await shownToggled(false);
  await page.$eval('#typing', (field) => field.blur());
  await tapAt(last + 0.7);  // more than half a cell off: nothing, so the keyboard comes up
  await page.waitForFunction(() => document.activeElement?.id === 'typing', { timeout: 2000 });
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await toggled(), false);
  assert.deepEqual(errors, []);
  await page.close();
});
