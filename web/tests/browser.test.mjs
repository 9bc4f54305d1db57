// The browser build in headless Chromium: it starts and draws, plays with the mouse, touch and
// keys, draws what the desktop draws, follows the window, keeps progress over a reload and
// starts offline from its service worker, all without a console error.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';

import {
  blockMeans, decodePng, launchOptions, mouseSwipe, native, savedWhileHidden, site, sleep, startServer,
  swipeUntilRounds, touchSwipe,
} from './support.mjs';

// A phone in portrait: 405 × 720 CSS pixels at twice the density.
const Phone = { width: 405, height: 720, deviceScaleFactor: 2 };
const Seed = 7;

describe('the browser build', () => {
  let server, browser, page, profile;
  const problems = [];

  const watch = (target) => {
    target.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    target.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  };
  const state = (target = page) => target.evaluate(() => window.pellucorva.state());
  const swipeUntilTurns = (target, swipe, wanted) => swipeUntilRounds(target, swipe, wanted, Phone);
  const started = () => page.evaluate(() => window.pellucorva.firstFrame.then(() => true));
  const canvasSize = () =>
    page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);

  // The first merge of a first game earns a reward window, which holds the board until it is
  // collected; so each pointer kind plays the opening turn of a game of its own, and the bot
  // (below) plays on through the windows.
  const FirstGameTurns = 1;

  before(async () => {
    server = await startServer();
    profile = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-chromium-'));
    browser = await puppeteer.launch({ ...launchOptions(), userDataDir: profile });
    page = await browser.newPage();
    watch(page);
    await page.setViewport(Phone);
  });

  after(async () => {
    await browser?.close();
    server?.stop();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  it('starts and draws its first frame at the device pixel ratio', async () => {
    await page.goto(`${server.url}?seed=${Seed}`);
    assert.equal(await started(), true);
    assert.ok((await state()).frames >= 1);
    assert.deepEqual(await canvasSize(), [Phone.width * 2, Phone.height * 2]);
  });

  it('draws the board as the desktop build draws it', async () => {
    // Both six seconds in (after the opening's falling rocks) on the same seed, before any
    // input: the same board in the same layout.
    await page.waitForFunction(() => performance.now() - window.pellucorva.firstFrameAt > 6000,
      { timeout: 15000 });
    // Kept beside the build for a person to look at.
    const shot = path.join(site, '..', 'browser-test.png');
    await page.screenshot({ path: shot });
    const desktop = path.join(profile, 'desktop.png');
    execFileSync(native, ['--headless', '--frames', '360', '--seed', String(Seed), '--window',
      `${Phone.width * 2}x${Phone.height * 2}`, '--screenshot', desktop, '--data-dir',
      path.join(profile, 'desktop-data')], { stdio: ['ignore', 'ignore', 'ignore'] });
    const browserBlocks = blockMeans(decodePng(shot), 9, 16);
    const desktopBlocks = blockMeans(decodePng(desktop), 9, 16);
    let difference = 0;
    for (let i = 0; i < browserBlocks.length; ++i) {
      for (let k = 0; k < 3; ++k) difference += Math.abs(browserBlocks[i][k] - desktopBlocks[i][k]);
    }
    difference /= browserBlocks.length * 3;
    // A blank, shifted or unscaled picture is off by tens of levels; scenery in motion by a few.
    assert.ok(difference < 8, `mean block difference ${difference.toFixed(1)} of 255`);
    const brightness = browserBlocks.map(([r, g, b]) => (r + g + b) / 3);
    const spread = Math.max(...brightness) - Math.min(...brightness);
    assert.ok(spread > 30, `a picture with no layout (brightness spread ${spread.toFixed(1)})`);
  });

  it('plays with the mouse', async () => {
    assert.ok((await swipeUntilTurns(page, mouseSwipe, FirstGameTurns)) >= FirstGameTurns);
  });

  it('follows the window into landscape and back', async () => {
    await page.setViewport({ ...Phone, width: Phone.height, height: Phone.width });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1440);
    assert.deepEqual(await canvasSize(), [Phone.height * 2, Phone.width * 2]);
    await page.setViewport(Phone);
    await page.waitForFunction(() => document.getElementById('canvas').width === 810);
  });

  it('keeps the saved progress over a reload', async () => {
    // Hidden, the game saves; the copy to IndexedDB ends soon after.
    const saved = await savedWhileHidden(page);
    assert.ok(saved.strings.LimitedOfferEra, 'the limited offer has a start');
    assert.ok('IsSoundEnabled' in saved.ints, 'the sound switch is saved');

    await page.reload();
    assert.equal(await started(), true);
    const loaded = await page.evaluate(() => window.pellucorva.preferences());
    assert.equal(loaded.strings.LimitedOfferEra, saved.strings.LimitedOfferEra);
    assert.equal(loaded.ints.IsSoundEnabled, saved.ints.IsSoundEnabled);
    assert.equal(loaded.strings.ItemLevelMax, saved.strings.ItemLevelMax);
  });

  it('plays with touch', async () => {
    // A storage of its own: a fresh first game, not the one the mouse left behind.
    const context = await browser.createBrowserContext();
    try {
      const phone = await context.newPage();
      watch(phone);
      await phone.setViewport({ ...Phone, hasTouch: true, isMobile: true });
      await phone.goto(`${server.url}?seed=${Seed}`);
      assert.equal(await phone.evaluate(() => window.pellucorva.firstFrame.then(() => true)), true);
      assert.ok((await swipeUntilTurns(phone, touchSwipe, FirstGameTurns)) >= FirstGameTurns);
    } finally {
      await context.close();
    }
  });

  it('plays by itself with ?autoplay', async () => {
    // A storage of its own: one page at a time plays from a storage, and the mouse's is open.
    const context = await browser.createBrowserContext();
    const bot = await context.newPage();
    watch(bot);
    await bot.setViewport(Phone);
    try {
      await bot.goto(`${server.url}?autoplay&seed=${Seed}`);
      // A loaded machine draws few frames a second: the bound is generous, the page is closed
      // whatever happens, so that it does not slow the tests after it.
      await bot.waitForFunction(() => window.pellucorva.state().round >= 3, { timeout: 90000 });
      // The bot's figures, as the headless exit line ends with them.
      const played = await state(bot);
      assert.ok(played.games >= 1, JSON.stringify(played));
      assert.ok(Number.isInteger(played.rewards), JSON.stringify(played));
    } finally {
      await context.close();
    }
  });

  it('moves the board demo with the arrow keys', async () => {
    const context = await browser.createBrowserContext();
    const demo = await context.newPage();
    watch(demo);
    await demo.setViewport({ width: 405, height: 720, deviceScaleFactor: 1 });
    await demo.goto(`${server.url}?demo=board&seed=${Seed}`);
    await demo.evaluate(() => window.pellucorva.firstFrame);
    await sleep(5000);  // the demo's opening ends
    const picture = async (name) => {
      const file = path.join(profile, `${name}.png`);
      await demo.screenshot({ path: file });
      return blockMeans(decodePng(file), 18, 32);
    };
    // Blocks whose colour moved far: the scenery's sway changes a few, sliding relics many.
    const changed = (a, b) =>
      a.filter((block, i) => Math.max(...block.map((v, k) => Math.abs(v - b[i][k]))) > 25).length;
    const first = await picture('keys-0');
    await sleep(800);
    const still = await picture('keys-1');
    for (const key of ['ArrowRight', 'ArrowDown']) {
      await demo.keyboard.press(key);
      await sleep(800);
    }
    const moved = await picture('keys-2');
    const idle = changed(first, still);
    const keyed = changed(still, moved);
    assert.ok(keyed >= 40 && keyed > 4 * idle, `${keyed} blocks changed after the keys, ${idle} without`);
    await context.close();
  });

  it('starts offline from its service worker', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    server.stop();
    await page.setOfflineMode(true);
    await page.reload();
    assert.equal(await started(), true);
    assert.ok((await state()).frames >= 1);
    await page.setOfflineMode(false);
  });

  it('logged no console error', () => {
    assert.deepEqual(problems, []);
  });
});
