// Serves the built page (build-web/site) read-only over HTTP: GET and HEAD of its files,
// gzip-compressed when the browser accepts it. Nothing else is answered.
//   node tools/web/serve.mjs [--host 127.0.0.1] [--port 8080] [--root build-web/site]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const host = option('--host', '127.0.0.1');
const port = Number(option('--port', '8080'));
const root = path.resolve(option('--root', 'build-web/site'));
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
};
const compressed = new Map();  // path -> {mtime, gz}

function gzipOf(file, stat) {
  const known = compressed.get(file);
  if (known && known.mtime === stat.mtimeMs) return known.gz;
  const gz = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, {mtime: stat.mtimeMs, gz});
  return gz;
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let name;
  try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { res.writeHead(400).end(); return; }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  let stat;
  try { stat = fs.statSync(file); } catch { stat = null; }
  if (!stat || !stat.isFile()) { res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n'); return; }
  const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff'};
  let body;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    body = gzipOf(file, stat);
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  } else {
    body = fs.readFileSync(file);
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});
server.listen(port, host, () => {
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`Petalway: open http://${shown}:${server.address().port}/ (serving ${root}; Ctrl-C stops)`);
});
