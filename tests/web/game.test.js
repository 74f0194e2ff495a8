// The web build in a real browser: Debian's chromium, headless, with SwiftShader's WebGL 2,
// against the site served on loopback. Touches are the browser's own, sent over the DevTools
// protocol.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { servedSiteAndBrowser, small, openGame, events, holdClock, runClock } = require('./support');

const served = servedSiteAndBrowser();

// The last value an event of that name carried, or undefined.
const last = (log, name) => {
  const found = log.filter((e) => e.event === name);
  return found.length ? found[found.length - 1].value : undefined;
};

// Where a finger starts a throw: the play area below the menu's title, above its buttons.
const playSpot = (page) => {
  const { width, height } = page.viewportSize();
  return { x: Math.round(width * 0.5), y: Math.round(height * 0.55), id: 1 };
};

async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [point] });
}

// The page as another tab or a locked phone leaves it: hidden, then shown again.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Timed touches on a small page (every frame of the game's time is drawn once its clock is
// held): the page ready to play, its clock held.
async function openToPlay() {
  const game = await openGame(served.browser, served.server.address, { ...small, clock: true });
  game.cdp = await game.context.newCDPSession(game.page);
  await holdClock(game.page);
  await runClock(game.page, 500);
  return game;
}

const scored = (l) => last(l, 'score') >= 1;

describe('the game on the page', () => {
  test('the first frame draws the menu with its title', async () => {
    const { page, errors, context } = await openGame(served.browser, served.server.address);
    await page.waitForTimeout(500);
    await page.screenshot({ path: 'first-frame.png' });
    const look = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      const g = copy.getContext('2d');
      g.drawImage(canvas, 0, 0);
      const { data } = g.getImageData(0, 0, copy.width, copy.height);
      const colours = new Set();
      let white = 0;
      let titleBand = 0;
      for (let y = 0; y < copy.height; y += 2) {
        for (let x = 0; x < copy.width; x += 2) {
          const i = (y * copy.width + x) * 4;
          colours.add((data[i] >> 4) * 256 + (data[i + 1] >> 4) * 16 + (data[i + 2] >> 4));
          // The title's letters: white, in the band the menu gives the title (10% to 18% down).
          if (y > copy.height * 0.1 && y < copy.height * 0.18) {
            titleBand++;
            if (data[i] > 235 && data[i + 1] > 235 && data[i + 2] > 235) white++;
          }
        }
      }
      return { colours: colours.size, whiteInTitle: white / titleBand, state: window.tumbleseat.state };
    });
    assert.equal(look.state, 'running');
    assert.ok(look.colours > 100, `a blank or flat canvas: ${look.colours} colours`);
    assert.ok(look.whiteInTitle > 0.05, `no title letters: ${look.whiteInTitle} of the band white`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a finger held for a landing hold and lifted scores a point', async () => {
    const { page, errors, context, cdp } = await openToPlay();
    const spot = playSpot(page);
    await touch(cdp, 'touchStart', spot);
    await runClock(page, 660);
    await touch(cdp, 'touchEnd', spot);
    const log = await runClock(page, 8000, scored);
    assert.equal(last(log, 'score'), 1, JSON.stringify(log.filter((e) => e.event === 'score' || e.event === 'state')));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the page hidden during a hold throws nothing, and the game plays on when shown', async () => {
    const { page, errors, context, cdp } = await openToPlay();
    const spot = playSpot(page);
    await touch(cdp, 'touchStart', spot);
    await runClock(page, 300);
    await setHidden(page, true);
    await runClock(page, 300);
    await touch(cdp, 'touchEnd', spot);
    // Long enough for a chair thrown by that hold to have landed.
    let log = await runClock(page, 2500, scored);
    assert.equal(last(log, 'score'), 0, 'the hold taken away by the hidden page threw a chair');
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => window.tumbleseat.state), 'running');

    await setHidden(page, false);
    await runClock(page, 300);
    await touch(cdp, 'touchStart', spot);
    await runClock(page, 660);
    await touch(cdp, 'touchEnd', spot);
    log = await runClock(page, 8000, scored);
    assert.equal(last(log, 'score'), 1, 'no throw after the page came back');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('Escape and the browser\'s Back are the back key: twice quits to a way back in', async () => {
    const { page, errors, context } = await openGame(served.browser, served.server.address, small);
    await page.waitForTimeout(500);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.tumbleseat.state), 'running');
    await page.goBack();
    await page.waitForFunction(() => window.tumbleseat.state !== 'running', null, { timeout: 60000 });
    const run = await page.evaluate(() => window.tumbleseat.done);
    assert.equal(run.code, 0);
    assert.ok(run.log.some((e) => e.event === 'save' && e.cause === 'leaving'), 'no save on leaving');
    assert.ok(await page.isVisible('#thanks'));
    assert.match(await page.textContent('#thanks'), /Thanks for playing/);
    assert.ok(await page.isVisible('#thanks .reload'));
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the page at phone sizes', () => {
  for (const [width, height] of [[360, 800], [412, 915]]) {
    test(`every control of the menu is on screen at ${width}x${height}`, async () => {
      const { page, errors, context } = await openGame(served.browser, `${served.server.address}?script=layout`, { width, height });
      const run = await page.evaluate(() => window.tumbleseat.done);
      assert.equal(run.code, 0, run.errors.join('\n'));
      const lists = run.log.filter((e) => e.event === 'list');
      assert.equal(lists.length, 4);
      let controls = 0;
      for (const list of lists) {
        for (const child of list.children) {
          if (!child.active || !child.rect) continue;
          const [x, y, w, h] = child.rect;
          controls++;
          const inside = x >= -1e-3 && y >= -1e-3 && x + w <= 1 + 1e-3 && y + h <= 1 + 1e-3 && w > 0 && h > 0;
          assert.ok(inside, `${child.name} at ${child.rect} is not all on screen`);
        }
      }
      assert.ok(controls >= 15, `only ${controls} controls listed`);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test('a script that does not parse is refused with its line number', async () => {
    const { page, context } = await openGame(served.browser, served.server.address, { script: 'frames 1\nfly away\n', ...small });
    const run = await page.evaluate(() => window.tumbleseat.done);
    assert.equal(run.code, 2);
    assert.match(await page.textContent('#failure-why'), /line 2/);
    assert.ok(await page.isVisible('#failure .reload'));
    await context.close();
  });
});
