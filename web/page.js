// The page around the game: the canvas, the saves in IndexedDB, sound after the first touch.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const DATA = '/data';

  // FS.syncfs runs one copy at a time; a write made while one runs asks for another afterwards,
  // so the last write always reaches IndexedDB.
  // Counts for whoever watches the page (the browser test): copies asked for and finished.
  const saves = window.plenquorSaves = { asked: 0, copied: 0, failed: 0, busy: false };
  let again = false;
  function persist() {
    saves.asked++;
    if (saves.busy) { again = true; return; }
    saves.busy = true;
    again = false;
    FS.syncfs(false, (err) => {
      saves.busy = false;
      if (err) { saves.failed++; console.warn('saves: could not write to the browser storage', err); } else saves.copied++;
      if (again) persist();
    });
  }

  // Browsers keep sound off until the player touches the page.
  function resumeAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['touchstart', 'touchend', 'pointerdown', 'keydown'])
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });

  // Out of sight is the background: the game saves (in a frame run at once, since a hidden page
  // gets none) and the page copies the saves out. Closing or reloading also passes through here.
  const visible = (on) => { if (window.Module && Module._plenquor_page_visible) Module._plenquor_page_visible(on ? 1 : 0); };
  document.addEventListener('visibilitychange', () => visible(document.visibilityState === 'visible'));
  window.addEventListener('pagehide', () => visible(false));

  const size = () => Math.max(64, Math.round(window.innerWidth)) + 'x' + Math.max(64, Math.round(window.innerHeight));

  window.Module = {
    canvas,
    arguments: ['--assets', '/assets', '--data-dir', DATA, '--size', size()],
    plenquorPersist: persist,
    preRun: [() => {
      // The data folder is IndexedDB's copy, read in before the game starts.
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('saves');
      FS.syncfs(true, (err) => {
        if (err) console.warn('saves: could not read the browser storage', err);
        removeRunDependency('saves');
      });
    }],
    onRuntimeInitialized: () => { status.remove(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (text && status.isConnected) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…'; },
  };
})();
