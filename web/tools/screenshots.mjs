// Screenshots of the page at a phone's size for the README: the home screen, and a piece being
// dragged with its landing place shown on the board.
//   node web/tools/screenshots.mjs [OUT_DIR]      (default docs/screenshots; the page must be built)
import { join, resolve } from 'node:path';
import { mkdirSync } from 'node:fs';
import { openPhone, until, dragPiece } from '../test/page.mjs';

const out = resolve(process.argv[2] || 'docs/screenshots');
mkdirSync(out, { recursive: true });
const { page, url, game, close } = await openPhone();
try {
  await page.goto(url);
  await game.started();
  await page.screenshot({ path: join(out, 'web-home.png') });
  await game.tap('/HomeCanvas/Home/Play');
  const ready = await until('the board to take touches', async () => {
    const d = await game.dump();
    return d.shell.playAreaTouch && d.queue.some((p) => p.state === 'QUEUE') && d;
  }, 60000);
  await dragPiece(game, ready.queue.find((p) => p.state === 'QUEUE'), [0, 0]);
  await page.screenshot({ path: join(out, 'web-drag.png') });
  await page.touchscreen.touchEnd();
} finally {
  await close();
}
