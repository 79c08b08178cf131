// Figures of the web build in headless Chromium (SwiftShader): the time from page load to
// the first drawn frame and to the title, and the frames per second of a stage played by
// the bot, drawn every frame. Needs the built page (tools/web/build.sh).
//   node tools/web/bench.mjs [--stage 30] [--seconds 20] [--size 540x960]
import * as b from './tests/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const stage = Number(option('--stage', '30'));
const seconds = Number(option('--seconds', '20'));
const [width, height] = option('--size', '540x960').split('x').map(Number);

const server = await b.startServer();
const browser = await b.startBrowser();
try {
  const title = await b.openPage(browser, {viewport: b.phone});
  await title.goto(server.address);
  await b.waitForTitle(title);
  const t = await title.evaluate(() => ({first: window.petalFirstFrameAt, title: window.petalTitleAt}));
  console.log(`bench: page load to first drawn frame ${(t.first / 1000).toFixed(2)} s, to the title ${(t.title / 1000).toFixed(2)} s (390x844 at 3x)`);
  await title.close();

  const page = await b.openPage(browser, {viewport: {width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true}});
  await page.goto(`${server.address}?stage=${stage}&msaa=0`);
  await b.waitForTitle(page);
  await page.touchscreen.tap(width / 2, height / 2);
  await b.waitFor(page, () => window.petalState.playing);
  await page.touchscreen.touchStart(width / 2, height / 2);
  const start = {frame: await b.frame(page), at: Date.now()};
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const frames = (await b.frame(page)) - start.frame;
  const elapsed = (Date.now() - start.at) / 1000;
  console.log(`bench: stage ${stage} at ${width}x${height}, no multisampling: ${(frames / elapsed).toFixed(1)} frames per second ` +
              `(${frames} frames in ${elapsed.toFixed(1)} s, ${(1000 * elapsed / frames).toFixed(1)} ms a frame)`);
  await b.screenshot(page, `bench-stage-${stage}`);
} finally {
  await browser.close();
  server.stop();
}
