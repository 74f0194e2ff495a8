// What the browser tests share: the built site served on loopback, and Debian's chromium
// (SwiftShader's WebGL) driven over the DevTools protocol.
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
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

// A phone-shaped context with touch; pages opened in the same one share the site's storage.
const newPhone = (browser, { width = 540, height = 960 } = {}) => browser.newContext({
  viewport: { width, height }, hasTouch: true, isMobile: true, acceptDownloads: true,
});

// A phone-shaped page with touch, the page's errors collected. `context` opens it beside the
// other pages of that context (the same storage), as a player coming back to the game would;
// `before` runs in the page before its own scripts.
async function openGame(browser, address, { width = 540, height = 960, script, context: given, before } = {}) {
  const context = given || await newPhone(browser, { width, height });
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

// Resolves once the page's storage has no write-back running or waiting.
const storageSettled = (page) => page.evaluate(() => window.tumbleseatStorage.settled());

module.exports = { site, serve, launch, newPhone, openGame, events, storageSettled };
