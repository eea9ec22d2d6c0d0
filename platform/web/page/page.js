// The page around the game. It fetches the picture archive while the program loads, hands it
// over when both are ready, gives the game the room below the header as its screen, fits the
// canvas to the window (whole device-pixel factors when there is room, shrunk to fit when there
// is not), and shows the game's message box as the page's dialog. The sound archive is fetched
// after the pictures and handed over when it arrives; the sound plays from the player's first key
// or click (a browser plays nothing before) and pauses while the page is hidden.
"use strict";

var Module = (function () {
  const canvas = document.getElementById("field");
  const header = document.querySelector("header");
  const status = document.getElementById("status");
  const dialog = document.getElementById("message");
  const dialogText = document.getElementById("message-text");
  let started = false; // the game has its pictures and runs

  function download(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(name + ": HTTP " + response.status);
      return response.arrayBuffer();
    });
  }
  const archive = download("catalogue.pak");

  // Copies downloaded bytes into the program's memory, for good.
  function keep(buffer) {
    const bytes = new Uint8Array(buffer);
    const at = module._malloc(bytes.length);
    if (!at) throw new Error("no memory for " + bytes.length + " bytes");
    module.HEAPU8.set(bytes, at);
    return { at: at, size: bytes.length };
  }

  function fieldRoom() {
    return {
      width: window.innerWidth,
      height: Math.max(0, window.innerHeight - header.offsetHeight),
    };
  }

  function fitField() {
    const room = fieldRoom();
    const ratio = window.devicePixelRatio || 1;
    const fits = Math.min(room.width / canvas.width, room.height / canvas.height);
    const whole = Math.floor(fits * ratio);
    const scale = whole >= 1 ? whole / ratio : fits;
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
    canvas.classList.toggle("sharp", whole >= 1);
  }

  function fail(message) {
    status.hidden = false;
    status.textContent = "Marvolek could not start: " + message;
    console.error("Marvolek: " + message);
  }

  // The audio output: the browser's audio thread plays blocks of the game's mix
  // (sound-worklet.js) and hands each one back to be mixed again, so the mix stays this many blocks
  // (about 43 ms) ahead of what is heard.
  const kBlockFrames = 512;
  const kBlocks = 4;
  const sound = {
    context: null,
    mixed: 0, // blocks mixed, and how many of them were not silent (for the tests)
    heard: 0,
  };
  let mixBuffer = 0;

  function mix(block) {
    if (!mixBuffer) mixBuffer = module._malloc(kBlockFrames * 4);
    module._marvolek_sound_mix(mixBuffer, block.length / 2);
    const samples = module.HEAP16.subarray(mixBuffer >> 1, (mixBuffer >> 1) + block.length);
    let peak = 0;
    for (let i = 0; i < block.length; ++i) {
      block[i] = samples[i] / 32768;
      peak = Math.max(peak, Math.abs(samples[i]));
    }
    ++sound.mixed;
    if (peak > 64) ++sound.heard;
    return block;
  }

  function startSound() {
    if (sound.context || !started || !window.AudioContext) return;
    let context;
    try {
      context = new AudioContext({ sampleRate: 48000, latencyHint: "interactive" });
    } catch (error) {
      console.warn("Marvolek: no sound: " + error.message);
      return;
    }
    sound.context = context;
    if (!context.audioWorklet) {
      console.warn("Marvolek: no sound: this page is not served over a secure connection");
      return;
    }
    context.audioWorklet
      .addModule("sound-worklet.js")
      .then(() => {
        const output = new AudioWorkletNode(context, "marvolek-output", {
          numberOfInputs: 0,
          outputChannelCount: [2],
        });
        output.port.onmessage = (event) => {
          output.port.postMessage(mix(event.data), [event.data.buffer]);
        };
        const pulling = () => module._marvolek_sound_pulling(context.state === "running" ? 1 : 0);
        context.onstatechange = pulling;
        pulling();
        for (let i = 0; i < kBlocks; ++i) {
          const block = mix(new Float32Array(kBlockFrames * 2));
          output.port.postMessage(block, [block.buffer]);
        }
        output.connect(context.destination);
      })
      .catch((error) => console.warn("Marvolek: no sound: " + error.message));
  }

  window.addEventListener("keydown", startSound, true);
  window.addEventListener("pointerdown", startSound, true);
  document.addEventListener("visibilitychange", () => {
    if (!sound.context) return;
    if (document.hidden) sound.context.suspend();
    else sound.context.resume();
  });

  window.addEventListener("resize", fitField);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  fitField();

  const module = {
    canvas: canvas,
    fieldRoom: fieldRoom,
    fitField: fitField,
    showMessage(text) {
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
      fail(String(what));
    },
    sound: sound,
    onRuntimeInitialized() {
      archive
        .then((buffer) => {
          const pictures = keep(buffer);
          status.hidden = true;
          if (module._marvolek_start(pictures.at, pictures.size) !== 0) return;
          started = true;
          // The sounds come second, so they do not compete with the pictures for the line.
          download("sounds.pak")
            .then((buffer) => {
              const sounds = keep(buffer);
              module._marvolek_load_sounds(sounds.at, sounds.size);
            })
            .catch((error) => console.warn("Marvolek: no sound: " + (error.message || error)));
        })
        .catch((error) => fail(error.message || String(error)));
    },
  };
  return module;
})();
