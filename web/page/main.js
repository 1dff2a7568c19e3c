// The page's course: can this browser run the game, is it open elsewhere, then the code, the
// home page's files and the saved data, the game, and the rest of the version in the
// background; meanwhile the canvas, the sound and the page's comings and goings. The build
// bundles it with the modules it imports into the page's one script.
import { followHistory, screensOpen } from './back.js';
import { canvas, query, release } from './config.js';
import { crashed, gameFailed } from './faults.js';
import { readAll, unpack } from './files.js';
import { followViewport, frameFollowsViewport, sizeCanvas, viewportFrame } from './layout.js';
import { bytesCame, progress, say, unsay } from './messages.js';
import { share } from './share.js';
import { resumeSound, suspendSound } from './sound.js';
import { storage } from './storage.js';
import { watchForNewVersions } from './update.js';

// --- can this browser run it

// A WebGL context that cannot be made shows later, when the game cannot open its window;
// making one here to see would cost a first visit a good part of its wait.
function canRun() {
  return typeof WebAssembly === 'object' && typeof WebAssembly.instantiateStreaming === 'function' &&
    typeof WebGLRenderingContext === 'function';
}

// --- one tab at a time

// Resolves once this page holds the game's lock, which it then keeps until it closes. While
// another tab holds it, the page says so and waits.
function holdTheGame() {
  if (!navigator.locks) {
    console.warn('page->this browser has no Web Locks; a second tab would not be noticed');
    return Promise.resolve();
  }
  const forever = () => new Promise(() => {});
  return new Promise((resolve) => {
    navigator.locks.request('purrloft2-game', { ifAvailable: true }, (lock) => {
      if (lock) {
        resolve();
        return forever();
      }
      say('elsewhere');
      navigator.locks.request('purrloft2-game', () => {
        unsay();
        resolve();
        return forever();
      });
      return undefined;
    });
  });
}

// --- the canvas

// Keys reach the game through the canvas (M, Escape): a touch anywhere gives it the focus,
// which a touch alone would not, as the game takes the touch for its own.
function keepKeysOnTheCanvas() {
  const focus = () => canvas.focus({ preventScroll: true });
  for (const name of ['touchstart', 'mousedown']) document.addEventListener(name, focus, true);
  focus();
}

// --- the game

let started = false;  // the first frame is shown
let markReady;
let markComplete;
const ready = new Promise((resolve) => { markReady = resolve; });
const complete = new Promise((resolve) => { markComplete = resolve; });

// What the game's code calls on the page (src/web).
const pageCalls = {
  sizeCanvas,
  followViewport,
  frameFollowsViewport,
  screensOpen,
  storageWritten() {
    storage.written();
  },
  storageRefused() {
    return storage.refused;
  },
  firstFrameShown() {
    started = true;
    window.purrloft.firstFrameAt = performance.now();
    followHistory(() => Module._pl_back_pressed());
    keepKeysOnTheCanvas();
    markReady();
  },
  gameCannotStart() {
    say('cannotStart');
  },
};

function gameArguments() {
  const [width, height] = viewportFrame();
  const args = ['frame', width + 'x' + height];
  for (const [name, value] of query) args.push(name, value);
  return args;
}

// The code and the first pack, fetched as soon as the page runs (the page's head asked the
// browser to preload them), counted for the bar as they come.
function startDownloads() {
  const wasm = fetch(release.wasm.file).then((response) => {
    if (!response.ok) throw new Error(release.wasm.file + ': ' + response.status);
    // One copy of the stream compiles while it downloads, the other is counted.
    const [toCount, toCompile] = response.body.tee();
    readAll(new Response(toCount), bytesCame).catch(() => {});
    return new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } });
  });
  const first = fetch(release.first.file).then((response) => readAll(response, bytesCame));
  wasm.catch(() => {});
  first.catch(() => {});
  return { wasm, first };
}

function startGame(downloads) {
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    purrloftPage: pageCalls,
    purrloftShare: (invitation) => share(invitation).then((outcome) => Module._pl_share_finished(outcome)),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: (what) => gameFailed(new Error('abort: ' + what)),
    locateFile: (name) => (name.endsWith('.wasm') ? release.wasm.file : name),
    instantiateWasm(imports, done) {
      downloads.wasm.then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then((result) => done(result.instance), gameFailed);
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('purrloft-files');
      const saved = storage.load(Module.FS).then((hasProgress) => hasProgress && fetchTheRest());
      Promise.all([downloads.first.then((bytes) => unpack(Module.FS, bytes)), saved])
        .then(() => Module.removeRunDependency('purrloft-files'), gameFailed);
    }],
  };
  const script = document.createElement('script');
  script.src = release.script.file;
  script.onerror = () => gameFailed(new Error('cannot load ' + release.script.file));
  document.body.appendChild(script);
}

// The rest of the version: after the first frame on a first visit; before it when there is
// saved progress, whose home page may show anything (that player has it from the service
// worker in a moment). It keeps trying while the network is away.
let theRest = null;
function fetchTheRest() {
  if (!theRest) theRest = fetchAndUnpackTheRest();
  return theRest;
}

async function fetchAndUnpackTheRest() {
  for (let attempt = 0; ; attempt++) {
    let bytes = 0;
    try {
      const pack = await readAll(await fetch(release.rest.file), (n) => {
        bytes += n;
        bytesCame(n);
      });
      unpack(Module.FS, pack);
      break;
    } catch (e) {
      bytesCame(-bytes);
      console.warn('page->the rest of the game did not arrive (' + e + ')');
      say('restFailed');
      await new Promise((resolve) => setTimeout(resolve, Math.min(30000, 2000 * (attempt + 1))));
    }
  }
  unsay();
  progress.hidden = true;
}

function registerWorker() {
  if (!navigator.serviceWorker) return;
  navigator.serviceWorker.register('service-worker.js')
    .then((registration) => watchForNewVersions(registration, () => {
      if (!crashed) Module._pl_new_version_arrived();
    }))
    .catch((e) => {
      console.warn('page->no offline play: the service worker was refused (' + e + ')');
    });
}

window.purrloft = {
  version: release.version,
  ready: ready,
  complete: complete,
  firstFrameAt: null,
  allAssetsAt: null,
  storage: storage,
  // Plays a script in the language of --script once the whole version is in, and resolves to
  // {exit, error, files}.
  async run(script) {
    await complete;
    if (crashed) return { exit: 1, error: 'line 0: the game has stopped', files: {} };
    return JSON.parse(Module.ccall('pl_play_script', 'string', ['string'], [String(script)]));
  },
};

async function main() {
  console.log('page->Purrloft2, version ' + release.version + (release.label ? ' (' + release.label + ')' : ''));
  if (!canRun()) {
    say('noWasm');
    return;
  }
  const downloads = startDownloads();
  await holdTheGame();
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  startGame(downloads);
  await ready;
  storage.flush();  // a copy taken from localStorage goes to IndexedDB
  await fetchTheRest();
  Module._pl_all_assets_arrived();
  window.purrloft.allAssetsAt = performance.now();
  markComplete();
  registerWorker();
}

document.addEventListener('visibilitychange', () => {
  if (!started || crashed) return;
  Module._pl_page_hidden(document.hidden ? 1 : 0);
  if (document.hidden) {
    suspendSound();
    storage.leaving();
  } else {
    resumeSound();
  }
});
window.addEventListener('pagehide', () => storage.leaving());
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

main();
