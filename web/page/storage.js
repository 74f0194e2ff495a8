// The player's progress in the browser. The game's data folder is an IndexedDB-backed folder of
// the compiler's file system (IDBFS): read in whole before the game starts, written back after
// every save (the game asks, through Module.tumbleseatFlush) and whenever the page is hidden.
//
// Why it cannot break: the game writes a save whole into a temporary and renames it, all in one
// call, so the folder in memory only ever holds whole files; a write-back copies every changed
// file in a single IndexedDB transaction, which the browser commits whole or not at all. A page
// closed or reloaded in the middle leaves the previous files in IndexedDB, never a mix. (The
// origin-private file system would give no more: its synchronous files exist only in workers,
// and its writes commit file by file.)
//
// A storage that cannot be opened leaves the folder empty and in memory only: the game plays
// from its defaults, the player is told once, and nothing is ever written back over what the
// browser may still hold.
'use strict';

window.tumbleseatStorage = (() => {
  const folder = '/data';
  const state = {
    status: 'closed',  // closed, opening, open, unavailable
    flushing: false,
    again: false,
    flushes: 0,
    failures: 0,
    persisted: null,
  };
  let module = null;
  let notify = () => {};
  let report = () => {};
  let waiting = [];

  const describe = (e) => (e && e.name ? `${e.name}: ${e.message}` : String(e));
  const quotaFull = (e) => Boolean(e) && (e.name === 'QuotaExceededError' || /quota/i.test(String(e.message)));

  // The compiler's IDBFS keeps the folder in memory and knows its files; its own IndexedDB
  // code loses errors (a request's error is read from the wrong object, and an aborted
  // transaction never calls back, or calls back as a success), so the database is opened,
  // read and written here, in IDBFS's layout.
  const idbfs = () => module.FS.filesystems.IDBFS;
  let db = null;

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(folder, idbfs().DB_VERSION);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(idbfs().DB_STORE_NAME)
          ? request.transaction.objectStore(idbfs().DB_STORE_NAME)
          : request.result.createObjectStore(idbfs().DB_STORE_NAME);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the storage is held by another tab'));
    });
  }

  // Every stored file and folder into the in-memory folder, parents first.
  function readIn() {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([idbfs().DB_STORE_NAME], 'readonly');
      const store = transaction.objectStore(idbfs().DB_STORE_NAME);
      const entries = {};
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.oncomplete = () => {
        keys.result.forEach((key, i) => { entries[key] = values.result[i]; });
        try {
          for (const path of Object.keys(entries).sort()) {
            if (path === folder) continue;
            idbfs().storeLocalEntry(path, entries[path], (err) => { if (err) throw err; });
          }
          resolve();
        } catch (e) {
          reject(e);
        }
      };
      transaction.onabort = () => reject(transaction.error || new Error('reading the storage was aborted'));
    });
  }

  // What changed in memory since the last write-back, in one transaction: committed whole, or
  // (aborted, quota full, page gone) not at all.
  function writeBack(done) {
    let transaction;
    try {
      transaction = db.transaction([idbfs().DB_STORE_NAME], 'readwrite');
    } catch (e) {
      done(e);
      return;
    }
    let failure = null;
    transaction.oncomplete = () => done(null);
    transaction.onabort = () => done(failure || transaction.error || new Error('the write was aborted'));
    const store = transaction.objectStore(idbfs().DB_STORE_NAME);
    const stored = {};
    const cursor = store.index('timestamp').openKeyCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (at) {
        stored[at.primaryKey] = at.key;
        at.continue();
        return;
      }
      // The folder as it is now, in the same task as the copies: one moment's files.
      try {
        idbfs().getLocalSet(module.FS.lookupPath(folder).node.mount, (err, local) => {
          if (err) throw err;
          for (const path of Object.keys(local.entries).sort()) {
            const when = stored[path];
            if (when && when.getTime() === local.entries[path].timestamp.getTime()) continue;
            idbfs().loadLocalEntry(path, (loadErr, entry) => {
              if (loadErr) throw loadErr;
              store.put(entry, path);
            });
          }
          for (const path of Object.keys(stored).sort().reverse()) {
            if (!local.entries[path] && path !== folder) store.delete(path);
          }
        });
      } catch (e) {
        failure = e;
        transaction.abort();
      }
    };
  }

  function settle() {
    if (state.flushing) return;
    const done = waiting;
    waiting = [];
    for (const resolve of done) resolve();
  }

  function flush(path) {
    if (state.status !== 'open') return;
    if (path !== undefined && path !== folder && !String(path).startsWith(`${folder}/`)) return;
    if (state.flushing) {
      // One write-back at a time; the next one takes everything written meanwhile.
      state.again = true;
      return;
    }
    state.flushing = true;
    writeBack((err) => {
      state.flushing = false;
      if (err) {
        state.failures++;
        const message = `the progress could not be written to the browser's storage: ${describe(err)}`;
        console.warn(`storage: ${message}`);
        report(message);
        if (state.failures === 1) {
          notify(quotaFull(err)
            ? 'Progress cannot be kept: the browser\'s storage for this site is full.'
            : 'Progress cannot be kept: the browser refused to store it.');
        }
      } else {
        state.flushes++;
      }
      if (state.again) {
        state.again = false;
        flush();
        return;
      }
      settle();
    });
  }

  // A preRun step of the game's module: the folder is mounted and read in before main runs.
  // `tell` puts a notice on screen; `log` hands a message to the game's event log.
  function prepare(m, { tell, log }) {
    module = m;
    notify = tell;
    report = log;
    state.status = 'opening';
    m.FS.mkdir(folder);
    m.FS.mount(idbfs(), {}, folder);
    m.addRunDependency('storage');
    const opened = () => {
      state.status = 'open';
      m.tumbleseatFlush = flush;
    };
    const unavailable = (err) => {
      // Whatever was read before the failure goes: the game starts from its defaults, and the
      // folder, now plain memory, is never written back.
      state.status = 'unavailable';
      m.FS.unmount(folder);
      m.FS.mount(m.FS.filesystems.MEMFS, {}, folder);
      report(`the browser's storage cannot be opened: ${describe(err)}`);
      notify('Progress will not be kept: this browser does not let the game store it here.');
    };
    (async () => {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      db = await openDatabase();
      await readIn();
    })().then(opened, unavailable).finally(() => m.removeRunDependency('storage'));
    // Asked once; a browser that says no may evict the site's data under pressure.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => { state.persisted = granted; }, () => {});
    }
  }

  const hidden = () => { if (document.visibilityState === 'hidden') flush(); };
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', () => flush());

  return {
    folder,
    state,
    prepare,
    flush,
    // Resolves once no write-back is running or waiting (for tests and the page's exit).
    settled: () => new Promise((resolve) => {
      waiting.push(resolve);
      settle();
    }),
  };
})();
