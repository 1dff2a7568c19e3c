// Keeps every file of one version of Purrloft2 so that the game starts without the network.
// A version is kept whole or not at all: each file is checked against the digest the build gave
// it, so a server that moved on to another version midway fails the install, and the version
// before plays on. A page opened later gets the newest version kept whole, all of its files
// from it; an older version is let go once no page of it is open (this worker's activation).
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'purrloft2-';
const CACHE = PREFIX + VERSION;
// Put last into a version's cache: the version is all there.
const WHOLE = 'version-is-whole';

async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keepVersion() {
  const cache = await caches.open(CACHE);
  for (const file of FILES) {
    // The page fetched these moments ago: the browser's cache answers, after a check with the
    // server (a 304 of no body), so a first visit brings each byte once.
    const response = await fetch(file.path, { cache: 'no-cache' });
    if (!response.ok) throw new Error(file.path + ': ' + response.status);
    const bytes = await response.clone().arrayBuffer();
    if ((await digest(bytes)) !== file.sha256) throw new Error(file.path + ' belongs to another version');
    await cache.put(file.path, response);
  }
  await cache.put(WHOLE, new Response(VERSION));
}

// The last made of the versions kept whole (caches.keys() gives them in the order made).
async function newestWholeVersion() {
  let newest = null;
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && (await (await caches.open(name)).match(WHOLE))) newest = name;
  }
  return newest;
}

self.addEventListener('install', (event) => event.waitUntil(keepVersion()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The game's page, with whatever query options, is the newest whole version's index.html;
  // the files it names carry their digest, so each is found in that version's cache.
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  event.respondWith((async () => {
    if (page) {
      const newest = await newestWholeVersion();
      const kept = newest && (await (await caches.open(newest)).match('index.html'));
      if (kept) return kept;
    }
    return (await caches.match(request)) || fetch(request);
  })());
});
