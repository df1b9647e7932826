// The page in headless Chromium as a phone shows it (390 x 844, touch): tap Play, drag a piece
// onto the board, read the score, reload on the same profile and find the game and the
// preferences as they were. Real time throughout: a virtual-time budget draws black frames once
// IndexedDB is involved.
//
//   node --test web/test/browser.test.mjs       (PLENQUOR_WEB_PAGE: the built page's folder)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPhone, until, sleep, filled, cells, dragPiece } from './page.mjs';

test('a phone plays, drags a piece, reloads and finds its game', { timeout: 240000 }, async () => {
  const { browser, page, url, errors, game, close } = await openPhone();
  try {
    await page.goto(url);
    await game.started();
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
    await dragPiece(game, piece, [0, 0]);
    const dragging = await game.dump();
    assert.ok(dragging.selection, 'the piece follows the finger');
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
    await close();
  }
});
