// The page's half of the web backend: the canvas, the events, the audio, the
// storage and the switches. The game itself is quintok.js / quintok.wasm.
'use strict';

// The game's module object, which quintok.js finds and fills.
var Module = typeof Module !== 'undefined' ? Module : {};

(() => {
  const WIDTH = 720, HEIGHT = 400, COLUMNS = 80, ROWS = 25;
  const STORAGE_KEY = 'quintok.QUINTOK.DAT';
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const typing = $('typing');  // the phone keyboard's field (below)
  const SENTINEL = ' ';
  const context = canvas.getContext('2d', { alpha: false });
  const hook = { frames: 0, firstFrameAt: null, tones: [], started: performance.now() };
  window.quintok = hook;

  // Whole-number scaling that fits the space left by the switches; a window
  // smaller than the screen itself (a phone) gets it shrunk to fit instead.
  function fit() {
    const box = $('screen').getBoundingClientRect();
    const fits = Math.min(box.width / WIDTH, box.height / HEIGHT);
    const scale = fits >= 1 ? Math.floor(fits) : Math.max(fits, 0.1);
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = HEIGHT * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // The switches start from the query string: ?coach&computer=1:easy&sound=off.
  const query = new URLSearchParams(location.search);
  $('coach').checked = query.has('coach') && query.get('coach') !== 'off';
  const [count, level] = (query.get('computer') || '0').split(':');
  if (/^[0-4]$/.test(count)) $('computer').value = count;
  if (level === 'easy') $('level').value = 'easy';
  $('sound').checked = query.get('sound') !== 'off';
  // Changing a switch gives the keys back to the game.
  for (const id of ['coach', 'computer', 'level', 'sound'])
    $(id).addEventListener('change', () => { $(id).blur(); canvas.focus(); });

  let wake = null;
  let timer = 0;
  const channel = new MessageChannel();
  const wakeGame = () => { if (wake) wake(); };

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
  function unlockAudio() {
    const Audio = window.AudioContext || window.webkitAudioContext;
    if (!audio && Audio) audio = new Audio();
    if (audio && audio.state === 'suspended') audio.resume();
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
    quintokBlit(pixels, x, y, width, height) {
      const image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
      context.putImageData(image, 0, 0, x, y, width, height);
      hook.frames++;
      hook.lastFrameAt = performance.now();
      if (hook.firstFrameAt === null) hook.firstFrameAt = hook.lastFrameAt;
    },
    quintokSleep(milliseconds) {
      return new Promise((resolve) => {
        if (milliseconds === 0) {
          channel.port2.onmessage = () => resolve();
          channel.port1.postMessage(0);
          return;
        }
        wake = () => { wake = null; clearTimeout(timer); resolve(); };
        if (milliseconds > 0) timer = setTimeout(wake, milliseconds);
      });
    },
    // Tones follow each other on the audio clock: one that starts as the one before
    // it ends is put exactly at that end, so that a roll's clicks keep their rhythm.
    // Whether a tone follows the one before is told by the page's clock, which the
    // game's waits run on; the audio clock may move in steps of its own.
    quintokTone(hertz, seconds) {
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
    },
    quintokBeep() {
      if (audio && $('sound').checked) square(880, audio.currentTime, 0.12, 0.05);
    },
    quintokLoadScores(buffer, capacity) {
      let kept = null;
      try { kept = localStorage.getItem(STORAGE_KEY); } catch (e) { return -1; }
      if (kept === null) return -1;
      const bytes = atob(kept);
      if (bytes.length > capacity) return -1;
      for (let i = 0; i < bytes.length; i++) Module.HEAPU8[buffer + i] = bytes.charCodeAt(i);
      return bytes.length;
    },
    quintokSaveScores(bytes, length) {
      let text = '';
      for (let i = 0; i < length; i++) text += String.fromCharCode(Module.HEAPU8[bytes + i]);
      try { localStorage.setItem(STORAGE_KEY, btoa(text)); return 1; } catch (e) { return 0; }
    },
    // "arguments": the switches as the terminal game's command line, one a line;
    // else a setting the terminal game takes from its environment, here from the
    // query string (?pace=MS is QUINTOK_COMPUTER_PACE_MS), empty when unset.
    quintokText(what) {
      if (what !== 'arguments') return (what === 'QUINTOK_COMPUTER_PACE_MS' && query.get('pace')) || '';
      const args = [];
      if ($('coach').checked) args.push('--coach');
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
    withText(e.clipboardData.getData('text'), (text) => Module._quintok_paste(text));
    wakeGame();
  });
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
    const box = canvas.getBoundingClientRect();
    const column = Math.floor((e.clientX - box.left) / box.width * COLUMNS) + 1;
    const row = Math.floor((e.clientY - box.top) / box.height * ROWS) + 1;
    keyboardAsked = !Module._quintok_click(row, column) && e.pointerType !== 'mouse';
    wakeGame();
  });
  canvas.addEventListener('pointerup', () => {
    if (keyboardAsked) showKeyboard();
    keyboardAsked = false;
  });

  $('download').addEventListener('click', () => {
    let kept = null;
    try { kept = localStorage.getItem(STORAGE_KEY); } catch (e) { /* storage refused */ }
    if (kept === null) { $('note').textContent = 'No high scores yet: finish a game first.'; canvas.focus(); return; }
    const bytes = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'QUINTOK.DAT';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    canvas.focus();  // the keys are the game's again
  });
  $('load').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', async () => {
    const file = $('file').files[0];
    if (!file) return;
    if (file.size > 65536) { $('note').textContent = 'That file is too long for a high-score table.'; return; }
    const bytes = new Uint8Array(await file.arrayBuffer());
    try {
      localStorage.setItem(STORAGE_KEY, btoa(String.fromCharCode(...bytes)));
      $('note').textContent = 'Loaded: the next table of high scores starts from it.';
    } catch (e) {
      $('note').textContent = 'The browser refused to keep the file.';
    }
    $('file').value = '';
    canvas.focus();
  });

  // For the tests: the cells last shown, as [code, attribute] pairs row after row.
  hook.cells = () => {
    const at = Module._quintok_cells();
    const cells = [];
    for (let i = 0; i < ROWS * COLUMNS; i++) cells.push([Module.HEAPU8[at + 2 * i], Module.HEAPU8[at + 2 * i + 1]]);
    return { cells, brightBackgrounds: Module.HEAPU8[at + 2 * ROWS * COLUMNS] === 1 };
  };
  canvas.focus();
})();
