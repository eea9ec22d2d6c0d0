// The page around the game. It downloads the program, the pictures' index and the picture atlases
// in the order the game needs them (the start picture first, then what the first floor shows, then
// the kills, then the other titles), shows a progress bar of the bytes that stand before the first
// floor, and starts the game as soon as the start picture can be shown; the game's loading waits
// for the first floor's pictures. Atlases are decoded by the browser and copied picture by picture
// into the game when it asks (copyAtlasPixels). The sound archive comes last. Every failure is
// told in words for a player with a way on (Retry). The page also fits the canvas to the window
// and shows the game's message box as its dialog; the sound plays from the player's first key or
// click (a browser plays nothing before) and pauses while the page is hidden.
"use strict";

var Module = (function () {
  const files = window.MARVOLEK_FILES;
  const canvas = document.getElementById("field");
  const header = document.querySelector("header");
  const loading = document.getElementById("loading");
  const progressBar = document.getElementById("progress");
  const progressText = document.getElementById("progress-text");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const retryButton = document.getElementById("retry");
  const dialog = document.getElementById("message");
  const dialogText = document.getElementById("message-text");
  const kStallMs = 20000; // no byte for this long: the download has stalled
  let started = false; // the game has its index and runs
  let activated = false; // the game has taken the first floor's pictures
  let soundsLoaded = false;

  // ---------------------------------------------------------------------------------------------
  // What goes wrong, in words for a player.

  class LoadError extends Error {
    constructor(message, retry = "retry") {
      super(message);
      this.retry = retry; // "retry" the downloads, "reload" the page, or "none"
    }
  }
  const say = {
    file: () => new LoadError(
      "This page was opened as a file from this computer, and browsers do not let a game load " +
        "its parts that way. Open it from its web address instead (for example run " +
        "scripts/web.sh and open http://127.0.0.1:8000/).", "none"),
    missing: (name, status) => new LoadError(
      `A part of the game (${name}) is missing on the server (HTTP ${status}). Try again in a ` +
        "while; if it stays missing, the site needs the game uploaded again."),
    damaged: (name) => new LoadError(
      `A part of the game (${name}) arrived damaged. Reload the page; if this happens again, ` +
        "clear this site's data in the browser and reload.", "reload"),
    stalled: () => new LoadError(
      "The download stopped: nothing arrived for 20 seconds. Check your connection, then press " +
        "Retry."),
    cut: () => new LoadError(
      "The connection was lost while the game was loading. Check your connection, then press " +
        "Retry."),
    crashed: () => new LoadError(
      "The game stopped because of an error. Reload the page to play again.", "reload"),
    old: () => new LoadError(
      "This browser is too old for the game. Open the page in a current Chrome, Firefox, Safari " +
        "or Edge.", "none"),
  };

  let retryAction = null;
  function showNotice(error) {
    const known = error instanceof LoadError;
    if (!known) console.error("Marvolek:", error);
    const shown = known ? error : say.crashed();
    noticeText.textContent = shown.message;
    retryButton.hidden = shown.retry === "none";
    retryButton.textContent = shown.retry === "reload" ? "Reload" : "Retry";
    retryAction = shown.retry === "reload" ? () => location.reload() : () => load();
    notice.hidden = false;
  }
  retryButton.addEventListener("click", () => {
    notice.hidden = true;
    if (retryAction) retryAction();
  });

  // ---------------------------------------------------------------------------------------------
  // Downloads: every byte counts on the progress bar, and a watchdog stops them all when no byte
  // has come for kStallMs.

  const firstFloor = files ? [files.program, files.wasm, files.index,
    ...files.atlases.filter((a) => a.stage <= 1)] : [];
  const firstFloorBytes = firstFloor.reduce((sum, f) => sum + f.size, 0);
  const got = new Map(); // url -> the file's bytes (a Blob or an ArrayBuffer), until handed over
  const received = new Map(); // url -> bytes received so far
  let running = null; // the current round of downloads: { controller, lastByte, active }

  function showProgress() {
    let bytes = 0;
    for (const f of firstFloor) bytes += received.get(f.url) || 0;
    const mb = (n) => (n / 1e6).toFixed(1);
    progressBar.max = firstFloorBytes;
    progressBar.value = bytes;
    progressText.textContent = `Loading… ${mb(bytes)} of ${mb(firstFloorBytes)} MB`;
  }

  const inFlight = new Map(); // url -> the promise of its bytes, while downloading
  function download(file, as) {
    if (got.has(file.url)) return Promise.resolve(got.get(file.url));
    if (!inFlight.has(file.url)) {
      const promise = fetchFile(file, as).finally(() => inFlight.delete(file.url));
      inFlight.set(file.url, promise);
    }
    return inFlight.get(file.url);
  }

  // Names a file as the player knows it: without its hash.
  const plainName = (url) => url.replace(/\.[0-9a-f]{12}\./, ".");

  async function fetchFile(file, as) {
    const round = running;
    ++round.active;
    try {
      let response;
      try {
        response = await fetch(file.url, { signal: round.controller.signal });
      } catch (error) {
        throw round.stalled ? say.stalled() : say.cut();
      }
      if (!response.ok) throw say.missing(plainName(file.url), response.status);
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          size += value.length;
          round.lastByte = performance.now();
          received.set(file.url, size);
          showProgress();
        }
      } catch (error) {
        throw round.stalled ? say.stalled() : say.cut();
      }
      if (size !== file.size) throw say.damaged(plainName(file.url));
      const blob = new Blob(chunks, as === "image" ? { type: "image/webp" } : {});
      const result = as === "image" ? blob : await blob.arrayBuffer();
      got.set(file.url, result);
      return result;
    } finally {
      --round.active;
    }
  }

  function startRound() {
    if (running) running.controller.abort();
    const round = { controller: new AbortController(), lastByte: performance.now(), active: 0, stalled: false };
    round.watchdog = setInterval(() => {
      if (round.active > 0 && performance.now() - round.lastByte > kStallMs) {
        round.stalled = true;
        round.controller.abort();
      }
    }, 1000);
    running = round;
    return round;
  }
  function endRound(round) {
    clearInterval(round.watchdog);
    if (running === round) running = null;
  }

  // ---------------------------------------------------------------------------------------------
  // The pictures: atlases decoded by the browser, copied into the game picture by picture.

  const atlases = []; // index -> a decoded <img>, while the game may still ask for its pictures
  const decoded = new Set(); // the atlases decoded so far (held or let go)
  const scratch = document.createElement("canvas");
  let scratchContext = null;

  function copyAtlasPixels(index, x, y, w, h, to) {
    const atlas = atlases[index];
    if (!atlas) return 0;
    scratch.width = w;
    scratch.height = h;
    if (!scratchContext) scratchContext = scratch.getContext("2d", { willReadFrequently: true });
    scratchContext.drawImage(atlas, x, y, w, h, 0, 0, w, h);
    module.HEAPU8.set(scratchContext.getImageData(0, 0, w, h).data, to);
    // The scratch canvas's pixels are let go at once (a title's are as big as the field).
    scratch.width = scratch.height = 0;
    return 1;
  }

  // An atlas the game asks again later (a title, one picture an atlas; a few small families) stays
  // an undecoded <img>, which the browser decodes when the game asks for one of its pictures, so
  // only the titles shown take memory decoded (each is checked by a decode let go at once); the
  // others are decoded once into an ImageBitmap, closed when let go.
  async function decodeAtlas(index) {
    const file = files.atlases[index];
    const blob = await download(file, "image");
    let atlas;
    try {
      if (file.keep) {
        (await createImageBitmap(blob)).close();
        atlas = new Image();
        const loaded = new Promise((resolve, reject) => {
          atlas.onload = resolve;
          atlas.onerror = reject;
        });
        atlas.src = URL.createObjectURL(blob);
        await loaded;
      } else {
        atlas = await createImageBitmap(blob);
      }
    } catch (error) {
      if (atlas && atlas.src) URL.revokeObjectURL(atlas.src);
      got.delete(file.url);
      throw say.damaged(plainName(file.url));
    }
    got.delete(file.url);
    atlases[index] = atlas;
    decoded.add(index);
    if (started) module._marvolek_atlas_arrived(index);
    if (activated) release(index);
  }

  // Once the game holds an atlas's pictures for good, the page lets the atlas go.
  function release(index) {
    const atlas = atlases[index];
    if (!atlas || files.atlases[index].keep) return;
    atlas.close();
    atlases[index] = null;
  }

  // Where an atlas comes in its stage: the kills by pairs (Ruvo's kill and the banker's matching
  // death, the strike up before the strike left), so each kill is whole as early as can be.
  function arrivalRank(index) {
    const kill = files.atlases[index].url.match(/(ruvo_kill|banker_die)(\d+)_(up|down|left|right)\./);
    if (!kill) return 0;
    const sideways = kill[3] === "left" || kill[3] === "right";
    return Number(kill[2]) * 4 + (sideways ? 2 : 0) + (kill[1] === "banker_die" ? 1 : 0);
  }

  // Decodes the atlases of `stages`, a few at a time, in order.
  async function decodeStages(stages) {
    const queue = files.atlases.map((a, i) => i)
      .filter((i) => stages.includes(files.atlases[i].stage) && !decoded.has(i))
      .sort((a, b) => arrivalRank(a) - arrivalRank(b));
    const worker = async () => {
      while (queue.length) await decodeAtlas(queue.shift());
    };
    await Promise.all([worker(), worker(), worker(), worker()]);
  }

  // ---------------------------------------------------------------------------------------------
  // The program.

  let programLoaded = null;
  function loadProgram() {
    if (!programLoaded) {
      programLoaded = download(files.program, "bytes").then((bytes) => new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
        script.onload = resolve;
        script.onerror = () => reject(say.damaged("marvolek.js"));
        document.body.appendChild(script);
      }));
      programLoaded.catch(() => { programLoaded = null; });
    }
    return programLoaded;
  }
  let runtimeReady = null;
  const runtime = new Promise((resolve) => { runtimeReady = resolve; });
  let instantiate = null; // what the program asked for its WebAssembly, until it has it

  // Compiles the downloaded program and hands it over; its bytes are let go then.
  async function startProgram() {
    if (!instantiate) return;
    const bytes = await download(files.wasm, "bytes");
    let result;
    try {
      result = await WebAssembly.instantiate(bytes, instantiate.imports);
    } catch (error) {
      console.error("Marvolek: the program cannot start: " + error);
      throw say.damaged("marvolek.wasm");
    } finally {
      got.delete(files.wasm.url);
    }
    const receive = instantiate.receive;
    instantiate = null;
    receive(result.instance, result.module);
  }

  // Copies downloaded bytes into the program's memory, for good.
  function keep(buffer) {
    const bytes = new Uint8Array(buffer);
    const at = module._malloc(bytes.length);
    if (!at) throw new Error("no memory for " + bytes.length + " bytes");
    module.HEAPU8.set(bytes, at);
    return { at: at, size: bytes.length };
  }

  async function load() {
    const round = startRound();
    try {
      if (!started) {
        const wasm = download(files.wasm, "bytes");
        const index = download(files.index, "bytes");
        const start = decodeStages([0]);
        await loadProgram();
        await startProgram();
        await Promise.all([wasm, index, start, runtime]);
        const pictures = keep(got.get(files.index.url));
        got.delete(files.index.url);
        started = module.started = true;
        if (module._marvolek_start(pictures.at, pictures.size) !== 0) return;
        showSoundSwitch(module._marvolek_sound_switch(-1));
      }
      await decodeStages([1]);
      if (!activated) module._marvolek_pictures_ready();
      loading.hidden = true;
      await decodeStages([3]); // the kills first: a strike can come within seconds
      await decodeStages([2]);
      if (!soundsLoaded) {
        const sounds = keep(await download(files.sounds, "bytes"));
        got.delete(files.sounds.url);
        soundsLoaded = true;
        module._marvolek_load_sounds(sounds.at, sounds.size);
      }
    } catch (error) {
      if (running === round || !(error instanceof LoadError)) showNotice(error);
    } finally {
      endRound(round);
    }
  }

  function storageUsable() {
    try {
      localStorage.setItem("marvolek:check", "1");
      localStorage.removeItem("marvolek:check");
      return true;
    } catch (error) {
      return false;
    }
  }

  // ---------------------------------------------------------------------------------------------
  // The field on the page.

  function fieldRoom() {
    return {
      width: window.innerWidth,
      height: Math.max(0, window.innerHeight - header.offsetHeight),
    };
  }

  // The field as large as the room allows: by a whole number of device pixels a field pixel when
  // that fills at least 90 % of the largest fit, every pixel a sharp block; else the largest fit,
  // sharp blocks when enlarged and smooth when shrunk.
  function fitField() {
    const room = fieldRoom();
    const ratio = window.devicePixelRatio || 1;
    const fits = Math.min(room.width / canvas.width, room.height / canvas.height) * ratio;
    const whole = Math.floor(fits);
    const scale = whole >= 1 && whole >= 0.9 * fits ? whole : fits;
    canvas.style.width = (canvas.width * scale) / ratio + "px";
    canvas.style.height = (canvas.height * scale) / ratio + "px";
    canvas.classList.toggle("sharp", scale >= 1);
  }

  // ---------------------------------------------------------------------------------------------
  // Touch and buttons: a swipe over the field steers as the arrow keys do (a tap is a click); the
  // header's buttons switch the sound and the full screen.

  const kSwipe = 24; // CSS pixels a finger moves for a swipe
  const swipes = new Map(); // pointerId -> where the finger went down
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType !== "mouse") swipes.set(event.pointerId, { x: event.clientX, y: event.clientY });
  });
  canvas.addEventListener("pointercancel", (event) => swipes.delete(event.pointerId));
  canvas.addEventListener("pointerup", (event) => {
    const from = swipes.get(event.pointerId);
    swipes.delete(event.pointerId);
    if (!from || !started) return;
    const dx = event.clientX - from.x, dy = event.clientY - from.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < kSwipe) return;
    const key = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 39 : 37) : dy > 0 ? 40 : 38;
    module._marvolek_key_down(key);
  });

  const soundButton = document.getElementById("sound-button");
  function showSoundSwitch(on) {
    soundButton.textContent = on ? "Sound on" : "Sound off";
    soundButton.setAttribute("aria-pressed", on ? "true" : "false");
  }
  soundButton.addEventListener("click", () => {
    if (started) module._marvolek_sound_switch(module._marvolek_sound_switch(-1) ? 0 : 1);
  });

  const fullscreenButton = document.getElementById("fullscreen-button");
  const root = document.documentElement;
  const fullscreenElement = () => document.fullscreenElement || document.webkitFullscreenElement;
  fullscreenButton.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  fullscreenButton.addEventListener("click", () => {
    if (fullscreenElement()) (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    else {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      Promise.resolve(request.call(root, { navigationUI: "hide" })).catch((error) =>
        console.warn("Marvolek: no full screen: " + error.message));
    }
  });
  const fullscreenChanged = () => {
    fullscreenButton.textContent = fullscreenElement() ? "Leave full screen" : "Full screen";
    fitField();
  };
  document.addEventListener("fullscreenchange", fullscreenChanged);
  document.addEventListener("webkitfullscreenchange", fullscreenChanged);

  // ---------------------------------------------------------------------------------------------
  // The audio output: the game's mix, made on the page's thread in blocks of 1024 frames (21.3 ms)
  // and handed to the browser as AudioBuffers it plays at their times, so no script of ours runs
  // on the audio thread. After each of the game's handlers (feedSound, told when the game's next
  // timer is due) the page mixes until the mix reaches past that timer by `margin`: a sound the
  // next tick starts is then mixed 30 to 51 ms ahead of what the browser renders, and the game's
  // own wakes keep the output fed. A timer of the page's own tops up only when no handler comes
  // in time: while no timer of the game is due soon (a title standing, a floor being built, the
  // pause) it wakes about 15 times a second (more ahead would keep a key's sound waiting). A silent
  // block plays nothing: the output is silent where no buffer plays. When the mix ran out before a
  // top-up (the page's thread came late), the margin grows a little, up to kMaxMargin.
  const kBlockFrames = 1024;
  const kRate = 48000;
  const kMargin = 0.03; // seconds of mix left when the game's next timer is due
  const kMaxMargin = 0.07;
  const kLongest = 0.05; // seconds of mix ahead at most, besides the margin
  const kFeedBefore = 0.01; // the page's own timer tops up when only this much is left
  const kRing = 8; // AudioBuffers reused in turn (a block is played long before it comes round)
  // After this many silent blocks in a row (about 3 s) the output dozes: the context is suspended,
  // so neither the audio thread nor the mix runs, and the next sound the game asks for wakes it.
  const kDozeAfterBlocks = 141;
  const sound = {
    context: null,
    dozing: false,
    silentBlocks: 0,
    mixed: 0, // blocks mixed, and how many of them were not silent (for the tests)
    heard: 0,
    underruns: 0, // top-ups that came after the mix ahead had run out (a gap was heard)
    latencies: [], // ms from a sound event to its block leaving the output (for the benchmark)
  };
  let mixBuffer = 0;
  let margin = kMargin;
  let scheduledEnd = 0; // the context's time where the mix ahead ends
  let ring = [];
  let ringNext = 0;
  let feedTimer = 0;
  let gameWakeAt = -1; // when the game's next timer is due (the page's clock, ms), or -1: none
  let postedAt = -1; // when the first sound event not yet mixed came (the page's clock, ms)

  // Mixes the next block into the ring's next AudioBuffer; returns it, or null when silent.
  function mixBlock() {
    if (!mixBuffer) mixBuffer = module._malloc(kBlockFrames * 4);
    module._marvolek_sound_mix(mixBuffer, kBlockFrames);
    const samples = module.HEAP16.subarray(mixBuffer >> 1, (mixBuffer >> 1) + 2 * kBlockFrames);
    const buffer = ring[ringNext];
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    let peak = 0;
    for (let i = 0; i < kBlockFrames; ++i) {
      const l = samples[2 * i], r = samples[2 * i + 1];
      left[i] = l / 32768;
      right[i] = r / 32768;
      peak = Math.max(peak, l < 0 ? -l : l, r < 0 ? -r : r);
    }
    ++sound.mixed;
    if (peak > 64) ++sound.heard;
    sound.silentBlocks = peak === 0 ? sound.silentBlocks + 1 : 0;
    if (peak === 0) return null;
    ringNext = (ringNext + 1) % kRing;
    return buffer;
  }

  // `nextWakeMs`: when the game's next timer is due (ms from now; negative: none is), told after
  // each of the game's handlers; the page's own timer tells nothing.
  function feedSound(nextWakeMs) {
    if (nextWakeMs !== undefined) gameWakeAt = nextWakeMs >= 0 ? performance.now() + nextWakeMs : -1;
    const context = sound.context;
    if (!context || context.state !== "running" || sound.dozing || !ring.length) return;
    const now = context.currentTime;
    if (scheduledEnd < now) {
      if (scheduledEnd > 0) {
        ++sound.underruns;
        margin = Math.min(kMaxMargin, margin + 0.01);
      }
      scheduledEnd = now + 0.01;
    }
    const untilWake = gameWakeAt >= 0 ? Math.max(0, gameWakeAt - performance.now()) / 1000 : kLongest;
    const lead = Math.min(untilWake, kLongest) + margin;
    while (scheduledEnd - now < lead) {
      const buffer = mixBlock();
      if (postedAt >= 0) {
        // When this block leaves the output, by the output's own clock.
        const out = context.getOutputTimestamp();
        const heard = out.performanceTime + (scheduledEnd - out.contextTime) * 1000;
        if (sound.latencies.length < 4096) sound.latencies.push(heard - postedAt);
        postedAt = -1;
      }
      if (buffer) {
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.start(scheduledEnd);
      }
      scheduledEnd += kBlockFrames / kRate;
      if (sound.silentBlocks >= kDozeAfterBlocks && !document.hidden) {
        // What is left ahead is silent: the next sound starts afresh when the output wakes.
        sound.dozing = true;
        scheduledEnd = 0;
        context.suspend();
        clearTimeout(feedTimer);
        return;
      }
    }
    clearTimeout(feedTimer);
    feedTimer = setTimeout(feedSound, (scheduledEnd - now - kFeedBefore) * 1000);
  }

  function startSound() {
    if (sound.context || !started || !window.AudioContext) return;
    let context;
    try {
      context = new AudioContext({ sampleRate: kRate });
    } catch (error) {
      console.warn("Marvolek: no sound: " + error.message);
      return;
    }
    sound.context = context;
    for (let i = 0; i < kRing; ++i) ring.push(context.createBuffer(2, kBlockFrames, kRate));
    // A dozing output counts as pulling: the game goes on posting, and a post wakes it.
    const pulling = () =>
      module._marvolek_sound_pulling(context.state === "running" || sound.dozing ? 1 : 0);
    sound.pulling = pulling;
    context.onstatechange = () => {
      pulling();
      feedSound();
    };
    pulling();
    feedSound();
  }

  window.addEventListener("keydown", startSound, true);
  window.addEventListener("pointerdown", startSound, true);
  document.addEventListener("visibilitychange", () => {
    if (!sound.context) return;
    sound.dozing = false;
    sound.silentBlocks = 0;
    if (document.hidden) sound.context.suspend();
    else sound.context.resume();
    if (sound.pulling) sound.pulling();
  });

  // The game posted a sound event: a dozing output plays again.
  function wakeSound() {
    if (postedAt < 0 && sound.context && sound.context.state === "running" && !sound.dozing) {
      postedAt = performance.now();
    }
    if (!sound.dozing || document.hidden) return;
    sound.dozing = false;
    sound.silentBlocks = 0;
    sound.context.resume();
  }

  window.addEventListener("resize", fitField);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  fitField();

  const module = {
    canvas: canvas,
    fieldRoom: fieldRoom,
    fitField: fitField,
    copyAtlasPixels: copyAtlasPixels,
    wakeSound: wakeSound,
    feedSound: feedSound,
    showMessage(text) {
      // The record file lives in the browser's storage here: when the browser refuses it, the
      // game's words for a file that cannot be written are told the page's way.
      if (/Marvolek\.ini/.test(text) && !storageUsable()) {
        console.warn("Marvolek: " + text);
        text = "This browser does not let the page keep data (private browsing, or this site's " +
          "storage blocked or full), so your record cannot be kept. The game plays on; to keep " +
          "the record, allow this site to store data, or free some space, and reload.";
      }
      dialogText.textContent = text;
      if (!dialog.open) dialog.showModal();
    },
    dialogOpen() {
      return dialog.open;
    },
    print(text) {
      console.log(text);
    },
    printErr(text) {
      console.error(text);
    },
    onAbort(what) {
      console.error("Marvolek: the program stopped: " + what);
      showNotice(say.crashed());
    },
    // The program comes from the bytes the page downloaded, counted on the progress bar.
    instantiateWasm(imports, receive) {
      instantiate = { imports, receive };
      return {};
    },
    onRuntimeInitialized() {
      runtimeReady();
    },
    onSoundSwitch: showSoundSwitch,
    onActivated() {
      activated = true;
      showSoundSwitch(module._marvolek_sound_switch(-1));
      files.atlases.forEach((a, i) => release(i));
    },
    sound: sound,
  };

  if (location.protocol === "file:") showNotice(say.file());
  else if (!files) showNotice(say.damaged("index.html"));
  else if (!window.fetch || !window.WebAssembly || !window.AbortController) showNotice(say.old());
  else {
    showProgress();
    load();
  }
  return module;
})();
