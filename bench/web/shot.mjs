// A screenshot of the page in headless Chromium for the README: the first floor in play after a
// few steps. Usage: node shot.mjs URL OUT.png
import { launch, probe, until } from "../../tests/web/browser.mjs";

const [url, out] = process.argv.slice(2);
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1240, height: 860 });
  await page.goto(url);
  const ready = await until(async () => {
    const s = await page.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun);
    if (!s) return null;
    const state = await probe(page);
    return state.floor === 1 && state.transition === 0 && state.ticking ? state : null;
  }, 60000, 50);
  if (!ready) throw new Error("the first floor did not come");
  for (const key of ["ArrowRight", "ArrowUp"]) {
    await page.keyboard.press(key);
    await new Promise((r) => setTimeout(r, 1200));
  }
  await page.screenshot({ path: out });
  console.log(`shot: ${out}`);
} finally {
  await close();
}
