// What the page keeps and what its address fixes: a change made just before the tab closes, one
// tab at a time on a storage, a game over a reload, the browser's reduced-motion wish as the
// setting's first value, and a fixed frame delta that makes a seed play the same game on every
// load, and a session recorded in the page that the desktop build replays.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';

import {
  launchOptions, mouseSwipe, native, nextFrame, savedWhileHidden, sleep, startServer, swipeUntilRounds,
} from './support.mjs';

const Phone = { width: 405, height: 720, deviceScaleFactor: 2 };
const Seed = 7;
// On a first game's home screen after a reload, in CSS pixels of the phone: the reward window's
// Collect (the first merge earns one) and, once it is gone, PLAY under the board.
const Collect = { x: 128, y: 480 };
const Play = { x: 202, y: 537 };
const LocalKey = 'pellucorva.prefs';

const state = (page) => page.evaluate(() => window.pellucorva.state());

// One server and one browser for the file; each test makes storages of its own.
let server, browser;

before(async () => {
  server = await startServer();
  browser = await puppeteer.launch(launchOptions());
});

after(async () => {
  await browser?.close();
  server?.stop();
});

describe('what the page keeps', () => {
  // A page of the context's storage at its first frame, with its console warnings collected;
  // prepare(page) runs before it loads.
  async function visit(context, prepare = async () => {}) {
    const page = await context.newPage();
    await prepare(page);
    page.warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'warn' || message.type() === 'warning') page.warnings.push(message.text());
    });
    await page.setViewport(Phone);
    await page.goto(`${server.url}?seed=${Seed}`);
    await page.evaluate(() => window.pellucorva.firstFrame);
    return page;
  }

  it('keeps the sound switch turned off 150 ms before the tab closes', async () => {
    const context = await browser.createBrowserContext();
    try {
      const first = await visit(context);
      // The first save is in IndexedDB, sound on; then the switch, and the tab goes.
      assert.equal((await savedWhileHidden(first)).ints.IsSoundEnabled, 1);
      await first.keyboard.press('KeyM');
      await nextFrame(first);
      await sleep(150);
      await first.close();
      const next = await visit(context);
      assert.equal((await next.evaluate(() => window.pellucorva.preferences())).ints.IsSoundEnabled, 0);
    } finally {
      await context.close();
    }
  });

  it('waits while another tab plays from the same storage, then starts with what it kept', async () => {
    const context = await browser.createBrowserContext();
    try {
      const first = await visit(context);
      const sound = (await savedWhileHidden(first)).ints.IsSoundEnabled;
      const second = await context.newPage();
      await second.setViewport(Phone);
      await second.goto(`${server.url}?seed=${Seed}`);
      await second.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 30000 });
      assert.equal(await second.evaluate(() => window.pellucorva.firstFrameAt), null, 'it waited');
      // The first tab plays on and changes the sound switch just before it closes.
      await first.bringToFront();
      await first.keyboard.press('KeyM');
      await nextFrame(first);
      await first.close();
      await second.evaluate(() => window.pellucorva.firstFrame);
      assert.equal(await second.evaluate(() => document.getElementById('elsewhere').hidden), true);
      assert.equal((await second.evaluate(() => window.pellucorva.preferences())).ints.IsSoundEnabled,
        1 - sound);
    } finally {
      await context.close();
    }
  });

  it('resumes a game in progress after a reload', async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await visit(context);
      assert.ok((await swipeUntilRounds(page, mouseSwipe, 1, Phone)) >= 1);
      const played = await state(page);
      // What is kept is the board last settled: the turn may still be sliding and merging.
      await page.waitForFunction((round) => {
        const saved = window.pellucorva.preferences()?.strings.CurrentGame;
        return saved !== undefined && JSON.parse(saved).Value.Round === round;
      }, { timeout: 30000 }, played.round);
      await page.reload();
      await page.evaluate(() => window.pellucorva.firstFrame);
      const saved = await page.evaluate(() => window.pellucorva.preferences());
      assert.ok(saved.strings.CurrentGame, 'a game in progress is saved');
      // The reward window opens and closes in its own time: Collect, then PLAY, until the game
      // shows (a press where neither is yet or still is meets nothing).
      for (let attempt = 0; attempt < 40 && (await state(page)).round === 0; ++attempt) {
        await page.mouse.click(Collect.x, Collect.y);
        await sleep(500);
        await page.mouse.click(Play.x, Play.y);
        await sleep(500);
      }
      const resumed = await state(page);
      assert.equal(resumed.round, played.round);
      assert.equal(resumed.score, played.score);
      assert.equal(resumed.item_level, played.item_level);
    } finally {
      await context.close();
    }
  });

  it('starts from the newer copy and ignores a damaged or missing localStorage with a warning', async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await visit(context);
      const saved = await savedWhileHidden(page);
      const copy = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), LocalKey));
      assert.equal(JSON.parse(copy.text).ints.IsSoundEnabled, saved.ints.IsSoundEnabled);
      await page.close();

      // A copy newer than IndexedDB's wins; an older one does not.
      const edited = JSON.parse(copy.text);
      edited.ints.IsSoundEnabled = 1 - saved.ints.IsSoundEnabled;
      for (const [shift, sound] of [[-1000, saved.ints.IsSoundEnabled], [1000, edited.ints.IsSoundEnabled]]) {
        const seed = await context.newPage();
        await seed.goto(`${server.url}manifest.webmanifest`);
        await seed.evaluate((key, value) => localStorage.setItem(key, value), LocalKey,
          JSON.stringify({ stamp: copy.stamp + shift, text: JSON.stringify(edited) }));
        await seed.close();
        const next = await visit(context);
        assert.equal((await next.evaluate(() => window.pellucorva.preferences())).ints.IsSoundEnabled, sound,
          `a copy ${shift} ms off`);
        await next.close();
      }

      for (const damaged of ['{"stamp":', '{"stamp":"x","text":"{}"}', '{"stamp":5,"text":"not json"}']) {
        const seed = await context.newPage();
        await seed.goto(`${server.url}manifest.webmanifest`);
        await seed.evaluate((key, value) => localStorage.setItem(key, value), LocalKey, damaged);
        await seed.close();
        const next = await visit(context);
        assert.ok((await next.evaluate(() => window.pellucorva.preferences())) !== null, damaged);
        assert.equal(next.warnings.filter((text) => /localStorage is damaged/.test(text)).length, 1, damaged);
        await next.close();
      }
    } finally {
      await context.close();
    }
  });

  it('plays on when localStorage is full, with one warning', async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await visit(context, (fresh) => fresh.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
        };
      }));
      for (let hide = 0; hide < 2; ++hide) {
        await savedWhileHidden(page);
        await page.keyboard.press('KeyM');  // a change, so that the next hide copies again
        await nextFrame(page);
      }
      assert.equal(page.warnings.filter((text) => /not kept in localStorage/.test(text)).length, 1,
        page.warnings.join('\n'));
      const before = (await state(page)).frames;
      await page.waitForFunction((frames) => window.pellucorva.state().frames > frames + 10, {}, before);
    } finally {
      await context.close();
    }
  });

  it('takes the browser\'s reduced motion as the first value, and a saved value over it', async () => {
    const context = await browser.createBrowserContext();
    try {
      const reduce = (fresh) => fresh.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      // Nothing saved: the wish is the value.
      const page = await visit(context, reduce);
      assert.equal((await savedWhileHidden(page)).ints.IsReducedMotion, 1);
      await page.close();

      const other = await browser.createBrowserContext();
      try {
        // Saved without the wish; the wish later does not change it.
        const plain = await visit(other);
        assert.equal((await savedWhileHidden(plain)).ints.IsReducedMotion, 0);
        await plain.close();
        const later = await visit(other, reduce);
        assert.equal((await savedWhileHidden(later)).ints.IsReducedMotion, 0);
      } finally {
        await other.close();
      }
    } finally {
      await context.close();
    }
  });
});

describe('the page\'s address', () => {
  it('fixes the frame delta with ?dt, so that a seed plays the desktop\'s game on every load', async () => {
    // 270 × 480 at twice the density is the headless build's 540 × 960 screen.
    const Small = { width: 270, height: 480, deviceScaleFactor: 2 };
    const Frames = 600;
    const data = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-dt-'));
    let desktop;
    try {
      desktop = execFileSync(native, ['--headless', '--autoplay', '--seed', String(Seed), '--dt', '0.05',
        '--frames', String(Frames), '--data-dir', data], { stdio: ['ignore', 'pipe', 'ignore'] })
        .toString().trim().split('\n').pop();
    } finally {
      rmSync(data, { recursive: true, force: true });
    }
    assert.ok(JSON.parse(desktop).round > 3, `a game was played: ${desktop}`);
    for (let load = 0; load < 3; ++load) {
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport(Small);
        await page.goto(`${server.url}?seed=${Seed}&dt=0.05&frames=${Frames}&autoplay`);
        await page.evaluate(() => window.pellucorva.firstFrame);
        // However slow the machine draws, the page stops at its last frame.
        while ((await state(page)).frames < Frames) await sleep(500);
        assert.equal(JSON.stringify(await state(page)), desktop, `load ${load + 1}`);
      } finally {
        await context.close();
      }
    }
  });

  it('says what is wrong with a frame delta it cannot use', async () => {
    for (const [dt, why] of [['fast', /dt expects a positive number/], ['0.5', /longer than the longest frame/],
      ['-1', /dt expects/]]) {
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport(Phone);
        await page.goto(`${server.url}?seed=${Seed}&dt=${dt}`);
        await page.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 30000 });
        const text = await page.$eval('#problem', (e) => e.innerText);
        assert.match(text, /address/, dt);
        assert.match(text, why, dt);
        assert.ok(await page.evaluate(() => document.getElementById('loading').hidden), dt);
      } finally {
        await context.close();
      }
    }
  });
});

describe('a recording made in the page', () => {
  it('replays in the desktop build to the same exit line', async () => {
    const Frames = 600;
    const scratch = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-record-'));
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 270, height: 480, deviceScaleFactor: 2 });
      await page.goto(`${server.url}?seed=${Seed}&dt=0.05&frames=${Frames}&autoplay&record`);
      await page.evaluate(() => window.pellucorva.firstFrame);
      // However slow the machine draws, the page stops at its last frame.
      while ((await state(page)).frames < Frames) await sleep(500);
      const [played, recording] = await page.evaluate(
        () => [window.pellucorva.state(), window.pellucorva.record()]);
      assert.ok(played.round > 3, `a game was played: ${JSON.stringify(played)}`);
      assert.match(recording, /^\{"version":1,/);
      const file = path.join(scratch, 'page.jsonl');
      writeFileSync(file, recording);
      const replayed = execFileSync(native, ['--headless', '--replay', file],
        { stdio: ['ignore', 'pipe', 'inherit'] }).toString().trim().split('\n').pop();
      assert.deepEqual(JSON.parse(replayed), played);
    } finally {
      await context.close();
      rmSync(scratch, { recursive: true, force: true });
    }
  });
});
