// The web page's figures: what a visitor downloads, how soon the first frame is
// drawn, how soon a key is on the canvas, what the idle page and the boss screen
// cost beside bare pages that show the browser's own floor (and, given the game's
// executable, beside the terminal's boss screen with what draws it), and the
// strategy table in the page beside the native build. Run by hand, after
// scripts/build-web.sh and `npm ci` in tests/web:
//   node bench/web_bench.mjs [build-rel/quintok_strategy_bench [build-rel/quintok]]
import { readdirSync, readFileSync, existsSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { loadavg } from 'node:os';
import {
  pageDir, startServer, launchBrowser, openPage, startGame, waitForText, sleep, canvasBox,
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
// Each thread's ticks, by "pid/tid", with its process type and name ("renderer Compositor").
function threadTicks(pid, type) {
  const threads = new Map();
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
        const thread = task === String(pid) ? 'main' : stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        threads.set(`${pid}/${task}`, { name: `${type} ${thread}`, ticks: Number(fields[11]) + Number(fields[12]) });
      } catch { /* ended meanwhile */ }
    }
  } catch { /* gone meanwhile */ }
  return threads;
}
// The ticks between two readings, of the renderers, of all processes and by
// thread name, the busiest first. A process or thread counts from 0 when it
// started meanwhile; one that ended meanwhile (a closed tab's renderer) is left
// out, so that its earlier ticks are not taken off.
function spent(before, after) {
  const earlier = new Map(before.map((p) => [p.pid, p]));
  let renderer = 0, all = 0;
  const threads = new Map();
  for (const p of after) {
    const was = earlier.get(p.pid);
    const ticks = p.ticks - (was ? was.ticks : 0);
    all += ticks;
    if (p.renderer) renderer += ticks;
    for (const [key, thread] of p.threads) {
      const old = was && was.threads.get(key);
      threads.set(thread.name, (threads.get(thread.name) || 0) + thread.ticks - (old ? old.ticks : 0));
    }
  }
  return { renderer, all, threads: [...threads].filter(([, ticks]) => ticks > 0).sort((a, b) => b[1] - a[1]) };
}
// The threads that took the most ticks: where the work goes.
const busiest = (used) => used.threads.slice(0, 4).map(([name, ticks]) => `${name} ${ticks}`).join(', ');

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

// The browser's own floor, in a tab of its own beside the game's (which waits in
// the roll phase meanwhile, at no cost), opened at the start so that it has long
// settled (a new tab's first 10 to 20 s are the browser's start-up of its
// renderer): a page with a canvas of the game's size on the screen that does
// nothing, or that puts 9 x 16 new pixels (a cell) into it through an offscreen
// canvas 27 times a second, as the boss screen changes its digits, or that only
// wakes 27 times a second.
const barePage = `<!doctype html><style>html, body { margin: 0; height: 100%; background: #000 }
body { display: flex; align-items: center; justify-content: center }
canvas { image-rendering: pixelated }</style>
<canvas width="720" height="400"></canvas><script>
const canvas = document.querySelector('canvas').transferControlToOffscreen();
const context = canvas.getContext('2d', { alpha: false });
context.fillStyle = '#0000aa';
context.fillRect(0, 0, 720, 400);
window.drawn = 0;
const cell = new ImageData(9, 16);
let timer = 0;
// work: 'draw', 'wake' or 'none' (stop).
window.run = (work) => {
  clearTimeout(timer);
  if (work === 'none') return;
  const start = performance.now();
  let steps = 0;
  const step = () => {
    steps++;
    if (work === 'draw') {
      cell.data.fill(steps % 256);
      context.putImageData(cell, 9 * (steps % 80), 16 * 21);
      window.drawn++;
    }
    timer = setTimeout(step, Math.max(0, start + steps * 1000 / 27 - performance.now()));
  };
  step();
};
</script>`;
async function bare(label, work) {
  const { width, height } = await canvasBox(page);
  await bareTab.bringToFront();
  await bareTab.evaluate((w, h, doing) => {
    Object.assign(document.querySelector('canvas').style, { width: `${w}px`, height: `${h}px` });
    window.run(doing);
  }, width, height, work);
  const all = await idle(label, { on: bareTab, frames: () => window.drawn });
  await bareTab.evaluate(() => window.run('none'));
  await page.bringToFront();  // the game's tab is the one seen again
  return all;
}

const server = await startServer();
const browser = await launchBrowser();
const bareTab = await (await browser.createBrowserContext()).newPage();
await bareTab.setViewport({ width: 1500, height: 900 });
await bareTab.setContent(barePage);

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
const taskSeconds = async (client) => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
// Beside it, every thread of the renderer (its audio output and compositor among
// them) and all of Chromium's processes, from /proc, over 10 s. The page's frames
// are counted by `frames`, read in the page. Returns all of Chromium's ticks.
const browserPid = browser.process().pid;
async function idle(label, { on = page, frames = () => window.quintok.frames, seconds = 10, settle = 500 } = {}) {
  await sleep(settle);
  const client = await on.createCDPSession();
  await client.send('Performance.enable');
  const [tasks, drawnBefore, ticks, started] = [await taskSeconds(client), await on.evaluate(frames),
    chromiumProcesses(browserPid), Date.now()];
  await sleep(seconds * 1000);
  const took = (Date.now() - started) / 1000;
  const busy = (await taskSeconds(client)) - tasks;
  const drawn = (await on.evaluate(frames)) - drawnBefore;
  const used = spent(ticks, chromiumProcesses(browserPid));
  await client.detach();
  const { renderer, all } = used;
  line(label, `${(100 * busy / took).toFixed(3)} % of a core (main thread), ${(drawn / took).toFixed(2)} frames/s`);
  line('', `renderer ${renderer} ticks (${(renderer / took).toFixed(2)} %), all of Chromium ${all} ticks ` +
    `(${(all / took).toFixed(2)} %) in ${took.toFixed(1)} s`);
  if (used.threads.length) line('', `busiest threads: ${busiest(used)}`);
  return all;
}

await idle('idle in the roll phase');
await bare('  blank page, idle', 'none');

// The boss screen beside the bare page drawing as often, and beside the
// terminal's boss screen with what shows it (bench/boss_screen_stack.sh), in
// turns, so that each sees the same load. Each window starts 3 s after the boss
// screen comes: in its first seconds the browser compiles the code of its steps
// (and more of it again later, in its optimising tier, as it becomes hot).
const stackScript = join(dirname(fileURLToPath(import.meta.url)), 'boss_screen_stack.sh');
const boss = { page: [], bare: [], xterm: [], tmux: [] };
for (let round = 0; round < 2; round++) {
  await page.keyboard.press('b');
  await waitForText(page, ' TIDYDISK V6 ', 1);
  boss.page.push(await idle('boss screen running', { settle: 3000 }));
  await page.keyboard.press('Escape');
  await waitForText(page, 'Roll #1', 24);
  boss.bare.push(await bare('  bare page, a cell 27 times a second', 'draw'));
  if (round === 0) await bare('  bare page waking 27 times a second', 'wake');
  if (process.argv[3]) {
    const lines = execFileSync('bash', [stackScript, process.argv[3], '10', '1'], { encoding: 'utf8' }).split('\n');
    for (const [stack, title] of [['xterm', 'xterm under Xvfb:'], ['tmux', 'tmux:']]) {
      const shown = lines.find((l) => l.startsWith(title));
      line(`  the terminal's, ${title.replace(':', '')}`, shown.slice(title.length).trim());
      boss[stack].push(Number(shown.match(/together (\d+) ticks/)[1]));
    }
  }
}
const ratio = (a, b) => a.map((x, i) => (x / b[i]).toFixed(1)).join(' and ');
line('boss screen, all of Chromium', `${boss.page.join(' and ')} ticks; ${ratio(boss.page, boss.bare)} times the bare page's`);
if (process.argv[3]) {
  line('', `${ratio(boss.page, boss.xterm)} times the terminal's in xterm under Xvfb, ${ratio(boss.page, boss.tmux)} in tmux`);
  line('  the bare page', `${ratio(boss.bare, boss.xterm)} times the terminal's in xterm under Xvfb`);
}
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
