// One browser session against the site on a loopback server of its own: Debian's chromium,
// headless with SwiftShader's WebGL 2, where nothing the page asks for leaves the machine.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { decodePng } = require('./png');

const root = path.resolve(__dirname, '../../..');
const site = process.env.TESSERA_WEB_SITE || path.join(root, 'build-web/site');
const shots = process.env.TESSERA_WEB_SHOTS || path.join(root, 'build-web/web-tests/shots');
const browserPath = process.env.TESSERA_CHROMIUM || '/usr/bin/chromium';
// SwiftShader runs every shader on the CPU: the first frames of a picture take seconds.
const kReadyMs = 90000;

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), '--root', site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('error', reject);
    server.stdout.once('data', (data) => {
      const match = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (match) resolve({ server, url: match[1] });
      else reject(new Error(`the server said: ${data}`));
    });
  });
}

function isLoopback(url) {
  const { protocol, hostname } = new URL(url);
  if (protocol === 'data:' || protocol === 'blob:') return true;
  return hostname === '127.0.0.1' || hostname === 'localhost' || hostname === '[::1]';
}

class Session {
  static async open({ viewport = { width: 540, height: 960 }, phone = false } = {}) {
    const session = new Session();
    const { server, url } = await startServer();
    session.server = server;
    session.url = url;
    session.browser = await chromium.launch({
      executablePath: browserPath,
      headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        // A name the page asks for resolves nowhere: loopback addresses are all it reaches.
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
    session.context = await session.browser.newContext(phone
      ? { viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true }
      : { viewport });
    await session.context.route('**/*', (route) =>
      isLoopback(route.request().url()) ? route.continue() : route.abort());
    session.page = await session.context.newPage();
    session.log = [];
    session.page.on('console', (message) => session.log.push(message.text()));
    session.page.on('pageerror', (error) => session.log.push(`page error: ${error.message}`));
    return session;
  }

  async goto() {
    await this.page.goto(this.url);
  }

  // Resolves once every copy of the data folder into IndexedDB asked for so far has ended.
  async storageSettled() {
    await this.page.waitForFunction(() => {
      const storage = window.Module && Module.tesseraStorage;
      return storage && storage.state === 1 && !storage.flushing && !storage.again;
    });
  }

  async storageCopies() {
    return this.page.evaluate(() => Module.tesseraStorage.flushes);
  }

  async close() {
    await this.browser?.close();
    this.server?.kill();
  }

  // The page as the player sees it, in CSS pixels' worth of device pixels.
  async shot(name) {
    const png = await this.page.screenshot();
    if (name) {
      fs.mkdirSync(shots, { recursive: true });
      fs.writeFileSync(path.join(shots, `${name}.png`), png);
    }
    return new Picture(decodePng(png), this.page.viewportSize());
  }

  // Takes shots until one satisfies the condition; fails with the page's log otherwise.
  async waitFor(what, condition, timeoutMs = kReadyMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const picture = await this.shot();
      if (condition(picture)) return picture;
      if (Date.now() > deadline) {
        await this.shot(`failed-${what.replace(/[^a-z0-9]+/gi, '-')}`);
        throw new Error(`${what} did not show within ${timeoutMs} ms; the page said:\n` +
          this.log.join('\n'));
      }
      await this.page.waitForTimeout(500);
    }
  }

  // The game lays itself out on a 1080-wide reference screen scaled to the page's width: places
  // on its screens are given in those units.
  place(x, y) {
    const scale = this.page.viewportSize().width / 1080;
    return [x * scale, y * scale];
  }

  // The screen once two shots a moment apart are the same: an animation has come to rest.
  async waitForStill() {
    let last = await this.shot();
    return this.waitFor('the screen at rest', (picture) => {
      const still = picture.rgba.equals(last.rgba);
      last = picture;
      return still;
    });
  }

  async tap(x, y) {
    await this.page.mouse.click(x, y);
  }
}

// A screenshot read in CSS pixels: positions are the page's, whatever its pixel ratio.
class Picture {
  constructor({ width, height, rgba }, viewport) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
    this.scale = width / viewport.width;
  }

  at(x, y) {
    const i = (Math.round(y * this.scale) * this.width + Math.round(x * this.scale)) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }

  // How many pixels of the CSS rectangle satisfy the test, sampled on a grid of device pixels.
  count(x0, y0, x1, y1, test) {
    let found = 0;
    for (let y = Math.round(y0 * this.scale); y < Math.round(y1 * this.scale); y++) {
      for (let x = Math.round(x0 * this.scale); x < Math.round(x1 * this.scale); x++) {
        const i = (y * this.width + x) * 4;
        if (test(this.rgba[i], this.rgba[i + 1], this.rgba[i + 2])) found++;
      }
    }
    return found;
  }
}

const isDark = (r, g, b) => r + g + b < 150;
const isWhite = (r, g, b) => r > 245 && g > 245 && b > 245;
// A colour of the palette: far from every grey.
const isSaturated = (r, g, b) => Math.max(r, g, b) - Math.min(r, g, b) > 80;

function near([r, g, b], [r2, g2, b2], tolerance = 24) {
  return Math.abs(r - r2) <= tolerance && Math.abs(g - g2) <= tolerance &&
    Math.abs(b - b2) <= tolerance;
}

module.exports = { Session, isDark, isWhite, isSaturated, near };
