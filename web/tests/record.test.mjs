// A session recorded in the page (?record) replays in the desktop build to the same exit line.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';

import { launchOptions, native, startServer } from './support.mjs';

describe('a recording made in the page', () => {
  let server, browser, profile, scratch;
  const Frames = 600;

  before(async () => {
    server = await startServer();
    profile = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-chromium-'));
    scratch = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-record-'));
    browser = await puppeteer.launch({ ...launchOptions(), userDataDir: profile });
  });

  after(async () => {
    await browser?.close();
    server?.stop();
    for (const dir of [profile, scratch]) if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it('replays natively to the same exit line', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2 });
    await page.goto(`${server.url}?seed=7&autoplay&record&frames=${Frames}`);
    // The page's own clock: a loaded machine draws few frames a second, so the bound is wide.
    await page.waitForFunction((frames) => window.pellucorva.state().frames === frames,
      { timeout: 240000 }, Frames);
    const played = await page.evaluate(() => window.pellucorva.state());
    const recording = await page.evaluate(() => window.pellucorva.record());
    await page.close();
    assert.ok(played.round >= 2, JSON.stringify(played));
    assert.match(recording, /^\{"version":1,/);
    const file = path.join(scratch, 'page.jsonl');
    writeFileSync(file, recording);
    const output = execFileSync(native, ['--headless', '--replay', file], {
      stdio: ['ignore', 'pipe', 'inherit'],
    }).toString();
    assert.deepEqual(JSON.parse(output.trim().split('\n').pop()), played);
  });
});
