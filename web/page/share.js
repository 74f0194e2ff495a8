// A share the player confirmed on the game's sheet, handed to the browser: the phone's share
// sheet with the picture as a PNG file where the browser can share files, else the picture
// downloaded and the text copied to the clipboard. The game says on its sheet which it was;
// what fails afterwards is told here.
'use strict';

window.tumbleseatShare = (() => {
  const fileName = 'Tumbleseat.png';
  let tell = () => {};
  const state = { shared: 0, downloaded: 0, copied: 0 };

  function copyText(text) {
    const clipboard = navigator.clipboard;
    const copied = clipboard && clipboard.writeText
      ? clipboard.writeText(text)
      : Promise.reject(new Error('this browser has no clipboard for the page'));
    copied.then(() => { state.copied++; },
      (e) => tell(`The text could not be copied to the clipboard (${e.message || e}).`));
  }

  function download(text, png) {
    if (png.length > 0) {
      const url = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = fileName;
      link.rel = 'noopener';
      document.body.appendChild(link);
      link.click();
      link.remove();
      // The download has its own copy by then; a minute is plenty for a slow phone.
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      state.downloaded++;
    }
    copyText(text);
  }

  // Called by the game: 1 when the share sheet opens, 2 when the picture is downloaded instead.
  function share(text, png) {
    const data = { title: 'Share', text };
    if (png.length > 0) data.files = [new File([png], fileName, { type: 'image/png' })];
    const sheet = typeof navigator.share === 'function' && typeof navigator.canShare === 'function'
      && navigator.canShare(data);
    if (!sheet) {
      download(text, png);
      return 2;
    }
    state.shared++;
    navigator.share(data).catch((e) => {
      // The player closing the sheet is no failure; a sheet that would not open is, and the
      // share goes the other way.
      if (e && e.name === 'AbortError') return;
      download(text, png);
      tell('The share sheet did not open: the picture is downloaded and the text copied instead.');
    });
    return 1;
  }

  return {
    state,
    prepare(module, options) {
      tell = options.tell;
      module.tumbleseatShare = share;
    },
  };
})();
