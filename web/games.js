// The page's record of finished games (QUINTOK.GAMES in store.js, appended by the
// game as each game ends): "Download games" gives it as the record file the
// terminal writes, "Load games" puts a record file in its place once the game's
// own reader has found it valid, or names the line it refuses.
'use strict';

(() => {
  const GAMES = 'QUINTOK.GAMES';
  const GAMES_MOST = 16 << 20;  // as the game's (platform/web/stored_game_history.hpp)
  const $ = (id) => document.getElementById(id);
  const note = (text) => { $('note').textContent = text; };
  const giveKeysBack = () => $('canvas').focus();

  async function downloadGames() {
    const kept = await Module.quintokStore.read(GAMES, GAMES_MOST);
    giveKeysBack();
    if (kept.kept === 'nothing') { note('No games kept yet: finish a game first.'); return; }
    if (kept.kept !== 'bytes') {
      note(`The games kept in this browser cannot be used (${kept.reason}): there is nothing to download.`);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([kept.bytes], { type: 'text/plain' }));
    link.download = GAMES;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The game's reader's answer: the number of games, or the refused line.
  function check(bytes) {
    const memory = Module._malloc(Math.max(1, bytes.length));
    try {
      Module.HEAPU8.set(bytes, memory);
      return Module.UTF8ToString(Module._quintok_check_games(memory, bytes.length));
    } finally {
      Module._free(memory);
    }
  }

  async function loadGames() {
    const file = $('games-file').files[0];
    if (!file) return;
    $('games-file').value = '';
    giveKeysBack();
    if (!Module._quintok_check_games) { note('The game is still loading: try again.'); return; }
    if (file.size > GAMES_MOST) { note('That file is too long for a record of games.'); return; }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const answer = check(bytes);
    if (!/^[0-9]+$/.test(answer)) { note(`That file is not a record of games: ${answer}.`); return; }
    const done = await Module.quintokStore.update(GAMES, GAMES_MOST, () => bytes, { replacesUnusable: true });
    note(done.written ? `Loaded: ${answer} ${answer === '1' ? 'game' : 'games'}; every finished game is added to them.`
      : done.kept === 'busy' ? 'Another tab of the page is writing the games: try again.'
        : 'The browser refused to keep the file.');
  }

  // A stored record that cannot be used is named, as the table is; the other
  // files' values are page.js's to name.
  const others = Module.quintokStore.onUnusable;
  Module.quintokStore.onUnusable = (name, reason) => {
    if (name === GAMES) note(`The games kept in this browser cannot be used (${reason}): they are left as they are, and no game is kept until Load games replaces them.`);
    else if (others) others(name, reason);
  };

  $('download-games').addEventListener('click', downloadGames);
  $('load-games').addEventListener('click', () => $('games-file').click());
  $('games-file').addEventListener('change', loadGames);
})();
