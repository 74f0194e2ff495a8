// Sharing and links in the browser: the phone's share sheet with the screenshot where the
// browser shares files, else a PNG download and the text on the clipboard; links in a new tab
// that learns nothing of the game.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test } = require('node:test');
const { servedSiteAndBrowser, small, newPhone, openGame } = require('./support');

const served = servedSiteAndBrowser();

const shareScript = fs.readFileSync(path.join(__dirname, 'scripts', 'share.txt'), 'utf8');
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const shareText = /^Tumbleseat - Stack mode: 5! #Tumbleseat\n\nApp Store: https:\/\/\S+\nGoogle Play: https:\/\/\S+$/;

const resultOf = (run) => run.log.filter((e) => e.event === 'print'
  && e.expression === 'Canvas/ShareSheet/Card/Result.text').map((e) => e.value).pop();

describe('sharing', () => {
  test('without file sharing the picture is downloaded as a PNG and the text copied', async () => {
    const context = await newPhone(served.browser, small);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: served.server.address });
    const noFileShare = () => {
      delete Navigator.prototype.share;
      delete Navigator.prototype.canShare;
    };
    const downloads = [];
    context.on('page', (p) => p.on('download', (d) => downloads.push(d)));
    const { page } = await openGame(served.browser, served.server.address, { context, script: shareScript, before: noFileShare, ...small });
    const run = await page.evaluate(() => window.tumbleseat.done);
    assert.equal(run.code, 0, run.errors.join('\n'));
    assert.equal(resultOf(run), 'The picture is downloaded and the text copied to the clipboard.');
    await page.waitForFunction(() => window.tumbleseatShare.state.copied === 1, null, { timeout: 5000 });
    assert.match(await page.evaluate(() => navigator.clipboard.readText()), shareText);

    assert.equal(downloads.length, 1);
    assert.equal(downloads[0].suggestedFilename(), 'Tumbleseat.png');
    const png = fs.readFileSync(await downloads[0].path());
    assert.deepEqual([...png.subarray(0, 8)], pngSignature);
    assert.ok(png.length > 1000, `a PNG of ${png.length} bytes is no screenshot`);
    await page.screenshot({ path: 'share-downloaded.png' });
    await context.close();
  });

  test('where the browser shares files, the share sheet gets the PNG, the text and the title', async () => {
    const fileShare = () => {
      window.sharedWith = [];
      Navigator.prototype.canShare = (data) => Boolean(data && data.files && data.files.every((f) => f instanceof File));
      Navigator.prototype.share = async (data) => {
        const file = data.files[0];
        const bytes = Array.from(new Uint8Array(await file.arrayBuffer()).subarray(0, 8));
        window.sharedWith.push({ title: data.title, text: data.text, name: file.name, type: file.type, bytes });
      };
    };
    const { page, context } = await openGame(served.browser, served.server.address, { script: shareScript, before: fileShare, ...small });
    const run = await page.evaluate(() => window.tumbleseat.done);
    assert.equal(run.code, 0, run.errors.join('\n'));
    assert.equal(resultOf(run), 'Sent to the share sheet.');
    await page.waitForFunction(() => window.sharedWith.length === 1, null, { timeout: 5000 });
    const [shared] = await page.evaluate(() => window.sharedWith);
    assert.equal(shared.title, 'Share');
    assert.match(shared.text, shareText);
    assert.deepEqual([shared.name, shared.type], ['Tumbleseat.png', 'image/png']);
    assert.deepEqual(shared.bytes, pngSignature);
    await context.close();
  });
});

describe('links', () => {
  test('a link opens a new tab without an opener, and an app link falls back to its web page', async () => {
    const recordOpens = () => {
      window.opened = [];
      window.open = (...args) => { window.opened.push(args); return null; };
    };
    const sheet = 'Canvas/MainMenu/Links/Card';
    // Each link closes the sheet behind "More" as it opens its page: open it before each.
    const script = `frames 2\ntap Canvas/MainMenu/More\nframes 2\ntap ${sheet}/Twitter\n`
      + `tap Canvas/MainMenu/More\nframes 2\ntap ${sheet}/Facebook\nwait 1\n`;
    const { page, context } = await openGame(served.browser, served.server.address, { script, before: recordOpens, ...small });
    const run = await page.evaluate(() => window.tumbleseat.done);
    assert.equal(run.code, 0, run.errors.join('\n'));
    const opened = await page.evaluate(() => window.opened);
    const links = run.log.filter((e) => e.event === 'link');
    // Every address the game asked for is in the log; only those the check accepted reach a tab.
    assert.deepEqual(opened.map(([url]) => url), links.filter((e) => e.accepted).map((e) => e.url));
    assert.ok(links.some((e) => !e.accepted), 'the app link was not refused');
    assert.ok(opened.length >= 2, JSON.stringify(links));
    for (const [url, target, features] of opened) {
      assert.match(url, /^https:\/\//);
      assert.equal(target, '_blank');
      assert.equal(features, 'noopener');
    }
    await context.close();
  });
});
