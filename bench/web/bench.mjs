// Figures of the browser version (a benchmark, not a test): the page's download by file, the time
// from load to the start picture, to the end of loading and to the first floor in play (locally
// and over a line emulated at 10 and 1.6 Mbit/s), the game's handler and sound mixing times
// measured inside the browser while a short game is played, and the CPU and memory the browser's
// processes take while playing, while Ruvo stands (with the sound on and off) and while the field
// is still (paused with P).
// Usage: node bench.mjs SITE_FOLDER URL [LOADS] [PLAY_SECONDS]
import { readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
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
const sleep = (t) => new Promise((r) => setTimeout(r, t));

// Download size, as the page lists its files (index.html's MARVOLEK_FILES).
const html = readFileSync(path.join(site, "index.html"), "utf8");
const files = JSON.parse(html.match(/var MARVOLEK_FILES = (.*?);<\/script>/)[1]);
const pageFiles = html.match(/[\w-]+\.[0-9a-f]{12}\.(css|js)/g).filter((n) => !n.startsWith("marvolek."));
const sum = (list) => list.reduce((total, f) => total + f.size, 0);
const stage = (n) => files.atlases.filter((a) => a.stage === n);
const rows = [
  ["program (marvolek.wasm)", [files.wasm]],
  ["its JavaScript (marvolek.js)", [files.program]],
  ["page (index.html, page.js, page.css)",
   [{ size: Buffer.byteLength(html) },
    ...pageFiles.map((n) => ({ size: readFileSync(path.join(site, n)).length }))]],
  ["pictures' index (pictures.pak)", [files.index]],
  [`pictures: the start picture (${stage(0).length} atlas)`, stage(0)],
  [`pictures: the first floor's (${stage(1).length} atlases)`, stage(1)],
  [`pictures: the other titles (${stage(2).length} atlases)`, stage(2)],
  [`pictures: the kills (${stage(3).length} atlases, after the first floor)`, stage(3)],
  ["sounds (sounds.pak, fetched last)", [files.sounds]],
];
console.log("| file | size |\n|---|---|");
for (const [name, list] of rows) console.log(`| ${name} | ${mb(sum(list))} |`);
const firstFloor = sum(rows[0][1]) + sum(rows[1][1]) + sum(rows[2][1]) + sum(rows[3][1]) + sum(stage(0)) + sum(stage(1));
const all = rows.reduce((total, [, list]) => total + sum(list), 0);
console.log(`| before the first floor | ${mb(firstFloor)} |`);
console.log(`| all | ${mb(all)} (${mb(all - files.sounds.size)} without the sounds) |\n`);

// The CPU time (ms) of the browser's processes so far, and the resident memory of each kind of
// them (the largest renderer, the page's; the GPU process; the browser itself; the others, summed
// with the pages they share counted in each).
function processes(root) {
  const children = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").split(" ").filter(Boolean).map(Number);
    } catch {
      return [];
    }
  };
  const all = [root];
  for (let i = 0; i < all.length; ++i) all.push(...children(all[i]));
  let cpu = 0;
  const rss = { renderer: 0, gpu: 0, browser: 0, others: 0 };
  let rendererPid = 0;
  const tick = 1000 / 100;  // USER_HZ
  for (const pid of all) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      cpu += (Number(stat[11]) + Number(stat[12])) * tick;
      const type = readFileSync(`/proc/${pid}/cmdline`, "utf8").match(/--type=([a-z-]+)/)?.[1];
      const kind = pid === root ? "browser" : type === "renderer" || type === "gpu-process" ? type.replace("-process", "") : "others";
      const resident = Number(readFileSync(`/proc/${pid}/statm`, "utf8").split(" ")[1]) * 4096;
      if (kind === "renderer" && resident > rss.renderer) rendererPid = pid;
      rss[kind] = kind === "renderer" ? Math.max(rss[kind], resident) : rss[kind] + resident;
    } catch {}
  }
  // The renderer's own pages: its resident memory less the pages it shares (the browser's code
  // above all, resident in every process of it).
  let rendererPrivate = 0;
  try {
    const rollup = readFileSync(`/proc/${rendererPid}/smaps_rollup`, "utf8");
    for (const field of ["Private_Clean", "Private_Dirty"]) {
      rendererPrivate += Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+) kB`, "m"))[1]) * 1024;
    }
  } catch {}
  return { cpu, rss, rendererPrivate };
}

const { browser, close } = await launch();
try {
  // Start-up, a fresh page each time, locally and over slower lines.
  const lines = [["locally", null, loads], ["at 10 Mbit/s", 10e6, 1], ["at 1.6 Mbit/s", 1.6e6, 1]];
  console.log("| from navigation start | start picture | loading done | first floor in play |\n|---|---|---|---|");
  for (const [name, bits, count] of lines) {
    const times = { picture: [], loaded: [], floor: [] };
    for (let i = 0; i < count; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 900 });
      if (bits) {
        const cdp = await page.createCDPSession();
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", {
          offline: false, latency: 40, downloadThroughput: bits / 8, uploadThroughput: bits / 8,
        });
      }
      await page.goto(url);
      const t = await page.evaluate(() => new Promise((resolve) => {
        const poll = () => {
          if (typeof Module !== "undefined" && Module.started) {
            const at = Module._malloc(17 * 4);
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
          setTimeout(poll, 5);
        };
        poll();
      }));
      for (const k of Object.keys(times)) times[k].push(t[k]);
      await context.close();
    }
    const s = (v) => (median(v) / 1000).toFixed(2) + " s";
    console.log(`| ${name}${count > 1 ? ` (median of ${count})` : ""} | ${s(times.picture)} | ${s(times.loaded)} | ${s(times.floor)} |`);
  }
  console.log("");

  // Playing: arrow keys and clicks for a while, then the handler times the page kept.
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("marvolek:loaded").length > 0,
                             { timeout: 30000 });
  const keys = ["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp", "KeyW", "KeyA", "KeyS", "KeyD"];
  await sleep(3000);  // the rest of the download and the slide in
  const playFrom = { ...processes(browser.process().pid), at: Date.now() };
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
  const playTo = { ...processes(browser.process().pid), at: Date.now() };
  // Ruvo standing: a key stops him, then nothing for a while (less than auto-play's wait).
  await page.keyboard.press(" ");
  await sleep(2000);
  const stillFrom = { ...processes(browser.process().pid), at: Date.now() };
  await sleep(playSeconds * 1000 / 2);
  const stillTo = { ...processes(browser.process().pid), at: Date.now() };
  // Still with the sound off: after a few seconds of silence the page's audio output dozes.
  await page.keyboard.press("m");
  await sleep(4000);
  const mutedFrom = { ...processes(browser.process().pid), at: Date.now() };
  await sleep(playSeconds * 1000 / 2);
  const mutedTo = { ...processes(browser.process().pid), at: Date.now() };
  // The field still: paused with P (the game's clock stands, the silent output dozes).
  await page.keyboard.press("m");
  await page.keyboard.press("p");
  await sleep(4000);
  const pausedFrom = { ...processes(browser.process().pid), at: Date.now() };
  await sleep(playSeconds * 1000 / 2);
  const pausedTo = { ...processes(browser.process().pid), at: Date.now() };
  const memory = await page.evaluate(() => ({ wasm: Module.HEAPU8.length, js: performance.memory?.usedJSHeapSize }));
  const samples = await page.evaluate(() => {
    const read = (interval) => {
      const at = Module._malloc(8192 * 4);
      const n = Module._marvolek_handler_times(interval, at, 8192);
      const v = Array.from(Module.HEAPF32.subarray(at >> 2, (at >> 2) + n));
      Module._free(at);
      return v;
    };
    return { tick: read(45), slide: read(15), present: read(0), mix: read(1), compose: read(2) };
  });
  const state = await probe(page);
  // The page's clock has a coarse grain here (0.1 ms without cross-origin isolation): the mean
  // of many runs is finer than their median.
  const row = (name, v) =>
    console.log(`| ${name} | ${ms(median(v))} | ${ms(mean(v))} | ${ms(quantile(v, 0.99))} | ${v.length} |`);
  console.log(`| inside the browser, ${playSeconds} s of play (floor ${state.floor} reached) | median | mean | p99 | count |\n|---|---|---|---|---|`);
  row("game tick (45 ms timer)", samples.tick);
  row("slide step (15 ms timer)", samples.slide);
  row("composing a handler's changes, comparing them with the canvas", samples.compose);
  row("putting the changed boxes on the canvas (an animation frame)", samples.present);
  row("sound mix (1024 frames, 21.3 ms of sound)", samples.mix);
  const share = (from, to) => ((to.cpu - from.cpu) / (to.at - from.at) * 100).toFixed(1) + " %";
  console.log(`\n| the browser's processes (all of them) | CPU of one core |\n|---|---|`);
  console.log(`| playing (a key or a click every 300 ms) | ${share(playFrom, playTo)} |`);
  console.log(`| Ruvo standing, bankers walking (the tune playing) | ${share(stillFrom, stillTo)} |`);
  console.log(`| the same, sound off (the output dozing) | ${share(mutedFrom, mutedTo)} |`);
  console.log(`| the field still: paused with P, sound on | ${share(pausedFrom, pausedTo)} |`);
  console.log(`\n| memory | |\n|---|---|`);
  console.log(`| wasm memory after play (starts at 16 MiB, grows as needed) | ${mb(memory.wasm)} |`);
  console.log(`| JavaScript heap in use | ${memory.js ? mb(memory.js) : "?"} |`);
  for (const [kind, bytes] of Object.entries(pausedTo.rss)) {
    console.log(`| resident: ${kind === "renderer" ? "the page's renderer" : kind} | ${mb(bytes)} |`);
  }
  console.log(`| the page's renderer, its own pages (resident less what it shares) | ${mb(pausedTo.rendererPrivate)} |`);
  console.log(`\nload average while measuring: ${os.loadavg().map((l) => l.toFixed(1)).join(" ")} on ${os.cpus().length} cores`);
} finally {
  await close();
}
