// A plain static server for the page: serves one folder on 127.0.0.1 with the right content
// types (a .wasm must come as application/wasm for the browser to compile it while it loads) and
// the caching a host should give it: a file whose name carries its content's hash
// (marvolek.0123456789ab.wasm) may be kept for good, everything else (index.html) is checked again
// at each visit; both come with validators (ETag, Last-Modified), so a check of an unchanged file
// is answered 304 with no body.
// Usage: node scripts/web-serve.mjs FOLDER [PORT]   (PORT 0 takes a free port; the first line
// printed is the address). The browser test imports serveFolder() for servers of its own.
import { createReadStream, promises as fs } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webp": "image/webp",
  ".png": "image/png",
  ".ico": "image/x-icon",
};
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;

// Answers one request for a file of `root`.
export async function serveFolder(root, request, response) {
  const url = new URL(request.url, "http://localhost");
  let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    let stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = path.join(file, "index.html");
      stat = await fs.stat(file);
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const headers = {
      "Cache-Control": hashed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: etag,
      "Last-Modified": modified.toUTCString(),
    };
    const since = Date.parse(request.headers["if-modified-since"] || "");
    const fresh = request.headers["if-none-match"]
      ? request.headers["if-none-match"].split(/\s*,\s*/).includes(etag)
      : !Number.isNaN(since) && modified.getTime() <= since;
    if (fresh) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, {
      ...headers,
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = path.resolve(process.argv[2] || ".");
  const port = Number(process.argv[3] ?? process.env.PORT ?? 8000);
  const server = createServer((request, response) => serveFolder(root, request, response));
  server.listen(port, "127.0.0.1", () => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
  });
  for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
}
