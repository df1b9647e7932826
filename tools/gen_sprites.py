#!/usr/bin/python3
"""Draws every sprite of the game as SVG under assets/sprites/ and writes the theme files.

Run from anywhere: /usr/bin/python3 tools/gen_sprites.py [--preview DIR]
The SVG stays inside what SDL_image's nanosvg draws well: basic shapes, paths, groups with
transforms, flat colours with opacity and linear/radial gradients. No text, filters, masks,
clip paths or patterns; soft shadows are stacked translucent shapes. A sprite's natural size
in world units is its width/100, so a board cell is a 100 x 100 picture.
"""
import itertools, json, math, os, re, shutil, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')
THEMES_DIR = os.path.join(ROOT, 'assets', 'themes')

# ---------------------------------------------------------------- colour

def rgb(h): return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))
def hexc(t): return '#%02x%02x%02x' % tuple(max(0, min(255, round(v))) for v in t)
def mix(a, b, t): return hexc(tuple(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))
def light(c, t): return mix(c, '#ffffff', t)
def dark(c, t): return mix(c, '#000000', t)

# Nine jewel colours. Searched so that every pair stays apart in CIELAB for normal vision and
# under full protanopia and deuteranopia: they differ in lightness as much as in hue.
JEWELS = ['#ae0c2d', '#c6551b', '#fbea32', '#73c819', '#0f8b57',
          '#44e9f9', '#1277ff', '#541cc1', '#f684c0']
PASTELS = ['#d26278', '#db8a61', '#fff272', '#95d159', '#61d1a9',
           '#7bf0fe', '#65a2ff', '#8560d1', '#faa6d4']

# Machado, Oliveira and Fernandes (2009), severity 1.0, applied to linear RGB.
CVD = {'protanopia': [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                      [-0.003882, -0.048116, 1.051998]],
       'deuteranopia': [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                        [-0.011820, 0.042940, 0.968881]]}

def _lin(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

def _unlin(c):
    c = min(1, max(0, c))
    return 255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)

def lab(t):
    r, g, b = (_lin(v) for v in t)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda v: v ** (1 / 3) if v > 0.008856 else 7.787 * v + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))

def simulate(t, m):
    l = [_lin(v) for v in t]
    return tuple(_unlin(sum(m[i][j] * l[j] for j in range(3))) for i in range(3))

def palette_report(name, cols):
    """Smallest CIELAB distance between any two colours, per kind of vision."""
    out = {}
    for kind, m in [('normal', None)] + list(CVD.items()):
        labs = [lab(rgb(c) if m is None else simulate(rgb(c), m)) for c in cols]
        d, i, j = min((math.dist(labs[i], labs[j]), i, j)
                      for i, j in itertools.combinations(range(len(cols)), 2))
        out[kind] = (round(d, 1), i + 1, j + 1)
    print('%-8s min pairwise dE76: %s' % (name, ', '.join(
        '%s %.1f (%d-%d)' % (k, *v) for k, v in out.items())))
    return min(v[0] for v in out.values())

# ---------------------------------------------------------------- SVG writer

def num(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)

class Svg:
    def __init__(self, w, h):
        self.w, self.h, self.defs, self.out, self.n = w, h, [], [], 0

    def _grad(self, tag, geo, stops, user):
        self.n += 1
        gid = '%s%d' % (tag[0], self.n)
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            num(float(st[0])), st[1], '' if len(st) < 3 else ' stop-opacity="%s"' % num(float(st[2])))
            for st in stops)
        # nanosvg reads bare numbers of a bounding-box gradient wrongly; percentages work.
        fmt = (lambda v: num(float(v))) if user else (lambda v: num(float(v) * 100) + '%')
        g = ' '.join('%s="%s"' % (k, fmt(v)) for k, v in geo.items() if v is not None)
        self.defs.append('<%s id="%s" %s%s>%s</%s>' % (tag, gid, g, units, s, tag))
        return 'url(#%s)' % gid

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        return self._grad('linearGradient', dict(x1=x1, y1=y1, x2=x2, y2=y2), stops, user)

    def rad(self, stops, cx=.5, cy=.5, r=.5, fx=None, fy=None, user=False):
        return self._grad('radialGradient', dict(cx=cx, cy=cy, r=r, fx=fx, fy=fy), stops, user)

    def el(self, tag, **a):
        attrs = ' '.join('%s="%s"' % (k.rstrip('_').replace('_', '-'), num(v))
                         for k, v in a.items() if v is not None)
        self.out.append('<%s %s/>' % (tag, attrs))

    def open(self, **a):
        attrs = ' '.join('%s="%s"' % (k.replace('_', '-'), num(v)) for k, v in a.items())
        self.out.append('<g %s>' % attrs)

    def close(self): self.out.append('</g>')
    def rect(self, x, y, w, h, rx=0, **a): self.el('rect', x=x, y=y, width=w, height=h, rx=rx or None, **a)
    def circle(self, cx, cy, r, **a): self.el('circle', cx=cx, cy=cy, r=r, **a)
    def ellipse(self, cx, cy, rx, ry, **a): self.el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **a)
    def path(self, d, **a): self.el('path', d=d, **a)
    def line(self, x1, y1, x2, y2, **a): self.el('line', x1=x1, y1=y1, x2=x2, y2=y2, **a)
    def poly(self, pts, **a): self.el('polygon', points=' '.join('%s,%s' % (num(float(x)), num(float(y))) for x, y in pts), **a)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (self.w, self.h, self.w, self.h,
                                                    ''.join(self.defs), '\n'.join(self.out))

WRITTEN = []

def make(name, w, h, draw, *args):
    s = Svg(w, h)
    draw(s, *args)
    path = os.path.join(SPRITES, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(s.text())
    WRITTEN.append(name)
    REG[name] = (w, h, draw, args)

REG = {}

def put(s, name, cx, cy, scale=1.0, opacity=None):
    """Mock-ups: draws a generated sprite centred on (cx, cy)."""
    w, h, draw, args = REG[name]
    if opacity is not None: s.open(opacity=opacity)
    size, (s.w, s.h) = (s.w, s.h), (w, h)   # pictures that read their own size see theirs
    place(s, cx - w * scale / 2, cy - h * scale / 2, scale, draw, *args)
    s.w, s.h = size
    if opacity is not None: s.close()

def place(s, x, y, scale, draw, *args):
    """Draws another picture inside this one (mock-ups, composed pictures)."""
    s.open(transform='translate(%s %s) scale(%s)' % (num(float(x)), num(float(y)), num(float(scale))))
    draw(s, *args)
    s.close()

def soft_shadow(s, x, y, w, h, rx, steps=4, alpha=0.07, spread=3, dy=6, color='#000000'):
    for k in range(steps, 0, -1):
        e = k * spread
        s.rect(x - e, y - e + dy, w + 2 * e, h + 2 * e, rx + e, fill=color, fill_opacity=alpha)

def rrect_d(x, y, w, h, r, reverse=False):
    if reverse:
        return ('M%s,%sV%sA%s,%s 0 0 0 %s,%sH%sA%s,%s 0 0 0 %s,%sV%sA%s,%s 0 0 0 %s,%sH%sA%s,%s 0 0 0 %s,%sZ'
                % tuple(num(float(v)) for v in (x, y + r, y + h - r, r, r, x + r, y + h, x + w - r, r, r, x + w,
                                                y + h - r, y + r, r, r, x + w - r, y, x + r, r, r, x, y + r)))
    return ('M%s,%sH%sA%s,%s 0 0 1 %s,%sV%sA%s,%s 0 0 1 %s,%sH%sA%s,%s 0 0 1 %s,%sV%sA%s,%s 0 0 1 %s,%sZ'
            % tuple(num(float(v)) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r,
                                            x + w - r, y + h, x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))

def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def sparkle_d(cx, cy, r, k=0.22):
    """Four-pointed spark with concave sides."""
    q = r * k
    return ('M%s,%sQ%s,%s %s,%sQ%s,%s %s,%sQ%s,%s %s,%sQ%s,%s %s,%sZ' % tuple(num(float(v)) for v in (
        cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r,
        cx - q, cy + q, cx - r, cy, cx - q, cy - q, cx, cy - r)))

# ---------------------------------------------------------------- board cells

CLASSIC_HONEY = '#f6ae2d'
BLUE_CYAN = '#1fc8f5'

def cell(s, base, kind):
    """A placed tile: darker lower edge, lighter face, highlight along the upper edge."""
    side = dark(base, 0.38 if kind != 'pastel' else 0.22)
    s.rect(3, 5, 94, 93, 20, fill=dark(base, 0.55 if kind != 'pastel' else 0.35), fill_opacity=0.35)
    s.rect(3, 3, 94, 94, 20, fill=side)
    if kind == 'jewel':
        face = s.rad([(0, light(base, 0.45)), (0.55, base), (1, dark(base, 0.12))], cx=.5, cy=.42, r=.62)
    elif kind == 'pastel':
        face = s.lin([(0, light(base, 0.35)), (1, base)])
    elif kind == 'honey':
        face = s.lin([(0, light(base, 0.32)), (0.6, base), (1, dark(base, 0.06))])
    else:  # glossy cyan
        face = s.lin([(0, light(base, 0.55)), (0.5, base), (1, dark(base, 0.18))])
    s.rect(3, 3, 94, 84, 19, fill=face)
    if kind == 'jewel':  # the inner glow: a lit rim just inside the face
        s.rect(11, 14, 78, 64, 13, fill='none', stroke=light(base, 0.6), stroke_width=3, stroke_opacity=0.45)
        s.path(sparkle_d(27, 25, 9), fill='#ffffff', fill_opacity=0.75)
    if kind == 'honey':  # a faint honeycomb cell pressed into the face
        hexa = [(50 + 17 * math.cos(math.radians(a)), 46 + 17 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        s.poly(hexa, fill=light(base, 0.25), fill_opacity=0.5, stroke=dark(base, 0.15), stroke_opacity=0.35,
               stroke_width=3, stroke_linejoin='round')
    if kind == 'gloss':
        s.path('M8,40 C8,14 14,8 30,8 H70 C86,8 92,14 92,40 C70,32 30,32 8,40Z',
               fill=s.lin([(0, '#ffffff', 0.85), (1, '#ffffff', 0.15)]))
        s.circle(78, 72, 5, fill='#ffffff', fill_opacity=0.6)
    else:
        s.rect(12, 7, 76, 16, 8, fill=s.lin([(0, '#ffffff', 0.7 if kind == 'pastel' else 0.55), (1, '#ffffff', 0)]))
    s.rect(3, 3, 94, 94, 20, fill='none', stroke=dark(base, 0.55), stroke_width=2, stroke_opacity=0.35)

def board_tile(s, top, bottom, edge, alpha=1.0):
    """Background cell: a shallow recess, darker along its top inner edge."""
    s.rect(2, 2, 96, 96, 18, fill=s.lin([(0, top, alpha), (1, bottom, alpha)]))
    s.rect(2, 2, 96, 30, 18, fill=s.lin([(0, edge, 0.22 * alpha), (1, edge, 0)]))
    s.rect(2, 2, 96, 96, 18, fill='none', stroke=edge, stroke_width=2, stroke_opacity=0.3 * alpha)

def super_cell(s, base, rays, star, outline):
    cell(s, base, 'jewel')
    s.open(opacity=0.55)
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 7), math.radians(i * 30 + 7)
        s.poly([(50, 46), (50 + 40 * math.cos(a0), 46 + 38 * math.sin(a0)),
                (50 + 40 * math.cos(a1), 46 + 38 * math.sin(a1))], fill=rays)
    s.close()
    s.circle(50, 46, 26, fill=s.rad([(0, '#ffffff', 0.8), (1, '#ffffff', 0)]))
    s.poly(star_pts(50, 47, 31, 13), fill=outline, stroke=outline, stroke_width=7, stroke_linejoin='round')
    s.poly(star_pts(50, 46, 28, 12), fill=s.lin([(0, light(star, 0.55)), (1, star)]))
    s.poly(star_pts(50, 42, 16, 7), fill='#ffffff', fill_opacity=0.45)

def shadow_cell(s, color):
    # The board draws the preview layer at half opacity, so the outline itself is strong.
    s.rect(7, 7, 86, 86, 17, fill=color, fill_opacity=0.28, stroke=color, stroke_width=7, stroke_opacity=0.95)

def cleared_cell(s):
    s.rect(6, 6, 88, 88, 17, fill='#ffffff', fill_opacity=0.06, stroke='#ffffff', stroke_width=3, stroke_opacity=0.3)

def blue_frame(s):
    """9.5 x 9.5 units: a 25-pixel rim around the 9 x 9 board, transparent inside."""
    n, b = 950, 25
    for k in range(3, 0, -1):
        s.path(rrect_d(-k * 2, -k * 2 + 5, n + k * 4, n + k * 4, 40 + k * 2) +
               rrect_d(b, b + 5, n - 2 * b, n - 2 * b, 14, reverse=True), fill='#000a30', fill_opacity=0.1)
    s.path(rrect_d(0, 0, n, n, 40) + rrect_d(b, b, n - 2 * b, n - 2 * b, 14, reverse=True),
           fill=s.lin([(0, '#8fe4ff'), (0.4, '#2e8df0'), (1, '#1446b8')]))
    s.path(rrect_d(4, 4, n - 8, n - 8, 36), fill='none', stroke='#ffffff', stroke_width=3, stroke_opacity=0.45)
    s.path(rrect_d(b - 4, b - 4, n - 2 * b + 8, n - 2 * b + 8, 17), fill='none', stroke='#0a2a78', stroke_width=6,
           stroke_opacity=0.75)
    s.path(rrect_d(b + 2, b + 2, n - 2 * b - 4, n - 2 * b - 4, 12), fill='none', stroke='#9fe8ff', stroke_width=2,
           stroke_opacity=0.6)
    s.path('M40,5 H910 C930,5 942,12 944,20 H6 C8,12 20,5 40,5Z', fill=s.lin([(0, '#ffffff', 0.8), (1, '#ffffff', 0.1)]))
    s.path(sparkle_d(26, 26, 20), fill='#ffffff', fill_opacity=0.9)
    s.path(sparkle_d(n - 22, n - 22, 14), fill='#ffffff', fill_opacity=0.8)

def gen_board():
    make('Classic/board_1', 100, 100, board_tile, '#fdf6e6', '#f7e8cc', '#b88a4e')
    make('Classic/board_2', 100, 100, board_tile, '#efdcba', '#e7cfa6', '#8a5a20')
    make('Dark/board_4', 100, 100, board_tile, '#2b2f38', '#272a32', '#000000')
    make('Dark/board_3', 100, 100, board_tile, '#414754', '#3b414d', '#000000')
    make('Light/board_4', 100, 100, board_tile, '#ffffff', '#f8f6f2', '#6f7f9c', 0.66)
    make('Light/board_3', 100, 100, board_tile, '#b3c4e2', '#a9bbdc', '#6f7f9c', 0.45)
    make('Classic/1', 100, 100, cell, CLASSIC_HONEY, 'honey')
    for i, (j, p) in enumerate(zip(JEWELS, PASTELS), 1):
        make('Dark/%d' % i, 100, 100, cell, j, 'jewel')
        make('Light/%d' % i, 100, 100, cell, p, 'pastel')
    make('1_6', 100, 100, cell, BLUE_CYAN, 'gloss')
    make('Classic/superblock', 100, 100, super_cell, '#d9781c', '#fff0b8', '#ffd54a', '#7a3e0c')
    make('Dark/superblock', 100, 100, super_cell, '#5a2bd6', '#ffe27a', '#ffcf3a', '#2a0f6e')
    make('Light/superblock', 100, 100, super_cell, '#f49ac8', '#ffffff', '#ffe066', '#8a5a9e')
    make('Classic/shadow', 100, 100, shadow_cell, '#8a5a20')
    make('Dark/shadow', 100, 100, shadow_cell, '#ffffff')
    make('Light/shadow', 100, 100, shadow_cell, '#5b6b86')
    make('square', 100, 100, cleared_cell)
    make('Blue/frame', 950, 950, blue_frame)

# ---------------------------------------------------------------- icons
# One style throughout: 100 x 100 box, round caps and joins, 10-unit strokes.

def st(c, w=10):
    return dict(fill='none', stroke=c, stroke_width=w, stroke_linecap='round', stroke_linejoin='round')

def ic_play(s, c, bg): s.poly([(36, 24), (76, 50), (36, 76)], fill=c, **{k: v for k, v in st(c).items() if k != 'fill'})
def ic_pause(s, c, bg): s.line(37, 28, 37, 72, **st(c, 13)); s.line(63, 28, 63, 72, **st(c, 13))
def ic_close(s, c, bg): s.line(30, 30, 70, 70, **st(c, 12)); s.line(70, 30, 30, 70, **st(c, 12))
def ic_back(s, c, bg): s.path('M46,26 L22,50 L46,74 M24,50 H78', **st(c, 11))
def ic_check(s, c, bg): s.path('M24,52 L42,70 L77,31', **st(c, 12))

def ic_home(s, c, bg):
    s.path('M18,48 L50,20 L82,48', **st(c))
    s.path('M28,42 V78 H72 V42', **st(c))
    s.path('M44,78 V60 H56 V78', **st(c, 8))

def ic_restart(s, c, bg):
    s.path('M73,38 A27,27 0 1 0 77,56', **st(c))
    s.path('M76,20 V39 H57', **st(c))

def ic_rotate(s, c, bg):
    s.path('M50,20 A30,30 0 1 1 20,50', **st(c))
    s.poly([(20, 34), (8, 54), (32, 54)], fill=c, stroke=c, stroke_width=5, stroke_linejoin='round')
    s.rect(40, 40, 20, 20, 5, fill=c)

def ic_gear(s, c, bg):
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32 - 5.6)
        r = 34 if (i // 2) % 2 == 0 else 25
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts, **st(c, 8))
    s.circle(50, 50, 9, **st(c, 8))

def ic_info(s, c, bg): s.circle(50, 28, 7, fill=c); s.path('M42,46 H51 V74 M42,74 H60', **st(c, 10))

def ic_star(s, c, bg): s.poly(star_pts(50, 53, 34, 15), **st(c, 9))

def ic_heart(s, c, bg):
    s.path('M50,78 C20,58 16,44 18,36 C21,22 40,18 50,33 C60,18 79,22 82,36 C84,44 80,58 50,78Z', **st(c, 9))

def ic_share(s, c, bg):
    s.line(34, 50, 66, 30, **st(c, 8)); s.line(34, 50, 66, 70, **st(c, 8))
    for x, y in ((32, 50), (68, 28), (68, 72)):
        s.circle(x, y, 10, fill=c)

def ic_globe(s, c, bg):
    s.circle(50, 50, 30, **st(c, 8)); s.ellipse(50, 50, 13, 30, **st(c, 7))
    s.line(21, 50, 79, 50, **st(c, 7)); s.path('M26,36 H74 M26,64 H74', **st(c, 6))

def ic_shield(s, c, bg):
    s.path('M50,16 L78,26 V48 C78,64 66,76 50,84 C34,76 22,64 22,48 V26Z', **st(c, 9))
    s.path('M37,50 L47,60 L64,40', **st(c, 9))

def ic_palette(s, c, bg):
    s.path('M50,18 C28,18 16,34 16,50 C16,70 32,82 48,82 C58,82 58,74 54,68 C50,62 54,56 62,58 '
           'C74,60 84,56 84,44 C84,28 70,18 50,18Z', **st(c, 8))
    for x, y in ((35, 44), (46, 31), (63, 32)):
        s.circle(x, y, 6.5, fill=c)

def ic_image(s, c, bg):
    s.rect(18, 24, 64, 52, 10, **st(c, 8))
    s.path('M24,70 L42,50 L54,62 L62,54 L76,68', **st(c, 7)); s.circle(63, 38, 6, fill=c)

def ic_sound(s, c, bg):
    s.path('M20,41 H32 L50,26 V74 L32,59 H20Z', fill=c, **{k: v for k, v in st(c, 6).items() if k != 'fill'})
    s.path('M62,38 A16,16 0 0 1 62,62', **st(c, 8)); s.path('M71,28 A29,29 0 0 1 71,72', **st(c, 8))

def ic_music(s, c, bg):
    s.path('M40,70 V26 L74,19 V62', **st(c, 8))
    s.ellipse(32, 70, 10, 8, fill=c); s.ellipse(66, 63, 10, 8, fill=c)

def ic_vib(s, c, bg):
    s.rect(37, 22, 26, 56, 7, **st(c, 8)); s.line(47, 68, 53, 68, **st(c, 6))
    s.path('M24,36 L18,43 L24,50 L18,57 L24,64', **st(c, 6)); s.path('M76,36 L82,43 L76,50 L82,57 L76,64', **st(c, 6))

def ic_video(s, c, bg):
    s.rect(16, 32, 46, 36, 9, fill=c); s.poly([(62, 50), (82, 36), (82, 64)], fill=c, stroke=c, stroke_width=6,
                                              stroke_linejoin='round')

def slashed(icon):
    def draw(s, c, bg):
        icon(s, c, bg)
        s.line(22, 22, 78, 78, **st(bg, 20)); s.line(22, 22, 78, 78, **st(c, 9))
    return draw

ICONS = dict(play=ic_play, pause=ic_pause, close=ic_close, back=ic_back, check=ic_check, home=ic_home,
             restart=ic_restart, rotate=ic_rotate, gear=ic_gear, info=ic_info, star=ic_star, heart=ic_heart,
             share=ic_share, globe=ic_globe, shield=ic_shield, palette=ic_palette, image=ic_image,
             sound=ic_sound, music=ic_music, vib=ic_vib, video=ic_video, sound_off=slashed(ic_sound),
             music_off=slashed(ic_music), vib_off=slashed(ic_vib))

# ---------------------------------------------------------------- themes: colours of the screens

THEMES = {
    'Classic': dict(text='#5b3a1f', bg='#ffffff', accent='#f29d1c',
                    p=dict(face=('#ffd46b', '#f29d1c'), lip='#b96c0c', icon='#ffffff', emboss='#c47a12'),
                    q=dict(face=('#fffaf0', '#f4e1bc'), lip='#cfa76a', icon='#8a5a2b', emboss='#ffffff')),
    'Dark': dict(text='#ffffff', bg='#ffffff', accent='#7b5cff',
                 p=dict(face=('#9479ff', '#5a44de'), lip='#33238f', icon='#ffffff', emboss='#3b2a9e', ring='#d2c6ff',
                        ring_alpha=0.4),
                 q=dict(face=('#474c59', '#30343d'), lip='#17191e', icon='#e9ecf2', emboss='#1c1f25')),
    'Light': dict(text='#5b6b86', bg='#ffffff', accent='#78b4f2',
                  p=dict(face=('#a9d8ff', '#74b1f0'), lip='#5289cf', icon='#ffffff', emboss='#4f86cc'),
                  q=dict(face=('#ffffff', '#f1ebe0'), lip='#d5cbb8', icon='#5b6b86', emboss='#ffffff')),
    'Blue': dict(text='#ffffff', bg='#173a8c', accent='#1fc8f5',
                 p=dict(face=('#8ff1ff', '#14aef0'), lip='#0a56b8', icon='#ffffff', emboss='#0b6cc8'),
                 q=dict(face=('#ffffff', '#ffffff'), alpha=0.16, lip='#06225e', lip_alpha=0.45,
                        icon='#ffffff', emboss='#0b2f7d', ring='#ffffff', cut='#24519f')),
}

def button_face(s, x, y, w, h, st_, gloss=0.5):
    """Face of a round or pill button whose outline is the rounded rect (x, y, w, h)."""
    r = h / 2
    for k in range(3, 0, -1):
        s.rect(x - k * 2, y + h * 0.1 + k, w + k * 4, h + k * 2, r + k * 2, fill='#000000', fill_opacity=0.06)
    s.rect(x, y + h * 0.07, w, h, r, fill=st_['lip'], fill_opacity=st_.get('lip_alpha', 1))
    a = st_.get('alpha', 1)
    s.rect(x, y, w, h, r, fill=s.lin([(0, st_['face'][0], a), (1, st_['face'][1], a)]))
    if 'ring' in st_:
        s.rect(x + 2, y + 2, w - 4, h - 4, r - 2, fill='none', stroke=st_['ring'], stroke_width=4,
               stroke_opacity=st_.get('ring_alpha', 0.7))
    s.rect(x + h * 0.18, y + h * 0.06, w - h * 0.36, h * 0.34, h * 0.17,
           fill=s.lin([(0, '#ffffff', gloss), (1, '#ffffff', 0)]))

def put_icon(s, icon, cx, cy, size, st_):
    k = size / 100
    cut = st_.get('cut', st_['face'][1])
    place(s, cx - 50 * k, cy - 50 * k + size * 0.04, k, ICONS[icon], st_['emboss'], cut)
    place(s, cx - 50 * k, cy - 50 * k, k, ICONS[icon], st_['icon'], cut)

def round_button(s, theme, style, icon, size=160):
    st_ = THEMES[theme][style]
    m = size * 0.07
    button_face(s, m, m * 0.6, size - 2 * m, size - 2 * m, st_)
    put_icon(s, icon, size / 2, size / 2 - m * 0.4, size * 0.56, st_)

def pill_button(s, theme, style, icon, w=360, h=120):
    """Labelled button: the icon sits in the left part, the game draws the label to its right."""
    st_ = THEMES[theme][style]
    m = h * 0.08
    button_face(s, m, m * 0.5, w - 2 * m, h - 2 * m, st_)
    bh = h - 2 * m
    s.circle(m + bh / 2, m * 0.5 + bh / 2, bh * 0.38, fill='#ffffff', fill_opacity=0.18)
    put_icon(s, icon, m + bh / 2, m * 0.5 + bh / 2, bh * 0.62, st_)

def rotate_ads_button(s, theme, size=160):
    round_button(s, theme, 'p', 'rotate', size)
    cx, cy, r = size * 0.78, size * 0.22, size * 0.17
    s.circle(cx, cy + 3, r + 4, fill='#000000', fill_opacity=0.15)
    s.circle(cx, cy, r + 4, fill='#ffffff')
    s.circle(cx, cy, r, fill=s.lin([(0, '#ff7a8a'), (1, '#e8304f')]))
    place(s, cx - r * 0.8, cy - r * 0.8, r * 1.6 / 100, ic_video, '#ffffff', '#e8304f')

def rotate_badge(s, theme):
    st_ = THEMES[theme]['p']
    s.circle(35, 38, 31, fill='#000000', fill_opacity=0.18)
    s.circle(35, 35, 31, fill='#ffffff')
    s.circle(35, 35, 27, fill=s.lin([(0, st_['face'][0]), (1, st_['face'][1])]))
    place(s, 35 - 21, 35 - 21, 0.42, ic_rotate, '#ffffff', st_['face'][1])

# ---------------------------------------------------------------- the name, drawn as rounded strokes

LETTERS = [  # (advance, centre-line path); baseline at y = 0, x-height 70, ascender 104
    (49, 'M0,0 V-100 H22 A27,27 0 0 1 22,-46 H0'),
    (16, 'M0,-104 V-16 A16,16 0 0 0 16,0'),
    (68, 'M2,-35 H67 A33,33 0 1 0 58,-12'),
    (58, 'M0,0 V-70 M0,-41 A29,29 0 0 1 58,-41 V0'),
    (66, 'M0,-35 A33,33 0 1 0 66,-35 A33,33 0 1 0 0,-35 M66,-68 V34'),
    (58, 'M0,-70 V-29 A29,29 0 0 0 58,-29 M58,-70 V0'),
    (66, 'M0,-35 A33,33 0 1 0 66,-35 A33,33 0 1 0 0,-35'),
    (38, 'M0,0 V-70 M0,-36 A36,36 0 0 1 38,-70'),
]
GAP, SW = 37, 22
WORD_W = sum(a for a, _ in LETTERS) + GAP * (len(LETTERS) - 1)

def wordmark(s, x, y, scale, fills, outline=None, shadow=None, glow=None, shine=0.0):
    """The word 'Plenquor' with its baseline's left end at (x, y)."""
    def layer(dy, width, colour, alpha=1.0):
        cx = 0
        for i, (adv, d) in enumerate(LETTERS):
            c = colour[i % len(colour)] if isinstance(colour, list) else colour
            s.open(transform='translate(%s %s) scale(%s) translate(%d %s)' % (
                num(float(x)), num(float(y)), num(float(scale)), cx, num(float(dy))))
            s.path(d, **st(c, width), stroke_opacity=alpha)
            s.close()
            cx += adv + GAP
    if glow: layer(0, SW + 34, glow, 0.25); layer(0, SW + 22, glow, 0.35)
    if shadow: layer(9, SW + (12 if outline else 0), shadow[0], shadow[1])
    if outline: layer(0, SW + 12, outline)
    layer(0, SW, fills)
    if shine: layer(-5, 5, '#ffffff', shine)

NAME_STYLES = {
    # Classic's name is tinted with the brown text colour, so it is drawn white and grey.
    'Classic': dict(fills='#ffffff', shadow=('#9a9a9a', 0.9)),
    'Dark': dict(fills=['#ff5a7a', '#ff9a3c', '#fbea32', '#73c819', '#44e9f9', '#4a9bff', '#9a6bff', '#f684c0'],
                 outline='#15171c', shadow=('#000000', 0.45), shine=0.55),
    'Light': dict(fills=PASTELS[:3] + PASTELS[3:4] + PASTELS[5:9], outline='#5b6b86', shadow=('#5b6b86', 0.25),
                  shine=0.6),
    'Blue': dict(fills='#ffffff', outline='#0d3c9e', glow='#5fe3ff', shadow=('#031a52', 0.5)),
}

def game_name(s, theme):
    k = (s.w - 40) / (WORD_W + SW + 40)
    wordmark(s, 20 + (SW / 2 + 20) * k, 20 + (104 + SW / 2 + 20) * k, k, **NAME_STYLES[theme])

# ---------------------------------------------------------------- pictures of the screens

def trophy(s, gold, outline, shine='#ffffff'):
    """140 x 140 cup with handles, stem and base."""
    o = dict(stroke=outline, stroke_width=7, stroke_linejoin='round', stroke_linecap='round')
    s.ellipse(70, 128, 44, 7, fill='#000000', fill_opacity=0.15)
    s.path('M40,34 C18,34 16,62 44,70', fill='none', **o)
    s.path('M100,34 C122,34 124,62 96,70', fill='none', **o)
    s.path('M40,34 C18,34 16,62 44,70', **st(gold[0], 3.5))
    s.path('M100,34 C122,34 124,62 96,70', **st(gold[0], 3.5))
    s.rect(46, 112, 48, 14, 5, fill=s.lin([(0, gold[0]), (1, gold[1])]), **o)
    s.path('M62,84 H78 L82,112 H58Z', fill=gold[1], **o)
    s.path('M34,22 H106 V42 C106,68 92,86 70,86 C48,86 34,68 34,42Z', fill=s.lin([(0, gold[0]), (1, gold[1])]), **o)
    s.path('M44,30 V44 C44,60 52,72 62,76', **st(shine, 6), stroke_opacity=0.6)
    s.poly(star_pts(72, 52, 14, 6), fill=shine, fill_opacity=0.85)

def star_picture(s, gold, outline):
    s.poly(star_pts(50, 55, 44, 19), fill='#000000', fill_opacity=0.15)
    s.poly(star_pts(50, 51, 42, 18), fill=s.lin([(0, gold[0]), (1, gold[1])]), stroke=outline, stroke_width=6,
           stroke_linejoin='round')
    s.poly(star_pts(50, 46, 22, 9), fill='#ffffff', fill_opacity=0.4)

def divider(s, colour, alpha):
    w, h = s.w, s.h
    s.rect(10, h / 2 - 2.5, w - 20, 5, 2.5, fill=s.lin([(0, colour, 0), (0.5, colour, alpha), (1, colour, 0)], x2=1, y2=0))
    s.poly([(w / 2, h / 2 - 8), (w / 2 + 8, h / 2), (w / 2, h / 2 + 8), (w / 2 - 8, h / 2)], fill=colour,
           fill_opacity=alpha)

def panel(s, face, edge, line, shadow=0.08, radius=44):
    w, h = s.w, s.h
    soft_shadow(s, 12, 10, w - 24, h - 26, radius, steps=4, alpha=shadow, spread=2.5, dy=5)
    s.rect(12, 14, w - 24, h - 26, radius, fill=edge)
    s.rect(12, 10, w - 24, h - 28, radius, fill=s.lin([(0, face[0]), (1, face[1])]))
    s.rect(22, 20, w - 44, h - 48, radius - 10, fill='none', stroke=line, stroke_width=3, stroke_opacity=0.6)

PANELS = {'Classic': (('#c89460', '#b57f4a'), '#80542a', '#e8c391'),
          'Dark': (('#23262e', '#1c1e24'), '#0f1013', '#3d4250'),
          'Light': (('#eee4d2', '#e6dac4'), '#c9bca4', '#ffffff'),
          'Blue': (('#123a8f', '#0d2a6e'), '#061a4a', '#5fb8ff')}

def frame_box(s, stroke, fill, fill_alpha):
    s.rect(6, 6, s.w - 12, s.h - 12, (s.h - 12) / 2.6, fill=fill, fill_opacity=fill_alpha, stroke=stroke,
           stroke_width=5)

def honeycomb(s, alpha, mirror=False):
    """Classic's side decoration: a loose column of honeycomb cells along the screen edge."""
    if mirror:
        s.open(transform='translate(%d 0) scale(-1 1)' % s.w)
    r = 34
    for col, row, tone in ((0, 0, 0.0), (0, 2, 0.2), (1, 3, 0.05), (0, 4, 0.0), (2, 4, 0.45), (1, 5, 0.3),
                           (0, 8, 0.1), (1, 9, 0.35), (0, 10, 0.25), (2, 10, 0.55), (0, 14, 0.15), (1, 15, 0.4)):
        cx, cy = 20 + col * r * 1.5, 40 + row * r * 0.866
        if cy > s.h - r: continue
        pts = [(cx + (r - 4) * math.cos(math.radians(a)), cy + (r - 4) * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        s.poly(pts, fill=mix('#f6ae2d', '#fff1cf', tone), fill_opacity=alpha, stroke='#c9831c',
               stroke_opacity=alpha * 0.7, stroke_width=4, stroke_linejoin='round')
    s.path('M8,0 V40 C8,52 20,52 20,40 V0Z', fill='#f6ae2d', fill_opacity=alpha)
    if mirror:
        s.close()

def theme_background(s, theme):
    w, h = s.w, s.h
    if theme == 'Classic':
        s.rect(0, 0, w, h, fill=s.lin([(0, '#fdf6e8'), (0.6, '#f8ead0'), (1, '#f0d9b2')]))
        for cx, cy, r, a in ((w * 0.85, h * 0.08, w * 0.45, 0.35), (w * 0.1, h * 0.92, w * 0.55, 0.3)):
            s.circle(cx, cy, r, fill='#ffffff' if cy < h / 2 else '#e8c48a', fill_opacity=a)
        for cx, cy, r in ((w * 0.18, h * 0.16, 70), (w * 0.86, h * 0.8, 90)):
            s.poly([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)],
                   fill='none', stroke='#d9a85a', stroke_width=10, stroke_opacity=0.18, stroke_linejoin='round')
    elif theme == 'Dark':
        s.rect(0, 0, w, h, fill=s.lin([(0, '#23262d'), (1, '#121317')]))
        s.circle(w * 0.9, h * 0.1, w * 0.5, fill=s.rad([(0, '#7b5cff', 0.28), (1, '#7b5cff', 0)]))
        s.circle(w * 0.05, h * 0.85, w * 0.6, fill=s.rad([(0, '#1fc8c8', 0.16), (1, '#1fc8c8', 0)]))
        s.circle(w * 0.5, h * 0.5, w * 0.7, fill=s.rad([(0, '#ffffff', 0.04), (1, '#ffffff', 0)]))
    elif theme == 'Light':
        s.rect(0, 0, w, h, fill=s.lin([(0, '#fffbf3'), (1, '#f5ecdc')]))
        for cx, cy, r, c in ((w * 0.92, h * 0.1, w * 0.42, '#bfe0ff'), (w * 0.02, h * 0.3, w * 0.3, '#ffd9e6'),
                             (w * 0.15, h * 0.92, w * 0.5, '#d6f2e2'), (w * 0.95, h * 0.78, w * 0.25, '#fff0b8')):
            s.circle(cx, cy, r, fill=c, fill_opacity=0.45)
    elif theme == 'Blue':
        # Drawn pale on purpose: the screens tint this picture with the theme's deep blue.
        s.rect(0, 0, w, h, fill=s.lin([(0, '#ffffff'), (1, '#b9cdf5')]))
        s.circle(w * 0.85, h * 0.1, w * 0.5, fill=s.rad([(0, '#ffffff', 0.9), (1, '#ffffff', 0)]))
        s.circle(w * 0.1, h * 0.9, w * 0.6, fill=s.rad([(0, '#8fb0f0', 0.6), (1, '#8fb0f0', 0)]))
    else:  # 'BluePlain': the same look already in deep blue, for places that show it untinted
        s.rect(0, 0, w, h, fill=s.lin([(0, '#1f4aa8'), (1, '#0f2a6e')]))
        s.circle(w * 0.85, h * 0.1, w * 0.5, fill=s.rad([(0, '#5fb8ff', 0.35), (1, '#5fb8ff', 0)]))
        s.circle(w * 0.1, h * 0.9, w * 0.6, fill=s.rad([(0, '#0a1a4a', 0.5), (1, '#0a1a4a', 0)]))

SUPER = {'Classic': ('#d9781c', '#fff0b8', '#ffd54a', '#7a3e0c'), 'Dark': ('#5a2bd6', '#ffe27a', '#ffcf3a', '#2a0f6e'),
         'Light': ('#f49ac8', '#ffffff', '#ffe066', '#8a5a9e')}

def superblock_picture(s, theme):
    glow = SUPER[theme][2]
    s.circle(120, 120, 116, fill=s.rad([(0, glow, 0.55), (0.6, glow, 0.18), (1, glow, 0)]))
    place(s, 40, 40, 1.6, super_cell, *SUPER[theme])
    for x, y, r in ((36, 48, 20), (200, 70, 14), (190, 196, 22), (46, 190, 12)):
        s.path(sparkle_d(x, y, r), fill='#ffffff', stroke=glow, stroke_width=2.5, stroke_linejoin='round')

# ---------------------------------------------------------------- pictures shared by every theme

def plain_pill(s):
    button_face(s, 10, 6, s.w - 20, s.h - 20, gloss=0.45,
                st_=dict(face=('#ffffff', '#eceff4'), lip='#c4cad6'))

def loader_ring(s):
    c, r = 80, 58
    s.circle(c, c, r, fill='none', stroke='#ffffff', stroke_width=14, stroke_opacity=0.22)
    head = math.radians(180)
    for i in range(8):  # overlapping arcs that all end at the head: the tail fades without seams
        a0 = math.radians(-90 + i * 30)
        s.path('M%s,%s A%d,%d 0 %d 1 %s,%s' % (num(c + r * math.cos(a0)), num(c + r * math.sin(a0)), r, r,
                                                int(head - a0 > math.pi), num(c + r * math.cos(head)),
                                                num(c + r * math.sin(head))),
               fill='none', stroke='#ffffff', stroke_width=14, stroke_opacity=0.22 if i else 0.12,
               stroke_linecap='round' if i == 7 else 'butt')
    s.circle(c + r * math.cos(head), c + r * math.sin(head), 7, fill='#ffffff')

def rays(s):
    c = s.w / 2
    g = s.rad([(0, '#ffffff', 0.0), (0.12, '#ffffff', 0.55), (1, '#ffffff', 0)], cx=c, cy=c, r=c, user=True)
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 7.5), math.radians(i * 30 + 7.5)
        s.poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))], fill=g)

def badge_new_best(s):
    """Ribbon with a crown above it; the game writes the words on the band."""
    red, deep = ('#ff6275', '#e2334f'), '#a81d39'
    s.poly([(10, 110), (70, 110), (70, 190), (10, 190), (38, 150)], fill=deep)
    s.poly([(470, 110), (410, 110), (410, 190), (470, 190), (442, 150)], fill=deep)
    s.poly([(60, 180), (80, 196), (80, 170)], fill='#7a1028')
    s.poly([(420, 180), (400, 196), (400, 170)], fill='#7a1028')
    s.rect(56, 96, 368, 84, 18, fill=s.lin([(0, red[0]), (1, red[1])]), stroke='#ffffff', stroke_width=5)
    s.rect(76, 104, 328, 18, 9, fill='#ffffff', fill_opacity=0.25)
    gold = s.lin([(0, '#ffe680'), (1, '#f5b50f')])
    s.path('M178,92 L166,30 L205,58 L240,16 L275,58 L314,30 L302,92Z', fill=gold, stroke='#b8740a', stroke_width=6,
           stroke_linejoin='round')
    for x, y in ((166, 30), (240, 16), (314, 30)):
        s.circle(x, y, 9, fill='#fff3b0', stroke='#b8740a', stroke_width=4)
    s.circle(240, 70, 9, fill='#ff6275')
    for x, y, r in ((110, 46, 16), (378, 52, 13), (440, 80, 9)):
        s.path(sparkle_d(x, y, r), fill='#ffe680')

def particle(s):
    s.circle(32, 32, 30, fill=s.rad([(0, '#ffffff', 0.6), (1, '#ffffff', 0)]))
    s.path(sparkle_d(32, 32, 28, 0.2), fill='#ffffff')

def tutorial_hand(s):
    """Pointing hand, fingertip at the top (77, 6); a sleeve at the wrist."""
    parts = [('rect', (62, 6, 30, 104, 15)), ('rect', (90, 64, 28, 46, 14)), ('rect', (116, 72, 26, 44, 13)),
             ('rect', (140, 82, 22, 40, 11)), ('ell', (44, 118, 13, 30, -38)),
             ('path', 'M58,96 H162 V140 C162,164 146,178 120,178 H100 C76,178 58,164 58,142Z')]
    def draw(**a):
        for kind, g in parts:
            if kind == 'rect': s.rect(*g, **a)
            elif kind == 'ell':
                s.open(transform='translate(%d %d) rotate(%d)' % (g[0], g[1], g[4]))
                s.ellipse(0, 0, g[2], g[3], **a)
                s.close()
            else: s.path(g, **a)
    s.open(transform='translate(5 7)'); draw(fill='#000000', fill_opacity=0.16); s.close()
    draw(fill='#3a3f4b', stroke='#3a3f4b', stroke_width=11, stroke_linejoin='round')
    draw(fill='#ffffff')
    s.path('M117,86 V104 M142,94 V110', **st('#3a3f4b', 4))
    s.path('M68,16 V40', **st('#e3e7ee', 7))
    s.rect(70, 170, 84, 26, 9, fill='#3a3f4b')
    s.rect(75, 172, 74, 19, 7, fill=s.lin([(0, '#7fd0ff'), (1, '#3c9be8')]))

def message_panel(s):
    w, h = s.w, s.h
    soft_shadow(s, 14, 14, w - 28, h - 34, (h - 34) / 2, steps=4, alpha=0.07, spread=3, dy=6)
    s.rect(14, 20, w - 28, h - 34, (h - 34) / 2, fill='#b8324a')
    s.rect(14, 12, w - 28, h - 34, (h - 34) / 2, fill=s.lin([(0, '#ff8a7a'), (1, '#ec5670')]),
           stroke='#ffffff', stroke_width=6)
    s.rect(50, 22, w - 100, 34, 17, fill='#ffffff', fill_opacity=0.22)

def splash_logo(s):
    """The mark (a small board with a placed piece and a star) above the name."""
    cols = [JEWELS[6], None, JEWELS[2], JEWELS[0], 'star', JEWELS[5], JEWELS[3], JEWELS[3], None]
    s.rect(130, 20, 260, 260, 46, fill='#15171c')
    s.rect(136, 26, 248, 248, 40, fill=s.lin([(0, '#2f333d'), (1, '#22252c')]))
    for i, c in enumerate(cols):
        x, y = 150 + (i % 3) * 76, 40 + (i // 3) * 76
        if c is None: place(s, x, y, 0.68, board_tile, '#3b404c', '#363b46', '#000000')
        elif c == 'star': place(s, x, y, 0.68, super_cell, *SUPER['Dark'])
        else: place(s, x, y, 0.68, cell, c, 'jewel')
    k = (s.w - 40) / (WORD_W + SW + 40)
    wordmark(s, 20 + (SW / 2 + 20) * k, 330 + 104 * k, k, **NAME_STYLES['Dark'])

# ---------------------------------------------------------------- skins: calm full-screen backgrounds
# Shapes stay large and soft and keep to the top and bottom thirds, away from the board.

def blob(s, cx, cy, r, fill, alpha):
    for dx, dy, k in ((-0.7, 0.15, 0.7), (0, 0, 1), (0.75, 0.2, 0.65), (0.3, 0.35, 0.6), (-0.3, 0.35, 0.6)):
        s.circle(cx + dx * r, cy + dy * r, r * k, fill=fill, fill_opacity=alpha)

def hills(s, y, amp, fill, alpha, phase=0.0):
    w, h = s.w, s.h
    pts = ['M0,%s' % num(float(h))]
    for i in range(0, 9):
        x = w * i / 8
        pts.append('L%s,%s' % (num(float(x)), num(y - amp * math.sin(i * 0.8 + phase))))
    s.path(' '.join(pts) + ' L%s,%sZ' % (num(float(w)), num(float(h))), fill=fill, fill_opacity=alpha,
           stroke=fill, stroke_opacity=alpha, stroke_width=amp * 1.2, stroke_linejoin='round')

def flake(s, cx, cy, r, c, alpha):
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        s.line(cx, cy, ex, ey, **st(c, r * 0.12), stroke_opacity=alpha)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
            s.line(mx, my, mx + r * 0.3 * math.cos(b), my + r * 0.3 * math.sin(b), **st(c, r * 0.1), stroke_opacity=alpha)

def flower(s, cx, cy, r, petal, centre, alpha):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.open(transform='translate(%s %s) rotate(%d)' % (num(cx), num(cy), i * 72))
        s.ellipse(0, -r * 0.55, r * 0.34, r * 0.5, fill=petal, fill_opacity=alpha)
        s.close()
    s.circle(cx, cy, r * 0.22, fill=centre, fill_opacity=alpha)

def leaf(s, cx, cy, r, angle, c, alpha):
    s.open(transform='translate(%s %s) rotate(%d)' % (num(cx), num(cy), angle))
    s.path('M0,%s C%s,%s %s,%s 0,%s C%s,%s %s,%s 0,%sZ' % tuple(num(v) for v in (
        -r, r * 0.7, -r * 0.6, r * 0.6, r * 0.5, r, -r * 0.6, r * 0.5, -r * 0.7, -r * 0.6, -r)),
        fill=c, fill_opacity=alpha)
    s.line(0, -r * 0.8, 0, r * 1.15, **st(dark(c, 0.3), r * 0.06), stroke_opacity=alpha)
    s.close()

def skin(s, name):
    w, h = s.w, s.h
    u = w / 720
    bg = lambda stops: s.rect(0, 0, w, h, fill=s.lin(stops))
    if name == 'Day':
        bg([(0, '#a9dcff'), (0.55, '#e3f4ff'), (1, '#fff3dc')])
        s.circle(w * 0.8, h * 0.1, 200 * u, fill=s.rad([(0, '#fff7c2', 0.9), (0.45, '#fff7c2', 0.5), (1, '#fff7c2', 0)]))
        s.circle(w * 0.8, h * 0.1, 70 * u, fill='#fff3a6')
        blob(s, w * 0.22, h * 0.14, 60 * u, '#ffffff', 0.55)
        blob(s, w * 0.82, h * 0.86, 80 * u, '#ffffff', 0.45)
        hills(s, h * 0.93, 24 * u, '#cfeac4', 0.7)
    elif name == 'Night':
        g = s.lin([(0, '#070b24'), (0.6, '#141b45'), (1, '#262c63')], y2=h, user=True)
        s.rect(0, 0, w, h, fill=g)
        s.circle(w * 0.78, h * 0.11, 64 * u, fill='#f3f0d2')
        s.circle(w * 0.78 + 30 * u, h * 0.11 - 18 * u, 58 * u, fill=g)  # the sky itself cuts the crescent
        s.circle(w * 0.78, h * 0.11, 220 * u, fill=s.rad([(0, '#c9d4ff', 0.2), (1, '#c9d4ff', 0)]))
        for x, y, r in ((0.15, 0.07, 12), (0.32, 0.16, 7), (0.55, 0.05, 9), (0.1, 0.27, 6), (0.9, 0.3, 8),
                        (0.2, 0.85, 7), (0.88, 0.9, 10)):
            s.path(sparkle_d(w * x, h * y, r * u), fill='#fdf8d8', fill_opacity=0.8)
        hills(s, h * 0.95, 30 * u, '#0a0e2c', 0.8, 1.0)
    elif name == 'Quiet':
        bg([(0, '#e6ece2'), (0.6, '#d3ddd0'), (1, '#b9c8b9')])
        s.circle(w * 0.3, h * 0.12, 90 * u, fill='#f6f3e6', fill_opacity=0.8)
        hills(s, h * 0.86, 40 * u, '#a9bba9', 0.45, 0.5)
        hills(s, h * 0.92, 30 * u, '#8fa48f', 0.45, 2.0)
    elif name == 'Purple':
        bg([(0, '#1b0d30'), (0.55, '#2f164f'), (1, '#4a2370')])
        for x, y, r, c in ((0.9, 0.08, 300, '#b04cff'), (0.05, 0.55, 260, '#ff4fb8'), (0.6, 0.98, 320, '#6a3cff')):
            s.circle(w * x, h * y, r * u, fill=s.rad([(0, c, 0.32), (1, c, 0)]))
        s.circle(w * 0.15, h * 0.12, 46 * u, fill='none', stroke='#e6c8ff', stroke_width=6 * u, stroke_opacity=0.25)
        s.circle(w * 0.86, h * 0.84, 70 * u, fill='none', stroke='#e6c8ff', stroke_width=6 * u, stroke_opacity=0.18)
    elif name == 'Fall':
        bg([(0, '#ffe9c9'), (0.55, '#f9cf9a'), (1, '#eba066')])
        s.circle(w * 0.85, h * 0.12, 160 * u, fill='#fff4dc', fill_opacity=0.55)
        for x, y, r, a, c in ((0.14, 0.1, 70, -30, '#e0672a'), (0.88, 0.24, 50, 40, '#c9452a'),
                              (0.1, 0.88, 80, 20, '#b8562a'), (0.8, 0.93, 60, -50, '#e0872a'),
                              (0.5, 0.04, 34, 70, '#d6a21e')):
            leaf(s, w * x, h * y, r * u, a, c, 0.45)
    elif name == 'Winter':
        bg([(0, '#e9f5ff'), (0.6, '#d2e8fa'), (1, '#b7d6f0')])
        flake(s, w * 0.16, h * 0.1, 70 * u, '#ffffff', 0.8)
        flake(s, w * 0.86, h * 0.2, 46 * u, '#ffffff', 0.7)
        flake(s, w * 0.78, h * 0.84, 60 * u, '#ffffff', 0.6)
        hills(s, h * 0.91, 34 * u, '#ffffff', 0.85, 0.3)
    elif name == 'Spring':
        bg([(0, '#f4fbe9'), (0.55, '#e5f6d6'), (1, '#ffe3ec')])
        flower(s, w * 0.82, h * 0.1, 110 * u, '#ffc2d6', '#ffe680', 0.75)
        flower(s, w * 0.12, h * 0.2, 60 * u, '#ffd9e6', '#ffe680', 0.7)
        flower(s, w * 0.2, h * 0.88, 90 * u, '#ffc2d6', '#ffe680', 0.6)
        hills(s, h * 0.94, 26 * u, '#bfe6a6', 0.7, 1.4)
    elif name == 'Candy':
        bg([(0, '#ffe3f1'), (0.55, '#ffd3e8'), (1, '#d6f3ff')])
        for x, y, r, c in ((0.85, 0.1, 120, '#ff9cc9'), (0.12, 0.2, 70, '#9fe6d0'), (0.2, 0.9, 110, '#b9d8ff'),
                           (0.88, 0.86, 70, '#ffe08a')):
            for k, a in ((1.0, 0.35), (0.7, 0.45), (0.4, 0.6)):
                s.circle(w * x, h * y, r * k * u, fill=c, fill_opacity=a)
    elif name == 'Summer':
        bg([(0, '#6fd0ff'), (0.45, '#bdeeff'), (0.7, '#fff1cc'), (1, '#ffdb9a')])
        s.circle(w * 0.82, h * 0.09, 180 * u, fill=s.rad([(0, '#fff2a0', 0.95), (0.4, '#fff2a0', 0.6), (1, '#fff2a0', 0)]))
        s.circle(w * 0.82, h * 0.09, 60 * u, fill='#ffe45c')
        hills(s, h * 0.86, 14 * u, '#2fb8d8', 0.35, 0.0)
        hills(s, h * 0.9, 12 * u, '#1a94c6', 0.3, 1.7)
        hills(s, h * 0.96, 10 * u, '#ffcf7a', 0.8, 0.6)
    elif name == 'Pattern':
        bg([(0, '#151a2a'), (1, '#1f2540')])
        for row in range(-1, 8):
            for col in range(-1, 4):
                cx, cy = w * (col + (row % 2) * 0.5) / 3, h * row / 6.5
                c = '#44e9f9' if (row + col) % 2 else '#9a6bff'
                s.open(transform='translate(%s %s) rotate(45)' % (num(cx), num(cy)))
                s.path(rrect_d(-60 * u, -60 * u, 120 * u, 120 * u, 26 * u), fill='none', stroke=c, stroke_width=5 * u,
                       stroke_opacity=0.13)
                s.close()
        s.circle(w * 0.5, h * 0.45, w * 0.8, fill=s.rad([(0, '#151a2a', 0.7), (1, '#151a2a', 0)]))

SKINS = ['Day', 'Night', 'Quiet', 'Purple', 'Fall', 'Winter', 'Spring', 'Candy', 'Summer', 'Pattern']
DARK_SKINS = ('Night', 'Purple', 'Pattern')

# ---------------------------------------------------------------- the theme files

FIELDS = ['backgroundImage', 'left_bg_Image', 'right_bg_image', 'gameNameImage', 'cupIcon', 'playButtonImage',
          'themeButtonImage', 'rateButtonImage', 'setttingButtonImage', 'closeButtonImage', 'soundOnImage',
          'soundOffImage', 'musicOnImage', 'MusicOffImage', 'vibOnImage', 'vibOffImage', 'pasueButtonImage',
          'left_Bg_Image_G', 'right_Bg_Image_G', 'HomeButtonImage', 'restartButtonImage', 'resumeButtonImage',
          'skinButtonImage', 'lineImage', 'starImage', 'shareButtonImage', 'homeButtonImage_2', 'rateButtonImage_2',
          'restartButtonImage_2', 'skinButtonImage_2', 'i_ButtonImage', 'boardBackgroundImage', 'homeButtonImage',
          'confirmButtonImage', 'borderImage', 'backButtonImage', 'superBlockImage', 'watchVideoButtonImage',
          'webSiteImage', 'shareImage', 'privacyPoliceImage', 'rotateButtonImage', 'rotateBlockImage',
          'rotateADSButtonImage', 'reviveButtonImage']

# Buttons: field -> (shape, icon, style); 'p' is the filled accent face, 'q' the quiet secondary face.
BUTTONS = {
    'playButtonImage': ('pill', 'play', 'p'), 'themeButtonImage': ('round', 'palette', 'p'),
    'rateButtonImage': ('round', 'star', 'p'), 'setttingButtonImage': ('round', 'gear', 'p'),
    'closeButtonImage': ('round', 'close', 'q'), 'soundOnImage': ('round', 'sound', 'p'),
    'soundOffImage': ('round', 'sound_off', 'q'), 'musicOnImage': ('round', 'music', 'p'),
    'MusicOffImage': ('round', 'music_off', 'q'), 'vibOnImage': ('round', 'vib', 'p'),
    'vibOffImage': ('round', 'vib_off', 'q'), 'pasueButtonImage': ('round', 'pause', 'p'),
    'HomeButtonImage': ('round', 'home', 'p'), 'restartButtonImage': ('round', 'restart', 'p'),
    'resumeButtonImage': ('round', 'play', 'p'), 'skinButtonImage': ('round', 'image', 'p'),
    'shareButtonImage': ('round', 'share', 'p'), 'homeButtonImage_2': ('round', 'home', 'q'),
    'rateButtonImage_2': ('round', 'heart', 'q'), 'restartButtonImage_2': ('round', 'restart', 'q'),
    'skinButtonImage_2': ('round', 'image', 'q'), 'i_ButtonImage': ('round', 'info', 'q'),
    'confirmButtonImage': ('round', 'check', 'p'), 'backButtonImage': ('round', 'back', 'q'),
    'watchVideoButtonImage': ('pill', 'video', 'p'), 'webSiteImage': ('round', 'globe', 'q'),
    'shareImage': ('round', 'share', 'q'), 'privacyPoliceImage': ('round', 'shield', 'q'),
    'rotateButtonImage': ('round', 'rotate', 'p'), 'reviveButtonImage': ('pill', 'heart', 'p'),
}
SHARED = {'homeButtonImage': 'HomeButtonImage'}          # same drawing, one file
FROM_DARK = ('closeButtonImage', 'superBlockImage', 'watchVideoButtonImage')  # Blue shows Dark's pictures
CLASSIC_ONLY = ('left_Bg_Image_G', 'right_Bg_Image_G')   # no picture in the other themes
HIDDEN_ELSEWHERE = ('left_bg_Image', 'right_bg_image')    # tinted clear outside Classic

CUPS = {'Classic': (('#ffe27a', '#f0a81c'), '#7a4a12'), 'Dark': (('#ffe680', '#f5b50f'), '#15171c'),
        'Light': (('#fff0a8', '#f7c94a'), '#5b6b86'), 'Blue': (('#ffffff', '#bfeaff'), '#0d3c9e')}
STARS = {'Classic': (('#ffe27a', '#f0a81c'), '#a8650e'), 'Dark': (('#ffe680', '#f5b50f'), '#15171c'),
         'Light': (('#fff0a8', '#f7c94a'), '#c99a3a'), 'Blue': (('#ffffff', '#bfeaff'), '#0d3c9e')}
LINES = {'Classic': ('#b98a4c', 0.8), 'Dark': ('#ffffff', 0.45), 'Light': ('#8a96ab', 0.6), 'Blue': ('#ffffff', 0.7)}
BORDERS = {'Classic': ('#d2a86a', '#fff6e4', 0.75), 'Dark': ('#4a505d', '#2a2e36', 0.8),
           'Light': ('#d8cdb9', '#ffffff', 0.75), 'Blue': ('#5fc8ff', '#0d2a6e', 0.6)}

def ui_name(theme, field): return '%s/ui/%s' % (theme, field)

def gen_theme(theme):
    fields = {}
    for f in FIELDS:
        if theme == 'Blue' and f in FROM_DARK:
            fields[f] = ui_name('Dark', f)
        elif theme != 'Classic' and f in CLASSIC_ONLY:
            fields[f] = ''
        elif theme != 'Classic' and f in HIDDEN_ELSEWHERE:
            fields[f] = ui_name('Classic', f)
        elif f in SHARED:
            fields[f] = ui_name(theme, SHARED[f])
        else:
            fields[f] = ui_name(theme, f)
    n = lambda f: ui_name(theme, f)
    for f, (shape, icon, style) in BUTTONS.items():
        if fields[f] != n(f): continue
        if shape == 'round': make(n(f), 160, 160, round_button, theme, style, icon)
        else: make(n(f), 360, 120, pill_button, theme, style, icon)
    make(n('rotateADSButtonImage'), 160, 160, rotate_ads_button, theme)
    make(n('rotateBlockImage'), 70, 70, rotate_badge, theme)
    make(n('backgroundImage'), 720, 1440, theme_background, theme)
    make(n('gameNameImage'), 600, 170, game_name, theme)
    make(n('cupIcon'), 140, 140, trophy, *CUPS[theme])
    make(n('starImage'), 100, 100, star_picture, *STARS[theme])
    make(n('lineImage'), 480, 20, divider, *LINES[theme])
    make(n('boardBackgroundImage'), 600, 600, panel, *PANELS[theme])
    make(n('borderImage'), 400, 140, frame_box, *BORDERS[theme])
    if theme == 'Classic':
        make(n('left_bg_Image'), 200, 600, honeycomb, 0.55)
        make(n('right_bg_image'), 200, 600, honeycomb, 0.55, True)
        make(n('left_Bg_Image_G'), 160, 520, honeycomb, 0.3)
        make(n('right_Bg_Image_G'), 160, 520, honeycomb, 0.3, True)
    if theme != 'Blue':
        make(n('superBlockImage'), 240, 240, superblock_picture, theme)
    extra = {}
    if theme == 'Blue':
        make(n('backgroundPlain'), 720, 1440, theme_background, 'BluePlain')
        extra['backgroundImagePlain'] = n('backgroundPlain')
    t = THEMES[theme]
    doc = dict(name=theme, fields=fields, textColor=t['text'], backgroundColor=t['bg'], accentColor=t['accent'],
               boardTint='#ffffff', **extra)
    missing = [v for v in fields.values() if v and v not in WRITTEN and not v.startswith(('Dark/', 'Classic/'))]
    assert not missing, missing
    os.makedirs(THEMES_DIR, exist_ok=True)
    with open(os.path.join(THEMES_DIR, theme + '.json'), 'w') as fh:
        json.dump(doc, fh, indent=2)
        fh.write('\n')

def gen_shared():
    make('ui/panel', 600, 700, panel, ('#ffffff', '#f5f2ec'), '#d9d2c4', '#ffffff', 0.1, 48)
    make('ui/panel_dark', 600, 700, panel, ('#2f333c', '#25282f'), '#111216', '#4a505d', 0.18, 48)
    make('ui/message_panel', 600, 220, message_panel)
    make('ui/pill', 360, 120, plain_pill)
    make('ui/circle', 160, 160, lambda s: s.circle(80, 80, 80, fill='#ffffff'))
    make('ui/white', 4, 4, lambda s: s.rect(0, 0, 4, 4, fill='#ffffff'))
    make('ui/loader', 160, 160, loader_ring)
    make('ui/ray', 1000, 1000, rays)
    make('ui/badge_new_best', 480, 200, badge_new_best)
    make('ui/particle', 64, 64, particle)
    make('ui/tutorial_hand', 170, 200, tutorial_hand)
    make('ui/splash_logo', 520, 460, splash_logo)
    # Trophy and divider pairs that follow the skin: index 0 for light skins, 1 for dark ones.
    make('ui/cup_light', 140, 140, trophy, ('#ffe27a', '#f0a81c'), '#3a2a14')
    make('ui/cup_dark', 140, 140, trophy, ('#fff3b0', '#ffc93a'), '#ffffff', '#ffffff')
    make('ui/line_light', 480, 20, divider, '#000000', 0.35)
    make('ui/line_dark', 480, 20, divider, '#ffffff', 0.55)
    for name in SKINS:
        make('skins/' + name, 720, 1440, skin, name)
        make('skins/thumb/' + name, 200, 300, skin, name)

# ---------------------------------------------------------------- mock-ups for checking the art

BOARD_SPRITES = {'Classic': ('Classic/board_1', 'Classic/board_2', 'Classic/superblock', 'Classic/shadow'),
                 'Dark': ('Dark/board_4', 'Dark/board_3', 'Dark/superblock', 'Dark/shadow'),
                 'Light': ('Light/board_4', 'Light/board_3', 'Light/superblock', 'Light/shadow'),
                 'Blue': ('Light/board_3', 'Light/board_4', 'Dark/superblock', 'Light/shadow')}
MOCK_CELLS = ['.........', '.........', '......3..', '.....33..', '1...7777.', '12..2....', '12.55.9..',
              '1244569.8', '444.56688']  # top row first

def cell_sprite(theme, v, start=False):
    if theme == 'Classic': return 'Classic/1'
    if theme == 'Blue': return '1_6'
    return ('Light/%d' if theme == 'Light' and start else 'Dark/%d') % v

def mock_game(s, theme):
    u = 75  # pixels per world unit: 9.6 units across 720 pixels
    wx = lambda x: 360 + x * u
    wy = lambda y: 720 - y * u
    if theme == 'Blue':
        s.rect(0, 0, 720, 1440, fill=THEMES['Blue']['bg'])
    else:
        put(s, theme + '/ui/backgroundImage', 360, 720)
    if theme == 'Classic':
        put(s, 'Classic/ui/left_Bg_Image_G', 80, 720, 1.0); put(s, 'Classic/ui/right_Bg_Image_G', 640, 720, 1.0)
    put(s, theme + '/ui/boardBackgroundImage', 360, 720, 9.5 * u / 600)
    if theme == 'Blue': put(s, 'Blue/frame', 360, 720, u / 100)
    a, b, sup, shadow = BOARD_SPRITES[theme]
    k = 0.85 if theme == 'Blue' else 0.75
    for x in range(9):
        for y in range(9):
            put(s, a if (x // 3 + y // 3) % 2 == 0 else b, wx(x - 4), wy(y - 4), k * u / 100)
            ch = MOCK_CELLS[8 - y][x]
            if ch != '.':
                put(s, cell_sprite(theme, int(ch), start=(x < 3)), wx(x - 4), wy(y - 4), k * u / 100)
    for x, y in ((1, 6), (2, 6), (3, 6), (2, 7)):   # drop preview of a T piece
        put(s, shadow, wx(x - 4), wy(y - 4), k * u / 100, opacity=0.5)
    put(s, sup, wx(3.201), wy(6.002), 0.68 * u / 100)
    put(s, sup, wx(3.201), wy(6.002), 0.68 * u / 100)
    for slot, cells, col in ((-3.2, ((0, 0), (1, 0), (2, 0), (1, 1)), 7), (0, ((0, 0), (0, 1), (1, 0), (1, 1)), 3),
                             (3.2, ((0, 0), (0, 1), (0, 2)), 6)):
        wmax, hmax = max(c[0] for c in cells) + 1, max(c[1] for c in cells) + 1
        for cx, cy in cells:
            put(s, cell_sprite(theme, col), wx(slot - 0.75 * wmax / 2 + (cx + 0.5) * 0.75),
                wy(-6 - 0.75 * hmax / 2 + (cy + 0.5) * 0.75), 0.75 * u / 100)
    put(s, theme + '/ui/rotateBlockImage', wx(-3.2 + 0.25), wy(-6) - 90, 1.0)
    put(s, theme + '/ui/pasueButtonImage', 80, 110, 0.7)
    put(s, theme + '/ui/borderImage', 360, 110, 0.8)
    put(s, theme + '/ui/cupIcon', 300, 110, 0.45)
    put(s, theme + '/ui/starImage', 80, 260, 0.5)
    put(s, theme + '/ui/rotateADSButtonImage', 600, 1350, 0.75)
    put(s, theme + '/ui/lineImage', 360, 1290, 1.0)

def tinted(style, tint):
    t = rgb(tint)
    f = lambda c: hexc(tuple(x * y / 255 for x, y in zip(rgb(c), t)))
    out = dict(style)
    for k, v in style.items():
        if isinstance(v, str) and v.startswith('#'): out[k] = f(v)
        elif isinstance(v, list): out[k] = [f(c) for c in v]
        elif isinstance(v, tuple): out[k] = (f(v[0]), v[1])
    return out

def mock_home(s, theme):
    put(s, 'Blue/ui/backgroundPlain' if theme == 'Blue' else theme + '/ui/backgroundImage', 360, 720)
    if theme == 'Classic':
        put(s, 'Classic/ui/left_bg_Image', 100, 760); put(s, 'Classic/ui/right_bg_image', 620, 760)
    tint = THEMES[theme]['text'] if theme in ('Classic', 'Dark', 'Blue') else '#ffffff'
    style = tinted(NAME_STYLES[theme], tint)
    k = 560 / (WORD_W + SW)
    wordmark(s, 80 + SW / 2 * k, 300, k, **style)
    put(s, theme + '/ui/cupIcon', 300, 430, 0.6); put(s, theme + '/ui/starImage', 440, 430, 0.55)
    put(s, theme + '/ui/lineImage', 360, 500)
    put(s, 'ui/ray', 360, 800, 0.62, opacity=0.35 if theme != 'Light' else 0.6)
    put(s, theme + '/ui/playButtonImage', 360, 800, 1.0)
    row = ['themeButtonImage', 'rateButtonImage', 'setttingButtonImage', 'skinButtonImage']
    for i, f in enumerate(row):
        put(s, theme + '/ui/' + f, 135 + i * 150, 1010, 0.8)
    row2 = ['soundOnImage', 'soundOffImage', 'musicOnImage', 'MusicOffImage', 'vibOnImage', 'vibOffImage']
    for i, f in enumerate(row2):
        put(s, theme + '/ui/' + f, 85 + i * 110, 1160, 0.62)
    row3 = ['homeButtonImage_2', 'restartButtonImage_2', 'rateButtonImage_2', 'skinButtonImage_2', 'i_ButtonImage',
            'backButtonImage']
    for i, f in enumerate(row3):
        put(s, ('Dark' if False else theme) + '/ui/' + f, 85 + i * 110, 1280, 0.62)
    put(s, theme + '/ui/reviveButtonImage', 190, 1390, 0.7)
    put(s, (('Dark' if theme == 'Blue' else theme)) + '/ui/watchVideoButtonImage', 520, 1390, 0.7)

def mock_sheet(s, names, cols, cell_px, bg):
    s.rect(0, 0, s.w, s.h, fill=bg)
    for i, n in enumerate(names):
        w, h = REG[n][0], REG[n][1]
        k = min((cell_px - 16) / w, (cell_px - 16) / h)
        put(s, n, (i % cols + 0.5) * cell_px, (i // cols + 0.5) * cell_px, k)

def preview(out):
    os.makedirs(out, exist_ok=True)
    docs = []
    for theme in THEMES:
        docs += [('game_' + theme, 720, 1440, mock_game, theme), ('home_' + theme, 720, 1440, mock_home, theme)]
        names = sorted({n for n in REG if n.startswith(theme + '/ui/')} - {theme + '/ui/backgroundImage'})
        bg = {'Classic': '#f6ead3', 'Dark': '#1b1d22', 'Light': '#f7f0e4', 'Blue': '#173a8c'}[theme]
        rows = (len(names) + 7) // 8
        docs.append(('ui_' + theme, 8 * 180, rows * 180, mock_sheet, names, 8, 180, bg))
    shared = sorted(n for n in REG if n.startswith('ui/'))
    docs.append(('ui_shared', 8 * 180, ((len(shared) + 7) // 8) * 180, mock_sheet, shared, 8, 180, '#8a8f9a'))
    thumbs = ['skins/thumb/' + n for n in SKINS]
    docs.append(('skins', 5 * 220, 2 * 320, lambda s: [put(s, t, 110 + (i % 5) * 220, 160 + (i // 5) * 320)
                                                      for i, t in enumerate(thumbs)]))
    raster = os.environ.get('SVG2PNG') or shutil.which('rsvg-convert')
    for name, w, h, fn, *args in docs:
        s = Svg(w, h)
        fn(s, *args)
        svg = os.path.join(out, name + '.svg')
        with open(svg, 'w') as fh:
            fh.write(s.text())
        if raster:
            png = svg[:-4] + '.png'
            cmd = [raster, svg, png] if 'rsvg' not in raster else [raster, '-o', png, svg]
            subprocess.run(cmd, check=False)
    print('mock-ups written to', out, '' if raster else '(no SVG rasteriser found: set SVG2PNG)')

def main():
    shutil.rmtree(SPRITES, ignore_errors=True)
    worst = min(palette_report('jewels', JEWELS), palette_report('pastels', PASTELS))
    assert worst >= 12, 'cell colours too close for colour-blind players'
    gen_board()
    for theme in THEMES:
        gen_theme(theme)
    gen_shared()
    for theme in THEMES:   # every field names a picture that exists (or none, on purpose)
        with open(os.path.join(THEMES_DIR, theme + '.json')) as fh:
            for f, v in json.load(fh)['fields'].items():
                assert v == '' or v in REG, (theme, f, v)
    for name in WRITTEN:
        with open(os.path.join(SPRITES, name + '.svg')) as fh:
            text = fh.read()
        for bad in ('<text', '<filter', '<mask', '<clipPath', '<pattern', '<style', 'style=', '<image', '<use'):
            assert bad not in text, (name, bad)
        assert all(t.startswith('<g ') for t in re.findall(r'<[a-z]+ [^>]*transform=', text)), name
        ids = re.findall(r' id="([^"]+)"', text)
        assert len(ids) == len(set(ids)), name
    print('%d sprites written to %s' % (len(WRITTEN), SPRITES))
    if '--preview' in sys.argv:
        preview(sys.argv[sys.argv.index('--preview') + 1])

if __name__ == '__main__':
    main()
