#!/usr/bin/python3
"""Screenshots of the game in a real window under an X server, for the contact sheets in
docs/screenshots/: every screen in each theme, the ten skins on the home screen, the game at
several window shapes. The buttons are pressed where a player would press them: their places
come from a headless run of the same window size (its layout dump), the clicks from xdotool.

Usage: DISPLAY=:N tools/contact_sheet.py BUILD_DIR OUT_DIR   (needs xdotool and ImageMagick)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

BIN = os.path.join(sys.argv[1], 'plenquor')
OUT = sys.argv[2]
W, H = 450, 900
THEMES = ['Classic', 'Dark', 'Light', 'Blue']
SKINS = ['Day', 'Night', 'Quiet', 'Purple', 'Fall', 'Winter', 'Spring', 'Candy', 'Summer', 'Pattern']
TODAY = time.strftime('%Y-%m-%d')
env = dict(os.environ, SDL_AUDIODRIVER='dummy')


def headless(data, lines, size=(W, H)):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write('\n'.join(lines) + '\n')
    subprocess.run([BIN, '--headless', '--data-dir', data, '--seed', '5', '--size', '%dx%d' % size,
                    '--script', f.name], check=True, env=env, capture_output=True)
    os.unlink(f.name)


def prepare(data, prefs, full_board=False):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if full_board:
        with open(os.path.join(data, 'board.txt'), 'w') as f:
            f.write('5 5 5 5 5 5 5 5 5\n' * 9)
        with open(os.path.join(data, 'block.txt'), 'w') as f:
            f.write('0 0 0')
        prefs = prefs + ['pref FirstTime int 1']
    headless(data, prefs + ['wait 0.05'])


def centres(prefs, steps, size=(W, H), full_board=False):
    """Runs the steps headless from the same prefs and returns the layout dump at each 'dump'."""
    data = tempfile.mkdtemp()
    prepare(data, prefs, full_board)
    dumps, lines = [], []
    for s in steps:
        if s == 'dump':
            lines.append('dump %s/d%d.json' % (data, len(dumps)))
            dumps.append('%s/d%d.json' % (data, len(dumps)))
        else:
            lines.append(s)
    headless(data, lines, size)
    out = [json.load(open(p))['layout'] for p in dumps]
    shutil.rmtree(data)
    return out


def centre(layout, path):
    x0, y0, x1, y1 = layout[path]
    return int((x0 + x1) / 2), int((y0 + y1) / 2)


class Window:
    def __init__(self, data, size=(W, H)):
        self.size = size
        self.proc = subprocess.Popen([BIN, '--size', '%dx%d' % size, '--data-dir', data, '--seed', '5'], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            time.sleep(0.2)
            r = subprocess.run(['xdotool', 'search', '--pid', str(self.proc.pid)], capture_output=True, text=True)
            if r.stdout.strip():
                self.wid = r.stdout.split()[0]
                break
        subprocess.run(['xdotool', 'windowmove', self.wid, '0', '0'])
        time.sleep(3.6)  # the cold-start splash

    def click(self, xy, wait=0.8):
        subprocess.run(['xdotool', 'mousemove', str(xy[0]), str(xy[1]), 'click', '1'])
        time.sleep(wait)

    def shot(self, name):
        path = os.path.join(OUT, name)
        subprocess.run(['import', '-window', 'root', '-crop', '%dx%d+0+0' % self.size, '+repage', path], check=True)
        return path

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def label(paths, captions, out, tile):
    args = ['montage']
    for p, c in zip(paths, captions):
        args += ['-label', c, p]
    args += ['-tile', tile, '-geometry', '+6+6', '-font', '/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf', '-pointsize', '22', '-background', '#f4f1ea', out]
    subprocess.run(args, check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    base = ['pref Gamestatus int 1', 'pref DailyReward text ' + TODAY]
    # Where the buttons are (the layout does not depend on the theme).
    home, settings, skins, game, pause = centres(base, [
        'wait 3.3', 'dump', 'click /HomeCanvas/Home/SettingsButton', 'frames 3', 'dump',
        'click /PopupCanvas/Settings/Card/CloseButton', 'frames 3', 'click /HomeCanvas/Home/ThemeButton', 'frames 3',
        'dump', 'click /SkinCanvas/SkinScreen/CloseButton', 'frames 3', 'click /HomeCanvas/Home/Play', 'wait 1',
        'dump', 'click /GameCanvas/GamePlay/PauseButton', 'frames 3', 'dump'])
    offer, over = centres(base, ['wait 3.3', 'click /HomeCanvas/Home/Play', 'wait 4', 'dump',
                                 'click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton', 'wait 1.5', 'dump'],
                          full_board=True)
    # Skip may bring a house advert first; its close button is pressed like any other.
    advert_close = [k for k in over if k.endswith('/Close') and 'GameOverFlow' not in k]
    for theme in THEMES:
        tp = ['pref Themes text ' + theme, 'pref CurentThemes_2 text ' + theme]
        shots = []
        data = os.path.join(work, theme)
        prepare(data, base + tp)
        w = Window(data)
        shots.append(w.shot('h_%s.png' % theme))
        w.click(centre(home, '/HomeCanvas/Home/SettingsButton'))
        shots.append(w.shot('s_%s.png' % theme))
        w.click(centre(settings, '/PopupCanvas/Settings/Card/CloseButton'))
        w.click(centre(home, '/HomeCanvas/Home/ThemeButton'))
        shots.append(w.shot('k_%s.png' % theme))
        w.click(centre(skins, '/SkinCanvas/SkinScreen/CloseButton'))
        w.click(centre(home, '/HomeCanvas/Home/Play'), 1.2)
        shots.append(w.shot('g_%s.png' % theme))
        w.click(centre(game, '/GameCanvas/GamePlay/PauseButton'))
        shots.append(w.shot('p_%s.png' % theme))
        w.close()
        # A board with no room left: the game ends at once and offers a revive.
        prepare(data, base + tp, full_board=True)
        w = Window(data)
        w.click(centre(home, '/HomeCanvas/Home/Play'), 4.0)
        shots.append(w.shot('r_%s.png' % theme))
        w.click(centre(offer, '/PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton'), 1.5)
        if advert_close: w.click(centre(over, advert_close[-1]), 1.0)
        shots.append(w.shot('o_%s.png' % theme))
        w.close()
        # A first game ever: the tutorial.
        prepare(data, ['pref DailyReward text ' + TODAY] + tp)
        w = Window(data)
        w.click(centre(home, '/HomeCanvas/Home/Play'), 1.5)
        shots.append(w.shot('t_%s.png' % theme))
        w.close()
        # A new day: the daily reward offer over the home screen.
        yesterday = time.strftime('%Y-%m-%d', time.localtime(time.time() - 86400))
        prepare(data, ['pref Gamestatus int 1', 'pref DailyReward text ' + yesterday] + tp)
        w = Window(data)
        time.sleep(0.8)
        shots.append(w.shot('d_%s.png' % theme))
        w.close()
        label(shots, ['home', 'settings', 'skin screen', 'game', 'pause', 'revive offer', 'game over', 'tutorial',
                      'daily reward'], os.path.join(OUT, 'themes-%s.png' % theme.lower()), '9x1')
        for s in shots: os.remove(s)
    # The ten skins on the home screen, all of them bought.
    shots = []
    owned = ['pref %sBtn int 1' % s for s in SKINS[4:]]
    for skin in SKINS:
        data = os.path.join(work, 'skin')
        prepare(data, base + owned + ['pref CurrentTheme text ' + skin])
        w = Window(data)
        shots.append(w.shot('skin_%s.png' % skin))
        w.close()
    label(shots, SKINS, os.path.join(OUT, 'skins.png'), '5x2')
    for s in shots: os.remove(s)
    # The game at five window shapes.
    shots, names = [], []
    for size in [(360, 640), (450, 900), (1000, 1000), (1200, 400), (1280, 720)]:
        (h,) = centres(base, ['wait 3.3', 'dump'], size)
        data = os.path.join(work, 'shape')
        prepare(data, base + ['pref HighestScore int 2480', 'pref Stars int 1234'])
        w = Window(data, size)
        w.click(centre(h, '/HomeCanvas/Home/Play'), 1.2)
        shots.append(w.shot('shape_%dx%d.png' % size))
        names.append('%d x %d' % size)
        w.close()
    subprocess.run(['convert'] + [a for s in shots for a in (s, '-resize', 'x480')] + ['+append', '/tmp/_shapes.png'])
    label(shots, names, os.path.join(OUT, 'shapes.png'), '5x1')
    for s in shots: os.remove(s)
    shutil.rmtree(work)


if __name__ == '__main__':
    main()
