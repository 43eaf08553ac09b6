// The page's files kept for a visit without the network. Each request goes to the
// network first, so that a new version shows at the next visit, and its answer
// replaces the kept copy; only without the network is the copy used.
'use strict';
const CACHE = 'quintok-page';
// Filled in by the build: every file of the page.
const FILES = ['./', @QUINTOK_WORKER_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The query string only sets the switches: one copy of each file, kept without it.
  url.search = '';
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(url.href, copy)));
    }
    return response;
  }).catch(async () => (await caches.match(url.href)) || Response.error()));
});
