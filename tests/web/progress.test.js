// The player's progress in the browser's storage: kept across reloads and visits, never broken
// by a reload in the middle of a write, and never written over when the storage fails.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, describe, test } = require('node:test');
const {
  servedSiteAndBrowser, site, small, newPhone, openGame, holdClock, runClock, storageSettled,
} = require('./support');

const served = servedSiteAndBrowser();

const scriptFile = (name) => path.join(__dirname, 'scripts', `${name}.txt`);
const script = (name) => fs.readFileSync(scriptFile(name), 'utf8');
const nodeGame = path.join(site, '..', 'tumbleseat.js');

// The data folder best.txt leaves (a best of 4 and the coins of its landings), made by the same
// game under node: tests that need progress to keep, and not the run that made it, start from
// it instead of drawing the run's thousand frames in the page. name -> bytes.
let bestProgress;
before(() => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ts-best-'));
  execFileSync('node', [nodeGame, '--headless', '--script', scriptFile('best'), '--data-dir', folder]);
  bestProgress = Object.fromEntries(fs.readdirSync(folder).map((name) => [name, Array.from(fs.readFileSync(path.join(folder, name)))]));
  fs.rmSync(folder, { recursive: true, force: true });
});

// Runs a script to its end in a new page of `context`, with its writes to storage finished.
async function play(context, name, before) {
  const { page, errors } = await openGame(served.browser, served.server.address, { context, script: script(name), before, ...small });
  const run = await page.evaluate(() => window.tumbleseat.done);
  assert.equal(run.code, 0, `${name}: ${run.errors.join('\n')}`);
  await storageSettled(page);
  return { page, run, errors };
}

const printed = (run, expression) => {
  const found = run.log.filter((e) => e.event === 'print' && e.expression === expression);
  return found.length ? found[found.length - 1].value : undefined;
};
const loaded = (run) => ({ best: printed(run, 'main.bestScore'), coins: printed(run, 'main.coinsQuantity') });

// The data folder as the game sees it in the page.
const dataFolder = (page) => page.evaluate(() => {
  const folder = window.tumbleseatStorage.folder;
  const files = {};
  for (const name of Module.FS.readdir(folder)) {
    if (name === '.' || name === '..' || Module.FS.isDir(Module.FS.stat(`${folder}/${name}`).mode)) continue;
    files[name] = Array.from(Module.FS.readFile(`${folder}/${name}`));
  }
  return files;
});

// The save file decoded by the game's own decoder (the node build's --dump-save): field -> value.
function decodeSave(bytes) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'ts-save-')), 'o');
  fs.writeFileSync(file, Buffer.from(bytes));
  const dump = execFileSync('node', [nodeGame, '--dump-save', file], { encoding: 'utf8' });
  return Object.fromEntries(JSON.parse(dump).map((member) => [member.field, member.value]));
}

// Puts `files` in the data folder of `context`'s storage, as a page of the game would have left
// them: a short run opens the storage, then the files replace what it saved and are written back.
async function storeProgress(context, files = bestProgress) {
  const { page } = await play(context, 'progress');
  await page.evaluate((given) => {
    for (const [name, bytes] of Object.entries(given)) {
      Module.FS.writeFile(`${window.tumbleseatStorage.folder}/${name}`, new Uint8Array(bytes));
    }
    window.tumbleseatStorage.flush();
  }, files);
  await storageSettled(page);
  await page.close();
}

describe('progress in the browser', () => {
  test('coins and the best score are there after a reload and after closing the tab', async () => {
    const context = await newPhone(served.browser, small);
    const first = await play(context, 'best');
    const coins = printed(first.run, 'main.coinsQuantity');
    assert.ok(coins > 0, `the run earned no coins (${coins}): nothing to keep`);
    await first.page.close();

    const back = await play(context, 'progress');
    assert.deepEqual(loaded(back.run), { best: 4, coins });
    await back.page.reload();
    const run = await back.page.evaluate(() => window.tumbleseat.done);
    assert.deepEqual(loaded(run), { best: 4, coins });
    assert.deepEqual(back.errors, []);
    await context.close();
  });

  // Twenty reloads in all, five to a test so that each is quick: every reload is a trial of its
  // own (a save cut off or not at a random moment), and each test ends on the check of the save
  // its five left.
  const reloadsPerTest = 5;
  for (let part = 1; part <= 4; part++) {
    test(`reloads at random moments of a save loop always leave a save that decodes (${part} of 4)`, async () => {
      const context = await newPhone(served.browser, small);
      await storeProgress(context);
      // The game saves whenever the page is hidden, and each save is written back: hiding and
      // showing the page every few milliseconds keeps saves and write-backs going all the time.
      const saveLoop = () => {
        const setHidden = (h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        };
        let hidden = false;
        setInterval(() => {
          if (!window.tumbleseat || window.tumbleseat.state !== 'running') return;
          hidden = !hidden;
          setHidden(hidden);
        }, 20);
      };
      const { page } = await openGame(served.browser, served.server.address, { context, before: saveLoop, ...small });
      const messages = [];
      page.on('console', (m) => messages.push(m.text()));
      let saves = 0;
      let writeBacks = 0;
      for (let i = 0; i < reloadsPerTest; i++) {
        await page.waitForFunction(() => window.tumbleseat.state === 'running', null, { timeout: 60000 });
        await page.waitForTimeout(200 + Math.floor(Math.random() * 800));
        const seen = await page.evaluate(() => [window.tumbleseat.events.filter((e) => e.event === 'save' && e.written).length,
          window.tumbleseatStorage.state.flushes]);
        saves += seen[0];
        writeBacks += seen[1];
        await page.reload();
      }
      assert.ok(saves >= reloadsPerTest && writeBacks >= reloadsPerTest, `only ${saves} saves and ${writeBacks} write-backs`);
      await page.close();

      const { page: after, run } = await play(context, 'progress');
      const files = await dataFolder(after);
      assert.deepEqual(Object.keys(files).filter((n) => n.startsWith('o.')), [], 'a save was moved aside');
      assert.deepEqual(messages.filter((m) => /player record|afresh|held back|storage:/i.test(m)), []);
      assert.equal(printed(run, 'main.bestScore'), 4);
      assert.equal(decodeSave(files.o).bestScore, 4);
      await context.close();
    });
  }

  test('a save that is no player record is moved aside and saving goes on', async () => {
    const context = await newPhone(served.browser, small);
    const first = await play(context, 'progress');
    await first.page.evaluate(() => {
      Module.FS.writeFile(`${window.tumbleseatStorage.folder}/o`, 'not a player record');
      window.tumbleseatStorage.flush();
    });
    await storageSettled(first.page);
    await first.page.close();

    const { page, run } = await play(context, 'best');
    assert.ok(!run.log.some((e) => e.event === 'savesHeldBack'), 'saves were held back');
    assert.ok(run.log.some((e) => e.event === 'save' && e.written));
    const files = await dataFolder(page);
    assert.equal(Buffer.from(files['o.unreadable-1']).toString(), 'not a player record');
    assert.equal(decodeSave(files.o).bestScore, 4);
    await context.close();
  });
});

describe('a storage that fails', () => {
  test('one that cannot be opened plays from the defaults, says so once, and keeps what it holds', async () => {
    const context = await newPhone(served.browser, small);
    await storeProgress(context);

    const refused = () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    };
    const { page, run } = await play(context, 'misses', refused);
    assert.equal(printed(run, 'main.bestScore'), 0);
    assert.ok(run.log.some((e) => e.event === 'save' && e.written), 'the run saved nothing');
    const notices = await page.evaluate(() => window.tumbleseat.notices);
    assert.deepEqual(notices, ['Progress will not be kept: this browser does not let the game store it here.']);
    assert.ok(await page.isVisible('#notice'));
    await page.screenshot({ path: 'storage-unavailable.png' });
    const problems = run.log.filter((e) => e.event === 'storageProblem');
    assert.equal(problems.length, 1);
    assert.match(problems[0].message, /cannot be opened: SecurityError/);
    await page.close();

    const back = await play(context, 'progress');
    assert.equal(printed(back.run, 'main.bestScore'), 4, 'the defaults were written over the progress');
    await context.close();
  });

  test('a full quota is told once on screen and in the log, and stores nothing', async () => {
    const context = await newPhone(served.browser, small);
    const full = () => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    };
    // Played, not scripted: the game is still running when the write-back fails. Its clock is
    // held so that each miss is over before the next tap, however busy the machine.
    const { page } = await openGame(served.browser, served.server.address, { context, before: full, clock: true, ...small });
    const cdp = await context.newCDPSession(page);
    const { width, height } = page.viewportSize();
    const spot = { x: Math.round(width * 0.5), y: Math.round(height * 0.55), id: 1 };
    const log = () => page.evaluate(() => window.tumbleseat.events);
    await holdClock(page);
    for (let miss = 0; miss < 3; miss++) {
      await runClock(page, miss === 0 ? 500 : 2600);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [spot] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await page.clock.resume();
    await page.waitForFunction(() => window.tumbleseat.events.some((e) => e.event === 'storageProblem'),
      null, { timeout: 15000 });
    await storageSettled(page);
    const state = await page.evaluate(() => window.tumbleseatStorage.state);
    assert.ok((await log()).some((e) => e.event === 'save' && e.cause === 'gameOver' && e.written));
    assert.equal(state.flushes, 0);
    assert.deepEqual(await page.evaluate(() => window.tumbleseat.notices),
      ['Progress cannot be kept: the browser\'s storage for this site is full.']);
    await page.screenshot({ path: 'storage-full.png' });
    const problems = (await log()).filter((e) => e.event === 'storageProblem');
    assert.equal(problems.length, state.failures);
    assert.match(problems[0].message, /QuotaExceededError/);
    await page.close();

    const back = await play(context, 'progress');
    assert.equal(printed(back.run, 'main.bestScore'), 0);
    await context.close();
  });
});
