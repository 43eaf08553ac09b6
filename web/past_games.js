// The page's Review and Statistics buttons, beside Download games: each is a key
// of its own for the game, which then shows the games kept in the browser on the
// screen, wherever it is, and goes on as it was after Esc.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const press = (button) => {
    if (!Module._quintok_page_key) return;
    Module._quintok_page_key(button);
    Module.quintokWake();
    $('canvas').focus();  // the keys are the game's again
  };
  $('review').addEventListener('click', () => press(0));
  $('statistics').addEventListener('click', () => press(1));
})();
