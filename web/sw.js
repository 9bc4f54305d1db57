// Keeps the game for offline play. The page registers this worker only once it has fetched
// everything (after its first frame and the sounds), so the worker fills its cache from what the
// browser already holds instead of downloading the site a second time; every response it keeps
// must match this build's hash of that file, and one that does not (an older build in the
// browser's cache) is fetched again. A new build is a new worker with a new cache: it waits
// until the pages of the old one tell it to take over (they do once they need nothing more),
// so that one page never gets the program of one build and the data of another.
const CACHE = 'pellucorva-@PELLUCORVA_BUILD@';
const FILES = @PELLUCORVA_FILES@;
const PAGE = 'index.html';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The response for url that this build shipped; from the browser's cache when it holds the
// right one, else from the network.
async function shipped(url, hash) {
  for (const mode of ['force-cache', 'reload']) {
    const response = await fetch(url, { cache: mode });
    if (!response.ok) continue;
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest === hash) return response;
  }
  throw new Error(`pellucorva: ${url} is not the file of this build`);
}

// The page under the address it was opened at (with its query), which is what the browser
// cached, then under its folder and its own name.
async function keepPage(cache) {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const opened = pages.map((page) => page.url).find((url) => url.startsWith(self.registration.scope));
  const response = await shipped(opened ?? PAGE, FILES[PAGE]);
  await cache.put('./', response.clone());
  await cache.put(PAGE, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    keepPage(cache),
    ...Object.entries(FILES)
      .filter(([file]) => file !== PAGE)
      .map(([file, hash]) => shipped(file, hash).then((response) => cache.put(file, response))),
  ])));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('pellucorva-') && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's address carries the game's options (?seed=7); the files are the same for all.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: event.request.mode === 'navigate' }))
      .then((cached) => cached || fetch(event.request)));
});
