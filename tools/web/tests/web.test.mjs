// The web build in headless Chromium: the title on a phone, touch, the bot, saves across a
// reload, a clean console while playing, sound after the first touch, and the message
// without WebGL2. Run by `./test.sh --web` (tools/web/test.sh), with node's test runner.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

let server, browser;
before(async () => {
  server = await b.startServer();
  browser = await b.startBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

const pink = 'r > 190 && g < 140 && b > 100 && b < 190';   // the title's letters
// The start button: deep blue, and still blue-violet where its 0.82 opacity lets the pink
// floor through (not the paler sky or the runner's lighter shirt).
const navy = 'r < 130 && b > r + 20 && b > g + 30 && b < 200';
const white = 'r > 235 && g > 235 && b > 235';

// Messages that are faults: console errors, uncaught exceptions, and WebGL's own complaints.
const faults = (page) => page.messages.filter((m) => m.type === 'error' || m.type === 'pageerror' || /WebGL|GL_INVALID|GL ERROR/.test(m.text));

test('the title draws inside a phone screen, and a tap starts the stage and sound', async () => {
  const page = await b.openPage(browser);
  await page.goto(server.address);
  await b.waitForTitle(page);
  assert.equal(await page.evaluate(() => window.petalMessage), undefined);
  const s = await b.state(page);
  assert.deepEqual([s.width, s.height], [1170, 2532], 'the canvas draws at the screen density');
  assert.equal(s.stage, 1);
  assert.equal(await page.evaluate(() => window.petalAudioState()), 'none', 'no sound before a gesture');

  const shot = await b.screenshot(page, 'title');
  // The title word, in the upper third, inside the screen's sides.
  const title = await b.regionStats(page, shot.data, [0, 0.1, 1, 0.3], pink);
  assert.ok(title.fraction > 0.1, 'pink title letters: ' + JSON.stringify(title));
  assert.ok(title.box[0] > 0.003 && title.box[2] < 0.997, 'title inside the screen: ' + JSON.stringify(title.box));
  // The start button near the bottom, its white text inside it. It pulses (down to 0.6 of
  // its opacity over 1.2 s): of two shots half a period apart, one shows it near full.
  let pulse = shot;
  let button = await b.regionStats(page, pulse.data, [0, 0.8, 1, 0.95], navy);
  if (button.fraction <= 0.3) {
    await new Promise((resolve) => setTimeout(resolve, 600));
    const later = await b.screenshot(page, 'title-later');
    const again = await b.regionStats(page, later.data, [0, 0.8, 1, 0.95], navy);
    if (again.fraction > button.fraction) [pulse, button] = [later, again];
  }
  assert.ok(button.fraction > 0.3, 'start button: ' + JSON.stringify(button));
  assert.ok(button.box[0] > 0.003 && button.box[2] < 0.997, 'button inside the screen: ' + JSON.stringify(button.box));
  const label = await b.regionStats(page, pulse.data, [0.1, 0.85, 0.9, 0.91], white);
  assert.ok(label.fraction > 0.05, 'the button has its text: ' + JSON.stringify(label));
  // The options button at the top right.
  const options = await b.regionStats(page, shot.data, [0.55, 0, 1, 0.08], pink);
  assert.ok(options.fraction > 0.01, 'OPTIONS: ' + JSON.stringify(options));

  await page.touchscreen.tap(195, 422);
  await b.waitFor(page, () => window.petalState.playing);
  assert.equal(await page.evaluate(() => window.petalAudioState()), 'running', 'sound runs after the first touch');
  // The title's music and the start's sounds reach the output, mixed by the game.
  await b.waitFor(page, () => window.petalAudioPeak > 0.01, undefined, 20000);
  await page.close();
});

test('a drag moves the runner to another lane, and 300 frames of play leave no error', async () => {
  const page = await b.openPage(browser, {viewport: b.lowDensityPhone});
  await page.goto(server.address + '?msaa=0');
  await b.waitForTitle(page);
  await page.touchscreen.tap(195, 600);
  await b.waitFor(page, () => window.petalState.playing);
  await b.waitFrames(page, 30);
  const startX = (await b.state(page)).runnerX;
  const startFrame = await b.frame(page);
  await page.touchscreen.touchStart(195, 600);
  for (let x = 195; x <= 330; x += 15) {
    await page.touchscreen.touchMove(x, 600);
    await b.waitFrames(page, 1);
  }
  await b.waitFrames(page, 20);
  const movedX = (await b.state(page)).runnerX;
  await b.screenshot(page, 'drag-right');
  assert.ok(movedX - startX > 1, `the runner moved right: x ${startX} -> ${movedX}`);
  await page.touchscreen.touchEnd();
  await b.waitFor(page, (f) => window.petalState.frame >= f, startFrame + 300);
  await b.screenshot(page, 'after-300-frames');
  assert.deepEqual(faults(page), []);
  await page.close();
});

// The native headless bot's line for a stage.
function nativeLine(stage) {
  const exe = process.env.PETAL_NATIVE || path.join(b.root, 'build/launcher/petalway');
  const out = execFileSync(exe, ['--headless', '--autoplay', '--stage', String(stage)], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  return out.split('\n').find((l) => l.startsWith(`stage ${stage}:`));
}

test('the bot in the page prints the native headless bot\'s result lines', async () => {
  for (const stage of [1, 4, 30]) {
    const page = await b.openPage(browser);
    await page.goto(`${server.address}?autoplay=1&headless=1&stage=${stage}&steps=60&msaa=0`);
    const line = await new Promise((resolve) => {
      const look = () => {
        const m = page.messages.find((x) => x.text.startsWith(`stage ${stage}:`));
        if (m) resolve(m.text);
        else setTimeout(look, 100);
      };
      look();
    });
    if (stage === 30) await b.screenshot(page, 'bot-stage-30-result');
    assert.equal(line, nativeLine(stage));
    assert.deepEqual(faults(page), []);
    await page.close();
  }
});

test('a cleared stage survives a reload: the next start shows the next stage', async () => {
  const context = await browser.createBrowserContext();
  const page = await b.openPage(browser, {context, viewport: b.lowDensityPhone});
  await page.goto(`${server.address}?autoplay=1&steps=16&msaa=0`);
  await b.waitFor(page, () => window.petalState);
  assert.equal((await b.state(page)).stage, 1);
  // The bot clears stage 1 and goes on to stage 2; the save is written after that.
  await b.waitFor(page, () => window.petalState.stage === 2, undefined, 120000);
  await b.waitFor(page, () => window.petalSavedAt > window.petalStageAt);
  await page.close();
  const again = await b.openPage(browser, {context, viewport: b.lowDensityPhone});
  await again.goto(server.address + '?msaa=0');
  await b.waitForTitle(again);
  assert.equal((await b.state(again)).stage, 2);
  await b.screenshot(again, 'title-after-reload');
  assert.deepEqual(faults(again), []);
  await context.close();
});

test('a link of the options opens a new tab within the tap\'s gesture', async () => {
  const page = await b.openPage(browser, {viewport: b.lowDensityPhone});
  // No page of the world is fetched: the test keeps what would be opened, and whether the
  // browser still counted the tap as a gesture then (else a phone's browser blocks it).
  await page.evaluateOnNewDocument(() => {
    window.openedLinks = [];
    window.open = (url) => {
      window.openedLinks.push({url, gesture: navigator.userActivation.isActive});
      return {};
    };
  });
  await page.goto(server.address + '?msaa=0');
  await b.waitForTitle(page);
  await page.touchscreen.tap(330, 38);  // OPTIONS
  await b.waitFrames(page, 40);
  await b.screenshot(page, 'options');
  await page.touchscreen.tap(195, 509);  // TERMS OF USE
  await b.waitFor(page, () => window.openedLinks.length > 0, undefined, 20000);
  const [link] = await page.evaluate(() => window.openedLinks);
  assert.match(link.url, /^https?:\/\//);
  assert.equal(link.gesture, true);
  assert.deepEqual(faults(page), []);
  await page.close();
});

test('the game stands still while the page is hidden and goes on when it shows again', async () => {
  const page = await b.openPage(browser, {viewport: b.lowDensityPhone});
  await page.goto(server.address + '?msaa=0');
  await b.waitForTitle(page);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await b.frame(page);
  await new Promise((r) => setTimeout(r, 1000));
  assert.equal(await b.frame(page), hiddenAt, 'no frame runs while hidden');
  await setHidden(false);
  await b.waitFrames(page, 5);
  assert.deepEqual(faults(page), []);
  await page.close();
});

test('without WebGL2 the page says so', async () => {
  const page = await b.openPage(browser);
  await page.evaluateOnNewDocument(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  await page.goto(server.address);
  await b.waitFor(page, () => window.petalMessage);
  const text = await page.$eval('#message', (e) => (getComputedStyle(e).display !== 'none' ? e.textContent : ''));
  assert.match(text, /WebGL2/);
  await b.screenshot(page, 'no-webgl2');
  await page.close();
});

test('with storage blocked the game plays and says progress will not be kept', async () => {
  const page = await b.openPage(browser, {viewport: b.lowDensityPhone});
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('blocked', 'SecurityError'); }});
  });
  await page.goto(server.address);
  await b.waitForTitle(page);
  const text = await page.$eval('#notice', (e) => (getComputedStyle(e).display !== 'none' ? e.textContent : ''));
  assert.match(text, /progress will not be kept/);
  await b.screenshot(page, 'storage-blocked');
  await page.close();
});

test('a failed download shows a message, not a blank page', async () => {
  const page = await b.openPage(browser);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('.data') ? r.respond({status: 404, body: 'gone'}) : r.continue()));
  await page.goto(server.address);
  await b.waitFor(page, () => window.petalMessage);
  assert.match(await page.evaluate(() => window.petalMessage), /could not be downloaded/);
  await b.screenshot(page, 'download-failed');
  await page.close();
});

test('the download is at most 5 MB as sent compressed', async () => {
  let total = 0;
  const sizes = {};
  for (const file of fs.readdirSync(path.join(b.root, 'build-web/site'))) {
    const res = await fetch(server.address + file, {headers: {'Accept-Encoding': 'gzip'}});
    const bytes = Number(res.headers.get('content-length'));
    await res.arrayBuffer();
    sizes[file] = bytes;
    total += bytes;
  }
  console.log('compressed download:', JSON.stringify(sizes), 'total', (total / 1e6).toFixed(2), 'MB');
  assert.ok(total <= 5e6, `${total} bytes`);
});
