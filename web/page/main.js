// The page's course: can this browser run it, is it open elsewhere, then the code, the home
// page's files, the rest of the version and the saved data, all asked for at once, and the
// WebGL context made meanwhile; the game, and the rest unpacked once it shows; meanwhile the
// canvas, the sound and the page's comings and goings. The build bundles it with the modules it
// imports into the page's one script.
import { followHistory, screensOpen } from './back.js';
import { PORTRAIT_ASPECT, canvas, query, release } from './config.js';
import { crashed, gameFailed } from './faults.js';
import { readAll, unpack } from './files.js';
import { makeContext, watchContext } from './gl.js';
import { followViewport, frameFollowsViewport, sizeCanvas, viewportFrame } from './layout.js';
import { startLoop, wake } from './loop.js';
import { bytesCame, progress, say, sayLoading, splashGone, unsay, unsayLoading } from './messages.js';
import { offerFile, pickFile } from './playerfiles.js';
import { share } from './share.js';
import { resumeSound, suspendSound } from './sound.js';
import { storage } from './storage.js';
import { watchForNewVersions } from './update.js';

// --- can this browser run it

function canRun() {
  return typeof WebAssembly === 'object' && typeof WebAssembly.compileStreaming === 'function';
}

// Once the splash has been painted: making the context holds the page's thread for a while.
function afterFirstPaint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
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
    splashGone();
    followHistory(() => {
      Module._pl_back_pressed();
      wake();
    });
    keepKeysOnTheCanvas();
    markReady();
  },
  gameCannotStart() {
    say('cannotStart');
  },
  touchHeld() {
    sayLoading();
  },
  scriptFinished(result) {
    if (scriptFinished) scriptFinished(result);
  },
};

// --- scripts

// Larger scripts are refused with the reason: they would not fit the game's memory twice over.
const LARGEST_SCRIPT_BYTES = 64 * 1024 * 1024;
let scriptsPlayed = Promise.resolve();
let scriptFinished = null;

function refusedScript(error) {
  return { exit: 1, error: 'line 0: ' + error, files: {} };
}

// Hands the script's bytes to the game, which plays it a slice of frames at each animation
// frame and then calls scriptFinished.
function startScript(text, resolve) {
  if (text.length > LARGEST_SCRIPT_BYTES) return resolve(refusedScript('the script is longer than the 64 MB a page plays'));
  const bytes = new TextEncoder().encode(text);
  if (bytes.length > LARGEST_SCRIPT_BYTES) return resolve(refusedScript('the script is longer than the 64 MB a page plays'));
  const address = Module._malloc(bytes.length + 1);
  if (!address) return resolve(refusedScript('the page has no memory for a script of ' + bytes.length + ' bytes'));
  Module.HEAPU8.set(bytes, address);
  scriptFinished = (result) => {
    scriptFinished = null;
    window.purrloft.scriptPlaying = false;
    resolve(JSON.parse(result));
  };
  window.purrloft.scriptPlaying = true;
  const started = Module._pl_start_script(address, bytes.length);
  Module._free(address);
  if (!started) {
    scriptFinished = null;
    window.purrloft.scriptPlaying = false;
    resolve(refusedScript('the game is not running'));
  }
  wake();  // the page's loop plays the script
  return undefined;
}

// A script the game was playing when it stopped ends there.
window.addEventListener('purrloft-stopped', () => {
  if (scriptFinished) scriptFinished(JSON.stringify(refusedScript('the game has stopped')));
});

// Scripts play one after another.
function playScript(text) {
  const played = scriptsPlayed.then(() => new Promise((resolve) => startScript(text, resolve)));
  scriptsPlayed = played.catch(() => {});
  return played;
}

function gameArguments() {
  const [width, height] = viewportFrame();
  const args = ['frame', width + 'x' + height];
  for (const [name, value] of query) args.push(name, value);
  return args;
}

// The code and the packs, fetched as soon as the page runs (the page's head asked the browser
// to preload them), counted for the bar as they come. The code compiles while it downloads, away
// from the page's thread, which meanwhile makes the WebGL context. The rest comes beside the
// others, at a lower priority, so that touches work soon after the first frame.
function startDownloads() {
  const code = WebAssembly.compileStreaming(fetch(release.wasm.file).then((response) => {
    if (!response.ok) throw new Error(release.wasm.file + ': ' + response.status);
    // One copy of the stream compiles while it downloads, the other is counted.
    const [toCount, toCompile] = response.body.tee();
    readAll(new Response(toCount), bytesCame).catch(() => {});
    return new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } });
  }));
  const first = fetch(release.first.file).then((response) => readAll(response, bytesCame));
  const wide = fetchPack(release.wide.file, frameIsWide() ? 'high' : 'low');
  const rest = fetchPack(release.rest.file, 'low');
  for (const download of [code, first, wide, rest]) download.catch(() => {});
  return { code, first, wide, rest };
}

// A frame wider than a phone's shows a wider garden, whose picture is in the wide pack.
function frameIsWide() {
  const [width, height] = viewportFrame();
  return width / height > PORTRAIT_ASPECT + 0.001;
}

// A pack's bytes; those counted for the bar are taken back when it fails midway.
async function fetchPack(file, priority) {
  let bytes = 0;
  try {
    return await readAll(await fetch(file, { priority }), (n) => {
      bytes += n;
      bytesCame(n);
    });
  } catch (e) {
    bytesCame(-bytes);
    throw e;
  }
}

// The game's code runs once its files are in and the canvas has its context, which the page
// makes after the splash has been painted.
function startGame(downloads, contextMade) {
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    purrloftPage: pageCalls,
    purrloftShare: (invitation) => share(invitation).then((outcome) => {
      Module._pl_share_finished(outcome);
      wake();
    }),
    purrloftOfferFile: (kind, name, bytes) => offerFile(kind, name, bytes).then((outcome) => {
      Module._pl_file_offered(outcome);
      wake();
    }),
    purrloftPickFile: (kind, into) => pickFile(Module.FS, into, () => {
      Module._pl_file_picked();
      wake();
    }),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: (what) => gameFailed(new Error('abort: ' + what)),
    locateFile: (name) => (name.endsWith('.wasm') ? release.wasm.file : name),
    instantiateWasm(imports, done) {
      downloads.code.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => done(instance), gameFailed);
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('purrloft-context');
      contextMade.then(() => Module.removeRunDependency('purrloft-context'));
      Module.addRunDependency('purrloft-files');
      const saved = storage.load(Module.FS).then((hasProgress) => hasProgress && theRestIn(downloads));
      const wide = frameIsWide() && theRestIn({ wide: downloads.wide });
      Promise.all([downloads.first.then((bytes) => unpack(Module.FS, bytes)), saved, wide])
        .then(() => Module.removeRunDependency('purrloft-files'), gameFailed);
    }],
    postRun: [() => startLoop(() => !crashed && !document.hidden)],
  };
  const script = document.createElement('script');
  script.src = release.script.file;
  script.onerror = () => gameFailed(new Error('cannot load ' + release.script.file));
  document.body.appendChild(script);
}

// The packs after the first, in the game's files: after the first frame on a first visit;
// before it when there is saved progress, whose home page may show anything (that player has
// them from the service worker in a moment), and the wide pack before it in a wide frame. Each
// is unpacked once; it keeps trying while the network is away.
const unpacked = {};
function theRestIn(downloads) {
  const packs = ['wide', 'rest'].filter((key) => downloads[key]);
  for (const key of packs) {
    if (!unpacked[key]) unpacked[key] = unpackPack(key, downloads[key]);
  }
  return Promise.all(packs.map((key) => unpacked[key]));
}

async function unpackPack(key, download) {
  for (let attempt = 0; ; attempt++) {
    try {
      unpack(Module.FS, await download);
      break;
    } catch (e) {
      console.warn('page->part of the game did not arrive (' + e + ')');
      say('restFailed');
      await new Promise((resolve) => setTimeout(resolve, Math.min(30000, 2000 * (attempt + 1))));
      download = fetchPack(release[key].file, 'high');
    }
  }
  unsay();
}

function registerWorker() {
  if (!navigator.serviceWorker) return;
  navigator.serviceWorker.register('service-worker.js')
    .then((registration) => watchForNewVersions(registration, () => {
      if (crashed) return;
      Module._pl_new_version_arrived();
      wake();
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
  scriptPlaying: false,
  // Plays a script in the language of --script once the whole version is in, and resolves to
  // {exit, error, files}.
  async run(script) {
    await complete;
    if (crashed) return refusedScript('the game has stopped');
    return playScript(String(script));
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
  // The game's script, its saved data and its first files get ready while the splash is painted.
  const contextMade = afterFirstPaint().then(makeContext);
  startGame(downloads, contextMade.then((context) => context || new Promise(() => {})));
  if (!(await contextMade)) {
    say('noWasm');
    return;
  }
  const gameRuns = () => window.Module && Module.calledRun;
  watchContext(() => gameRuns() && Module._pl_context_lost(), () => {
    if (gameRuns()) Module._pl_context_restored();
    wake();
  });
  await ready;
  storage.flush();  // a copy taken from localStorage goes to IndexedDB
  await theRestIn(downloads);
  progress.hidden = true;
  Module._pl_all_assets_arrived();
  unsayLoading();
  wake();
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
    wake();
  }
});
window.addEventListener('pagehide', () => storage.leaving());
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

main();
