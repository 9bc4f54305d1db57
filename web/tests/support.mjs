// Shared pieces of the browser tests: the site's server, Debian's Chromium, PNG pixels.
import { spawn, execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.PELLUCORVA_SITE ?? path.join(root, 'build-web/site');
// The browser build's program for Node, with every asset packed beside it.
export const nodeProgram = process.env.PELLUCORVA_NODE_PROGRAM ?? path.join(root, 'build-web/node');
// The desktop program, for the comparisons with the native build.
export const native = process.env.PELLUCORVA_NATIVE ?? path.join(root, 'build/app/pellucorva');

// serve.py on a free port of this machine; resolves once it listens. requests() gives the
// requests it answered so far ("GET /pellucorva.wasm 200 gzip"), in order.
export async function startServer() {
  const server = spawn('python3', [path.join(root, 'web/serve.py'), site, '0', '--log'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let pending = '';
  const lines = [];
  const url = await new Promise((resolve) => {
    server.stdout.on('data', (chunk) => {
      pending += chunk.toString();
      const complete = pending.split('\n');
      pending = complete.pop();
      for (const line of complete) {
        if (line.startsWith('http://')) resolve(line.trim());
        else if (line.trim()) lines.push(line.trim());
      }
    });
  });
  return { url, requests: () => [...lines], stop: () => server.kill() };
}

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs Debian\'s)');
}

export function launchOptions() {
  // WebGL without a GPU; /dev/shm may be small in containers.
  const args = ['--enable-unsafe-swiftshader', '--disable-dev-shm-usage'];
  // Chromium's sandbox cannot start as root; it stays on for everyone else.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath: chromiumPath(), headless: true, args };
}

// Width, height and RGBA rows of an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium
// and our screenshots write).
export function decodePng(file) {
  const bytes = readFileSync(file);
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${file}: not an 8-bit plain PNG`);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`${file}: colour type ${body[9]} is not RGB(A)`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0;
      const b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (line[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) {
        rgba[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
      }
    }
    previous = row;
  }
  return { width, height, rgba };
}

// Mean colours of a columns × rows grid of blocks: a picture's layout without its detail.
export function blockMeans(image, columns, rows) {
  const means = [];
  for (let by = 0; by < rows; ++by) {
    for (let bx = 0; bx < columns; ++bx) {
      const sum = [0, 0, 0];
      let count = 0;
      const x0 = Math.floor((bx * image.width) / columns), x1 = Math.floor(((bx + 1) * image.width) / columns);
      const y0 = Math.floor((by * image.height) / rows), y1 = Math.floor(((by + 1) * image.height) / rows);
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          for (let k = 0; k < 3; ++k) sum[k] += image.rgba[(y * image.width + x) * 4 + k];
          ++count;
        }
      }
      means.push(sum.map((value) => value / count));
    }
  }
  return means;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The game sees every pointer step in a frame of its own, however slow the machine.
export const nextFrame = (target) =>
  target.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

export const mouseSwipe = async (target, x, y, dx, dy) => {
  await target.mouse.move(x, y);
  await target.mouse.down();
  await nextFrame(target);
  for (let step = 1; step <= 8; ++step) {
    await target.mouse.move(x + (dx * step) / 8, y + (dy * step) / 8);
    await nextFrame(target);
  }
  await target.mouse.up();
  await nextFrame(target);
};

export const touchSwipe = async (target, x, y, dx, dy) => {
  await target.touchscreen.touchStart(x, y);
  await nextFrame(target);
  for (let step = 1; step <= 8; ++step) {
    await target.touchscreen.touchMove(x + (dx * step) / 8, y + (dy * step) / 8);
    await nextFrame(target);
  }
  await target.touchscreen.touchEnd();
  await nextFrame(target);
};

// Swipes with one pointer from the board's middle of a viewport ({width, height}) until the
// game counts `wanted` more rounds; the rounds counted.
export async function swipeUntilRounds(target, swipe, wanted, viewport) {
  const round = async () => (await target.evaluate(() => window.pellucorva.state())).round;
  const directions = [[1, 0], [0, 1], [-1, 0], [0, -1]];
  const start = await round();
  for (let attempt = 0; attempt < 16; ++attempt) {
    const [dx, dy] = directions[attempt % directions.length];
    const before = await round();
    await swipe(target, viewport.width / 2, viewport.height * 0.55, dx * 110, dy * 110);
    // A turn that moves something ends its slide before the next swipe counts.
    for (let wait = 0; wait < 30 && (await round()) === before; ++wait) await sleep(50);
    await sleep(400);
    if ((await round()) - start >= wanted) break;
  }
  return (await round()) - start;
}

// The page's saved preference file once it is hidden (the game saves on the pause) and its
// copy to IndexedDB has ended; the page is shown again after.
export async function savedWhileHidden(page) {
  const other = await page.browserContext().newPage();
  try {
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    try {
      await page.waitForFunction(
        () => window.pellucorva.preferences() !== null && !Module.pellucorvaSync.running);
    } catch (error) {
      const where = await page.evaluate(() => ({
        saved: window.pellucorva.preferences() !== null, copying: Module.pellucorvaSync.running,
      }));
      throw new Error(`${error.message}; hidden, the page has ${JSON.stringify(where)}`);
    }
    return await page.evaluate(() => window.pellucorva.preferences());
  } finally {
    // Shown again even when the wait failed: a hidden page draws no frames for the tests after.
    await other.close();
    await page.bringToFront();
  }
}
