// The page around the game. It fetches the picture archive while the program loads, hands it
// over when both are ready, gives the game the room below the header as its screen, fits the
// canvas to the window (whole device-pixel factors when there is room, shrunk to fit when there
// is not), and shows the game's message box as the page's dialog.
"use strict";

var Module = (function () {
  const canvas = document.getElementById("field");
  const header = document.querySelector("header");
  const status = document.getElementById("status");
  const dialog = document.getElementById("message");
  const dialogText = document.getElementById("message-text");

  const archive = fetch("catalogue.pak").then((response) => {
    if (!response.ok) throw new Error("catalogue.pak: HTTP " + response.status);
    return response.arrayBuffer();
  });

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
    onRuntimeInitialized() {
      archive
        .then((buffer) => {
          const bytes = new Uint8Array(buffer);
          const at = module._malloc(bytes.length);
          if (!at) throw new Error("no memory for the pictures");
          module.HEAPU8.set(bytes, at);
          status.hidden = true;
          module._marvolek_start(at, bytes.length);
        })
        .catch((error) => fail(error.message || String(error)));
    },
  };
  return module;
})();
