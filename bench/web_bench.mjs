// The web page's figures: what a visitor downloads, how soon the first frame is
// drawn, how soon a key is on the canvas, what the idle page costs, and the
// strategy table in the page beside the native build. Run by hand, after
// scripts/build-web.sh and `npm ci` in tests/web:
//   node bench/web_bench.mjs [build-rel/quintok_strategy_bench]
import { readdirSync, readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { loadavg } from 'node:os';
import {
  pageDir, startServer, launchBrowser, openPage, startGame, waitForText, sleep,
} from '../tests/web/support/harness.mjs';

// Chromium's processes from /proc: each one's CPU ticks (user and system, every
// thread; 100 a second), whether it is a renderer, and its threads' ticks.
function chromiumProcesses(root) {
  const children = new Map();
  const stats = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^[0-9]+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
      stats.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch { /* gone meanwhile */ }
  }
  const found = [];
  const visit = (pid) => {
    if (!existsSync(`/proc/${pid}/cmdline`)) return;
    const type = (readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
    found.push({ pid, ticks: stats.get(pid) || 0, renderer: type === 'renderer', threads: threadTicks(pid, type) });
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(root);
  return found;
}
// Each thread's ticks by process type and thread name ("renderer Compositor").
function threadTicks(pid, type) {
  const threads = new Map();
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
        const thread = task === String(pid) ? 'main' : stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
        const name = `${type} ${thread}`;
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        threads.set(name, (threads.get(name) || 0) + Number(fields[11]) + Number(fields[12]));
      } catch { /* ended meanwhile */ }
    }
  } catch { /* gone meanwhile */ }
  return threads;
}
const cpuTicks = (root) => {
  const all = chromiumProcesses(root);
  const sum = (list) => list.reduce((total, p) => total + p.ticks, 0);
  const threads = new Map();
  for (const p of all) for (const [name, ticks] of p.threads) threads.set(name, (threads.get(name) || 0) + ticks);
  return { renderer: sum(all.filter((p) => p.renderer)), all: sum(all), threads };
};
// The threads that took the most ticks between two readings: where the work goes.
const busiest = (before, after) => [...after.threads]
  .map(([name, ticks]) => [name, ticks - (before.threads.get(name) || 0)])
  .filter(([, ticks]) => ticks > 0).sort((a, b) => b[1] - a[1]).slice(0, 4)
  .map(([name, ticks]) => `${name} ${ticks}`).join(', ');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const line = (label, value) => console.log(`${label.padEnd(38)}${value}`);

console.log(`load average at the start         ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);

// What a visitor downloads, as a server that compresses would send it.
let raw = 0, packed = 0;
for (const name of readdirSync(pageDir).filter((n) => !n.startsWith('COPYRIGHT')).sort()) {
  const bytes = readFileSync(join(pageDir, name));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gzipped;
  line(`  ${name}`, `${(bytes.length / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB gzipped`);
}
line('files to download', `${(raw / 1024).toFixed(1)} KiB, ${(packed / 1024).toFixed(1)} KiB gzipped`);

const server = await startServer();
const browser = await launchBrowser();

// Load to the first full frame, in a fresh context (nothing cached) each time.
const firstFrames = [];
for (let run = 0; run < 11; run++) {
  const { page, context } = await openPage(browser, server.url);
  firstFrames.push(await page.evaluate(() => window.quintok.firstFrameAt));
  await context.close();
}
line('load to the first full frame', `${median(firstFrames).toFixed(1)} ms (median of 11, min ${Math.min(...firstFrames).toFixed(1)})`);

// Key to the frame drawn: a die toggled, from the key's event to the canvas
// written and to the browser's next frame after it.
const { page, context } = await openPage(browser, server.url);
await startGame(page);
const toCanvas = [], toPaint = [];
for (let i = 0; i < 20; i++) {
  await page.evaluate(() => {
    window.benchKey = null;
    window.addEventListener('keydown', () => { window.benchKey = performance.now(); }, { capture: true, once: true });
    window.benchFrames = window.quintok.frames;
  });
  await page.keyboard.press('1');
  const [canvas, paint] = await page.evaluate(() => new Promise((resolve) => {
    const check = () => {
      if (window.quintok.frames === window.benchFrames) return setTimeout(check, 1);
      const drawn = window.quintok.lastFrameAt;
      requestAnimationFrame(() => resolve([drawn - window.benchKey, performance.now() - window.benchKey]));
    };
    check();
  }));
  toCanvas.push(canvas);
  toPaint.push(paint);
  await sleep(60);  // the toggle's tone
}
line('key to the canvas drawn (toggle)', `${median(toCanvas).toFixed(2)} ms (median of 20, max ${Math.max(...toCanvas).toFixed(2)})`);
line('key to the next frame after it', `${median(toPaint).toFixed(2)} ms (median of 20)`);

// The page's main-thread work while it waits, as Chromium counts its tasks.
const client = await page.createCDPSession();
await client.send('Performance.enable');
const taskSeconds = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
// Beside it, every thread of the renderer (its audio output and compositor among
// them) and all of Chromium's processes, from /proc, over 10 s.
const browserPid = browser.process().pid;
async function idle(label, seconds = 10) {
  await sleep(500);
  const [tasks, frames, ticks, started] = [await taskSeconds(), await page.evaluate(() => window.quintok.frames),
    cpuTicks(browserPid), Date.now()];
  await sleep(seconds * 1000);
  const took = (Date.now() - started) / 1000;
  const busy = (await taskSeconds()) - tasks;
  const drawn = (await page.evaluate(() => window.quintok.frames)) - frames;
  const after = cpuTicks(browserPid);
  const renderer = after.renderer - ticks.renderer, all = after.all - ticks.all;
  line(label, `${(100 * busy / took).toFixed(3)} % of a core (main thread), ${(drawn / took).toFixed(2)} frames/s`);
  line('', `renderer ${renderer} ticks (${(renderer / took).toFixed(2)} %), all of Chromium ${all} ticks ` +
    `(${(all / took).toFixed(2)} %) in ${took.toFixed(1)} s`);
  if (all > 0) line('', `busiest threads: ${busiest(ticks, after)}`);
}
await idle('idle in the roll phase');
await page.keyboard.press('b');
await waitForText(page, ' TIDYDISK V6 ', 1);
await idle('boss screen running');
await page.keyboard.press('Escape');
await page.keyboard.press('q');
await page.keyboard.press('q');
await waitForText(page, 'Thank you for playing Quintok.');
await page.keyboard.press('x');
await waitForText(page, 'How many players? (1-4)', 12);
await idle('idle at the player-count prompt');
await context.close();

// The strategy table: H to the hint on the screen, in a fresh page each time.
const hints = [];
for (let run = 0; run < 3; run++) {
  const fresh = await openPage(browser, server.url);
  await startGame(fresh.page);
  const started = Date.now();
  await fresh.page.keyboard.press('h');
  await waitForText(fresh.page, 'With best play you', 0, 20000);
  hints.push((Date.now() - started) / 1000);
  await fresh.context.close();
}
line('table in the page (H to the hint)', `${median(hints).toFixed(2)} s (median of 3, in 20 ms slices)`);
// The next visit's first H, with the table the first visit kept in IndexedDB.
const keptHints = [];
for (let run = 0; run < 3; run++) {
  const fresh = await openPage(browser, server.url);
  await startGame(fresh.page);
  await fresh.page.keyboard.press('h');
  await waitForText(fresh.page, 'With best play you', 0, 20000);
  await sleep(1000);  // the table's image goes to IndexedDB after the hint
  await fresh.page.reload();
  await fresh.page.waitForFunction(() => window.quintok && window.quintok.frames > 0);
  // The game left in progress is offered again: a new one instead.
  await waitForText(fresh.page, 'An unfinished game of AB (round 1 of 13): continue it? [Y/N]', 12);
  await fresh.page.keyboard.press('n');
  await startGame(fresh.page);
  const started = Date.now();
  await fresh.page.keyboard.press('h');
  await waitForText(fresh.page, 'With best play you', 0, 20000);
  keptHints.push(Date.now() - started);
  await fresh.context.close();
}
line('next visit, table kept (H to hint)', `${median(keptHints).toFixed(0)} ms (median of 3)`);
if (process.argv[2]) {
  const native = execFileSync('taskset', ['-c', '0', process.argv[2]], { encoding: 'utf8' }).split('\n')[0];
  const seconds = Number(native.match(/median ([0-9.]+) s/)[1]);
  line('  native, one core', `${seconds.toFixed(3)} s; the page takes ${(median(hints) / seconds).toFixed(1)} times as long`);
}

await browser.close();
await server.close();
