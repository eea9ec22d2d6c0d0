// The game in headless Chromium against the local server: the start picture appears, the first
// floor slides in, an arrow key moves Ruvo and starts the sound, a click shows the marker on its
// cell, M silences the sound, a reload keeps the record and the sound switch from localStorage,
// and the console stays free of errors.
// Usage: node e2e.mjs http://127.0.0.1:PORT/
import { launch, probe, started, until } from "./browser.mjs";

const url = process.argv[2];
if (!url) {
  console.error("usage: node e2e.mjs URL");
  process.exit(2);
}
const origin = new URL(url).origin;
const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"}  ${name}${detail ? "  (" + detail + ")" : ""}`);
  return ok;
}

// Pixels of a rectangle of the canvas (field pixels), and how much two such differ.
const grab = (page, x, y, w, h) =>
  page.evaluate(
    (x, y, w, h) => {
      const canvas = document.getElementById("field");
      return Array.from(canvas.getContext("2d").getImageData(x, y, w, h).data);
    },
    x, y, w, h);
function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 24) ++n;
  }
  return n / (a.length / 4);
}
// How much of the canvas is a real picture: the share of non-black pixels and the number of
// distinct colours over a coarse grid.
const pictureStats = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById("field");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0, samples = 0;
    const colours = new Set();
    for (let y = 2; y < canvas.height; y += 8) {
      for (let x = 2; x < canvas.width; x += 8) {
        const i = (y * canvas.width + x) * 4;
        ++samples;
        if (data[i] + data[i + 1] + data[i + 2] > 30) ++lit;
        colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | data[i + 2] >> 3);
      }
    }
    return { lit: lit / samples, colours: colours.size };
  });

const began = Date.now();
const { browser, close } = await launch();
const problems = [];  // console errors, page errors, failed or foreign requests
let exitCode = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("requestfailed", (r) => problems.push("request failed: " + r.url()));
  page.on("request", (r) => {
    if (new URL(r.url()).origin !== origin && !r.url().startsWith("data:")) {
      problems.push("request to another host: " + r.url());
    }
  });
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });

  await page.goto(url);  // a fresh profile: no record file stored yet
  await until(() => started(page), 20000);

  // The start picture: a real picture on the canvas before the first floor is built.
  const start = await until(async () => {
    const s = await probe(page);
    if (s.floor !== 0) return { late: true };
    const stats = await pictureStats(page);
    return stats.lit > 0.5 && stats.colours > 50 ? stats : null;
  }, 20000);
  check("the start picture appears", start && !start.late,
        start ? (start.late ? "the floor came first" : `${Math.round(start.lit * 100)} % lit, ${start.colours} colours`) : "canvas stayed dark");
  const size = await page.evaluate(() => {
    const c = document.getElementById("field");
    return { w: c.width, h: c.height, cssW: c.getBoundingClientRect().width };
  });
  check("the field fits the window's room", size.w === 1200 && size.h === 800,
        `${size.w}x${size.h} field, shown ${size.cssW} px wide`);
  const fresh = await page.evaluate(() => localStorage.getItem("marvolek:Marvolek.ini"));
  const startShot = await grab(page, 0, 0, size.w, size.h);

  // The first floor slides in: seen part way, then in play.
  const sliding = await until(async () => {
    const s = await probe(page);
    return s.floor === 1 && s.transition === 1 ? s : null;
  }, 20000, 5);
  const inPlay = await until(async () => {
    const s = await probe(page);
    return s.floor === 1 && s.transition === 0 && s.ticking ? s : null;
  }, 20000);
  const floorShot = await grab(page, 0, 0, size.w, size.h);
  const floorChange = changed(startShot, floorShot);
  check("the first floor slides in", !!sliding && !!inPlay && floorChange > 0.3,
        `${Math.round(floorChange * 100)} % of the field changed`);

  // A first visit gets a fresh record file, the bytes of data/Marvolek.ini.
  check("a first visit gets a fresh record file", fresh === "00".repeat(62),
        `stored ${JSON.stringify(fresh && fresh.slice(0, 16))}…`);

  // An arrow key moves Ruvo: he walks that way, and the pixels where he stood change.
  let moved = null;
  const ways = { ArrowRight: [1, 0], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowUp: [0, -1] };
  for (const [key, [dx, dy]] of Object.entries(ways)) {
    const before = await probe(page);
    const oldShot = await grab(page, before.ruvo.x, before.ruvo.y, 88, 88);
    await page.keyboard.press(key);
    const after = await until(async () => {
      const s = await probe(page);
      return (s.ruvo.x - before.ruvo.x) * dx + (s.ruvo.y - before.ruvo.y) * dy >= 50 ? s : null;
    }, 3000);
    if (!after) continue;  // a wall on that side
    const oldPlace = changed(oldShot, await grab(page, before.ruvo.x, before.ruvo.y, 88, 88));
    moved = { key, from: before.ruvo, to: after.ruvo, oldPlace };
    break;
  }
  check("an arrow key moves Ruvo", !!moved && moved.oldPlace > 0.05,
        moved ? `${moved.key}: from ${moved.from.x},${moved.from.y} to ${moved.to.x},${moved.to.y}, ` +
                  `${Math.round(moved.oldPlace * 100)} % of his old place changed` : "no arrow moved him");

  // The first key starts the sound: the page's audio output runs and pulls mixes that are not
  // silent (the tune plays).
  const soundState = () => page.evaluate(() => ({
    state: Module.sound.context && Module.sound.context.state,
    mixed: Module.sound.mixed,
    heard: Module.sound.heard,
  }));
  const playing = await until(async () => {
    const s = await soundState();
    return s.state === "running" && s.heard > 20 ? s : null;
  }, 5000);
  check("the first key starts the sound", !!playing,
        JSON.stringify(playing || (await soundState())));

  // A click on a cell shows the marker there.
  await page.keyboard.press("Space");  // stop walking
  await new Promise((r) => setTimeout(r, 300));
  const here = await probe(page);
  const col = here.ruvo.col > 6 ? 2 : 11, row = here.ruvo.row > 4 ? 2 : 7;
  const markerX = col * 100 - 75, markerY = row * 100 - 67;
  const cellShot = await grab(page, markerX, markerY, 40, 40);
  const box = await page.evaluate(() => {
    const r = document.getElementById("field").getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / document.getElementById("field").width };
  });
  await page.mouse.click(box.left + (col * 100 - 50) * box.scale, box.top + (row * 100 - 50) * box.scale);
  const marker = await until(async () => {
    const s = await probe(page);
    return s.marker.shown && s.marker.x === markerX && s.marker.y === markerY ? s : null;
  }, 1500);
  await new Promise((r) => setTimeout(r, 100));
  const markerChange = changed(cellShot, await grab(page, markerX, markerY, 40, 40));
  check("a click on a cell shows the marker there", !!marker && markerChange > 0.05,
        `cell ${col},${row}: marker ${marker ? "at " + marker.marker.x + "," + marker.marker.y : "not shown"}, ` +
        `${Math.round(markerChange * 100)} % of its place changed`);

  // M silences the sound (after a short fade the mixes are silent) and the page keeps the choice.
  await page.keyboard.press("KeyM");
  await new Promise((r) => setTimeout(r, 300));
  const muted = await soundState();
  await new Promise((r) => setTimeout(r, 700));
  const stillMuted = await soundState();
  const settings = await page.evaluate(() => localStorage.getItem("marvolek:settings.ini"));
  check("M silences the sound and the page keeps the choice",
        stillMuted.mixed - muted.mixed > 20 && stillMuted.heard === muted.heard &&
          /^sound = off$/m.test(settings || ""),
        `${stillMuted.mixed - muted.mixed} mixes, ${stillMuted.heard - muted.heard} not silent; ` +
          `stored ${JSON.stringify(settings)}`);

  // A reload keeps the record in localStorage: a record file holding 123 (word 21), then reload.
  const words = new Array(31).fill(0).map((_, i) => (i === 20 ? 123 : (i * 37) % 999));
  const hex = words.map((w) => [w & 255, w >> 8].map((b) => b.toString(16).padStart(2, "0")).join("")).join("");
  await page.evaluate((hex) => localStorage.setItem("marvolek:Marvolek.ini", hex), hex);
  await page.reload();
  await until(() => started(page), 20000);
  const reloaded = await until(async () => {
    const s = await probe(page);
    return s.floor >= 1 ? s : null;
  }, 20000);
  const kept = await page.evaluate(() => localStorage.getItem("marvolek:Marvolek.ini"));
  check("a reload keeps the record and the sound switch from localStorage",
        !!reloaded && reloaded.record === 123 && kept === hex && !reloaded.soundOn,
        reloaded ? `record ${reloaded.record}, sound ${reloaded.soundOn ? "on" : "off"} after reload`
                 : "the game did not start again");

  check("the game shows no diagnostic", !(await probe(page)).diagnostic);
  check("the console shows no error and nothing loads from another host", problems.length === 0,
        problems.slice(0, 5).join("; "));
  exitCode = results.every((r) => r.ok) ? 0 : 1;
} catch (error) {
  check("the test ran to its end", false, error.stack || String(error));
  for (const p of problems) console.log("  " + p);
} finally {
  await close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`web: the checks took ${((Date.now() - began) / 1000).toFixed(1)} s`);
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(exitCode);
