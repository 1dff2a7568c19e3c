// The saved data on IndexedDB (and, for the moment a page goes or IndexedDB fails,
// localStorage).
//
// The files of /data live in memory while the game plays. Each durable write is followed,
// within FLUSH_DELAY_MS, by a copy of all of them (SQLite's -shm index aside, which it
// rebuilds) into one IndexedDB transaction, so that what is stored is always one moment's
// consistent set; each copy has a generation, one more than the last. When the page is
// hidden or closed with writes not yet stored, the copy is also put in localStorage, which
// takes it at once, as IndexedDB may not finish before the page is gone; the next load takes
// whichever copy is newer.
//
// When IndexedDB does not take a copy (the site's quota is full, the browser closed or dropped
// the database), the copy it had stays as it was, and the new one goes to localStorage where
// it fits; the game says once that progress is not saved, the page tries again after longer
// and longer waits, and the game says so when a copy is taken again. An entry of the store
// that is not one of the game's files, or cannot be read, is left out and logged, and kept
// as it is: no copy erases it.
import { DATA_DIR, FLUSH_DELAY_MS } from './config.js';
import { wake } from './loop.js';

const UNSAVED_KEY = 'purrloft2-unsaved';
const GENERATION_KEY = '#generation';
// Where an entry that is not the game's goes when a file of the game takes its key.
const ASIDE_PREFIX = '#aside ';
const FIRST_RETRY_MS = 1000;
const LONGEST_RETRY_MS = 30000;

function toBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

function fromBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// "/settings.db" -> ['settings.db']; null for a key that names no file under /data.
function pathParts(key) {
  if (typeof key !== 'string' || !key.startsWith('/')) return null;
  const parts = key.substring(1).split('/');
  return parts.every((part) => part !== '' && part !== '.' && part !== '..') ? parts : null;
}

// The entries that are files of the data folder, and the others with why not. Shallower
// paths are taken first, so that a file is never lost to an entry that would need it to be a
// folder ("/settings.db/x").
function sortOut(entries) {
  const files = {};
  const others = [];
  const byDepth = entries.map((entry) => ({ ...entry, parts: pathParts(entry.key) }))
    .sort((a, b) => (a.parts ? a.parts.length : 0) - (b.parts ? b.parts.length : 0));
  for (const entry of byDepth) {
    const underAFile = entry.parts &&
      entry.parts.some((_, i) => i > 0 && Object.hasOwn(files, '/' + entry.parts.slice(0, i).join('/')));
    if (entry.error !== undefined) others.push({ ...entry, why: 'it cannot be read: ' + entry.error });
    else if (!entry.parts) others.push({ ...entry, why: 'it names no file of the data folder' });
    else if (!(entry.value instanceof Uint8Array)) others.push({ ...entry, why: 'it holds no file\'s bytes' });
    else if (underAFile) others.push({ ...entry, why: 'a file stands where it needs a folder' });
    else files[entry.key] = entry.value;
  }
  return { files, others };
}

export const storage = {
  db: null,
  refused: false,  // the browser gives no IndexedDB at all
  failing: false,  // IndexedDB did not take the last copy
  retryMs: FIRST_RETRY_MS,
  timer: null,
  copying: 0,  // transactions on their way
  again: false,
  dirty: false,
  generation: 0,
  flushes: 0,
  // The keys of the files in IndexedDB, which the next copy replaces; and the entries there
  // that are not the game's files, which it keeps.
  storedKeys: new Set(),
  aside: [],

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
      request.onsuccess = () => {
        const db = request.result;
        // The browser closes it when it drops the site's data: the next copy opens it again.
        db.onclose = () => {
          if (this.db === db) this.db = null;
        };
        resolve(db);
      };
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  },

  // Every entry, each read on its own, so that one that cannot be read costs only itself.
  readStored() {
    return new Promise((resolve) => {
      const entries = [];
      let transaction;
      try {
        transaction = this.db.transaction('files');
      } catch (e) {
        console.warn('page->the saved data cannot be read (' + e + ')');
        resolve(entries);
        return;
      }
      const files = transaction.objectStore('files');
      const keys = files.getAllKeys();
      keys.onsuccess = () => {
        for (const key of keys.result) {
          const value = files.get(key);
          value.onsuccess = () => entries.push({ key, value: value.result });
          value.onerror = (event) => {
            event.preventDefault();
            entries.push({ key, error: String(value.error) });
          };
        }
      };
      transaction.oncomplete = () => resolve(entries);
      transaction.onabort = () => {
        console.warn('page->the saved data could not all be read (' + transaction.error + ')');
        resolve(entries);
      };
    });
  },

  readUnsaved() {
    try {
      const text = localStorage.getItem(UNSAVED_KEY);
      if (!text) return null;
      const unsaved = JSON.parse(text);
      const entries = Object.entries(unsaved.files).map(([key, data]) => ({ key, value: fromBase64(data) }));
      return { generation: Number(unsaved.generation) || 0, files: sortOut(entries).files };
    } catch (e) {
      console.warn('page->the copy left in localStorage cannot be read (' + e + '); it is ignored');
      return null;
    }
  },

  keepAside(entry) {
    console.warn('page->the stored entry ' + JSON.stringify(String(entry.key)).slice(0, 200) +
      ' is left out (' + entry.why + '); it is kept as it is');
    if (entry.error === undefined) this.aside.push({ key: entry.key, value: entry.value });
  },

  // Puts the files in /data; the keys of those that could not be put there.
  putInFolder(FS, files) {
    const refused = new Set();
    for (const [path, bytes] of Object.entries(files)) {
      try {
        FS.mkdirTree(DATA_DIR + path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(DATA_DIR + path, bytes);
      } catch (e) {
        this.keepAside({ key: path, value: bytes, why: 'it cannot be put in the data folder: ' + e });
        refused.add(path);
      }
    }
    return refused;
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
    const entries = (await this.readStored()).filter((entry) => {
      if (entry.key === GENERATION_KEY) this.generation = Number(entry.value) || 0;
      return !(typeof entry.key === 'string' && entry.key.startsWith('#'));
    });
    const stored = sortOut(entries);
    for (const entry of stored.others) this.keepAside(entry);
    let files = stored.files;
    const unsaved = this.readUnsaved();
    if (unsaved && unsaved.generation > this.generation) {
      console.log('page->taking the copy the last page left in localStorage, ' + unsaved.generation);
      files = unsaved.files;
      this.generation = unsaved.generation;
      this.dirty = true;  // into IndexedDB with the first copy
    }
    const refused = this.putInFolder(FS, files);
    this.storedKeys = new Set(Object.keys(stored.files).filter((key) => files !== stored.files || !refused.has(key)));
    return Object.keys(files).length > refused.size;
  },

  // The game says once that progress is not kept: at its start, or now if it is playing.
  refuse() {
    this.refused = true;
    this.tellTheGame(false);
  },

  // The game is told between two of its steps, which the page's loop may be sleeping through.
  tellTheGame(kept) {
    if (window.Module && Module.calledRun && Module._pl_storage_kept) {
      Module._pl_storage_kept(kept ? 1 : 0);
      wake();
    }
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
    const movedAside = this.aside.filter((entry) => Object.hasOwn(copy.files, entry.key));
    try {
      transaction = this.db.transaction('files', 'readwrite', { durability: 'strict' });
      const files = transaction.objectStore('files');
      for (const key of this.storedKeys) if (!Object.hasOwn(copy.files, key)) files.delete(key);
      for (const entry of movedAside) files.put(entry.value, ASIDE_PREFIX + entry.key);
      for (const [path, bytes] of Object.entries(copy.files)) files.put(bytes, path);
      files.put(copy.generation, GENERATION_KEY);
    } catch (e) {
      this.failed(copy, e);
      return;
    }
    this.copying += 1;
    transaction.oncomplete = () => {
      this.copying -= 1;
      this.flushes += 1;
      this.storedKeys = new Set(Object.keys(copy.files));
      this.aside = this.aside.filter((entry) => !movedAside.includes(entry));
      this.stored(copy);
      if (this.again) {
        this.again = false;
        this.flush();
      }
    };
    transaction.onabort = () => {
      this.copying -= 1;
      this.failed(copy, transaction.error || 'aborted');
    };
  },

  stored(copy) {
    this.forgetUnsaved(copy.generation);
    if (!this.failing) return;
    this.failing = false;
    this.retryMs = FIRST_RETRY_MS;
    console.log('page->IndexedDB takes the saved data again');
    this.tellTheGame(true);
  },

  // The copy IndexedDB had stays; this one waits in localStorage, and is tried again.
  failed(copy, error) {
    const kept = this.keepInLocalStorage(copy);
    console.warn('page->IndexedDB did not take the saved data (' + error + '); ' +
      (kept ? 'it is kept in localStorage' : 'the last copy it took stays') +
      ', and is tried again in ' + this.retryMs / 1000 + ' s');
    if (!this.failing) {
      this.failing = true;
      this.tellTheGame(false);
    }
    this.dirty = true;
    if (error && error.name === 'InvalidStateError') this.db = null;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.retry(), this.retryMs);
    this.retryMs = Math.min(LONGEST_RETRY_MS, this.retryMs * 2);
  },

  async retry() {
    this.timer = null;
    if (!this.db) this.db = await this.open();
    if (this.db) this.flush();
    else this.failed(this.snapshot(), 'IndexedDB cannot be opened');
  },

  // Whether localStorage took the copy.
  keepInLocalStorage(copy) {
    try {
      const files = {};
      for (const [path, bytes] of Object.entries(copy.files)) files[path] = toBase64(bytes);
      localStorage.setItem(UNSAVED_KEY, JSON.stringify({ generation: copy.generation, files }));
      return true;
    } catch (e) {
      console.warn('page->localStorage did not take the saved data (' + e + ')');
      return false;
    }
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
    if (this.refused || !Module.FS || !(this.dirty || this.copying > 0)) return;
    clearTimeout(this.timer);
    this.timer = null;
    const copy = this.snapshot();
    this.keepInLocalStorage(copy);
    this.again = false;
    if (this.db) this.store(copy);
  },
};
