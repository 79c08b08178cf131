// The page around the game: loading bar, messages, the save folder in IndexedDB, sound on
// the first touch, links in a tap's gesture, and the page address as the game's options.
'use strict';
(function () {
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  const bar = loading.firstElementChild;

  function showMessage(text) {
    loading.style.display = 'none';
    message.textContent = text;
    message.style.display = 'block';
    window.petalMessage = text;
  }
  const failures = {
    webgl: 'Petalway needs WebGL2, which this browser does not offer. Try another browser, or turn on hardware acceleration.',
    data: 'The game\'s data could not be read. Reload the page to try again.',
    download: 'The game could not be downloaded. Check the connection and reload the page.',
    options: 'The page address asks for something the game cannot do.',
    scene: 'The page address names a scene the game does not have.',
  };
  function fail(what) { showMessage(failures[what] || ('Petalway stopped: ' + what)); }

  // ?stage=4&autoplay=1 -> --stage 4 --autoplay (the launcher's options).
  const valued = new Set(['stage', 'scene', 'msaa', 'render-scale', 'steps', 'record', 'replay']);
  function argumentsFromAddress() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (valued.has(key)) args.push('--' + key, value);
      else if (value !== '0' && value !== 'false') args.push('--' + key);
    }
    return args;
  }

  function hasWebGL2() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }
  if (!hasWebGL2()) { fail('webgl'); return; }

  // Sound: Web Audio may start only inside a gesture; our mixer fills each block.
  let audio = null;
  function startAudio() {
    if (audio) { if (audio.state !== 'running') audio.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Module._petal_audio_mix) return;
    // The game mixes at 44.1 kHz; a browser that will not run at that rate gets it resampled.
    try { audio = new Context({sampleRate: 44100}); } catch (e) { audio = new Context(); }
    const frames = 2048;
    const node = audio.createScriptProcessor(frames, 0, 2);
    const buffer = Module._malloc(frames * 2 * 4);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer;
      const n = out.length;
      Module._petal_audio_mix(buffer, n, audio.sampleRate);
      const mixed = Module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + 2 * n);
      const left = out.getChannelData(0), right = out.getChannelData(1);
      let peak = 0;
      for (let i = 0; i < n; ++i) {
        left[i] = mixed[2 * i];
        right[i] = mixed[2 * i + 1];
        peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
      }
      window.petalAudioPeak = Math.max(window.petalAudioPeak || 0, peak);  // the loudest sample so far
    };
    node.connect(audio.destination);
    audio.resume();
  }
  window.petalAudioState = () => (audio ? audio.state : 'none');

  // Links: opened at once while the browser still counts the tap, else in the next one.
  let pendingUrl = null;
  function openNow(url) {
    const w = window.open(url, '_blank');
    if (w) { try { w.opener = null; } catch (e) { /* another origin */ } }
    return !!w;
  }
  function onGesture() {
    startAudio();
    if (pendingUrl && openNow(pendingUrl)) pendingUrl = null;
  }
  for (const type of ['touchend', 'mouseup', 'keydown', 'touchstart', 'mousedown'])
    window.addEventListener(type, onGesture, {capture: true, passive: true});

  // The save folder: read back from IndexedDB before the game starts, written after every
  // save and when the page goes away.
  let flushing = false, again = false;
  function flushSave() {
    if (!Module.petalStorageKept) return;
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, (err) => {
      flushing = false;
      if (err) console.warn('save: IndexedDB write failed', err);
      window.petalSavedAt = performance.now();
      if (again) { again = false; flushSave(); }
    });
  }
  window.addEventListener('pagehide', flushSave);
  document.addEventListener('visibilitychange', () => { if (document.hidden) flushSave(); });

  function mountSave() {
    FS.mkdir('/save');
    let usable = false;
    try { usable = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { usable = false; }
    if (!usable) { storageBlocked(); return; }
    try { FS.mount(IDBFS, {}, '/save'); } catch (e) { storageBlocked(); return; }
    Module.addRunDependency('save');
    FS.syncfs(true, (err) => {
      if (err) { storageBlocked(); } else { Module.petalStorageKept = true; }
      Module.removeRunDependency('save');
    });
  }
  function storageBlocked() {
    Module.petalStorageKept = false;
    notice.textContent = 'This browser blocks storage for the page: you can play, but progress will not be kept.';
    notice.style.display = 'block';
    window.petalStorageBlocked = true;
  }

  // A failed download of the data shows up as an uncaught error before the game starts.
  let started = false;
  window.addEventListener('error', () => { if (!started) fail('download'); });

  let firstFrame = true;
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromAddress(),
    noInitialRun: true,
    preRun: [mountSave],
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    onRuntimeInitialized: () => {
      bar.style.width = '100%';
      started = true;
      try { Module.callMain(Module.arguments); } catch (e) { if (!(e && e.name === 'ExitStatus')) { console.error(e); fail('data'); } }
    },
    onAbort: () => fail('download'),
    petalFail: fail,
    petalFlushSave: flushSave,
    petalOpenUrl: (url) => { if (!openNow(url)) pendingUrl = url; },
    petalFrame: (state) => {
      if (!window.petalState || window.petalState.stage !== state.stage) window.petalStageAt = performance.now();
      window.petalState = state;
      if (firstFrame) { firstFrame = false; loading.style.display = 'none'; window.petalFirstFrameAt = performance.now(); }
      if (state.titleWait && window.petalTitleAt === undefined) window.petalTitleAt = performance.now();
    },
  };
  const script = document.createElement('script');
  script.src = 'petalway.js';
  script.onerror = () => fail('download');
  document.body.appendChild(script);
})();
