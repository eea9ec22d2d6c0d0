// Figures of the browser version (a benchmark, not a test): the page's download size, the time
// from load to the start picture, to the end of loading and to the first floor in play, and the
// game's handler and sound mixing times measured inside the browser while a short game is played.
// Usage: node bench.mjs SITE_FOLDER URL [LOADS] [PLAY_SECONDS]
import { readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { launch, probe } from "../../tests/web/browser.mjs";

const [site, url] = process.argv.slice(2, 4);
const loads = Number(process.argv[4] || 3);
const playSeconds = Number(process.argv[5] || 30);
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const quantile = (v, q) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
const mb = (n) => (n >= 1e6 ? (n / 1e6).toFixed(2) + " MB" : (n / 1e3).toFixed(1) + " kB");
const ms = (n) => n.toFixed(3) + " ms";

// Download size.
const groups = {
  "program (marvolek.wasm)": ["marvolek.wasm"],
  "its JavaScript (marvolek.js)": ["marvolek.js"],
  "pictures (catalogue.pak)": ["catalogue.pak"],
  "sounds (sounds.pak, fetched once the game runs)": ["sounds.pak"],
  "page (index.html, page.js, page.css, sound-worklet.js)": ["index.html", "page.js", "page.css", "sound-worklet.js"],
};
let rawTotal = 0, gzTotal = 0;
console.log("| file | raw | gzip -9 |\n|---|---|---|");
for (const [name, files] of Object.entries(groups)) {
  let raw = 0, gz = 0;
  for (const f of files) {
    const bytes = readFileSync(path.join(site, f));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
  }
  rawTotal += raw;
  gzTotal += gz;
  console.log(`| ${name} | ${mb(raw)} | ${mb(gz)} |`);
}
console.log(`| all | ${mb(rawTotal)} | ${mb(gzTotal)} |\n`);

const { browser, close } = await launch();
try {
  // Start-up, a fresh page each time (the server is local, so this is the program's own time).
  const times = { picture: [], loaded: [], floor: [] };
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(url);
    const t = await page.evaluate(() => new Promise((resolve) => {
      const poll = () => {
        if (typeof Module !== "undefined" && Module._marvolek_probe && Module.calledRun) {
          const at = Module._malloc(15 * 4);
          Module._marvolek_probe(at);
          const v = Module.HEAP32.subarray(at >> 2, (at >> 2) + 3);
          const inPlay = v[0] === 0 && v[1] === 1 && v[2] === 1;
          Module._free(at);
          if (inPlay) {
            const mark = (n) => performance.getEntriesByName(n)[0]?.startTime ?? NaN;
            resolve({ picture: mark("marvolek:start-picture"), loaded: mark("marvolek:loaded"),
                      floor: performance.now() });
            return;
          }
        }
        setTimeout(poll, 1);
      };
      poll();
    }));
    for (const k of Object.keys(times)) times[k].push(t[k]);
    await context.close();
  }
  console.log(`| from navigation start (median of ${loads} loads) | time |\n|---|---|`);
  console.log(`| start picture on the canvas | ${median(times.picture).toFixed(0)} ms |`);
  console.log(`| loading done (every picture decoded) | ${median(times.loaded).toFixed(0)} ms |`);
  console.log(`| first floor in play (after the game's own 950 ms wait and slide) | ${median(times.floor).toFixed(0)} ms |\n`);

  // Playing: arrow keys and clicks for a while, then the handler times the page kept.
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("marvolek:loaded").length > 0,
                             { timeout: 30000 });
  const keys = ["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp", "KeyW", "KeyA", "KeyS", "KeyD"];
  const end = Date.now() + playSeconds * 1000;
  let seed = 7;
  const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
  while (Date.now() < end) {
    if (next(4) === 0) {
      const box = await page.evaluate(() => {
        const r = document.getElementById("field").getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      await page.mouse.click(box.left + next(Math.floor(box.width)), box.top + next(Math.floor(box.height)));
    } else {
      await page.keyboard.press(keys[next(keys.length)]);
    }
    await new Promise((r) => setTimeout(r, 300));
  }
  const samples = await page.evaluate(() => {
    const read = (interval) => {
      const at = Module._malloc(8192 * 4);
      const n = Module._marvolek_handler_times(interval, at, 8192);
      const v = Array.from(Module.HEAPF32.subarray(at >> 2, (at >> 2) + n));
      Module._free(at);
      return v;
    };
    return { tick: read(45), slide: read(15), present: read(0), mix: read(1) };
  });
  const state = await probe(page);
  // The page's clock has a coarse grain here (0.1 ms without cross-origin isolation): the mean
  // of many runs is finer than their median.
  const row = (name, v) =>
    console.log(`| ${name} | ${ms(median(v))} | ${ms(mean(v))} | ${ms(quantile(v, 0.99))} | ${v.length} |`);
  console.log(`| inside the browser, ${playSeconds} s of play (floor ${state.floor} reached) | median | mean | p99 | count |\n|---|---|---|---|---|`);
  row("game tick (45 ms timer)", samples.tick);
  row("slide step (15 ms timer)", samples.slide);
  row("canvas present (changed rectangles)", samples.present);
  row("sound mix (512 frames, 10.7 ms of sound)", samples.mix);
  console.log(`\nload average while measuring: ${os.loadavg().map((l) => l.toFixed(1)).join(" ")} on ${os.cpus().length} cores`);
} finally {
  await close();
}
