// Installable and offline: the manifest as Chromium reads it, the page played
// again with the network and its host gone after one visit, and a new version of
// the page taking the kept one's place at the next visit.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, launchBrowser, openPage, waitForText, startGame, pageDir } from './support/harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const title = (page) => page.evaluate(() => document.title);

test('installable; after one visit it plays offline, and a new version replaces the kept one at the next visit', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'quintok-page-'));
  cpSync(pageDir, copy, { recursive: true });
  const host = await startServer(copy);
  try {
    // Chromium installs nothing from a context of its own (incognito): the browser's own.
    const { page, errors } = await openPage(browser, host.url + '?coach',
      { context: browser.defaultBrowserContext(), viewport: { width: 1280, height: 800 } });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const devtools = await page.createCDPSession();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const read = await devtools.send('Page.getAppManifest');
    assert.deepEqual(read.errors, []);
    const manifest = JSON.parse(read.data);
    assert.equal(manifest.name, 'Quintok');
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((icon) => icon.type === 'image/svg+xml' && icon.sizes === 'any'));
    for (const size of [192, 512])
      assert.ok(manifest.icons.some((icon) => icon.src === `quintok-${size}.png` && icon.sizes === `${size}x${size}` && icon.type === 'image/png'));

    // A new version on the host: shown at the next visit, and kept in place of the old.
    const index = join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Quintok</title>', '<title>Quintok, new</title>'));
    await page.reload();
    assert.equal(await title(page), 'Quintok, new');

    await host.close();
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.quintok && window.quintok.frames > 0, { timeout: 15000 });
    assert.equal(await title(page), 'Quintok, new');
    // A turn, offline: two rolls and an entry.
    await startGame(page);
    await page.keyboard.press('r');
    await waitForText(page, 'Roll #2', 24);
    await page.keyboard.press('r');
    await waitForText(page, 'Enter Score', 23);
    await page.keyboard.press('Enter');
    await waitForText(page, 'Roll #1', 24);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await host.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

// The PNG icons, drawn at build time from the game's die: Chromium decodes them at
// their sizes, shows the die showing five (red, a white pip in the middle and in
// the corners) on a clear square, and takes them alone as the installed app's icons.
test('the PNG icons are the die showing five, and make the page installable without the SVG', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'quintok-page-'));
  cpSync(pageDir, copy, { recursive: true });
  const manifestFile = join(copy, 'manifest.json');
  const manifest = JSON.parse(readFileSync(manifestFile, 'utf8'));
  manifest.icons = manifest.icons.filter((icon) => icon.type === 'image/png');
  writeFileSync(manifestFile, JSON.stringify(manifest));
  const host = await startServer(copy);
  try {
    const { page, errors } = await openPage(browser, host.url,
      { context: browser.defaultBrowserContext(), viewport: { width: 1280, height: 800 } });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const devtools = await page.createCDPSession();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    for (const size of [192, 512]) {
      // Points as shares of the side: a clear corner, the middle pip, the top left
      // pip, the red body between the pips.
      const seen = await page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const at = (x, y) => Array.from(context.getImageData(Math.round(x * bitmap.width), Math.round(y * bitmap.height), 1, 1).data);
        return { width: bitmap.width, height: bitmap.height,
          corner: at(0.02, 0.02), middle: at(0.5, 0.5), pip: at(0.18, 0.2), body: at(0.5, 0.3) };
      }, `quintok-${size}.png`);
      assert.deepEqual([seen.width, seen.height], [size, size]);
      assert.equal(seen.corner[3], 0, `corner of ${size}: ${seen.corner}`);
      assert.deepEqual(seen.middle, [255, 255, 255, 255], `middle of ${size}`);
      assert.deepEqual(seen.pip, [255, 255, 255, 255], `top left pip of ${size}`);
      assert.deepEqual(seen.body, [0xaa, 0, 0, 255], `body of ${size}`);
    }
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await host.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
