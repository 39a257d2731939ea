// What the browser test needs around the page: a static server for the built files, a phone
// in headless chromium, the game's trace read from the console, and real touch input.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

/** Serves `root` on a free port of 127.0.0.1, with `replaced` files' bodies (by name) served
 * instead of theirs; resolves to { url, close }. */
export async function serve(root, replaced = {}) {
  const server = createServer(async (req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(path.resolve(root))) { res.writeHead(403).end(); return; }
    try {
      const target = (await stat(file)).isDirectory() ? path.join(file, 'index.html') : file;
      const body = replaced[path.relative(root, target)] ?? await readFile(target);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(target)] || 'application/octet-stream' }).end(body);
    } catch {
      console.error('web test server: no ' + req.url);
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

/** The game's packed files (flickmoor.data) with the file packed at `packedPath` holding
 * `text` instead, padded with spaces to its length: settings a build would carry, without
 * another build. */
export async function packedWith(root, packedPath, text) {
  const index = await readFile(path.join(root, 'flickmoor.js'), 'utf8');
  const key = `"filename":"${packedPath}","start":`;
  const at = index.indexOf(key);
  const entry = at < 0 ? null : /^(\d+),"end":(\d+)/.exec(index.slice(at + key.length));
  if (!entry) throw new Error(`${packedPath} is not in the packed files`);
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  if (Buffer.byteLength(text) > end - start) throw new Error(`${packedPath}: the new text is longer than the packed one`);
  const data = await readFile(path.join(root, 'flickmoor.data'));
  data.write(text.padEnd(end - start, ' '), start);
  return data;
}

/** The chromium on PATH (or CHROMIUM), as users' browsers may be installed anywhere. */
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3 };

/** A landscape phone (touch, mobile, 3x screen) keeping its storage in `profileDir`. */
export async function launchPhone(profileDir) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(),
    headless: true,
    // A phone's browser blocks a page opened outside the user's own touch; so does this one.
    ignoreDefaultArgs: ['--disable-popup-blocking'],
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
}

/** The page's console: the game's trace lines as events, its log, and every error. */
export class PageLog {
  constructor(page) {
    this.events = [];
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (msg) => this.take(msg));
    page.on('pageerror', (err) => this.errors.push(String(err)));
  }

  take(msg) {
    const text = msg.text();
    const at = Date.now();
    if (msg.type() === 'error') this.errors.push(text);
    for (const line of text.split('\n')) {
      this.lines.push({ text: line, at });
      if (line.startsWith('{') && line.includes('"event"')) {
        try { this.events.push({ ...JSON.parse(line), receivedAt: at }); } catch { /* a log line, not the trace */ }
      }
    }
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  /** Resolves to the first event (after `from`) for which `match` holds. */
  waitFor(description, match, { from = 0, timeout = 30000 } = {}) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const found = this.events.slice(from).find(match);
        if (!found) return false;
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w.check !== check);
        const last = this.events.slice(-8).map((e) => JSON.stringify(e)).join('\n  ');
        reject(new Error(`no ${description} within ${timeout} ms; last events:\n  ${last}`));
      }, timeout);
      if (!check()) this.waiters.push({ check });
    });
  }

  waitForLine(pattern, timeout = 30000) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const found = this.lines.find((l) => pattern.test(l.text));
        if (!found) return false;
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      const timer = setTimeout(() => reject(new Error(`no log line ${pattern} within ${timeout} ms`)), timeout);
      if (!check()) this.waiters.push({ check });
    });
  }
}

/** Real touch events through the browser's input pipeline, in CSS pixels. */
export class Finger {
  constructor(cdp) { this.cdp = cdp; }

  async send(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.send('touchStart', x, y);
    await new Promise((r) => setTimeout(r, 80));
    await this.send('touchEnd', x, y);
  }

  /** Presses at `from`, moves to `to` in `steps` moves a frame or two apart, then lifts. */
  async drag(from, to, { steps = 12, holdMs = 200 } = {}) {
    await this.send('touchStart', from.x, from.y);
    await new Promise((r) => setTimeout(r, 100));
    for (let i = 1; i <= steps; ++i) {
      const k = i / steps;
      await this.send('touchMove', from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
      await new Promise((r) => setTimeout(r, 30));
    }
    await new Promise((r) => setTimeout(r, holdMs));
    await this.send('touchEnd', to.x, to.y);
  }
}
