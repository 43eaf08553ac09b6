// The page under test: a static server for the built folder, headless Chromium
// driven by puppeteer-core, and helpers that read the screen through the page's
// test hook (the cells of the screen model) and from screenshots.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

export const pageDir = process.env.QUINTOK_PAGE_DIR || new URL('../../../build-web/page', import.meta.url).pathname;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.json': 'application/json', '.svg': 'image/svg+xml' };

// A plain static server, as any web host is: files and their types, nothing more.
export async function startServer(dir = pageDir) {
  dir = resolve(dir);
  if (!existsSync(join(dir, 'quintok.wasm'))) throw new Error(`no page in ${dir}: run scripts/build-web.sh`);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = join(dir, path || 'index.html');
    if (!file.startsWith(dir) || !existsSync(file)) { response.writeHead(404).end(); return; }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => {
    server.close(r);
    server.closeAllConnections();  // the browser's idle connections too: the host is gone
  }) };
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'quintok-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--mute-audio',
    // Chromium slows the timers of tabs it does not show; the page's own rule for
    // a hidden tab is what the tests check, not the browser's throttling.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'];
  // The sandbox needs an unprivileged user; CI runs as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.QUINTOK_CHROMIUM || '/usr/bin/chromium', headless: true, args,
    ignoreDefaultArgs: ['--enable-automation'],
  });
  browser.on('disconnected', () => {
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temporary folder */ }
  });
  return browser;
}

// A page in a context of its own (its own storage), loaded and showing its first frame.
export async function openPage(browser, url, { context, viewport = { width: 1500, height: 900 } } = {}) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0, { timeout: 15000 });
  return { page, context, errors };
}

// ASCII text of a row of the screen model (1-based); other codes show as '?'.
// A tab that stands for a window of its own, seen beside the others: headless
// Chromium hides every tab of a context but the one opened last, and a hidden
// page does nothing until it is seen. Reloads the page.
export async function keepSeen(page) {
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Document.prototype, 'hidden', { get: () => false });
    Object.defineProperty(Document.prototype, 'visibilityState', { get: () => 'visible' });
  });
  // Shown while it loads: Chromium runs no animation frames in a tab it hides,
  // whatever the page is told.
  await page.bringToFront();
  await page.reload();
  await page.waitForFunction(() => window.quintok && window.quintok.frames > 0, { timeout: 15000 });
}

export function rowOf(cells, row) {
  let text = '';
  for (let column = 0; column < 80; column++) {
    const code = cells[(row - 1) * 80 + column][0];
    text += code >= 32 && code < 127 ? String.fromCharCode(code) : '?';
  }
  return text;
}

export async function screen(page) {
  return page.evaluate(() => window.quintok.cells());
}

// Waits until the row (or any row, without one) shows the text.
export async function waitForText(page, text, row = 0, timeout = 15000) {
  await page.waitForFunction((wanted, onRow) => {
    const cells = window.quintok.cells().cells;
    for (let r = onRow || 1; r <= (onRow || 25); r++) {
      let line = '';
      for (let k = 0; k < 80; k++) {
        const code = cells[(r - 1) * 80 + k][0];
        line += code >= 32 && code < 127 ? String.fromCharCode(code) : '?';
      }
      if (line.includes(wanted)) return true;
    }
    return false;
  }, { polling: 20, timeout }, text, row);
}

export async function waitForGone(page, text, row, timeout = 15000) {
  await page.waitForFunction((wanted, onRow) => {
    const cells = window.quintok.cells().cells;
    let line = '';
    for (let k = 0; k < 80; k++) {
      const code = cells[(onRow - 1) * 80 + k][0];
      line += code >= 32 && code < 127 ? String.fromCharCode(code) : '?';
    }
    return !line.includes(wanted);
  }, { polling: 20, timeout }, text, row);
}

export async function canvasBox(page) {
  return page.$eval('#canvas', (canvas) => canvas.getBoundingClientRect().toJSON());
}

// A click or tap on the middle of cell (row, column).
export async function clickCell(page, row, column) {
  const box = await canvasBox(page);
  await page.mouse.click(box.x + (column - 0.5) * box.width / 80, box.y + (row - 0.5) * box.height / 25);
}

// A screenshot of the canvas as the browser shows it; pixel(x, y) in the
// 720 x 400 pixels of the VGA screen, read at the middle of its scaled block.
export async function shot(page) {
  const box = await canvasBox(page);
  const png = decodePng(Buffer.from(await page.screenshot({ clip: box, type: 'png' })));
  const scale = png.width / 720;
  return { scale, png, pixel: (x, y) => png.rgb(Math.floor((x + 0.5) * scale), Math.floor((y + 0.5) * scale)) };
}

// From the player-count prompt to the first roll of a new game.
export async function startGame(page, initials = ['AB']) {
  await waitForText(page, 'How many players? (1-4)', 12);
  await page.keyboard.press(String(initials.length));
  for (const [i, name] of initials.entries()) {
    await waitForText(page, `Player #${i + 1}'s Initials:`);
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
  }
  await waitForText(page, 'Roll #1', 24);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The bytes of a file the browser downloads, once `length` of them are there: the
// browser may make the file before it has written it (seen empty on a loaded machine).
export async function downloadedBytes(path, length, timeout = 15000) {
  for (const started = Date.now(); Date.now() - started < timeout; await sleep(20))
    if (existsSync(path) && statSync(path).size >= length) break;
  return existsSync(path) ? readFileSync(path) : Buffer.alloc(0);
}

// The bytes of a stored file as the page keeps it (web/store.js), or null.
export async function storedBytes(page, name = 'QUINTOK.DAT') {
  return page.evaluate(async (name) => {
    const kept = await Module.quintokStore.read(name, 1 << 30);
    return kept.kept === 'bytes' ? Array.from(kept.bytes) : null;
  }, name);
}

// One turn by keys: die 1 thrown again twice, then the box under the cursor.
export async function turnByKeys(page, last) {
  await waitForText(page, 'Roll #1', 24);
  await page.keyboard.press('1');
  await page.keyboard.press('r');
  await waitForText(page, 'Roll #2', 24);
  await page.keyboard.press('1');
  await page.keyboard.press('r');
  await waitForText(page, 'Enter Score', 23);
  await page.keyboard.press('Enter');
  // A key ends the second's pause after the entry; the next roll phase drops it.
  if (!last) await page.keyboard.press('x');
}

// The end of a game up to the play-again question; answers it with `answer`.
export async function finishGame(page, answer, press, atResults = async () => {}) {
  await waitForText(page, 'Press any key to continue....', 23);
  await press();
  await waitForText(page, 'Press any key to continue....', 24);
  await atResults();
  await press();
  await waitForText(page, 'Do you want to play again?  [Y/N]', 25);
  const table = await screen(page);
  await answer();
  return table;
}
