// The installed game: its manifest, and the service worker's copy that starts it offline and
// that a new build replaces whole.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { site, serve, launch, small, newPhone, openGame } = require('./support');

// The installed game's pages: the offline copy let in, at a size where the game draws quickly.
const installed = { offline: true, ...small };

let browser;

before(async () => {
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
});

// The site copied to a folder of its own, which a test may change as a new build would.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ts-site-'));
  fs.cpSync(site, folder, { recursive: true });
  return folder;
}

// What `cmake` does at the end of a build: the service worker written for the files in `folder`.
function writeServiceWorker(folder) {
  const offline = path.join(__dirname, '..', '..', 'web', 'offline');
  execFileSync('cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(offline, 'service-worker.js.in')}`,
    `-DOUTPUT=${path.join(folder, 'service-worker.js')}`, '-P', path.join(offline, 'WriteServiceWorker.cmake')]);
}

const buildOf = (folder) => /const build = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8'))[1];

// Asks `check` in the page every 200 ms until it resolves to true, for at most 90 s: chromium
// can take a minute to fetch a new service worker from this file server. (waitForFunction takes the
// promise an async check returns for a truthy value, and so returns at once.)
async function until(page, what, check, arg) {
  for (const end = Date.now() + 90000; !(await page.evaluate(check, arg));) {
    if (Date.now() > end) throw new Error(`waited 90 s for ${what}`);
    await new Promise((resolve) => { setTimeout(resolve, 200); });
  }
}

// Resolves once this page's service worker has every file in its cache.
const offlineReady = (page) => page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));

describe('the installed game', () => {
  test('the manifest names the game, its icons and its standalone portrait display', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.deepEqual([manifest.name, manifest.short_name, manifest.display, manifest.orientation],
      ['Tumbleseat', 'Tumbleseat', 'standalone', 'portrait']);
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(site, icon.src));
      const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512') && manifest.icons.some((i) => i.sizes === '192x192'));
  });

  test('served once, the game starts again with the server gone', async () => {
    const server = await serve();
    const { page, errors, context } = await openGame(browser, server.address, installed);
    assert.deepEqual(await offlineReady(page), [`tumbleseat-${buildOf(site)}`]);
    server.stop();
    await page.waitForTimeout(300);
    await page.reload();
    await page.waitForFunction(() => window.tumbleseat && window.tumbleseat.firstFrameAt !== null, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.tumbleseat.state), 'running');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a new build fills a cache of its own and then replaces the old one', async () => {
    const folder = copySite();
    const server = await serve(folder);
    const context = await newPhone(browser, installed);
    const first = await openGame(browser, server.address, { context });
    const oldCache = `tumbleseat-${buildOf(folder)}`;
    assert.deepEqual(await offlineReady(first.page), [oldCache]);
    await first.page.close();

    fs.appendFileSync(path.join(folder, 'page.css'), '\n/* the next build */\n');
    writeServiceWorker(folder);
    // The server tells changes by whole seconds of the files' times: a build made within the
    // second the first page was served would pass for the old one, which no real build is.
    const later = new Date(Date.now() + 60000);
    for (const file of ['page.css', 'service-worker.js']) fs.utimesSync(path.join(folder, file), later, later);
    const newCache = `tumbleseat-${buildOf(folder)}`;
    assert.notEqual(newCache, oldCache);

    // A page of the old build keeps the old files while the new build installs beside them.
    const second = await openGame(browser, server.address, { context });
    await second.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(second.page, 'the new build to wait', () => navigator.serviceWorker.getRegistration()
      .then((r) => Boolean(r.waiting)));
    assert.doesNotMatch(await second.page.evaluate(() => fetch('page.css').then((r) => r.text())), /the next build/);
    await second.page.close();

    // With no page of the old build left, the new one takes over and the old cache goes.
    const third = await openGame(browser, server.address, { context });
    await until(third.page, 'the old cache to go', (name) => caches.keys()
      .then((k) => k.length === 1 && k[0] === name), newCache);
    await third.page.reload();
    assert.match(await third.page.evaluate(() => fetch('page.css').then((r) => r.text())), /the next build/);
    await context.close();
    server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });
});
