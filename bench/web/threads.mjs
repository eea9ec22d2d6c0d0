// Where the browser's CPU goes while the page plays (a benchmark, not a test): the CPU share of
// one core each thread of Chromium's processes takes, read from /proc, while Ruvo walks (an arrow
// key every 300 ms), while he stands and the bankers walk (the tune playing), the same with the
// sound off (the audio output dozing), and with the field still (paused with P); then how late
// the game's sounds are heard and the resident memory of each process.
// Usage: node threads.mjs URL [SECONDS_A_PHASE]
import { readFileSync, readdirSync } from "node:fs";
import os from "node:os";
import { launch } from "../../tests/web/browser.mjs";

const [url, seconds = "10"] = process.argv.slice(2);
const sleep = (t) => new Promise((r) => setTimeout(r, t));

// CPU milliseconds so far by "process type:pid/thread name", and resident MB by process.
function sample(root) {
  const children = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").split(" ").filter(Boolean).map(Number);
    } catch {
      return [];
    }
  };
  const pids = [root];
  for (let i = 0; i < pids.length; ++i) pids.push(...children(pids[i]));
  const cpu = new Map(), resident = new Map();
  for (const pid of pids) {
    try {
      const type = pid === root ? "browser"
        : readFileSync(`/proc/${pid}/cmdline`, "utf8").match(/--type=([a-z-]+)/)?.[1] ?? "?";
      resident.set(`${type}:${pid}`, Number(readFileSync(`/proc/${pid}/statm`, "utf8").split(" ")[1]) * 4096 / 1e6);
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const key = `${type}:${pid}/${name}`;
        cpu.set(key, (cpu.get(key) || 0) + (Number(fields[11]) + Number(fields[12])) * 10);
      }
    } catch {}  // a process or thread that ended meanwhile
  }
  return { cpu, resident, at: Date.now() };
}

function report(name, from, to) {
  const ms = to.at - from.at;
  const rows = [...to.cpu].map(([k, v]) => [k, (v - (from.cpu.get(k) || 0)) / ms * 100]).filter(([, p]) => p > 0);
  const total = rows.reduce((sum, [, p]) => sum + p, 0);
  rows.sort((a, b) => b[1] - a[1]);
  console.log(`\n| ${name}: all threads ${total.toFixed(1)} % of a core | CPU |\n|---|---|`);
  for (const [k, p] of rows.slice(0, 8)) console.log(`| ${k} | ${p.toFixed(1)} % |`);
}

const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("marvolek:loaded").length > 0,
                             { timeout: 30000 });
  await sleep(4000);  // the rest of the download and the slide in
  const root = browser.process().pid;
  const keys = ["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"];
  let seed = 7;
  const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
  await page.keyboard.press("ArrowRight");  // the sound starts with the first key
  let from = sample(root);
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    await page.keyboard.press(keys[next(keys.length)]);
    await sleep(300);
  }
  report("walking", from, sample(root));
  await page.keyboard.press(" ");
  await sleep(2000);
  from = sample(root);
  await sleep(seconds * 1000);
  report("Ruvo standing, bankers walking", from, sample(root));
  await page.keyboard.press("m");
  await sleep(4000);
  from = sample(root);
  await sleep(seconds * 1000);
  const last = sample(root);
  report("Ruvo standing, bankers walking, sound off", from, last);
  // Paused with P: the field shows "Paused", the game's clock stands still, the mix is silent.
  await page.keyboard.press("m");
  await page.keyboard.press("p");
  await sleep(4000);
  from = sample(root);
  await sleep(seconds * 1000);
  report("the field still: paused with P, sound on", from, sample(root));
  // How late the game's sounds are heard: from the event to its block leaving the output.
  const audio = await page.evaluate(() => {
    const s = Module.sound, c = s.context;
    const sorted = [...s.latencies].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return { count: sorted.length, median: at(0.5), p95: at(0.95), max: at(1), underruns: s.underruns,
             output: ((c.baseLatency || 0) + (c.outputLatency || 0)) * 1000 };
  });
  console.log(`\nsound latency over ${audio.count} events: median ${audio.median.toFixed(0)} ms, ` +
              `p95 ${audio.p95.toFixed(0)} ms, worst ${audio.max.toFixed(0)} ms (of which the output's ` +
              `${audio.output.toFixed(0)} ms); gaps heard (the mix ran out): ${audio.underruns}`);
  console.log("\n| process | resident |\n|---|---|");
  for (const [k, mb] of last.resident) console.log(`| ${k} | ${mb.toFixed(0)} MB |`);
  console.log(`\nload average: ${os.loadavg().map((l) => l.toFixed(1)).join(" ")} on ${os.cpus().length} cores`);
} finally {
  await close();
}
