// The screen's size in the window, the full-screen button, and where a finger's
// tap lands. Loaded before page.js, which asks it where taps land.
'use strict';

(() => {
  const WIDTH = 720, HEIGHT = 400, COLUMNS = 80, ROWS = 25;
  const canvas = document.getElementById('canvas');
  const area = document.getElementById('screen');

  // The scale in device pixels for a space of this many device pixels: a whole
  // number where that fills two thirds of the width or the height (each pixel a
  // square block), else the largest that fits. Below 1 the browser smooths the
  // picture, so that no row or column of pixels is dropped and every letter
  // stays readable.
  function scaleFor(width, height) {
    const fits = Math.min(width / WIDTH, height / HEIGHT);
    const whole = Math.floor(fits);
    if (whole >= 1 && (whole * WIDTH >= width * 2 / 3 || whole * HEIGHT >= height * 2 / 3)) return whole;
    return Math.max(fits, 0.1);
  }

  function fit() {
    const box = area.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const scale = scaleFor(box.width * ratio, box.height * ratio);
    // Whole device pixels, so that the cells keep their widths to within a pixel.
    canvas.style.width = Math.floor(WIDTH * scale) / ratio + 'px';
    canvas.style.height = Math.floor(HEIGHT * scale) / ratio + 'px';
    canvas.style.imageRendering = scale < 1 ? 'auto' : '';
    canvas.dataset.scale = String(scale);
  }
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(area);
  fit();

  // The whole screen for the page; F11 stays the browser's. The keys go on to
  // the game, which keeps the focus.
  const button = document.getElementById('fullscreen');
  const root = document.documentElement;
  if (!root.requestFullscreen) {
    button.hidden = true;
  } else {
    button.addEventListener('click', async () => {
      try {
        if (document.fullscreenElement) await document.exitFullscreen();
        else await root.requestFullscreen({ navigationUI: 'hide' });
      } catch (e) { /* refused: the page stays as it is */ }
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', () => {
      button.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
      fit();
    });
  }

  // The cells a tap at (x, y) may mean, nearest first: its own cell, and for a
  // finger the neighbours within half a cell of it, so that a tap just beside a
  // die, a box row or a word still counts.
  function cellsAt(x, y, finger) {
    const box = canvas.getBoundingClientRect();
    const across = (x - box.left) / box.width * COLUMNS, down = (y - box.top) / box.height * ROWS;
    const column = Math.floor(across) + 1, row = Math.floor(down) + 1;
    const cells = [[row, column, 0]];
    if (finger) {
      const dx = across - Math.floor(across), dy = down - Math.floor(down);
      const side = dx < 0.5 ? -1 : 1, level = dy < 0.5 ? -1 : 1;
      const toSide = Math.min(dx, 1 - dx), toLevel = Math.min(dy, 1 - dy);
      cells.push([row, column + side, toSide], [row + level, column, toLevel],
        [row + level, column + side, Math.hypot(toSide, toLevel)]);
    }
    return cells.filter(([r, c, distance]) => r >= 1 && r <= ROWS && c >= 1 && c <= COLUMNS && distance < 0.5)
      .sort((a, b) => a[2] - b[2]).map(([r, c]) => [r, c]);
  }

  window.quintokScreen = { fit, scaleFor, cellsAt };
})();
