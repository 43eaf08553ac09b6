// The screen as text for assistive technology: the 25 rows (code page 437 as
// Unicode) in an element hidden from sight but not from the accessibility tree,
// and a polite live region that says what changed that matters: the lines of a
// prompt or a question, the dice after a roll, a die toggled, the box under the
// scoring cursor and its score. Loaded after page.js, whose frames it follows.
'use strict';

(() => {
  const ROWS = 25, COLUMNS = 80;
  // Code page 437's characters 0 to 31 and 127 to 255 as Unicode.
  const LOW = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
  const HIGH = '⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';
  const glyph = (code) => (code < 32 ? LOW[code] : code >= 127 ? HIGH[code - 127] : String.fromCharCode(code));

  const rows = document.getElementById('rows');
  const said = document.getElementById('said');
  for (let r = 0; r < ROWS; r++) rows.appendChild(document.createElement('div'));

  let before = null;  // what was last mirrored: { lines, dice, roll, cursor }
  let timer = 0;
  let burstStart = 0;

  const textOf = (cells, row, from = 1, to = COLUMNS) => {
    let text = '';
    for (let c = from; c <= to; c++) text += glyph(cells[(row - 1) * COLUMNS + c - 1][0]);
    return text;
  };
  // What the game said a cell shows and which screen is up (console/cell_meaning.hpp),
  // whatever their words and colours.
  const TOGGLED_DIE = 2, CURSOR = 3;
  const PLAY = 1, REVIEW = 2, BOSS = 3, GAME_LIST = 4;
  const mark = (cells, row, column) => cells[(row - 1) * COLUMNS + column - 1][2];

  // The play screen's dice, from a reader of (row, column)'s [code, attribute, mark]:
  // the pips on each face, and whether it is toggled.
  function diceOf(at) {
    const dice = [];
    for (let die = 0; die < 5; die++) {
      const middle = 3 + 4 * die;
      let pips = 0;
      for (let row = middle - 1; row <= middle + 1; row++)
        for (let column = 5; column <= 11; column++) {
          const code = at(row, column)[0];
          if (code !== 0 && code !== 32 && code !== 255) pips++;
        }
      dice.push({ face: pips, toggled: at(middle, 6)[2] === TOGGLED_DIE });
    }
    return dice;
  }

  // The box under the scoring cursor: its name and score.
  function cursorOf(cells) {
    for (let row = 4; row <= 24; row++)
      for (let player = 0; player < 4; player++)
        if (mark(cells, row, 61 + 5 * player) === CURSOR)
          return `${textOf(cells, row, 38, 58).trim()}: ${textOf(cells, row, 60 + 5 * player, 63 + 5 * player).trim() || 0}`;
    return null;
  }
  const list = (numbers) => (numbers.length === 1 ? `die ${numbers[0]}` :
    `dice ${numbers.slice(0, -1).join(', ')} and ${numbers[numbers.length - 1]}`);

  // A line as it is read out: without the box-drawing characters, gaps as commas.
  const spoken = (line) => line.replace(/[\u2500-\u257f]/g, ' ').trim().replace(/\s{2,}/g, ', ');

  function mirror() {
    timer = 0;
    const { cells, view, roll: shownRoll } = window.quintok.cells();
    const lines = Array.from({ length: ROWS }, (_, r) => textOf(cells, r + 1));
    lines.forEach((line, r) => { if (rows.children[r].textContent !== line) rows.children[r].textContent = line; });
    const play = view === PLAY || view === REVIEW;
    const roll = view === PLAY && shownRoll ? shownRoll : null;
    const now = { lines, view, play, dice: play ? diceOf((row, column) => cells[(row - 1) * COLUMNS + column - 1]) : null, roll,
      cursor: play ? cursorOf(cells) : null };
    const news = [];
    // Lines that changed, beside the dice and the card, which are told apart.
    // On the play screen: between the dice and the card (the coach says its words
    // there), and the bars below the dice.
    const part = (line, r) => (!now.play ? line : r >= 21 ? line.slice(0, 36) : line.slice(11, 36));
    // The boss screen's counters run on: it is told once, when it comes.
    const stillBoss = view === BOSS && before && before.view === BOSS;
    // The list of past games: its chosen game is what a move changes.
    const stillList = view === GAME_LIST && before && before.view === GAME_LIST;
    for (let r = 0; r < ROWS && !stillBoss; r++) {
      const line = part(lines[r], r);
      const old = before && before.play === now.play ? part(before.lines[r], r) : null;
      const words = spoken(line);
      if (stillList && mark(cells, r + 1, 3) !== CURSOR) continue;
      if (line !== old && words && !/Roll #\d/.test(line)) news.push(words);
    }
    if (now.play && !(before && before.play)) news.push(spoken(lines[1].slice(37)));
    // A past game's review: the dice of each decision, what was done is on its lines.
    const review = view === REVIEW;
    if (review) {
      const place = lines[23].slice(0, 36);
      if (!before || !before.lines[23].startsWith(place)) news.push(`Dice ${now.dice.map((d) => d.face).join(' ')}`);
    } else if (now.play) {
      const faces = now.dice.map((d) => d.face).join(' ');
      const oldFaces = before && before.dice ? before.dice.map((d) => d.face).join(' ') : null;
      if (now.roll && (now.roll !== (before && before.roll) || faces !== oldFaces)) {
        const toggles = togglesBeforeRoll || (before && before.dice && before.dice.map((d) => d.toggled));
        const held = toggles && now.roll > 1 ? toggles.map((toggled, i) => (toggled ? 0 : i + 1)).filter(Boolean) : [];
        news.push(`Roll ${now.roll}: ${faces}` + (held.length ? `, ${list(held)} held` : ''));
      } else if (before && before.dice) {
        now.dice.forEach((d, i) => {
          if (d.toggled !== before.dice[i].toggled) news.push(`die ${i + 1} ${d.toggled ? 'toggled' : 'held'}`);
        });
      }
      if (now.cursor && now.cursor !== (before && before.cursor)) news.push(now.cursor);
    }
    before = now;
    togglesBeforeRoll = null;
    rollBegun = false;
    if (news.length) said.textContent = news.join('. ');
  }

  // The toggles as they were when a roll began: keys typed quickly toggle and
  // roll within one burst of frames. Each die thrown sounds a 150 Hz click before
  // it is drawn, so the first click of a roll finds the toggles still shown.
  let togglesBeforeRoll = null;
  let rollBegun = false;
  const tone = Module.quintokTone;
  Module.quintokTone = function (hertz, ...rest) {
    if (hertz === 150 && !rollBegun && before && before.play) {
      rollBegun = true;
      const start = Module._quintok_cells();
      togglesBeforeRoll = diceOf((row, column) => {
        const at = start + 3 * ((row - 1) * COLUMNS + column - 1);
        return [Module.HEAPU8[at], Module.HEAPU8[at + 1], Module.HEAPU8[at + 2]];
      }).map((d) => d.toggled);
    }
    return tone.call(this, hertz, ...rest);
  };

  // After each burst of frames (a roll's animation is many), once it settles.
  const blit = Module.quintokBlit;
  Module.quintokBlit = function (...args) {
    blit.apply(this, args);
    // A stream of frames (the boss screen's) still gets mirrored twice a second.
    const now = performance.now();
    if (!timer) burstStart = now;
    if (now - burstStart > 500) return;
    clearTimeout(timer);
    timer = setTimeout(mirror, 150);
  };
})();
