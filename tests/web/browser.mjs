// A headless browser for the browser test and the benchmark, driven by puppeteer-core (which
// downloads no browser of its own): Debian's chromium (over the DevTools protocol) or Debian's
// firefox-esr (over WebDriver BiDi), each with a fresh profile.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export async function launch(name = "chromium") {
  const profile = mkdtempSync(path.join(os.tmpdir(), `marvolek-${name}-`));
  const browser = name === "firefox" ? await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      // Sound may start without a gesture the test cannot give as a person would.
      "media.autoplay.default": 0,
      "media.autoplay.blocking_policy": 0,
      // No sound device on a test machine: sound plays into nothing, as in Chromium.
      "media.cubeb.force_null_context": true,
    },
  }) : await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      "--headless=new",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--no-first-run",
    ],
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The game's state as the page's probe reports it.
export async function probe(page) {
  return page.evaluate(() => {
    const at = Module._malloc(17 * 4);
    Module._marvolek_probe(at);
    const v = Array.from(Module.HEAP32.subarray(at >> 2, (at >> 2) + 17));
    Module._free(at);
    return {
      transition: v[0], floor: v[1], ticking: v[2] === 1, moves: v[3], total: v[4], record: v[5],
      ruvo: { col: v[6], row: v[7], x: v[8], y: v[9] },
      marker: { shown: v[10] === 1, x: v[11], y: v[12] },
      diagnostic: v[13] === 1, soundOn: v[14] === 1, idleChecks: v[15], clock: v[16],
    };
  });
}

// Whether the game has started (the page handed the pictures' index over).
export async function started(page) {
  return page.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun && !!Module.started);
}

// Waits until `test()` holds, polling; returns its last value, or null after `ms`.
export async function until(test, ms, every = 20) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) return null;
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}
