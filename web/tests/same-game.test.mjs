// The same game everywhere: the browser build (its program for Node) and the desktop build
// print the same headless autoplay exit line for the same seed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';

import { native, nodeProgram } from './support.mjs';

function exitLine(command, args, data, cwd = undefined) {
  const output = execFileSync(command, [...args, '--data-dir', data], {
    cwd,
    stdio: ['ignore', 'pipe', 'ignore'],
  }).toString();
  return output.trim().split('\n').pop();
}

describe('the browser and desktop builds', () => {
  for (const seed of [1, 7, 42]) {
    it(`end the autoplay of seed ${seed} on the same line`, () => {
      const data = mkdtempSync(path.join(os.tmpdir(), 'pellucorva-same-'));
      try {
        const args = ['--headless', '--autoplay', '--frames', '20000', '--seed', String(seed)];
        const desktop = exitLine(native, args, path.join(data, 'desktop'));
        // Emscripten's Node output needs Node's own fetch off, and finds its packed assets in
        // the working directory; its data directory lives in its own memory.
        const browser = exitLine(process.execPath,
          ['--no-experimental-fetch', 'pellucorva.js', ...args], '/data', nodeProgram);
        assert.match(desktop, /^\{"frames":\d+,"score":\d+,"round":\d+/);
        assert.ok(JSON.parse(desktop).round > 10, `a game was played: ${desktop}`);
        assert.equal(browser, desktop);
      } finally {
        rmSync(data, { recursive: true, force: true });
      }
    });
  }
});
