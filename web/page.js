// The page around the game: it checks that the browser can run it, makes sure only one tab
// plays on the saved progress, loads the code, the home page's files and the saved data, starts
// the game, then brings the rest of the version in the background. It keeps the saved data on
// IndexedDB, sizes the canvas, hands the page's comings and goings to the game, answers the
// bell's share, and when the game fails shows an apology and writes a crash report.
// The build (tools/web_release.py) puts the version's description in window.purrloftRelease.
(function () {
  'use strict';

  const release = window.purrloftRelease;
  const DATA_DIR = '/data';
  const ASSETS_DIR = '/assets';
  // The longest a durable write waits before its copy to IndexedDB starts. Writes that come
  // meanwhile go in the same copy.
  const FLUSH_DELAY_MS = 200;
  // The frame's shape on a landscape screen, where the game stands in a portrait frame.
  const PORTRAIT_ASPECT = 9 / 16;
  // A frame is drawn into a texture of its size; WebGL promises textures this large.
  const LARGEST_FRAME_SIDE = 4096;
  const ShareOutcome = { Shared: 0, Copied: 1, Failed: 2, Cancelled: 3 };

  const query = new URLSearchParams(location.search);
  const chinese = (query.get('lang') || navigator.language || 'en').toLowerCase().startsWith('zh');
  const TEXTS = {
    noWasm: ['This browser cannot run Purrloft2: it needs WebAssembly and WebGL. Try a recent Chrome, Firefox or Safari.',
      '这个浏览器无法运行 Purrloft2：它需要 WebAssembly 和 WebGL。请换用较新的 Chrome、Firefox 或 Safari。'],
    elsewhere: ['Purrloft2 is already open in another tab or window. Play on there, or close it and this one starts.',
      'Purrloft2 已经在另一个标签页或窗口中打开。请在那里继续玩，或关掉它，这里就会开始。'],
    loadFailed: ['Purrloft2 could not be loaded. Check the connection and reload the page.',
      'Purrloft2 没能加载。请检查网络后刷新页面。'],
    restFailed: ['Part of the game is still missing; check the connection. Trying again…',
      '游戏还有一部分没有下载完，请检查网络。正在重试……'],
    cannotStart: ['Purrloft2 cannot start in this browser.', 'Purrloft2 无法在这个浏览器中启动。'],
    crashed: ['Sorry, something went wrong and the game stopped. Your progress up to now is saved. Reload the page to play on.',
      '抱歉，出了点问题，游戏停止了。到目前为止的进度已经保存。刷新页面即可继续。'],
    reload: ['Reload', '刷新'],
    notKept: ['This browser does not let the game store anything (private browsing, or no space left): you can play, but progress will not be kept.',
      '这个浏览器不允许游戏保存数据（无痕模式或空间不足）：可以玩，但进度不会被保存。'],
  };
  const text = (key) => TEXTS[key][chinese ? 1 : 0];

  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const progressBar = document.getElementById('progress-bar');

  // --- what the page says -------------------------------------------------------------------

  function say(key, withReload) {
    const box = document.getElementById('message');
    box.textContent = text(key);
    if (withReload) {
      const button = document.createElement('button');
      button.textContent = text('reload');
      button.addEventListener('click', () => location.reload());
      box.appendChild(document.createElement('br'));
      box.appendChild(button);
    }
    box.hidden = false;
  }

  function unsay() {
    document.getElementById('message').hidden = true;
  }

  let noticeShown = false;
  // Said once a page: the saved data cannot be kept.
  function progressNotKept() {
    if (noticeShown) return;
    noticeShown = true;
    const notice = document.getElementById('notice');
    notice.textContent = text('notKept');
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, 8000);
  }

  function showProgress(fraction) {
    progress.hidden = false;
    progressBar.style.width = Math.round(Math.min(1, fraction) * 100) + '%';
  }

  // --- can this browser run it --------------------------------------------------------------

  // A WebGL context that cannot be made shows later, when the game cannot open its window;
  // making one here to see would cost a first visit a good part of its wait.
  function canRun() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiateStreaming === 'function' &&
      typeof WebGLRenderingContext === 'function';
  }

  // --- one tab at a time --------------------------------------------------------------------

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

  // --- the saved data on IndexedDB ----------------------------------------------------------

  // The files of /data live in memory while the game plays. Each durable write is followed,
  // within FLUSH_DELAY_MS, by a copy of all of them (SQLite's -shm index aside, which it
  // rebuilds) into one IndexedDB transaction, so that what is stored is always one moment's
  // consistent set; each copy has a generation, one more than the last. When the page is
  // hidden or closed with writes not yet stored, the copy is also put in localStorage, which
  // takes it at once, as IndexedDB may not finish before the page is gone; the next load takes
  // whichever copy is newer.
  const UNSAVED_KEY = 'purrloft2-unsaved';
  const GENERATION_KEY = '#generation';

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  }

  const storage = {
    db: null,
    refused: false,
    timer: null,
    copying: 0,  // transactions on their way
    again: false,
    dirty: false,
    generation: 0,
    flushes: 0,

    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open('purrloft2', 1);
        } catch (e) {
          resolve(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
        request.onblocked = () => resolve(null);
      });
    },

    readStored() {
      return new Promise((resolve) => {
        const files = {};
        try {
          const cursor = this.db.transaction('files').objectStore('files').openCursor();
          cursor.onsuccess = () => {
            const at = cursor.result;
            if (!at) return resolve(files);
            files[at.key] = at.value;
            at.continue();
          };
          cursor.onerror = () => resolve(files);
        } catch (e) {
          resolve(files);
        }
      });
    },

    readUnsaved() {
      try {
        const text = localStorage.getItem(UNSAVED_KEY);
        if (!text) return null;
        const unsaved = JSON.parse(text);
        const files = {};
        for (const [path, data] of Object.entries(unsaved.files)) files[path] = fromBase64(data);
        return { generation: Number(unsaved.generation) || 0, files };
      } catch (e) {
        console.warn('page->the copy left in localStorage cannot be read (' + e + '); it is ignored');
        return null;
      }
    },

    // Puts the stored files in /data; resolves to whether there were any.
    async load(FS) {
      FS.mkdirTree(DATA_DIR);
      this.db = await this.open();
      if (!this.db) {
        console.warn('page->IndexedDB refused: progress is kept for this page only');
        this.refuse();
        return false;
      }
      let files = await this.readStored();
      this.generation = Number(files[GENERATION_KEY]) || 0;
      delete files[GENERATION_KEY];
      const unsaved = this.readUnsaved();
      if (unsaved && unsaved.generation > this.generation) {
        console.log('page->taking the copy the last page left in localStorage, ' + unsaved.generation);
        files = unsaved.files;
        this.generation = unsaved.generation;
        this.dirty = true;  // into IndexedDB with the first copy
      }
      for (const [path, bytes] of Object.entries(files)) {
        if (!path.startsWith('/') || path.includes('..') || !(bytes instanceof Uint8Array)) {
          console.warn('page->skipping a stored entry that is not one of our files: ' + path);
          continue;
        }
        FS.mkdirTree(DATA_DIR + path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(DATA_DIR + path, bytes);
      }
      return Object.keys(files).length > 0;
    },

    refuse() {
      this.refused = true;
      progressNotKept();
    },

    written() {
      this.dirty = true;
      if (this.refused || this.timer !== null) return;
      this.timer = setTimeout(() => this.flush(), FLUSH_DELAY_MS);
    },

    snapshot() {
      const FS = Module.FS;
      const files = {};
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          const mode = FS.stat(path).mode;
          if (FS.isDir(mode)) walk(path);
          else if (FS.isFile(mode) && !name.endsWith('-shm')) files[path.substring(DATA_DIR.length)] = FS.readFile(path);
        }
      };
      walk(DATA_DIR);
      this.dirty = false;
      this.generation += 1;
      return { generation: this.generation, files };
    },

    flush() {
      clearTimeout(this.timer);
      this.timer = null;
      if (this.refused || !this.db || !Module.FS || !this.dirty) return;
      if (this.copying > 0) {
        this.again = true;
        return;
      }
      this.store(this.snapshot());
    },

    store(copy) {
      let transaction;
      try {
        transaction = this.db.transaction('files', 'readwrite', { durability: 'strict' });
        const files = transaction.objectStore('files');
        files.clear();
        for (const [path, bytes] of Object.entries(copy.files)) files.put(bytes, path);
        files.put(copy.generation, GENERATION_KEY);
      } catch (e) {
        console.warn('page->cannot store the saved data: ' + e);
        this.refuse();
        return;
      }
      this.copying += 1;
      transaction.oncomplete = () => {
        this.copying -= 1;
        this.flushes += 1;
        this.forgetUnsaved(copy.generation);
        if (this.again) {
          this.again = false;
          this.flush();
        }
      };
      transaction.onerror = transaction.onabort = () => {
        this.copying -= 1;
        console.warn('page->IndexedDB did not take the saved data: ' + (transaction.error || 'aborted'));
        this.refuse();
      };
    },

    forgetUnsaved(stored) {
      try {
        const text = localStorage.getItem(UNSAVED_KEY);
        if (text && (Number(JSON.parse(text).generation) || 0) <= stored) localStorage.removeItem(UNSAVED_KEY);
      } catch (e) {
        localStorage.removeItem(UNSAVED_KEY);
      }
    },

    // The page is going: what is not stored yet goes to localStorage now and to IndexedDB too.
    leaving() {
      if (this.refused || !this.db || !Module.FS || !(this.dirty || this.copying > 0)) return;
      clearTimeout(this.timer);
      this.timer = null;
      const copy = this.snapshot();
      const files = {};
      for (const [path, bytes] of Object.entries(copy.files)) files[path] = toBase64(bytes);
      try {
        localStorage.setItem(UNSAVED_KEY, JSON.stringify({ generation: copy.generation, files }));
      } catch (e) {
        console.warn('page->localStorage did not take the saved data (' + e + ')');
      }
      this.again = false;
      this.store(copy);
    },
  };

  // --- the version's files ------------------------------------------------------------------

  // Reads a response to the end, telling how many bytes have come so far.
  async function readAll(response, onBytes) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A pack: "PLPK", the length of its index, the index (JSON: path and size of each file),
  // then the files one after the other.
  function unpack(FS, bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (String.fromCharCode(...bytes.subarray(0, 4)) !== 'PLPK') throw new Error('not a pack');
    const indexLength = view.getUint32(4, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + indexLength)));
    let at = 8 + indexLength;
    for (const file of index) {
      const path = ASSETS_DIR + '/' + file.path;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(at, at + file.size));
      at += file.size;
    }
  }

  // --- the canvas ---------------------------------------------------------------------------

  // The frame the viewport asks for, in device pixels: all of a portrait viewport, a portrait
  // frame of the full height on a landscape one.
  function viewportFrame() {
    const ratio = window.devicePixelRatio || 1;
    let width = window.innerWidth;
    const height = window.innerHeight;
    if (width > height) width = height * PORTRAIT_ASPECT;
    let w = Math.round(width * ratio);
    let h = Math.round(height * ratio);
    const over = Math.max(w, h) / LARGEST_FRAME_SIDE;
    if (over > 1) {
      w = Math.floor(w / over);
      h = Math.floor(h / over);
    }
    return [Math.max(1, w), Math.max(1, h)];
  }

  // The canvas opens at the frame's size, in CSS pixels, which fixes the frame; the game then
  // has it fill the page and draws the frame into it as large as fits, with bars.
  function sizeCanvas(width, height) {
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }

  function fillViewport() {
    canvas.style.width = '100%';
    canvas.style.height = '100%';
    // The game sizes its drawing to the canvas when the page says it was resized.
    window.dispatchEvent(new Event('resize'));
  }

  // --- sound --------------------------------------------------------------------------------

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers let sound start only from a touch, a click or a key. The first such one, and each
  // after the page was hidden, resumes it.
  function resumeSound() {
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }

  // --- the share sheet and the clipboard ----------------------------------------------------

  function copyWithoutClipboardApi(invitation) {
    const area = document.createElement('textarea');
    area.value = invitation;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    area.remove();
    return copied;
  }

  async function share(invitation) {
    const url = location.origin + location.pathname;
    if (navigator.share) {
      try {
        await navigator.share({ title: 'Purrloft2', text: invitation, url: url });
        return ShareOutcome.Shared;
      } catch (e) {
        if (e && e.name === 'AbortError') return ShareOutcome.Cancelled;
        console.warn('page->the share sheet failed (' + e + '); copying instead');
      }
    }
    const full = invitation + ' ' + url;
    try {
      await navigator.clipboard.writeText(full);
      return ShareOutcome.Copied;
    } catch (e) {
      console.warn('page->the clipboard refused the invitation (' + e + ')');
    }
    return copyWithoutClipboardApi(full) ? ShareOutcome.Copied : ShareOutcome.Failed;
  }

  // --- faults -------------------------------------------------------------------------------

  let started = false;
  let crashed = false;

  function crashReport(error) {
    const fields = Module.purrloftCrashFields || { directory: DATA_DIR + '/crashes', appId: '', version: release.version };
    const seconds = Math.floor(Date.now() / 1000);
    const message = error && error.message ? error.name + ': ' + error.message : String(error);
    const report = 'error: ' + message + '\n' +
      'time: ' + seconds + '\n' +
      'version: ' + fields.version + '\n' +
      'app id: ' + fields.appId + '\n' +
      'browser: ' + navigator.userAgent + '\n' +
      'backtrace:\n' + ((error && error.stack) || '(none)') + '\n';
    const file = fields.directory + '/crash-' + seconds + '-' + Math.floor(Math.random() * 1e6) + '.txt';
    return { file, report };
  }

  // The game stopped: say sorry, keep a report beside the saved data and in the console, and
  // make sure the saved data is stored. The next load plays on from it.
  function gameFailed(error) {
    if (crashed) return;
    crashed = true;
    if (!started) {
      console.error(error);
      say('loadFailed', true);
      return;
    }
    const { file, report } = crashReport(error);
    console.error('crash->' + report);
    try {
      Module.FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      Module.FS.writeFile(file, report);
      console.error('crash->report in ' + file);
    } catch (e) {
      console.error('crash->the report could not be written: ' + e);
    }
    try {
      Module.pauseMainLoop();
    } catch (e) {
      // the loop is gone with the fault
    }
    canvas.classList.add('stopped');
    say('crashed', true);
    storage.dirty = true;  // the report
    storage.leaving();
  }

  window.addEventListener('error', (event) => gameFailed(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => gameFailed(event.reason));

  // --- the game -----------------------------------------------------------------------------

  let markReady;
  let markComplete;
  const ready = new Promise((resolve) => { markReady = resolve; });
  const complete = new Promise((resolve) => { markComplete = resolve; });

  // What the game's code calls on the page (src/web).
  const pageCalls = {
    sizeCanvas,
    fillViewport,
    storageWritten() {
      storage.written();
    },
    firstFrameShown() {
      started = true;
      window.purrloft.firstFrameAt = performance.now();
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
    let arrived = 0;
    const counted = (n) => {
      arrived += n;
      showProgress(arrived / (release.wasm.bytes + release.first.bytes));
    };
    const wasm = fetch(release.wasm.file).then((response) => {
      if (!response.ok) throw new Error(release.wasm.file + ': ' + response.status);
      // One copy of the stream compiles while it downloads, the other is counted.
      const [toCount, toCompile] = response.body.tee();
      readAll(new Response(toCount), counted).catch(() => {});
      return new Response(toCompile, { headers: { 'Content-Type': 'application/wasm' } });
    });
    const first = fetch(release.first.file).then((response) => readAll(response, counted));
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
    let bytes = 0;
    for (let attempt = 0; ; attempt++) {
      try {
        const pack = await readAll(await fetch(release.rest.file), (n) => {
          bytes += n;
          showProgress(bytes / release.rest.bytes);
        });
        unpack(Module.FS, pack);
        break;
      } catch (e) {
        bytes = 0;
        console.warn('page->the rest of the game did not arrive (' + e + ')');
        say('restFailed');
        await new Promise((resolve) => setTimeout(resolve, Math.min(30000, 2000 * (attempt + 1))));
      }
    }
    unsay();
    progress.hidden = true;
  }

  // A version that arrived in the background takes over when this page starts, before any of
  // the old one runs: the worker that holds it is told to take charge, and the page reloads.
  async function takeWaitingVersion() {
    if (!navigator.serviceWorker) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return false;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting.postMessage('take-over');
    return true;
  }

  function registerWorker() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service-worker.js').catch((e) => {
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
    if (!canRun()) {
      say('noWasm');
      return;
    }
    const downloads = startDownloads();
    await holdTheGame();
    if (await takeWaitingVersion()) return;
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
    const context = audioContext();
    if (document.hidden) {
      if (context) context.suspend();
      storage.leaving();
    } else {
      resumeSound();
    }
  });
  window.addEventListener('pagehide', () => storage.leaving());
  for (const name of ['touchend', 'pointerup', 'keydown', 'click']) {
    document.addEventListener(name, resumeSound, true);
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  main();
})();
