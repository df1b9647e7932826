"""Pictures of the screens: the name, trophies, panels, backgrounds and the shared dialog pictures."""
import math

from .cells import JEWELS, PASTELS, SUPER, board_tile, cell, super_cell
from .svg import mix, num, place, soft_shadow, sparkle_d, st, star_pts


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

def superblock_picture(s, theme):
    glow = SUPER[theme][2]
    s.circle(120, 120, 116, fill=s.rad([(0, glow, 0.55), (0.6, glow, 0.18), (1, glow, 0)]))
    place(s, 40, 40, 1.6, super_cell, *SUPER[theme])
    for x, y, r in ((36, 48, 20), (200, 70, 14), (190, 196, 22), (46, 190, 12)):
        s.path(sparkle_d(x, y, r), fill='#ffffff', stroke=glow, stroke_width=2.5, stroke_linejoin='round')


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
