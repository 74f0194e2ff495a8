// The browser's figures: navigation to the first frame on loopback, and frame times at 540x960,
// in Debian's headless chromium (SwiftShader's WebGL 2). Prints one JSON object.
'use strict';

const { serve, launch, openGame } = require('../../tests/web/support');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const firstFrames = [];
    for (let i = 0; i < 5; i++) {
      const { page, context } = await openGame(browser, server.address);
      // performance.now() counts from the navigation's start.
      firstFrames.push(await page.evaluate(() => window.tumbleseat.firstFrameAt));
      await context.close();
    }

    const { page, context } = await openGame(browser, server.address, { width: 540, height: 960 });
    await page.waitForTimeout(1000);
    const gaps = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (times.length < 601) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((v, k) => v - times[k]));
      };
      requestAnimationFrame(tick);
    }));
    await context.close();
    gaps.sort((a, b) => a - b);
    const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
    console.log(JSON.stringify({
      firstFrameMs: { median: Math.round(median(firstFrames)), all: firstFrames.map(Math.round) },
      frameMs: { p50: +at(0.5).toFixed(1), p99: +at(0.99).toFixed(1), frames: gaps.length },
    }));
  } finally {
    await browser.close();
    server.stop();
  }
})();
