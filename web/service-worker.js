// Keeps every file of one version of Purrloft2 so that the game starts without the network.
// A version is installed whole or not at all: each file is checked against the digest the build
// gave it, so a server that moved on to another version midway fails the install, and the old
// version plays on. The new version takes over only when no page of the old one is open, or
// when a page that has not started the game yet asks it to (web/page.js).
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'purrloft2-' + VERSION;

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
}

self.addEventListener('install', (event) => event.waitUntil(keepVersion()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('purrloft2-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The game's page, with whatever query options, is index.html.
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = page ? await cache.match('index.html') : await cache.match(request);
    return kept || fetch(request);
  }));
});
