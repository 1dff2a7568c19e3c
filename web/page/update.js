// A new version of the game, which the service worker fetches and checks whole beside the one
// playing, takes over when the game is next opened, never in the middle of a game. The game
// tells the player once that it is ready, in the device language (the page asks it to when a
// newer version than this page's is kept whole). A game left open for days (an installed one
// in the app switcher) looks for a new version when it is shown again, at most once an hour.
import { release } from './config.js';

// As the service worker names the versions it keeps, and marks one as whole.
const PREFIX = 'purrloft2-';
const WHOLE = 'version-is-whole';
const LOOK_AGAIN_MS = 60 * 60 * 1000;

let told = false;

// The last made of the versions kept whole, as the worker picks the page of the next launch.
async function newestWholeVersion() {
  let newest = null;
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && (await (await caches.open(name)).match(WHOLE))) newest = name;
  }
  return newest;
}

async function tellWhenNewer(tell) {
  const newest = await newestWholeVersion();
  if (told || newest === null || newest === PREFIX + release.version) return;
  told = true;
  tell();
}

// From the registration of the service worker on; tell() passes the news to the game.
export function watchForNewVersions(registration, tell) {
  const look = () => tellWhenNewer(tell).catch((e) => console.warn('page->cannot look for a new version (' + e + ')'));
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') look();
    });
  });
  // One kept whole before this page listened.
  look();
  let lookedAt = Date.now();
  document.addEventListener('visibilitychange', () => {
    if (document.hidden || told || Date.now() - lookedAt < LOOK_AGAIN_MS) return;
    lookedAt = Date.now();
    registration.update().catch(() => {});
  });
}
