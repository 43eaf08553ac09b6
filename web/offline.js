// The page works without the network after the first visit: its files are kept
// by the service worker (sw.js). A page opened from a file has none.
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => { /* the page still works online */ });
  });
}
