// The page around the game: checks what the browser can do, downloads the game with a real
// progress bar, starts it on the canvas, and keeps the page out of the game's way. Every failure
// ends on a message with a reload button, never on a blank canvas.
//
// Automation: `?script=NAME` runs scripts/NAME.txt from beside the page, or a function set on
// the window before the page loads (`window.tumbleseatScript = () => "frames 10\n..."`) gives
// the script's text. window.tumbleseat.done then resolves to {code, log, errors}: the exit code,
// the event log (one object an event) and the game's messages; window.tumbleseat.notices lists
// what the page told the player.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

  let resolveDone;
  const page = {
    state: 'loading',  // loading, running, ended, failed
    events: [],
    errors: [],
    firstFrameAt: null,
    notices: [],
    done: new Promise((resolve) => { resolveDone = resolve; }),
  };
  window.tumbleseat = page;

  const show = (id) => {
    for (const screen of ['loading', 'failure', 'thanks']) $(screen).hidden = screen !== id;
  };
  for (const button of document.querySelectorAll('.reload')) {
    button.addEventListener('click', () => location.reload());
  }

  // A note over the game (the storage, a share that could not finish): shown for about ten
  // seconds of the game running on screen (so a note told while loading is still there when
  // the game shows), or until tapped.
  const noticeFrames = 600;
  let noticeShown = 0;
  let counting = false;
  const countNotice = () => {
    if ($('notice').hidden) {
      counting = false;
      return;
    }
    if (page.state === 'running' && ++noticeShown >= noticeFrames) {
      $('notice').hidden = true;
      counting = false;
      return;
    }
    requestAnimationFrame(countNotice);
  };
  const tell = (text) => {
    page.notices.push(text);
    $('notice-text').textContent = text;
    $('notice').hidden = false;
    noticeShown = 0;
    if (!counting) {
      counting = true;
      requestAnimationFrame(countNotice);
    }
  };
  $('notice').addEventListener('click', () => { $('notice').hidden = true; });

  // Messages for the game's event log; those that come before the game can take them wait.
  let gameReady = false;
  const forLog = [];
  const toLog = (message) => {
    if (!gameReady) {
      forLog.push(message);
      return;
    }
    Module.ccall('tumbleseat_web_storage_problem', null, ['string'], [message]);
  };

  // Installed from the home screen, the game starts offline from the service worker's copy.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((e) => console.warn('no offline copy:', e));
  }

  const fail = (why) => {
    if (page.state === 'failed') return;
    page.state = 'failed';
    $('failure-why').textContent = why;
    show('failure');
    resolveDone({ code: -1, log: page.events, errors: page.errors.concat([why]) });
  };

  // Nothing of the page's own moves under a finger: no scroll, pinch, pull-to-refresh,
  // selection or long-press menu. The game's buttons are drawn on the canvas.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => {
    if (e.target === $('canvas')) e.preventDefault();
  }, { passive: false });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the game needs. '
      + 'A recent Chrome, Firefox or Safari can.');
    return;
  }
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser has no WebGL 2, which the game draws with. '
      + 'A recent Chrome, Firefox or Safari has it (check that hardware acceleration is on).');
    return;
  }

  // A failure the player can act on, told in the player's words.
  const problem = (message) => Object.assign(new Error(message), { forPlayer: true });
  const crashed = 'The game stopped with an error. Reloading starts it again.';

  // Downloads one file, telling how many of its bytes have arrived.
  async function download(url, onProgress) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw problem(`The download of ${url} failed: check the connection.`);
    }
    if (!response.ok) throw problem(`The download of ${url} failed (HTTP ${response.status}).`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    onProgress(0, total);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      onProgress(whole.byteLength, whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      onProgress(received, Math.max(total, received));
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  // One bar for every file: each reports its bytes, the bar shows their sum.
  const progress = {};
  const report = (name) => (received, total) => {
    progress[name] = { received, total };
    let got = 0;
    let all = 0;
    for (const p of Object.values(progress)) {
      got += p.received;
      all += p.total;
    }
    const percent = all > 0 ? Math.min(100, Math.round((got / all) * 100)) : 0;
    $('progress').style.width = `${percent}%`;
    $('progress').parentElement.setAttribute('aria-valuenow', String(percent));
    $('loading-what').textContent = `Loading… ${(got / 1048576).toFixed(1)} of ${(all / 1048576).toFixed(1)} MB`;
  };

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = url;
      tag.onload = resolve;
      tag.onerror = () => reject(problem(`The download of ${url} failed: check the connection.`));
      document.head.appendChild(tag);
    });
  }

  async function scriptText() {
    if (typeof window.tumbleseatScript === 'function') return String(await window.tumbleseatScript());
    const name = query.get('script');
    if (name === null) return null;
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(name)) {
      throw problem('A script name has letters, digits, - and _ only.');
    }
    const response = await fetch(`scripts/${name}.txt`).catch(() => null);
    if (!response || !response.ok) throw problem(`There is no script called ${name}.`);
    return response.text();
  }

  // Browsers play sound only after a gesture: the first touch, click or key starts it.
  const startSound = () => {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  };
  for (const type of ['pointerdown', 'touchstart', 'touchend', 'keydown']) {
    document.addEventListener(type, startSound, { capture: true, passive: true });
  }

  // The browser's Back is the game's back key: one history entry of our own catches it.
  const catchBack = () => history.pushState({ tumbleseat: true }, '');
  window.addEventListener('popstate', () => {
    if (page.state !== 'running') return;
    Module._tumbleseat_web_back();
    catchBack();
  });

  function ended(code, scripted) {
    if (page.state === 'ended' || page.state === 'failed') return;
    page.state = 'ended';
    resolveDone({ code, log: page.events, errors: page.errors });
    if (scripted && code === 2) {
      fail(`The script was refused: ${page.errors.join(' ')}`);
      return;
    }
    show('thanks');
  }

  async function start() {
    const script = await scriptText();
    await loadScript('game.js');
    const [wasm, data] = await Promise.all([
      download('game.wasm', report('wasm')),
      download('game.data', report('data')),
    ]);
    $('loading-what').textContent = 'Starting…';
    // The event log goes to the page in play too, line by line.
    const args = ['--log', '/dev/stdout', '--data-dir', tumbleseatStorage.folder];
    if (script !== null) args.push('--script', '/run/script.txt', '--exit-when-done');
    if (query.has('mute')) args.push('--mute');
    const config = {
      canvas: $('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => {
        try {
          page.events.push(JSON.parse(line));
        } catch (e) {
          page.events.push({ text: line });
        }
      },
      printErr: (line) => {
        page.errors.push(line);
        console.warn(line);
      },
      onAbort: () => fail(crashed),
      onGameExit: (code) => ended(code, script !== null),
      onExit: (code) => ended(code, script !== null),
      preRun: [(module) => {
        tumbleseatStorage.prepare(module, { tell, log: toLog });
        tumbleseatShare.prepare(module, { tell });
        if (script === null) return;
        module.FS.mkdir('/run');
        module.FS.writeFile('/run/script.txt', script);
      }],
    };
    window.addEventListener('error', () => {
      if (page.state === 'running') fail(crashed);
    });
    const module = await createTumbleseat(config);
    window.Module = module;
    gameReady = true;
    for (const message of forLog.splice(0)) toLog(message);
    show(null);
    page.state = 'running';
    $('canvas').focus();
    catchBack();
    const code = module.callMain(args);
    // A scripted run with --exit-when-done returns here; a played one runs from the browser's
    // animation frames and ends through onGameExit.
    if (typeof code === 'number' && page.state === 'running') ended(code, script !== null);
    requestAnimationFrame(() => {
      if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
    });
  }

  start().catch((e) => {
    if (!e.forPlayer) console.error(e);
    fail(e.forPlayer ? e.message : crashed);
  });
})();
