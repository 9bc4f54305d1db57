// Prints the browser build's budgets: the first download (gzip), the first frame after
// navigation in headless Chromium, and the frame's CPU time during autoplay. A measurement,
// not a test: bench/web-budgets.sh runs it; ./test does not.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { launchOptions, site, startServer } from './support.mjs';

const DownloadBudget = 1.5e6;
const FirstFrameBudget = 1500;
const Runs = 5;

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const verdict = (value, budget) => (value <= budget ? 'within' : 'OVER');

let total = 0;
console.log('first download (gzip -9):');
for (const file of ['pellucorva.wasm', 'pellucorva.js', 'pellucorva.data']) {
  const bytes = readFileSync(path.join(site, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`  ${file.padEnd(16)} ${(bytes.length / 1e6).toFixed(3)} MB -> ${(packed / 1e6).toFixed(3)} MB`);
}
console.log(`  total            ${(total / 1e6).toFixed(3)} MB (budget 1.5 MB: ${verdict(total, DownloadBudget)})`);

const server = await startServer();
try {
  // A fresh browser each time: nothing cached, no service worker yet.
  const firstFrames = [];
  for (let run = 0; run < Runs; ++run) {
    const browser = await puppeteer.launch(launchOptions());
    const page = await browser.newPage();
    await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 2 });
    await page.goto(`${server.url}?seed=7`);
    firstFrames.push(await page.evaluate(async () => {
      await window.pellucorva.firstFrame;
      return window.pellucorva.firstFrameAt;
    }));
    await browser.close();
  }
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
