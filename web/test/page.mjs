// Driving the built page in headless Chromium the way a phone shows it: a static server for
// build/web/page, Chromium from PATH (or CHROMIUM), and a Game that reads the state dump and aims
// real touches at what is on screen.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve, dirname } from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const pageDir = resolve(process.env.PLENQUOR_WEB_PAGE || join(here, '../../build/web/page'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };

export function serve() {
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = resolve(pageDir, name);
    if (!file.startsWith(pageDir + '/') || !existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' });
    res.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function until(what, probe, ms) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await probe();
    if (last) return last;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}

export class Game {
  constructor(page) { this.page = page; }
  dump() { return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._plenquor_dump()))); }
  // Canvas pixels from the game to page points a finger touches.
  point(what) {
    return this.page.evaluate((w) => {
      const text = Module.ccall('plenquor_point_of', 'string', ['string'], [w]);
      if (!text) return null;
      const [x, y] = text.split(' ').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      const scale = box.width / Module.canvas.width;
      return { x: box.left + x * scale, y: box.top + y * scale };
    }, what);
  }
  async started() {
    await this.page.waitForFunction(() => window.Module && Module._plenquor_dump && Module.calledRun, { timeout: 30000 });
    // Past the splash: the home screen's Play button is on screen and the splash has gone.
    return until('the home screen', async () => {
      const d = await this.dump();
      return !d.panels['/SplashCanvas/Splash'] && d.panels['/HomeCanvas/Home'] && (await this.point('/HomeCanvas/Home/Play'));
    }, 30000);
  }
  async tap(path) {
    const p = await this.point(path);
    assert.ok(p, `${path} is on screen`);
    await this.page.touchscreen.tap(p.x, p.y);
  }
}

// An empty cell holds -1 in a game; a placed one its colour.
export const filled = (board) => board.flat().filter((c) => c >= 0).length;
export const cells = (piece) => piece.mask.join('').split('').filter((c) => c === '1').length;


// A phone-sized page on a fresh profile; close() ends the browser and removes the profile.
export async function openPhone() {
  assert.ok(existsSync(join(pageDir, 'plenquor.wasm')), `no built page in ${pageDir}`);
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = mkdtempSync(join(tmpdir(), 'plenquor-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  const browser = await puppeteer.launch({ executablePath: chromium(), args, userDataDir: profile });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // The game's own log has error lines of its own; what counts here is a file the page failed to
  // bring along (a sound, a picture, a font) or a failed copy of the saves.
  page.on('console', (m) => { if (/cannot (load|read|open)|saves: could not/.test(m.text())) errors.push(m.text()); });
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                       userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36' });
  const close = async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, page, url, errors, game: new Game(page), close };
}

// Presses the piece in the queue and drags it by steps to a world point; the finger stays down.
export async function dragPiece(game, piece, target) {
  const from = await game.point(`@${piece.position[0]} ${piece.position[1]}`);
  const to = await game.point(`@${target[0]} ${target[1]}`);
  await game.page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 12; i++) {
    await game.page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
    await sleep(40);
  }
  await sleep(300);
}
