#!/usr/bin/python3
"""Draws the application icon: a 3 x 3 square of the board, eight tiles placed and the ninth
hovering over its gap, in the pastel tiles of the game.

Run from anywhere: /usr/bin/python3 tools/gen_icon.py
It writes assets/icon.svg (the window icon and the scalable desktop icon) and, with rsvg-convert
(Debian's librsvg2-bin) on the PATH, the PNG sizes under data/icons/. Both are committed; running
it again gives identical files. The SVG keeps to what SDL_image's nanosvg draws: rectangles,
flat colours with opacity and linear gradients.
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sprites.svg import dark, light  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SVG_OUT = os.path.join(ROOT, 'assets', 'icon.svg')
PNG_DIR = os.path.join(ROOT, 'data', 'icons')
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

# Column, row from the top left, colour; the gap at (2, 2) is where the hovering tile goes.
TILES = [(0, 0, '#65a2ff'), (1, 0, '#65a2ff'), (2, 0, '#f6ae2d'),
         (0, 1, '#d26278'), (1, 1, '#f6ae2d'), (2, 1, '#f6ae2d'),
         (0, 2, '#95d159'), (1, 2, '#95d159')]
HOVER = '#8560d1'
CELL, GAP, ORIGIN = 116, 14, 75   # 3 * 116 + 2 * 14 = 376, centred in 512 with ORIGIN + 1


class Svg:
    def __init__(self):
        self.defs, self.body, self.ids = [], [], {}

    def lin(self, stops):
        key = tuple(stops)
        if key not in self.ids:
            gid = 'g%d' % (len(self.ids) + 1)
            self.ids[key] = gid
            s = ''.join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, '' if a == 1 else ' stop-opacity="%g"' % a)
                        for o, c, a in stops)
            self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>'
                             % (gid, s))
        return 'url(#%s)' % self.ids[key]

    def rect(self, x, y, w, h, r, fill, opacity=1, stroke=None, stroke_width=0, stroke_opacity=1):
        extra = '' if opacity == 1 else ' fill-opacity="%g"' % opacity
        if stroke:
            extra += ' stroke="%s" stroke-width="%g"' % (stroke, stroke_width)
            if stroke_opacity != 1:
                extra += ' stroke-opacity="%g"' % stroke_opacity
        self.body.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>'
                         % (x, y, w, h, r, fill, extra))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (''.join(self.defs), '\n'.join(self.body)))


def tile(s, x, y, size, base):
    """A placed tile as on the board: darker lower edge, lighter face, a highlight along the top."""
    r = size * 0.2
    s.rect(x, y + size * 0.05, size, size * 0.98, r, dark(base, 0.5), 0.35)
    s.rect(x, y, size, size, r, dark(base, 0.3))
    s.rect(x, y, size, size * 0.89, r * 0.95, s.lin([(0, light(base, 0.35), 1), (0.65, base, 1), (1, base, 1)]))
    s.rect(x + size * 0.12, y + size * 0.05, size * 0.76, size * 0.17, size * 0.085,
           s.lin([(0, '#ffffff', 0.6), (1, '#ffffff', 0)]))


def draw():
    s = Svg()
    # The board: a warm cream plate with a soft shadow beneath it.
    s.rect(24, 40, 464, 456, 104, '#6f4e14', 0.22)
    s.rect(24, 24, 464, 464, 104, '#c99a58')
    s.rect(24, 24, 464, 452, 100, s.lin([(0, '#fffaf0', 1), (1, '#f6e4c2', 1)]))
    s.rect(24, 24, 464, 464, 104, 'none', stroke='#8a6430', stroke_width=6, stroke_opacity=0.35)
    step = CELL + GAP
    for col in range(3):
        for row in range(3):
            s.rect(ORIGIN + 1 + col * step, ORIGIN + 1 + row * step, CELL, CELL, CELL * 0.2, '#b88a4e', 0.18)
    for col, row, colour in TILES:
        tile(s, ORIGIN + 1 + col * step, ORIGIN + 1 + row * step, CELL, colour)
    # The last tile is lifted above its gap, its shadow already in place.
    gx, gy = ORIGIN + 1 + 2 * step, ORIGIN + 1 + 2 * step
    s.rect(gx + 4, gy + 8, CELL - 8, CELL - 8, CELL * 0.2, '#6f4e14', 0.25)
    tile(s, gx - 14, gy - 22, CELL + 8, HOVER)
    return s.text()


def main():
    with open(SVG_OUT, 'w', newline='\n') as f:
        f.write(draw())
    rsvg = shutil.which('rsvg-convert')
    if not rsvg:
        print('gen_icon: rsvg-convert not found (apt-get install librsvg2-bin); PNG sizes left as they are')
        return
    os.makedirs(PNG_DIR, exist_ok=True)
    for size in SIZES:
        subprocess.run([rsvg, '-w', str(size), '-h', str(size), '-o', os.path.join(PNG_DIR, '%d.png' % size), SVG_OUT],
                       check=True)


if __name__ == '__main__':
    main()
