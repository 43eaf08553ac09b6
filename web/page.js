// The page's half of the web backend: the canvas, the events, the audio, the
// buttons of the stored table and the switches. The game itself is quintok.js /
// quintok.wasm; the stored files are store.js's.
'use strict';

// The game's module object, which quintok.js finds and fills.
var Module = typeof Module !== 'undefined' ? Module : {};

(() => {
  const WIDTH = 720, HEIGHT = 400, COLUMNS = 80, ROWS = 25;
  const TABLE = 'QUINTOK.DAT';
  const TABLE_MOST = 65536;  // the longest table kept, as the game's (app/web_main.cpp)
  const $ = (id) => document.getElementById(id);
  const SWITCHES = ['coach', 'tutor', 'computer', 'level', 'sound'];
  const SETTINGS = 'quintok.switches';  // where local storage keeps them
  const canvas = $('canvas');
  const typing = $('typing');  // the phone keyboard's field (below)
  const SENTINEL = ' ';
  // Drawn through an offscreen canvas where the browser has one: its frames go to
  // the compositor by themselves, without a frame of the whole page (style,
  // layout, paint, commit) for each change, which made the boss screen's 27
  // frames a second cost several times their drawing.
  const surface = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
  const context = surface.getContext('2d', { alpha: false });
  const hook = { frames: 0, firstFrameAt: null, tones: [], started: performance.now() };
  window.quintok = hook;

  // The screen's size in the window is fit.js's.

  const query = new URLSearchParams(location.search);
  const queryRefused = setSwitches(query);
  // Changing a switch keeps it for the next visits and gives the keys back to the game.
  for (const id of SWITCHES)
    $(id).addEventListener('change', () => { keepSwitch(id); $(id).blur(); canvas.focus(); });

  let wake = null;
  let timer = 0;
  const channel = new MessageChannel();
  const wakeGame = () => { if (wake) wake(); };
  Module.quintokWake = wakeGame;  // for the page's other buttons (past_games.js)

  // A hidden tab does nothing: the game's clock stands still while the page is
  // hidden, and its waits with it, so the boss screen, the computer's pace and
  // the table's slices wait for the page to be seen again.
  let hiddenSince = document.hidden ? performance.now() : null;
  let hiddenFor = 0;
  let sleepUntil = null;  // the end of the game's wait on its clock; null: until an event
  const gameNow = () => (hiddenSince === null ? performance.now() : hiddenSince) - hiddenFor;
  function armSleep() {
    clearTimeout(timer);
    if (!wake || sleepUntil === null || document.hidden) return;
    timer = setTimeout(wake, Math.max(0, sleepUntil - gameNow()));
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && hiddenSince === null) hiddenSince = performance.now();
    if (!document.hidden && hiddenSince !== null) {
      hiddenFor += performance.now() - hiddenSince;
      hiddenSince = null;
    }
    armSleep();
  });

  // Text into the game's memory for the length of one call.
  function withText(text, call) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const memory = Module._malloc(size);
    Module.stringToUTF8(text, memory, size);
    try { return call(memory); } finally { Module._free(memory); }
  }

  let audio = null;
  let toneEnd = 0;  // on the audio clock
  let wallEnd = 0;  // the same moment on the page's clock
  // Browsers refuse sound before the first key or click; until a tone is due
  // there is no audio context at all, and after the last one it is suspended, so
  // that an idle page has no audio thread running.
  let interacted = false;
  let suspendTimer = 0;
  function unlockAudio() { interacted = true; }
  hook.audioState = () => (audio ? audio.state : 'none');  // for the tests
  function audioForTone() {
    if (!interacted || !$('sound').checked) return null;
    const Audio = window.AudioContext || window.webkitAudioContext;
    if (!audio && Audio) audio = new Audio();
    if (audio && audio.state === 'suspended') audio.resume();
    return audio;
  }
  // Called after each tone is put on the clock: the context sleeps a little after
  // the last one has ended.
  function suspendAfterTones() {
    clearTimeout(suspendTimer);
    if (!audio) return;
    const left = Math.max(0, toneEnd - audio.currentTime);
    // Even when a resume is still under way: the suspend comes after it.
    suspendTimer = setTimeout(() => { if (audio.state !== 'closed') audio.suspend(); }, left * 1000 + 250);
  }
  function square(hertz, start, seconds, volume) {
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    gain.gain.value = volume;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
  }

  const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) | (e.metaKey ? 8 : 0);
  const inSwitches = (e) => e.target instanceof Element && e.target.closest('#switches');

  Object.assign(Module, {
    canvas,
    // One frame: the runs of changed cells (x, y, width and height each, in pixels)
    // copied from the game's picture of the screen.
    quintokBlit(pixels, runs, count) {
      const image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
      const run = new Int32Array(Module.HEAPU8.buffer, runs, count * 4);
      for (let i = 0; i < 4 * count; i += 4) context.putImageData(image, 0, 0, run[i], run[i + 1], run[i + 2], run[i + 3]);
      hook.frames++;
      hook.lastFrameAt = performance.now();
      if (hook.firstFrameAt === null) hook.firstFrameAt = hook.lastFrameAt;
    },
    quintokSleep(milliseconds) {
      return new Promise((resolve) => {
        if (milliseconds === 0 && !document.hidden) {
          channel.port2.onmessage = () => resolve();
          channel.port1.postMessage(0);
          return;
        }
        wake = () => { wake = null; sleepUntil = null; clearTimeout(timer); resolve(); };
        sleepUntil = milliseconds >= 0 ? gameNow() + milliseconds : null;
        armSleep();
      });
    },
    // The game's clock in milliseconds: the page's, less the time it was hidden.
    quintokNow() { return gameNow(); },
    // Tones follow each other on the audio clock: one that starts as the one before
    // it ends is put exactly at that end, so that a roll's clicks keep their rhythm.
    // Whether a tone follows the one before is told by the page's clock, which the
    // game's waits run on; the audio clock may move in steps of its own.
    quintokTone(hertz, seconds) {
      audioForTone();
      const now = audio ? audio.currentTime : 0;
      const wall = performance.now() / 1000;
      // A tone that follows starts at the end of the one before, even when the audio
      // clock has just passed it: the oscillator then starts at once but still stops
      // on time, so the rhythm of the tones stays the game's.
      const follows = wall <= wallEnd + 0.05 && toneEnd > now - 0.05 && toneEnd - now < 0.25;
      const start = follows ? toneEnd : now;
      toneEnd = start + seconds;
      wallEnd = wall + (start - now) + seconds;
      hook.tones.push({ hertz, seconds, start, audible: !!audio && $('sound').checked });
      if (audio && $('sound').checked && hertz < 20000) square(hertz, start, seconds, 0.05);
      suspendAfterTones();
    },
    quintokBeep() {
      if (!audioForTone()) return;
      square(880, audio.currentTime, 0.12, 0.05);
      toneEnd = Math.max(toneEnd, audio.currentTime + 0.12);
      suspendAfterTones();
    },
    // The game's refusal of a setting from the query (empty: none), in its words.
    quintokRefused(text) { showRefused(text); },
    // "arguments": the switches as the terminal game's command line, one a line;
    // else a setting the terminal game takes from its environment, here from the
    // query string (?pace=MS is QUINTOK_COMPUTER_PACE_MS), empty when unset.
    quintokText(what) {
      if (what !== 'arguments') return (what === 'QUINTOK_COMPUTER_PACE_MS' && query.get('pace')) || '';
      const args = [];
      if ($('coach').checked) args.push('--coach');
      if ($('tutor').checked) args.push('--tutor');
      const players = $('computer').value;
      if (players !== '0') args.push('--computer', players + ($('level').value === 'easy' ? ':easy' : ''));
      return args.join('\n');
    },
    onRuntimeInitialized() { hook.ready = true; },
  });

  document.addEventListener('keydown', (e) => {
    if (inSwitches(e) || !Module._quintok_key) return;
    // A character typed into the keyboard's field reaches the game through it.
    const character = e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey;
    if (e.target === typing && (character || e.isComposing || e.keyCode === 229)) return;
    unlockAudio();
    if (withText(e.key, (key) => Module._quintok_key(key, modifiers(e)))) {
      e.preventDefault();
      wakeGame();
    }
  });
  document.addEventListener('paste', (e) => {
    if (inSwitches(e) || !Module._quintok_paste) return;
    e.preventDefault();
    withText(pastedKeys(e.clipboardData.getData('text'), Module._quintok_paste_room()), (text) => Module._quintok_paste(text));
    wakeGame();
  });
  // The first printable characters of a paste, no more than the game's keys can
  // take: a paste of any length costs the game's memory nothing and takes no time.
  function pastedKeys(text, room) {
    const printable = /[\x20-\x7e]/g;
    let keys = '';
    for (let found; keys.length < room && (found = printable.exec(text));) keys += found[0];
    return keys;
  }
  // A phone or a tablet without keys types on its own keyboard, which shows while a
  // text field has the focus: this one, out of sight, passes what is typed into it
  // on as keys. It keeps one space, so that a Backspace has something to delete
  // even where the keyboard sends no key for it.
  function showKeyboard() {
    typing.value = SENTINEL;
    typing.focus({ preventScroll: true });
  }
  // A keyboard that composes words (most phones') gets the word when it is done:
  // the field must not change under it meanwhile, or it types the word again.
  typing.addEventListener('input', (e) => { if (!e.isComposing) passTyped(); });
  typing.addEventListener('compositionend', () => passTyped());
  function passTyped() {
    const typed = typing.value;
    typing.value = SENTINEL;
    if (!Module._quintok_key) return;
    unlockAudio();
    if (!typed.includes(SENTINEL)) {
      withText('Backspace', (key) => Module._quintok_key(key, 0));
    } else {
      // What was typed, on either side of the space.
      for (const character of typed.replace(SENTINEL, '')) withText(character, (key) => Module._quintok_key(key, 0));
    }
    wakeGame();
  }
  $('keyboard').addEventListener('click', showKeyboard);
  // F1 for a device without it: the rules and the keys, wherever the game is.
  $('rules').addEventListener('click', () => {
    if (!Module._quintok_key) return;
    withText('F1', (key) => Module._quintok_key(key, 0));
    wakeGame();
    canvas.focus();  // the keys are the game's again
  });

  // A finger's tap on nothing asks for the keyboard: the player count and the
  // initials are typed. A browser shows it only for a focus given as the finger
  // lifts.
  let keyboardAsked = false;
  canvas.addEventListener('pointerdown', (e) => {
    unlockAudio();
    if (document.activeElement !== typing) canvas.focus();
    if (!Module._quintok_click) return;
    e.preventDefault();
    // The first of the cells the tap may mean that means something to the game.
    const cells = window.quintokScreen.cellsAt(e.clientX, e.clientY, e.pointerType === 'touch');
    keyboardAsked = !cells.some(([row, column]) => Module._quintok_click(row, column)) && e.pointerType !== 'mouse';
    wakeGame();
  });
  canvas.addEventListener('pointerup', () => {
    if (keyboardAsked) showKeyboard();
    keyboardAsked = false;
  });

  $('download').addEventListener('click', downloadTable);
  $('load').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', loadTable);
  Module.quintokStore.onUnusable = (name, reason) => {
    if (name === TABLE) note(`The high-score table kept in this browser cannot be used (${reason}): it is left as it is, and no table is kept until Load QUINTOK.DAT replaces it.`);
  };

  // The cells last shown, as [code, attribute, mark] row after row (the mark: the
  // state the game said the cell shows, as in web/mirror.js), and which screen the
  // game said is up and the roll it shows (console/cell_meaning.hpp), for the
  // mirror and the tests.
  hook.cells = () => {
    const at = Module._quintok_cells();
    const cells = [];
    for (let i = 0; i < ROWS * COLUMNS; i++) cells.push([0, 1, 2].map((k) => Module.HEAPU8[at + 3 * i + k]));
    const after = at + 3 * ROWS * COLUMNS;
    return { cells, brightBackgrounds: Module.HEAPU8[after] === 1, view: Module.HEAPU8[after + 1], roll: Module.HEAPU8[after + 2] };
  };
  canvas.focus();

  function note(text) { $('note').textContent = text; }

  // The stored table as a file, or what is wrong with it.
  async function downloadTable() {
    const kept = await Module.quintokStore.read(TABLE, TABLE_MOST);
    canvas.focus();  // the keys are the game's again
    if (kept.kept === 'nothing') { note('No high scores yet: finish a game first.'); return; }
    if (kept.kept !== 'bytes') {
      note(`The high-score table kept in this browser cannot be used (${kept.reason}): there is nothing to download.`);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([kept.bytes], { type: 'application/octet-stream' }));
    link.download = TABLE;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // A file for the next table: the player's choice, so it replaces even a value
  // that cannot be used. Under the table's lock, as every change of it.
  async function loadTable() {
    const file = $('file').files[0];
    if (!file) return;
    $('file').value = '';
    canvas.focus();
    if (file.size > TABLE_MOST) { note('That file is too long for a high-score table.'); return; }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const done = await Module.quintokStore.update(TABLE, TABLE_MOST, () => bytes, { replacesUnusable: true });
    note(done.written ? 'Loaded: the next table of high scores starts from it.'
      : done.kept === 'busy' ? 'Another tab of the page is writing the table: try again.'
        : 'The browser refused to keep the file.');
  }

  // The switches: as the player left them on an earlier visit, then the query
  // string's for this visit only (?coach&tutor&computer=1:easy&sound=off). A value of the
  // query that means nothing is named below the screen, as the terminal names a
  // wrong option, and ignored alone. Answers those refusals.
  function setSwitches(query) {
    const kept = keptSwitches();
    if (typeof kept.coach === 'boolean') $('coach').checked = kept.coach;
    if (typeof kept.tutor === 'boolean') $('tutor').checked = kept.tutor;
    if (/^[0-4]$/.test(kept.computer)) $('computer').value = kept.computer;
    if (kept.level === 'best' || kept.level === 'easy') $('level').value = kept.level;
    if (typeof kept.sound === 'boolean') $('sound').checked = kept.sound;
    const refused = [];
    const invalid = (name, value, wanted) => refused.push(`quintok: invalid value '${value}' for ${name} (${wanted})`);
    for (const name of ['coach', 'tutor', 'sound']) {
      if (!query.has(name)) continue;
      const value = query.get(name);
      if (value === '' || value === 'on' || value === 'off') $(name).checked = value !== 'off';
      else invalid(name, value, 'on or off, or no value for on');
    }
    if (query.has('computer')) {
      const value = query.get('computer');
      const parts = /^([0-4])(:easy)?$/.exec(value);
      if (parts) {
        $('computer').value = parts[1];
        $('level').value = parts[2] ? 'easy' : 'best';
      } else {
        invalid('computer', value, 'a number from 0 to 4, or that number and :easy');
      }
    }
    showRefused('', refused);
    return refused;
  }

  // Below the screen, on one line: the query's refused values, then the game's
  // (which names the query's pace by the terminal's variable).
  function showRefused(text, fromQuery = queryRefused) {
    const all = [...fromQuery, text.trim().replace(/QUINTOK_COMPUTER_PACE_MS/g, 'pace')].filter((line) => line);
    $('refused').textContent = $('refused').title = all.join('  ');  // the title: all of a long line
    if ($('refused').hidden === (all.length === 0)) return;
    $('refused').hidden = all.length === 0;
    window.dispatchEvent(new Event('resize'));  // the screen has a line less or more
  }

  // The switches are a preference of this browser, kept in local storage: a tab
  // writes what the player changed in it over what is kept, so a switch set by
  // the query alone is never kept, and the last change made in any tab wins.
  function keptSwitches() {
    try {
      const kept = JSON.parse(localStorage.getItem(SETTINGS));
      return kept && typeof kept === 'object' ? kept : {};
    } catch (e) {
      return {};
    }
  }
  function keepSwitch(id) {
    const kept = keptSwitches();
    const box = $(id);
    kept[id] = box.type === 'checkbox' ? box.checked : box.value;
    try { localStorage.setItem(SETTINGS, JSON.stringify(kept)); } catch (e) { /* the browser keeps nothing */ }
  }
})();
