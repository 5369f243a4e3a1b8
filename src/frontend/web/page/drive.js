// Drive C: of the page: a folder of the program's file system, kept in the browser's storage
// (IndexedDB) file by file. Every change of a file (written and closed, renamed, removed) is
// stored as that change, for that file only, and announced to the page's other tabs
// (BroadcastChannel), which read the stored file again; so all tabs see one drive and no tab
// removes a file it did not remove itself. A store runs under a Web Lock where the browser has
// them. Files whose names begin with a full stop (the program's temporaries while it writes a
// file) are never stored: a file is stored once it has its name.
//
// Stored: database "quillomatic", store "files": the key is the file's name in upper case (a
// DOS name, so one file per name in any case), the value {name, bytes, modified}; store
// "state": "demo-offered" (the demo files drive C: was given once, by key), "old-drive-moved".
// An earlier page kept the whole drive in Emscripten's IDBFS database "/c"; its files are
// moved here once and that database is deleted.
'use strict';

const DATABASE = 'quillomatic';
const VERSION = 1;
const FILES = 'files';
const STATE = 'state';
const OLD_DATABASE = '/c';
const OLD_FILES = 'FILE_DATA';
const CHANNEL = 'quillomatic-drive';
const LOCK = 'quillomatic-drive';
const O_ACCMODE = 3;  // the open flags' access mode, of which O_RDONLY (0) only reads
const O_RDONLY = 0;
const FILE_TYPE = 0o170000;
const REGULAR_FILE = 0o100000;

const keyOf = name => name.toUpperCase();
const hidden = name => name.startsWith('.');

// A request's result. A failed request aborts its transaction (as a store must: all or nothing).
function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function finished(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(transaction.error || new Error('the browser gave up the store'));
  });
}

// The drive's database, opened before the drive (while the program's files load): resolves
// to {db} or {error}.
export function openStorage() {
  return openDatabase().then(db => ({ db }), error => ({ error }));
}

function openDatabase() {
  if (!self.indexedDB) return Promise.reject(new Error('this browser has no IndexedDB'));
  const opening = indexedDB.open(DATABASE, VERSION);
  opening.onupgradeneeded = () => {
    const db = opening.result;
    if (!db.objectStoreNames.contains(FILES)) db.createObjectStore(FILES);
    if (!db.objectStoreNames.contains(STATE)) db.createObjectStore(STATE);
  };
  return request(opening);
}

// The earlier page's database, or null when there is none (opening it would create it: the
// creation is called off).
function openOldDatabase() {
  return new Promise(resolve => {
    const opening = indexedDB.open(OLD_DATABASE);
    opening.onupgradeneeded = () => opening.transaction.abort();
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = event => {
      event.preventDefault();
      resolve(null);
    };
  });
}

export class Drive {
  // `FS`: the program's file system; `folder`: drive C:'s folder; `staging`: a folder for
  // files on their way onto the drive; `onChange()`: the drive's files or their stored state
  // changed; `say(text)`: a message for the user.
  constructor(FS, { folder, staging, onChange, say }) {
    this.FS = FS;
    this.folder = folder;
    this.staging = staging;
    this.onChange = onChange;
    this.say = say;
    this.db = null;
    this.unkept = null;       // why the browser does not keep drive C:, when it does not
    this.dirty = new Set();   // keys changed here and not stored yet
    this.changes = 0;         // how many changes the drive has had here
    this.blocked = false;     // storing failed: tried again at the next change
    this.storing = null;
    this.offered = new Set();
    this.heard = [];          // keys other tabs announced while the drive was read
    this.raw = null;          // the file system's own rename and unlink, past the watch
  }

  // Reads the stored files onto the drive (before the program starts) and watches it;
  // `storage`: the database as openStorage() opened it.
  async open(storage = openStorage()) {
    if (self.BroadcastChannel) {
      this.channel = new BroadcastChannel(CHANNEL);
      this.channel.onmessage = event => {
        if (this.heard) this.heard.push(...event.data.keys);
        else this.hear(event.data.keys);
      };
    }
    try {
      const { db, error } = await storage;
      if (error) throw error;
      this.db = db;
      this.db.onversionchange = () => this.lost('a newer version of the page was opened in another tab');
      this.db.onclose = () => this.lost('the browser closed its storage');
      const state = await this.readStored();
      if (!state.get('old-drive-moved')) await this.moveOldDrive();
      this.deleteOldDrive();
      this.offered = new Set(state.get('demo-offered') || []);
    } catch (error) {
      this.db = null;
      this.unkept = error.message || String(error);
    }
    this.watch();
    const heard = this.heard;
    this.heard = null;
    if (heard.length) this.hear(heard);
    if (this.dirty.size) this.schedule();
  }

  lost(why) {
    if (this.db) this.db.close();
    this.db = null;
    this.unkept = why;
    this.say(`Drive C: is no longer stored in this browser (${why}): reload the page to store it again.`);
    this.onChange();
  }

  // Puts the stored files on the drive; the stored state, by key.
  async readStored() {
    const transaction = this.db.transaction([FILES, STATE], 'readonly');
    const store = transaction.objectStore(FILES);
    const state = transaction.objectStore(STATE);
    const [keys, values, stateKeys, stateValues] = await Promise.all([
      request(store.getAllKeys()), request(store.getAll()),
      request(state.getAllKeys()), request(state.getAll())]);
    const leftOver = [];
    keys.forEach((key, i) => {
      const value = values[i];
      if (!value || hidden(value.name) || keyOf(value.name) !== key) leftOver.push(key);
      else this.FS.writeFile(this.path(value.name), value.bytes);
    });
    if (leftOver.length) {  // temporaries (of no page of this kind) and damaged entries
      const cleaning = this.db.transaction(FILES, 'readwrite');
      for (const key of leftOver) cleaning.objectStore(FILES).delete(key);
      await finished(cleaning);
    }
    return new Map(stateKeys.map((key, i) => [key, stateValues[i]]));
  }

  // The earlier page's files (not its temporaries) join the drive where it has no file of
  // the same name, once.
  async moveOldDrive() {
    const old = await openOldDatabase();
    if (old && old.objectStoreNames.contains(OLD_FILES)) {
      const store = old.transaction(OLD_FILES, 'readonly').objectStore(OLD_FILES);
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      const present = this.filesByKey();
      keys.forEach((key, i) => {
        const name = String(key).slice(OLD_DATABASE.length + 1);
        const value = values[i];
        if (!String(key).startsWith(OLD_DATABASE + '/') || name.includes('/') || hidden(name)) return;
        if (!value || (value.mode & FILE_TYPE) !== REGULAR_FILE || present.has(keyOf(name))) return;
        this.FS.writeFile(this.path(name), value.contents);
        this.dirty.add(keyOf(name));
      });
    }
    if (old) old.close();
    await this.setState('old-drive-moved', true);
  }

  // The earlier page's database goes, once no tab of the earlier page has it open.
  deleteOldDrive() {
    const deleting = indexedDB.deleteDatabase(OLD_DATABASE);
    deleting.onerror = event => event.preventDefault();
  }

  async setState(key, value) {
    const transaction = this.db.transaction(STATE, 'readwrite');
    transaction.objectStore(STATE).put(value, key);
    await finished(transaction);
  }

  path(name) {
    return this.folder + '/' + name;
  }

  // The name on the drive of a path, or null for a path elsewhere.
  nameOf(path) {
    if (typeof path !== 'string' || !path.startsWith(this.folder + '/')) return null;
    const name = path.slice(this.folder.length + 1);
    return name && !name.includes('/') ? name : null;
  }

  // Every file written and closed, renamed or removed on the drive is a change to store.
  watch() {
    const FS = this.FS;
    const drive = this;
    const { close, rename, unlink } = FS;
    this.raw = { rename: rename.bind(FS), unlink: unlink.bind(FS) };
    FS.close = function (stream) {
      const name = (stream.flags & O_ACCMODE) !== O_RDONLY ? drive.nameOf(stream.path) : null;
      const result = close.apply(this, arguments);
      if (name) drive.touched(name);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      for (const name of [drive.nameOf(from), drive.nameOf(to)]) if (name) drive.touched(name);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      const name = drive.nameOf(path);
      if (name) drive.touched(name);
      return result;
    };
  }

  touched(name) {
    if (hidden(name)) return;
    this.changes++;
    this.dirty.add(keyOf(name));
    this.blocked = false;
    this.schedule();
  }

  // Stores as soon as the program gives the browser its thread.
  schedule() {
    if (this.scheduled) return;
    this.scheduled = true;
    this.onChange();
    queueMicrotask(() => {
      this.scheduled = false;
      this.store();
    });
  }

  // Whether a change of the drive is not stored yet (and storing it has not failed).
  get unstored() {
    return this.storing !== null || (this.db !== null && this.dirty.size > 0 && !this.blocked);
  }

  // Whether a change after the first `changes` is not stored yet (with any before it).
  unstoredSince(changes) {
    return this.unstored && this.changes > changes;
  }

  // Stores every change made so far; resolves when they are stored or storing failed.
  store() {
    if (!this.storing) {
      this.storing = this.storeAll().finally(() => {
        this.storing = null;
        this.onChange();
      });
    }
    return this.storing;
  }

  async storeAll() {
    if (!this.db) this.dirty.clear();
    while (this.db && this.dirty.size && !this.blocked) {
      const keys = [...this.dirty];
      this.dirty.clear();
      const present = this.filesByKey();
      const changes = keys.map(key => {
        const name = present.get(key);
        return { key, value: name ? { name, bytes: this.FS.readFile(this.path(name)), modified: Date.now() } : null };
      });
      try {
        await this.locked(async () => {
          const transaction = this.db.transaction(FILES, 'readwrite', { durability: 'strict' });
          const store = transaction.objectStore(FILES);
          for (const { key, value } of changes) {
            if (value) store.put(value, key);
            else store.delete(key);
          }
          await finished(transaction);
          if (this.channel) this.channel.postMessage({ keys });
        });
      } catch (error) {
        for (const key of keys) this.dirty.add(key);
        this.blocked = true;
        this.say(`Drive C: could not be stored in this browser (${error.message || error}): ` +
                 'its latest changes are only in this tab.');
      }
    }
  }

  locked(work) {
    return navigator.locks ? navigator.locks.request(LOCK, work) : work();
  }

  // Another tab stored these keys: this tab's drive takes the stored files, except where it
  // has a change of its own still to store (that one is stored after and wins).
  async hear(keys) {
    if (!this.db) return;
    const wanted = [...new Set(keys)].filter(key => !this.dirty.has(key));
    if (!wanted.length) return;
    const store = this.db.transaction(FILES, 'readonly').objectStore(FILES);
    const values = await Promise.all(wanted.map(key => request(store.get(key))));
    wanted.forEach((key, i) => {
      if (!this.dirty.has(key)) this.takeStored(key, values[i]);
    });
    this.onChange();
  }

  takeStored(key, value) {
    for (const name of this.namesOfKey(key)) {
      if (!value || name !== value.name) this.raw.unlink(this.path(name));
    }
    if (value) {
      const staged = this.staging + '/' + value.name;
      this.FS.writeFile(staged, value.bytes);
      this.raw.rename(staged, this.path(value.name));
    }
  }

  // The drive's files (not the hidden ones), sorted.
  names() {
    return this.FS.readdir(this.folder)
      .filter(name => !hidden(name) && this.FS.isFile(this.FS.stat(this.path(name)).mode))
      .sort();
  }

  namesOfKey(key) {
    return this.names().filter(name => keyOf(name) === key);
  }

  filesByKey() {
    return new Map(this.names().map(name => [keyOf(name), name]));
  }

  // The drive's file of this name in any case, or null.
  find(name) {
    return this.filesByKey().get(keyOf(name)) || null;
  }

  read(name) {
    return this.FS.readFile(this.path(name));
  }

  remove(name) {
    this.FS.unlink(this.path(name));
  }

  // Puts a file on the drive under `name`, replacing a file of that name in any case. It is
  // written beside the drive first and renamed onto it, so a reader of the old file keeps it.
  replace(name, bytes) {
    const staged = this.staging + '/' + name;
    this.FS.writeFile(staged, bytes);
    this.FS.rename(staged, this.path(name));
    for (const other of this.namesOfKey(keyOf(name))) if (other !== name) this.remove(other);
  }

  // The demo files the drive was never given (a demo file the user removed stays removed).
  addDemoFiles(demo) {
    const files = this.demoFiles(demo);
    for (const name of files) {
      if (!this.offered.has(keyOf(name)) && !this.find(name)) this.replace(name, this.FS.readFile(demo + '/' + name));
    }
    this.offer(files);
  }

  // Drive C: as the demo drive has it: with the user's own files (those of other names) or
  // without them.
  reset(demo, keepOwn) {
    const files = this.demoFiles(demo);
    const demoKeys = new Set(files.map(keyOf));
    if (!keepOwn) for (const name of this.names()) if (!demoKeys.has(keyOf(name))) this.remove(name);
    for (const name of files) this.replace(name, this.FS.readFile(demo + '/' + name));
    this.offer(files);
  }

  demoFiles(demo) {
    try {
      return this.FS.readdir(demo).filter(name => this.FS.isFile(this.FS.stat(demo + '/' + name).mode));
    } catch (error) {
      return [];  // a page built without a demo drive
    }
  }

  offer(files) {
    const before = this.offered.size;
    for (const name of files) this.offered.add(keyOf(name));
    if (this.db && this.offered.size !== before) {
      this.setState('demo-offered', [...this.offered]).catch(() => {});
    }
  }

  // Asks the browser to keep the page's storage; whether it does (null: it cannot be asked).
  async persist() {
    if (!this.db || !navigator.storage || !navigator.storage.persist) return null;
    try {
      return (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (error) {
      return null;
    }
  }
}
