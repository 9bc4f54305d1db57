// The browser build as a phone meets it: a loading screen until the first frame, a readable
// message when it cannot start, one download on a first visit, audio that rests while the
// sound is off, and the score plaque kept clear of a notch.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';

import { decodePng, launchOptions, site, startServer } from './support.mjs';

const Phone = { width: 405, height: 720, deviceScaleFactor: 2 };
// A notched phone: 390 × 844 CSS pixels at three times the density, its notch 47 px deep and
// its home bar 34 px high.
const NotchedPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const Insets = { top: 47, bottom: 34, left: 0, right: 0 };
const Seed = 7;
// Kept beside the build for a person to look at.
const shots = process.env.PELLUCORVA_SHOTS ?? path.join(site, '..', 'shots');

const visible = (page, selector) =>
  page.evaluate((s) => {
    const element = document.querySelector(s);
    return element !== null && !element.hidden && getComputedStyle(element).display !== 'none' &&
      getComputedStyle(element).opacity !== '0';
  }, selector);

describe('the browser build on a phone', () => {
  let server, browser;

  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await startServer();
    browser = await puppeteer.launch(launchOptions());
  });

  after(async () => {
    await browser?.close();
    server?.stop();
  });

  // A page of its own storage, offline copy and cache: a first visit.
  async function firstVisit(viewport = Phone) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    return { context, page };
  }

  it('shows a loading screen with its progress until the first frame', async () => {
    const { context, page } = await firstVisit();
    try {
      // A slow phone's line, so that the loading is seen.
      const client = await page.createCDPSession();
      await client.send('Network.emulateNetworkConditions',
        { offline: false, latency: 150, downloadThroughput: 400e3, uploadThroughput: 100e3 });
      await page.goto(`${server.url}?seed=${Seed}`, { waitUntil: 'domcontentloaded' });
      assert.equal(await visible(page, '#loading'), true);
      assert.match(await page.$eval('#loading', (e) => e.textContent), /Pellucorva/);
      await page.waitForFunction(() => parseFloat(document.getElementById('loading-bar').style.width) > 30,
        { timeout: 60000 });
      assert.equal(await page.evaluate(() => window.pellucorva?.firstFrameAt ?? null), null,
        'the progress moved before the first frame');
      await page.screenshot({ path: path.join(shots, 'loading.png') });
      await client.send('Network.emulateNetworkConditions',
        { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.evaluate(() => window.pellucorva.firstFrame);
      await page.waitForFunction(() => document.getElementById('loading').hidden);
      assert.equal(await visible(page, '#problem'), false);
    } finally {
      await context.close();
    }
  });

  it('says what is missing when the browser has no WebGL', async () => {
    const noWebGl = await puppeteer.launch({
      ...launchOptions(), args: [...launchOptions().args, '--disable-webgl', '--disable-3d-apis'],
    });
    try {
      const page = await noWebGl.newPage();
      await page.setViewport(Phone);
      await page.goto(`${server.url}?seed=${Seed}`);
      await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 30000 });
      assert.equal(await visible(page, '#loading'), false);
      const text = await page.$eval('#problem', (e) => e.innerText);
      assert.match(text, /WebGL/);
      assert.match(text, /hardware acceleration/);
      await page.screenshot({ path: path.join(shots, 'no-webgl.png') });
    } finally {
      await noWebGl.close();
    }
  });

  it('says the start failed when a file it needs does not arrive', async () => {
    for (const file of ['pellucorva.data', 'pellucorva.wasm']) {
      const { context, page } = await firstVisit();
      try {
        await page.setRequestInterception(true);
        page.on('request', (request) =>
          request.url().split('?')[0].endsWith(file) ? request.abort() : request.continue());
        await page.goto(`${server.url}?seed=${Seed}`);
        await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 30000 });
        assert.match(await page.$eval('#problem', (e) => e.innerText), /could not start/, file);
        assert.equal(await visible(page, '#loading'), false, file);
      } finally {
        await context.close();
      }
    }
  });

  it('downloads each file once on a first visit, compressed, and keeps it for offline play', async () => {
    const own = await startServer();
    const { context, page } = await firstVisit();
    try {
      const warnings = [];
      page.on('console', (message) => {
        if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
      });
      await page.goto(`${own.url}?seed=${Seed}`);
      await page.evaluate(() => window.pellucorva.lateAssets);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const kept = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((name) => name.startsWith('pellucorva-')));
        return (await cache.keys()).map((request) => new URL(request.url).pathname);
      });
      for (const file of ['/', '/index.html', '/pellucorva.js', '/pellucorva.wasm', '/pellucorva.data',
        '/assets/Sounds/Jungle2.ogg', '/assets/Sounds/Jungle3.ogg', '/manifest.webmanifest']) {
        assert.ok(kept.includes(file), `${file} kept offline (kept: ${kept.join(' ')})`);
      }
      const requests = own.requests().filter((line) => line.startsWith('GET '));
      const counts = {};
      for (const line of requests) {
        const file = line.split(' ')[1];
        counts[file] = (counts[file] ?? 0) + 1;
      }
      const twice = Object.entries(counts).filter(([, count]) => count > 1);
      assert.deepEqual(twice, [], `fetched more than once:\n${requests.join('\n')}`);
      for (const file of ['/pellucorva.wasm', '/pellucorva.data', '/pellucorva.js']) {
        assert.match(requests.find((line) => line.split(' ')[1] === file) ?? '', / 200 (gzip|br)$/, file);
      }
      assert.deepEqual(warnings.filter((text) => /preload/i.test(text)), [], 'every preload is used');
    } finally {
      await context.close();
      own.stop();
    }
  });

  it('plays through an audio worklet that rests while the sound is off or the page hidden', async () => {
    const { context, page } = await firstVisit();
    try {
      await page.goto(`${server.url}?seed=${Seed}`);
      await page.evaluate(() => window.pellucorva.lateAssets);
      // A key is the gesture that lets the page play sound; Shift does nothing in the game.
      await page.keyboard.press('Shift');
      await page.waitForFunction(() => window.pellucorva.audio()?.state === 'running', { timeout: 20000 });
      assert.equal((await page.evaluate(() => window.pellucorva.audio())).kind, 'worklet');
      await page.keyboard.press('KeyM');  // the sound switch
      await page.waitForFunction(() => window.pellucorva.audio().state === 'suspended', { timeout: 20000 });
      await page.keyboard.press('KeyM');
      await page.waitForFunction(() => window.pellucorva.audio().state === 'running', { timeout: 20000 });
      const other = await context.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.hidden && window.pellucorva.audio().state === 'suspended',
        { timeout: 20000 });
      await other.close();
    } finally {
      await context.close();
    }
  });

  it('falls back to the old processing node where the browser has no audio worklet', async () => {
    const { context, page } = await firstVisit();
    try {
      await page.evaluateOnNewDocument(() => {
        delete window.AudioWorkletNode;
      });
      await page.goto(`${server.url}?seed=${Seed}`);
      await page.evaluate(() => window.pellucorva.lateAssets);
      await page.keyboard.press('Shift');
      await page.waitForFunction(() => window.pellucorva.audio()?.state === 'running', { timeout: 20000 });
      assert.equal((await page.evaluate(() => window.pellucorva.audio())).kind, 'script');
    } finally {
      await context.close();
    }
  });

  it('keeps the score plaque clear of a notch', async () => {
    // The same moment of the same game, without and with the notch: the header comes down by
    // the notch's depth, to the pixel.
    const profiles = [];
    for (const insets of [null, Insets]) {
      const { context, page } = await firstVisit(NotchedPhone);
      try {
        if (insets) {
          const client = await page.createCDPSession();
          await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
        }
        await page.goto(`${server.url}?seed=${Seed}`);
        await page.evaluate(() => window.pellucorva.firstFrame);
        await page.waitForFunction(() => performance.now() - window.pellucorva.firstFrameAt > 2500);
        // PLAY, under the board on the home screen: the game screen with its header.
        await page.touchscreen.tap(NotchedPhone.width / 2, NotchedPhone.height * 0.756);
        await page.waitForFunction(() => performance.now() - window.pellucorva.firstFrameAt > 5500);
        const file = path.join(shots, insets ? 'notched-phone.png' : 'phone-without-notch.png');
        await page.screenshot({ path: file });
        const image = decodePng(file);
        // Mean brightness of each row across the plaque's middle.
        const profile = [];
        for (let y = 0; y < image.height / 3; ++y) {
          let sum = 0;
          for (let x = image.width / 2 - 120; x < image.width / 2 + 120; ++x) {
            const at = (y * image.width + x) * 4;
            sum += image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2];
          }
          profile.push(sum / 240 / 3);
        }
        profiles.push(profile);
      } finally {
        await context.close();
      }
    }
    const [plain, notched] = profiles;
    let best = { shift: 0, difference: Infinity };
    for (let shift = 0; shift <= 250; ++shift) {
      let difference = 0;
      for (let y = 0; y < 500; ++y) difference += Math.abs(notched[y + shift] - plain[y]);
      if (difference < best.difference) best = { shift, difference };
    }
    const depth = Insets.top * NotchedPhone.deviceScaleFactor;
    assert.ok(Math.abs(best.shift - depth) <= 3, `the header moved ${best.shift} px, the notch is ${depth} px`);
  });
});
