// The game in a headless browser against the local server: the site stays within its download
// budget, the progress bar counts the bytes from the first, the start picture appears, the first
// floor slides in, a hidden page pauses the game and plays on when shown, P pauses, an arrow key moves
// Ruvo and starts the sound, a click shows the marker on its cell, M silences the sound, a reload keeps
// the record and the sound switch from localStorage, a second visit comes from the browser's
// cache, a kill before its atlas shows the standing poses, phones get the room and touch, every
// failure is told in words (a stalled download goes on with Retry), the game plays under a
// sub-path in a portal's iframe, and the console stays free of errors.
// Usage: node e2e.mjs http://127.0.0.1:PORT/ SITE_FOLDER [chromium|firefox]
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { serveFolder } from "../../scripts/web-serve.mjs";
import { launch, probe, started, until } from "./browser.mjs";

const [url, site, browserName = "chromium"] = process.argv.slice(2);
if (!url || !site) {
  console.error("usage: node e2e.mjs URL SITE_FOLDER [chromium|firefox]");
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Headless Firefox on a machine without a sound device keeps every AudioContext suspended: there
// the sound checks see the output asked for and the switch kept, not the mixes heard.
const audioRuns = browserName === "chromium";
const origin = new URL(url).origin;
const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"}  ${name}${detail ? "  (" + detail + ")" : ""}`);
  return ok;
}

// Pixels of a rectangle of the canvas (field pixels), kept in the page (a shot's number comes
// back), and the share of pixels that differ between two such.
const grab = (page, x, y, w, h) =>
  page.evaluate(
    (x, y, w, h) => {
      const canvas = document.getElementById("field");
      window.shots = window.shots || [];
      return window.shots.push(canvas.getContext("2d").getImageData(x, y, w, h).data) - 1;
    },
    x, y, w, h);
const changed = (page, a, b) =>
  page.evaluate((a, b) => {
    [a, b] = [window.shots[a], window.shots[b]];
    let n = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 24) ++n;
    }
    return n / (a.length / 4);
  }, a, b);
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

// The files the page lists (index.html's MARVOLEK_FILES) and what they weigh.
const html = readFileSync(path.join(site, "index.html"), "utf8");
const files = JSON.parse(html.match(/var MARVOLEK_FILES = (.*?);<\/script>/)[1]);

// The download budget: the whole site at most 8 MB, and the first floor playable after at most
// 4 MB.
{
  const sizeOf = (name) => readFileSync(path.join(site, name)).length;
  const page = Buffer.byteLength(html) + html.match(/[\w-]+\.[0-9a-f]{12}\.(css|js)/g)
    .filter((name) => !name.startsWith("marvolek.")).reduce((sum, name) => sum + sizeOf(name), 0);
  const pictures = files.index.size + files.atlases.reduce((sum, a) => sum + a.size, 0);
  const firstFloor = page + files.program.size + files.wasm.size + files.index.size +
    files.atlases.filter((a) => a.stage <= 1).reduce((sum, a) => sum + a.size, 0);
  const withoutSounds = page + files.program.size + files.wasm.size + pictures;
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  check("the site stays within its download budget",
        withoutSounds + files.sounds.size <= 8e6 && firstFloor <= 4e6,
        `first floor ${mb(firstFloor)} of 4 MB; the whole site ${mb(withoutSounds + files.sounds.size)} ` +
          `of 8 MB (sounds ${mb(files.sounds.size)})`);
}

const began = Date.now();
const { browser, close } = await launch(browserName);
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

  // The progress bar as the page shows it, from the first byte on.
  await page.evaluateOnNewDocument(() => {
    window.progressSeen = [];
    new MutationObserver(() => {
      const bar = document.getElementById("progress");
      const seen = window.progressSeen;
      if (bar && (!seen.length || seen.at(-1)[0] !== bar.value)) seen.push([bar.value, bar.max]);
    }).observe(document, { childList: true, characterData: true, subtree: true });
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
  const floorChange = await changed(page, startShot, floorShot);
  check("the first floor slides in", !!sliding && !!inPlay && floorChange > 0.3,
        `${Math.round(floorChange * 100)} % of the field changed`);

  // The progress bar counted the bytes before the first floor from early on up to all of them.
  const seen = await page.evaluate(() => window.progressSeen);
  const total = seen.length ? seen.at(-1)[1] : 0;
  check("the progress bar moves from the first byte to the first floor's last",
        seen.length >= 5 && seen[0][0] < total / 4 && seen.at(-1)[0] === total &&
          seen.every((s, i) => i === 0 || s[0] > seen[i - 1][0]),
        `${seen.length} steps: ${seen.slice(0, 3).map((s) => s[0]).join(", ")} … ${seen.at(-1)} bytes`);

  // A hidden page pauses the game: its clock stands still, no tick, no idle count towards
  // auto-play. Shown again, play goes on where it was. P pauses under "Paused", P resumes.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState",
                          { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const ticks = () => page.evaluate(() => {
    const at = Module._malloc(8192 * 4);
    const n = Module._marvolek_handler_times(45, at, 8192);
    Module._free(at);
    return n;
  });
  await setHidden(true);
  const hiddenAt = { probe: await probe(page), ticks: await ticks() };
  await sleep(1500);
  const hiddenLater = { probe: await probe(page), ticks: await ticks() };
  await setHidden(false);
  await sleep(500);
  const shownAgain = { probe: await probe(page), ticks: await ticks() };
  await page.keyboard.press("p");
  await sleep(300);
  const shown = { probe: await probe(page), ticks: await ticks() };
  await sleep(500);
  const stillPaused = { probe: await probe(page), ticks: await ticks() };
  // "Paused" in pure white over the dimmed field, which has no pure white left.
  const white = (shot) => page.evaluate((shot) => {
    const d = window.shots[shot];
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255;
    return n;
  }, shot);
  const pausedMiddle = await white(await grab(page, size.w / 2 - 200, size.h / 2 - 60, 400, 120));
  const pausedAll = await white(await grab(page, 0, 0, size.w, size.h));
  await page.keyboard.press("p");
  await sleep(500);
  const resumed = { probe: await probe(page), ticks: await ticks() };
  check("hidden, the game pauses; shown, it plays on; P pauses under \"Paused\", P resumes",
        hiddenLater.probe.clock === hiddenAt.probe.clock && hiddenLater.ticks === hiddenAt.ticks &&
          hiddenLater.probe.idleChecks === hiddenAt.probe.idleChecks &&
          shownAgain.ticks > hiddenLater.ticks + 5 &&
          shownAgain.probe.clock - hiddenLater.probe.clock < 800 &&
          stillPaused.probe.clock === shown.probe.clock && stillPaused.ticks === shown.ticks &&
          pausedMiddle > 500 && pausedAll === pausedMiddle &&
          resumed.ticks > shown.ticks + 5 && resumed.probe.clock - shown.probe.clock < 800,
        `hidden 1.5 s: clock +${hiddenLater.probe.clock - hiddenAt.probe.clock} ms, ` +
          `${hiddenLater.ticks - hiddenAt.ticks} ticks, idle +${hiddenLater.probe.idleChecks - hiddenAt.probe.idleChecks}; ` +
          `shown 0.5 s: clock +${shownAgain.probe.clock - hiddenLater.probe.clock} ms, ${shownAgain.ticks - hiddenLater.ticks} ticks; ` +
          `paused by P 0.5 s: clock +${stillPaused.probe.clock - shown.probe.clock} ms, ${stillPaused.ticks - shown.ticks} ticks, ` +
          `"Paused" ${pausedMiddle} white pixels in the middle, ${pausedAll} in all; ` +
          `after P 0.5 s: clock +${resumed.probe.clock - shown.probe.clock} ms, ${resumed.ticks - shown.ticks} ticks`);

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
    const oldPlace = await changed(page, oldShot, await grab(page, before.ruvo.x, before.ruvo.y, 88, 88));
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
    return audioRuns ? s.state === "running" && s.heard > 20 && s : s.state && s;
  }, 5000);
  check(audioRuns ? "the first key starts the sound" : "the first key asks for the sound output",
        !!playing,
        JSON.stringify(playing || (await soundState())));

  // A click on a cell shows the marker there.
  await page.keyboard.press(" ");  // stop walking: he stands once two looks apart find him still
  let looked = await probe(page);
  const here = (await until(async () => {
    const s = await probe(page);
    const still = s.ruvo.x === looked.ruvo.x && s.ruvo.y === looked.ruvo.y;
    looked = s;
    return still && s;
  }, 3000, 150)) || looked;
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
  const markerChange = await changed(page, cellShot, await grab(page, markerX, markerY, 40, 40));
  check("a click on a cell shows the marker there", !!marker && markerChange > 0.05,
        `cell ${col},${row}: marker ${marker ? "at " + marker.marker.x + "," + marker.marker.y : "not shown"}, ` +
        `${Math.round(markerChange * 100)} % of its place changed`);

  // M silences the sound (after a short fade the mixes are silent) and the page keeps the choice.
  // Silent means more than 20 mixes in a row with nothing heard, counted again from any mix heard
  // while the sound fades.
  await page.keyboard.press("m");
  const off = await until(async () => !(await probe(page)).soundOn, 3000);
  let muted = await soundState();
  const stillMuted = audioRuns ? await until(async () => {
    const s = await soundState();
    if (s.heard !== muted.heard) muted = s;
    return s.mixed - muted.mixed > 20 && s;
  }, 5000) : muted;
  const settings = await until(async () => {
    const text = await page.evaluate(() => localStorage.getItem("marvolek:settings.ini"));
    return /^sound = off$/m.test(text || "") && text;
  }, 3000);
  check("M silences the sound and the page keeps the choice",
        !!off && !!stillMuted && !!settings,
        `${off ? "off" : "still on"}; ` +
          (stillMuted ? `${stillMuted.mixed - muted.mixed} mixes in a row not heard` : "never silent for 20 mixes") +
          `; stored ${JSON.stringify(settings || (await page.evaluate(() => localStorage.getItem("marvolek:settings.ini"))))}`);

  // Silent for a few seconds, the output dozes (suspended); turning the sound on wakes it and the
  // tune is heard again; off again for the reload below.
  if (audioRuns) {
    const dozing = await until(async () => {
      const s = await page.evaluate(() => ({ dozing: Module.sound.dozing, state: Module.sound.context.state }));
      return s.dozing && s.state === "suspended" && s;
    }, 6000);
    const before = await soundState();
    await page.keyboard.press("m");
    const woke = await until(async () => {
      const s = await soundState();
      return s.state === "running" && s.heard - before.heard > 5 && s;
    }, 3000);
    await page.keyboard.press("m");
    check("a silent output dozes and the next sound wakes it", !!dozing && !!woke,
          `dozing ${JSON.stringify(dozing)}, then ${JSON.stringify(woke || (await soundState()))}`);
  }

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

  // A second visit: the page is checked again (304), everything else comes from the cache.
  const again = await browser.newPage();
  await again.goto(url);
  await until(() => started(again), 20000);
  const transferred = await again.evaluate(() =>
    [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
      .reduce((sum, e) => sum + (e.transferSize || 0), 0));
  await again.close();
  check("a second visit downloads under 100 kB", transferred < 100e3, `${transferred} bytes`);

  check("the game shows no diagnostic", !(await probe(page)).diagnostic);
  check("the console shows no error and nothing loads from another host", problems.length === 0,
        problems.slice(0, 5).join("; "));
  await page.close();

  // A kill that starts before its atlas has arrived shows the standing poses: with the kills held
  // back, a kill's frame is the same character standing the same way; once they arrive, it is its
  // own. (Chromium: Firefox's driver holds no request back.)
  if (browserName === "chromium") {
    const held = await browser.newPage();
    await held.setViewport({ width: 1280, height: 900 });
    await held.setRequestInterception(true);
    const waiting = [];
    let holding = true;
    held.on("request", (r) =>
      (holding && /(ruvo_kill|banker_die)\d/.test(r.url()) ? waiting.push(r) : r.continue()));
    await held.goto(url);
    await until(() => started(held), 20000);
    await until(() => held.evaluate(() => performance.getEntriesByName("marvolek:loaded").length > 0), 20000);
    const digests = () => held.evaluate(() => {
      const digest = (name) => {
        const bytes = new TextEncoder().encode(name + "\0");
        const at = Module._malloc(bytes.length);
        Module.HEAPU8.set(bytes, at);
        const d = Module._marvolek_picture_digest(at) >>> 0;
        Module._free(at);
        return d;
      };
      return {
        kill: digest("ruvo_kill1_up_20"), ruvo: digest("ruvo_stay_up"),
        death: digest("banker_die1_down_20"), banker: digest("bankir_stay_down"),
      };
    });
    const before = await digests();
    const asked = waiting.length;
    holding = false;
    for (const r of waiting.splice(0)) r.continue();
    const after = await until(async () => {
      const d = await digests();
      return d.kill !== d.ruvo && d.death !== d.banker ? d : null;
    }, 15000, 250);
    check("a kill before its atlas shows the standing poses, then its own frames",
          asked > 0 && before.kill === before.ruvo && before.death === before.banker && !!after,
          `${asked} kill atlases held; held back: ${JSON.stringify(before)}; arrived: ${JSON.stringify(after)}`);
    await held.close();
  }

  // Phones, both ways round, at device scale 3 with a touch screen: the field fills the room, the
  // header is one slim line with the touch instructions, a tap walks Ruvo, a swipe steers him,
  // the page neither scrolls nor zooms, and the sound and full-screen buttons work. Firefox's
  // driver has no touch screen to offer: there the phone's screen is checked without touch.
  const touch = browserName === "chromium";
  for (const [width, height] of [[844, 390], [390, 844]]) {
    const phone = await browser.newPage();
    await phone.setViewport({ width, height, deviceScaleFactor: 3, isMobile: touch, hasTouch: touch });
    await phone.goto(url);
    await until(() => started(phone), 20000);
    await until(async () => {
      const s = await probe(phone);
      return s.floor === 1 && s.ticking && s.transition === 0;
    }, 20000);
    const layout = await phone.evaluate(() => {
      const field = document.getElementById("field").getBoundingClientRect();
      const header = document.querySelector("header").getBoundingClientRect();
      const room = Module.fieldRoom();
      const canvas = document.getElementById("field");
      const fits = Math.min(room.width / canvas.width, room.height / canvas.height);
      return {
        inside: field.left >= 0 && field.top >= 0 && field.right <= innerWidth + 0.5 && field.bottom <= innerHeight + 0.5,
        fill: field.width / canvas.width / fits, left: field.left, top: field.top, scale: field.width / canvas.width,
        header: header.height, touchText: getComputedStyle(document.querySelector(".touch")).display !== "none",
        keysText: getComputedStyle(document.querySelector(".keys")).display !== "none",
      };
    });
    const at = (col, row) => ({ x: layout.left + (col * 100 - 50) * layout.scale, y: layout.top + (row * 100 - 50) * layout.scale });
    check(`${width}x${height}: the field fills the room under a slim header` +
            (touch ? " with touch instructions" : ""),
          layout.inside && layout.fill >= 0.9 && layout.header <= 32 &&
            layout.touchText === touch && layout.keysText === !touch,
          `the field fills ${Math.round(layout.fill * 100)} % of what fits${layout.inside ? "" : " but lies outside the window"}, ` +
            `header ${Math.round(layout.header)} px`);

    // A tap on a far cell: the marker goes there and Ruvo walks.
    if (touch) {
      const before = await probe(phone);
      const col = before.ruvo.col > 5 ? 2 : 9, row = before.ruvo.row > 3 ? 2 : 6;
      const target = at(col, row);
      await phone.touchscreen.tap(target.x, target.y);
      const walked = await until(async () => {
        const s = await probe(phone);
        return s.marker.shown && (s.ruvo.x !== before.ruvo.x || s.ruvo.y !== before.ruvo.y) ? s : null;
      }, 3000);
      // A swipe: Ruvo walks that way (the first way without a wall next to him).
      await phone.keyboard.press(" ");
      await sleep(300);
      let swiped = null;
      for (const [dx, dy] of [[1, 0], [0, 1], [-1, 0], [0, -1]]) {
        const from = await probe(phone);
        const start = at(from.ruvo.col, from.ruvo.row);
        await phone.touchscreen.touchStart(start.x, start.y);
        await phone.touchscreen.touchMove(start.x + dx * 40, start.y + dy * 40);
        await phone.touchscreen.touchEnd();
        swiped = await until(async () => {
          const s = await probe(phone);
          return (s.ruvo.x - from.ruvo.x) * dx + (s.ruvo.y - from.ruvo.y) * dy >= 30 ? s : null;
        }, 1500);
        if (swiped) break;
    }
    const still = await phone.evaluate(() => window.scrollX === 0 && window.scrollY === 0 &&
                                             (!window.visualViewport || window.visualViewport.scale === 1));
    check(`${width}x${height}: a tap walks Ruvo, a swipe steers him, the page stays put`,
          !!walked && !!swiped && still,
          `tap: ${walked ? "walked" : "no walk"}; swipe: ${swiped ? "steered" : "no steer"}; ${still ? "no scroll or zoom" : "the page moved"}`);
    }

    // The buttons: the sound switched (and kept), the full screen on. Pressed with the mouse: a
    // tap the driver sends right after a swipe is at times not taken for a click.
    const soundBefore = (await probe(phone)).soundOn;
    await phone.click("#sound-button");
    const soundAfter = await until(async () => {
      const s = await probe(phone);
      return s.soundOn !== soundBefore ? s : null;
    }, 2000) || await probe(phone);
    const label = await phone.$eval("#sound-button", (b) => b.textContent);
    await phone.click("#fullscreen-button");
    const full = await until(() => phone.evaluate(() => !!document.fullscreenElement), 2000);
    check(`${width}x${height}: the sound and full-screen buttons work`,
          soundAfter.soundOn !== soundBefore && label === (soundAfter.soundOn ? "Sound on" : "Sound off") && !!full,
          `sound ${soundBefore ? "on" : "off"} → ${soundAfter.soundOn ? "on" : "off"} ("${label}"), ` +
            `full screen ${full ? "on" : "refused"}`);
    await phone.close();
  }

  // A host of its own: the site under a sub-path, a portal's page holding it in an iframe, and
  // one file served badly at a time (missing, damaged or stalling: half of it, then nothing).
  const fault = { kind: null, file: null };
  const host = createServer((request, response) => {
    const at = new URL(request.url, "http://host");
    if (at.pathname === "/portal/") {
      response.writeHead(200, { "Content-Type": "text/html" }).end(
        '<!doctype html><title>A portal</title><h1>Games</h1>' +
          '<iframe src="/games/marvolek/" width="1000" height="720" allow="fullscreen"></iframe>');
      return;
    }
    const name = at.pathname.replace(/^\/games\/marvolek\//, "/");
    if (name === at.pathname) {
      response.writeHead(404).end();
      return;
    }
    if (fault.file && name.endsWith(fault.file)) {
      const bytes = readFileSync(path.join(site, fault.file));
      if (fault.kind === "missing") {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Length": bytes.length });
      if (fault.kind === "stall") {
        response.write(bytes.subarray(0, bytes.length >> 1));
        return;  // and nothing more
      }
      response.end(bytes.map((b, k) => (k % 97 === 5 ? b ^ 0x5a : b)));  // damaged
      return;
    }
    request.url = name + at.search;
    serveFolder(site, request, response);
  });
  await new Promise((resolve) => host.listen(0, "127.0.0.1", resolve));
  const hostUrl = `http://127.0.0.1:${host.address().port}`;
  const noticeText = (frame) => frame.evaluate(() =>
    !document.getElementById("notice").hidden && document.getElementById("notice-text").textContent);
  const floorOne = (frame) => until(async () => {
    const s = await probe(frame);
    return s.floor === 1 && s.ticking ? s : null;
  }, 20000);
  try {
    // Each failure in words for a player; a stalled download goes on with Retry. Each in a fresh
    // browser context, so that nothing comes from an earlier one's cache.
    const faults = [
      { kind: "missing", file: files.program.url, says: /missing on the server/ },
      { kind: "damaged", file: files.wasm.url, says: /arrived damaged/ },
      { kind: "damaged", file: files.atlases.find((a) => a.stage === 0).url, says: /arrived damaged/ },
      { kind: "stall", file: files.atlases.find((a) => a.stage === 1).url, says: /nothing arrived for 20 seconds/, retry: true },
    ];
    for (const f of faults) {
      Object.assign(fault, f);
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(`${hostUrl}/games/marvolek/`);
      const told = await until(() => noticeText(page), f.kind === "stall" ? 30000 : 10000, 250);
      fault.file = null;
      let played = !f.retry;
      if (f.retry && told) {
        await page.click("#retry");
        played = !!(await floorOne(page));
      }
      const name = f.file.replace(/\.[0-9a-f]{12}\./, ".");
      check(`${f.kind === "stall" ? "a stalled" : "a " + f.kind} ${name} is told in words` +
              (f.retry ? " and Retry goes on" : ""),
            f.says.test(told || "") && played && !/Module|wasm:|Aborted|RuntimeError/.test(told),
            told ? `"${told.slice(0, 70)}…"${f.retry ? (played ? ", then the first floor" : ", then no floor") : ""}`
                 : "nothing said");
      await context.close();
    }

    // Opened as a file from the disk.
    {
      const page = await browser.newPage();
      await page.goto("file://" + path.resolve(site, "index.html"));
      const told = await until(() => noticeText(page), 5000, 100);
      check("opened as a file, the page says how to open it", /opened as a file/.test(told || ""),
            told ? `"${told.slice(0, 60)}…"` : "nothing said");
      await page.close();
    }

    // Under a sub-path, in a portal's iframe: the game plays.
    const page = await browser.newPage();
    await page.goto(`${hostUrl}/portal/`);
    const frame = await until(() => page.frames().find((f) => f.url().includes("/games/marvolek/")), 5000);
    const played = frame && (await until(() => started(frame), 20000)) && (await floorOne(frame));
    check("under a sub-path, in a portal's iframe, the game plays", !!played);
    await page.close();
  } finally {
    host.closeAllConnections();
    host.close();
  }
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
