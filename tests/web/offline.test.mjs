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
