// Prints the browser build's budgets: the first download (every request before the first
// frame, as serve.py compresses it, headers included), the first frame after
// navigation in headless Chromium, and the frame's CPU time during autoplay. A measurement,
// not a test: bench/web-budgets.sh runs it; ./test does not.
import puppeteer from 'puppeteer-core';

import { launchOptions, startServer } from './support.mjs';

const DownloadBudget = 1.2e6;
const FirstFrameBudget = 1500;
const Runs = 5;

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const verdict = (value, budget) => (value <= budget ? 'within' : 'OVER');

const server = await startServer();
try {
  // A fresh browser each time: nothing cached, no service worker yet.
  const firstFrames = [];
  let download = null;
  for (let run = 0; run < Runs; ++run) {
    const browser = await puppeteer.launch(launchOptions());
    const page = await browser.newPage();
    await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 2 });
    // Every request of the page with when it went out and the bytes that came over the wire.
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    const requests = new Map();
    client.on('Network.requestWillBeSent', (event) => {
      requests.set(event.requestId, { url: event.request.url, sentAt: event.wallTime * 1000, bytes: 0 });
    });
    client.on('Network.loadingFinished', (event) => {
      const request = requests.get(event.requestId);
      if (request) request.bytes = event.encodedDataLength;
    });
    await page.goto(`${server.url}?seed=7`);
    const [firstFrame, firstFrameWall] = await page.evaluate(async () => {
      await window.pellucorva.firstFrame;
      return [window.pellucorva.firstFrameAt, performance.timeOrigin + window.pellucorva.firstFrameAt];
    });
    firstFrames.push(firstFrame);
    if (run === 0) {
      // Whatever is still arriving when the first frame is drawn counts too.
      await page.evaluate(() => window.pellucorva.lateAssets);
      download = [...requests.values()].filter((request) => request.sentAt <= firstFrameWall);
    }
    await browser.close();
  }
  console.log('first download (every request before the first frame, over the wire):');
  let total = 0;
  for (const request of download) {
    total += request.bytes;
    const name = request.url.startsWith('data:') ? 'data: URL' : new URL(request.url).pathname;
    console.log(`  ${name.padEnd(24)} ${(request.bytes / 1e6).toFixed(3)} MB`);
  }
  console.log(`  total ${download.length} requests ${(total / 1e6).toFixed(3)} MB ` +
    `(budget ${DownloadBudget / 1e6} MB: ${verdict(total, DownloadBudget)})`);
  console.log(`first frame after navigation, ${Runs} cold loads: median ${median(firstFrames).toFixed(0)} ms, ` +
    `slowest ${Math.max(...firstFrames).toFixed(0)} ms (budget ${FirstFrameBudget} ms: ` +
    `${verdict(median(firstFrames), FirstFrameBudget)})`);

  const browser = await puppeteer.launch(launchOptions());
  const page = await browser.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 2 });
  await page.goto(`${server.url}?seed=7&autoplay`);
  await page.evaluate(() => window.pellucorva.firstFrame);
  await new Promise((resolve) => setTimeout(resolve, 15000));
  const all = await page.evaluate(() => window.pellucorva.frameTimes());
  const played = await page.evaluate(() => window.pellucorva.state());
  await browser.close();
  // The first second loads textures and bakes the font: reported apart from the steady frames.
  const StartFrames = 60;
  const frames = all.slice(StartFrames);
  console.log(`frame CPU time during autoplay (${frames.length} frames after the first ${StartFrames}, ` +
    `round ${played.round}): median ${median(frames).toFixed(2)} ms, ` +
    `p99 ${quantile(frames, 0.99).toFixed(2)} ms; slowest of the first ${StartFrames}: ` +
    `${Math.max(...all.slice(0, StartFrames)).toFixed(1)} ms`);
} finally {
  server.stop();
}
