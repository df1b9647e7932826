// The page in headless Chromium as a phone shows it (390 x 844, touch): tap Play, drag a piece
// onto the board, read the score, reload on the same profile and find the game and the
// preferences as they were. Real time throughout: a virtual-time budget draws black frames once
// IndexedDB is involved.
//
//   node --test web/test/browser.test.mjs       (PLENQUOR_WEB_PAGE: the built page's folder,
//                                                 PLENQUOR_WEB_SHOTS: a folder for screenshots)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve, dirname } from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.env.PLENQUOR_WEB_PAGE || join(here, '../../build/web/page'));
const shots = process.env.PLENQUOR_WEB_SHOTS ? resolve(process.env.PLENQUOR_WEB_SHOTS) : null;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };

function serve() {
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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, probe, ms) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await probe();
    if (last) return last;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}

class Game {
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
  shot(name) { return shots ? this.page.screenshot({ path: join(shots, `web-${name}.png`) }) : null; }
}

// An empty cell holds -1 in a game; a placed one its colour.
const filled = (board) => board.flat().filter((c) => c >= 0).length;
const cells = (piece) => piece.mask.join('').split('').filter((c) => c === '1').length;

test('a phone plays, drags a piece, reloads and finds its game', { timeout: 240000 }, async () => {
  assert.ok(existsSync(join(pageDir, 'plenquor.wasm')), `no built page in ${pageDir}`);
  if (shots) mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = mkdtempSync(join(tmpdir(), 'plenquor-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  const browser = await puppeteer.launch({ executablePath: chromium(), args, userDataDir: profile });
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (/\[error\]|cannot load|Could not/.test(m.text()) && !/RemoteConfig/.test(m.text())) errors.push(m.text()); });
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                         userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36' });
    const game = new Game(page);

    await page.goto(url);
    await game.started();
    await game.shot('home');
    const fresh = await game.dump();
    assert.equal(fresh.score.current, 0);

    // A preference the player sets: the music off, in the settings.
    await game.tap('/HomeCanvas/Home/SettingsButton');
    await until('the settings', async () => (await game.dump()).panels['/PopupCanvas/Settings'], 5000);
    await sleep(500);
    await game.tap('/PopupCanvas/Settings/Card/MusicButton');
    const musicOff = await until('the music switch', async () => {
      const d = await game.dump();
      const changed = Object.keys(d.prefs).filter((k) => JSON.stringify(d.prefs[k]) !== JSON.stringify(fresh.prefs[k]));
      return changed.length > 0 && { prefs: d.prefs, changed };
    }, 5000);
    await game.tap('/PopupCanvas/Settings/Card/CloseButton');
    await until('the home screen again', async () => !(await game.dump()).panels['/PopupCanvas/Settings'], 5000);
    await sleep(500);

    await game.tap('/HomeCanvas/Home/Play');
    // The first game opens with the tutorial; the board takes touches once it is over.
    const ready = await until('the board to take touches', async () => {
      const d = await game.dump();
      return d.shell.playAreaTouch && d.queue.some((p) => p.state === 'QUEUE') && d;
    }, 60000);
    const piece = ready.queue.find((p) => p.state === 'QUEUE');
    const from = await game.point(`@${piece.position[0]} ${piece.position[1]}`);
    const to = await game.point('@0 0');
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 12; i++) {
      await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
      await sleep(40);
    }
    await sleep(300);
    const dragging = await game.dump();
    assert.ok(dragging.selection, 'the piece follows the finger');
    await game.shot('drag');
    await page.touchscreen.touchEnd();
    const placed = await until('the piece to land', async () => {
      const d = await game.dump();
      return filled(d.board) > 0 && d.score.current > 0 && d;
    }, 10000);
    assert.equal(filled(placed.board), cells(piece), 'the board holds the piece it was given');
    assert.equal(placed.score.current, cells(piece), 'one point per cell placed');
    const before = await game.dump();

    // The player leaves for another tab (a phone: another app), which is when the game saves;
    // the page copies the saves to IndexedDB, then the player comes back and reloads.
    const saves = () => page.evaluate(() => ({ ...window.plenquorSaves, state: document.visibilityState }));
    const asked = (await saves()).asked;
    const other = await browser.newPage();
    await other.bringToFront();
    await until('the page to go out of sight', async () => (await saves()).state === 'hidden', 5000);
    const copied = await until('the saves to reach IndexedDB', async () => {
      const s = await saves();
      return s.asked > asked && !s.busy && s.copied > 0 && s;
    }, 10000);
    assert.equal(copied.failed, 0, 'no copy failed');
    await page.bringToFront();
    await other.close();
    await page.reload();
    await game.started();
    const home = await game.dump();
    for (const key of musicOff.changed)
      assert.deepEqual(home.prefs[key], musicOff.prefs[key], `the player's ${key} survives the reload`);
    // Everything else stored too, but for the one key the game itself rewrites at every start
    // (it holds a number for one subsystem and a word for another).
    for (const [key, value] of Object.entries(before.prefs))
      if (key !== 'FirstTime') assert.deepEqual(home.prefs[key], value, `preference ${key} survives the reload`);
    await game.tap('/HomeCanvas/Home/Play');
    let restored;
    try {
      restored = await until('the restored game', async () => {
        const d = await game.dump();
        return d.panels['/GameCanvas/GamePlay'] && JSON.stringify(d.board) === JSON.stringify(before.board) && d;
      }, 20000);
    } catch {
      restored = await game.dump();
    }
    assert.deepEqual(restored.board, before.board, 'the board is as it was left');
    assert.equal(restored.score.current, before.score.current, 'and so is the score');
    assert.deepEqual(errors, [], 'the page reports no errors');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
