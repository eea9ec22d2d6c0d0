// Lays out the site: every file the page loads gets its content's hash in its name (so a server
// may let browsers keep it for good), and index.html, the one name that stays, lists them with
// their sizes for the page's progress bar.
// Usage: node assemble.mjs SITE_DIR PAGE_DIR PROGRAM_DIR PICTURES_DIR SOUNDS_PAK
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

const [site, pageDir, programDir, picturesDir, soundsPak] = process.argv.slice(2);
rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });

// Copies `file` into the site as <name>.<hash>.<ext>; returns its name there and size.
function place(file) {
  const bytes = readFileSync(file);
  const hash = createHash("sha256").update(bytes).digest("hex").slice(0, 12);
  const ext = path.extname(file);
  const url = `${path.basename(file, ext)}.${hash}${ext}`;
  writeFileSync(path.join(site, url), bytes);
  return { url, size: bytes.length };
}

const pictures = JSON.parse(readFileSync(path.join(picturesDir, "pictures.json"), "utf8"));
const files = {
  program: place(path.join(programDir, "marvolek.js")),
  wasm: place(path.join(programDir, "marvolek.wasm")),
  index: place(path.join(picturesDir, pictures.index)),
  atlases: pictures.atlases.map((a) => ({
    ...place(path.join(picturesDir, a.file)),
    stage: a.stage,
    keep: !!a.keep,
  })),
  sounds: place(soundsPak),
};
const css = place(path.join(pageDir, "page.css"));
const script = place(path.join(pageDir, "page.js"));

let html = readFileSync(path.join(pageDir, "index.html"), "utf8");
html = html
  .replace('href="page.css"', `href="${css.url}"`)
  .replace('<script src="page.js"></script>',
           `<script>var MARVOLEK_FILES = ${JSON.stringify(files)};</script>\n` +
           `<script src="${script.url}"></script>`);
if (!html.includes(css.url) || !html.includes(script.url)) throw new Error("index.html: no page.css or page.js to replace");
writeFileSync(path.join(site, "index.html"), html);

const total = [files.program, files.wasm, files.index, ...files.atlases, files.sounds, css, script]
  .reduce((sum, f) => sum + f.size, Buffer.byteLength(html));
console.log(`assemble: ${readdirSync(site).length} files, ${(total / 1e6).toFixed(2)} MB`);
