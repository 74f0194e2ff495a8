// What the browser tests share: the built site served on loopback, and Debian's chromium
// (SwiftShader's WebGL) driven over the DevTools protocol.
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
const { after, before } = require('node:test');
const { chromium } = require('playwright-core');

const site = process.env.TUMBLESEAT_SITE || path.join(__dirname, '..', '..', 'build', 'web', 'site');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// Serves the site (or another folder) as scripts/web does, and resolves once the server answers.
async function serve(folder = site) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
    '--directory', folder], { stdio: 'ignore' });
  const address = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(address)).ok) return { address, stop: () => server.kill() };
    } catch (e) {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  server.kill();
  throw new Error(`the site did not come up at ${address}`);
}

function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium refuses to run its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
}

// The site served and a browser launched before a test file's tests, both closed after them:
// `served.server.address` and `served.browser` once the tests run.
function servedSiteAndBrowser() {
  const served = {};
  before(async () => {
    served.server = await serve();
    served.browser = await launch();
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.stop();
  });
  return served;
}

// Scripted runs draw every frame, and SwiftShader's cost is mostly per draw, not per pixel:
// where the picture is not what a test checks, a page this small keeps it quick.
const small = { width: 90, height: 160 };

// A phone-shaped context with touch; pages opened in the same one share the site's storage.
// The service worker's install fetches the whole site again beside the game: only the tests of
// the offline copy (`offline`) let the page register it.
const newPhone = (browser, { width = 540, height = 960, offline = false } = {}) => browser.newContext({
  viewport: { width, height }, hasTouch: true, isMobile: true, acceptDownloads: true,
  serviceWorkers: offline ? 'allow' : 'block',
});

// A phone-shaped page with touch, the page's errors collected. `context` opens it beside the
// other pages of that context (the same storage), as a player coming back to the game would;
// `before` runs in the page before its own scripts. With `clock`, the context's clock is one
// that holdClock() can stop, for tests whose touches are timed.
async function openGame(browser, address, { width = 540, height = 960, script, context: given, before, clock, offline } = {}) {
  const context = given || await newPhone(browser, { width, height, offline });
  if (clock) await context.clock.install();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (script !== undefined) {
    await page.addInitScript((text) => { window.tumbleseatScript = () => text; }, script);
  }
  if (before) await page.addInitScript(before);
  const started = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.tumbleseat
    && (window.tumbleseat.firstFrameAt !== null || window.tumbleseat.state !== 'loading'),
  null, { timeout: 180000 });
  return { page, errors, context, started };
}

// The game's event log so far, as the page collected it.
const events = (page) => page.evaluate(() => window.tumbleseat.events);

// Stops the page's clock (opened with `clock`): from then on the game's time moves only by
// runClock(), a frame every 16 ms of it, however slowly a busy machine draws them. A hold
// then lasts the game time the test gives it, and not what the machine's load leaves of it.
async function holdClock(page) {
  // A moment ahead of the page's time, which goes on between asking for it and stopping it:
  // on a loaded machine that can be longer than the moment, and the next try asks again.
  for (let attempt = 1; ; attempt++) {
    try {
      await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 500 * attempt);
      return;
    } catch (e) {
      if (attempt === 10 || !/to the past/.test(e.message)) throw e;
    }
  }
}

// Runs the stopped clock a quarter of a second at a time until `check` holds for the event log
// or `ms` of the game's time have passed; the log then.
async function runClock(page, ms, check = () => false) {
  for (let run = 0; run < ms; run += 250) {
    await page.clock.runFor(Math.min(250, ms - run));
    const log = await events(page);
    if (check(log)) return log;
  }
  return events(page);
}

// Resolves once the page's storage has no write-back running or waiting.
const storageSettled = (page) => page.evaluate(() => window.tumbleseatStorage.settled());

module.exports = {
  site, serve, launch, servedSiteAndBrowser, small, newPhone, openGame, events, holdClock, runClock,
  storageSettled,
};
