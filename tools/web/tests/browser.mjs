// One headless Chromium (Debian's) for all browser tests, the built page served on a free
// port of 127.0.0.1, and helpers to read the game's state and the screen.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../../..');
const require = createRequire(path.join(root, 'build-web/npm/package.json'));
const puppeteer = require('puppeteer-core');

export const shotsDir = process.env.PETAL_WEB_SHOTS || path.join(root, 'build-web/shots');

export async function startServer() {
  const server = spawn(process.execPath, [path.join(root, 'tools/web/serve.mjs'), '--port', '0', '--root',
    path.join(root, 'build-web/site')], {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /open (http:\/\/\S+\/)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('the page server stopped: ' + code)));
  });
  return {address, stop: () => server.kill()};
}

export async function startBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.PETAL_CHROMIUM || '/usr/bin/chromium', headless: true, args});
}

// A phone: 390x844 CSS pixels at devicePixelRatio 3, touch.
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// A new page in its own browser context (its own IndexedDB), with every console message kept.
// A phone of density 1 draws a ninth of the pixels: for the tests about play, not looks.
export const lowDensityPhone = {...phone, deviceScaleFactor: 1};

export async function openPage(browser, {context, viewport = phone} = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport(viewport);
  page.messages = [];
  page.on('console', (m) => page.messages.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => page.messages.push({type: 'pageerror', text: e.message}));
  page.context = ctx;
  return page;
}

export const state = (page) => page.evaluate(() => window.petalState || null);

export async function waitFor(page, fn, arg, timeout = 90000) {
  await page.waitForFunction(fn, {timeout, polling: 50}, arg);
}

export async function waitForTitle(page) {
  await waitFor(page, () => (window.petalState && window.petalState.titleWait) || window.petalMessage);
}

// Frames drawn so far.
export const frame = async (page) => ((await state(page)) || {frame: -1}).frame;

export async function waitFrames(page, n) {
  const start = await frame(page);
  await waitFor(page, (target) => window.petalState && window.petalState.frame >= target, start + n);
}

// The screenshot, with a reader of coarse regions: fraction of pixels in a box (fractions of
// the screen) that pass a colour test, and the box around the pixels that pass.
export async function screenshot(page, name) {
  const fs = await import('node:fs');
  fs.mkdirSync(shotsDir, {recursive: true});
  const file = path.join(shotsDir, name + '.png');
  const data = await page.screenshot({encoding: 'base64'});
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
  return {file, data};
}

export async function regionStats(page, base64, box, test) {
  return page.evaluate(async (b64, box, testSource) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const x0 = Math.floor(box[0] * img.width), y0 = Math.floor(box[1] * img.height);
    const x1 = Math.ceil(box[2] * img.width), y1 = Math.ceil(box[3] * img.height);
    const px = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const pass = new Function('r', 'g', 'b', 'return ' + testSource);
    let n = 0, minX = 1, minY = 1, maxX = 0, maxY = 0;
    const w = x1 - x0;
    for (let i = 0; i < px.length; i += 4) {
      if (!pass(px[i], px[i + 1], px[i + 2])) continue;
      ++n;
      const x = (x0 + (i / 4) % w) / img.width, y = (y0 + Math.floor(i / 4 / w)) / img.height;
      minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
    return {fraction: n / (px.length / 4), box: [minX, minY, maxX, maxY], width: img.width, height: img.height};
  }, base64, box, test);
}
