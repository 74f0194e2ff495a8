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

// Serves the site as scripts/web does, and resolves once the server answers.
async function serve() {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
    '--directory', site], { stdio: 'ignore' });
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

// A phone-shaped page with touch, the page's errors collected.
async function openGame(browser, address, { width = 540, height = 960, script } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (script !== undefined) {
    await page.addInitScript((text) => { window.tumbleseatScript = () => text; }, script);
  }
  const started = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.tumbleseat
    && (window.tumbleseat.firstFrameAt !== null || window.tumbleseat.state !== 'loading'),
  null, { timeout: 60000 });
  return { page, errors, context, started };
}

// The game's event log so far, as the page collected it.
const events = (page) => page.evaluate(() => window.tumbleseat.events);

module.exports = { serve, launch, openGame, events };
