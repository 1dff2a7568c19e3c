// The saved data on IndexedDB (and, for the moment a page goes, localStorage).
//
// The files of /data live in memory while the game plays. Each durable write is followed,
// within FLUSH_DELAY_MS, by a copy of all of them (SQLite's -shm index aside, which it
// rebuilds) into one IndexedDB transaction, so that what is stored is always one moment's
// consistent set; each copy has a generation, one more than the last. When the page is
// hidden or closed with writes not yet stored, the copy is also put in localStorage, which
// takes it at once, as IndexedDB may not finish before the page is gone; the next load takes
// whichever copy is newer.
import { DATA_DIR, FLUSH_DELAY_MS } from './config.js';
import { wake } from './loop.js';

const UNSAVED_KEY = 'purrloft2-unsaved';
const GENERATION_KEY = '#generation';

function toBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

function fromBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

export const storage = {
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

  // The game says once that progress is not kept: at its start, or now if it is playing.
  refuse() {
    this.refused = true;
    if (window.Module && Module.calledRun && Module._pl_storage_kept) {
      Module._pl_storage_kept(0);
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
