"""Board pictures: background shading, placed cells, the super block, the drop preview and the frame."""
import math

from .svg import dark, light, make, rrect_d, sparkle_d, star_pts

# Nine jewel colours. Searched so that every pair stays apart in CIELAB for normal vision and
# under full protanopia and deuteranopia: they differ in lightness as much as in hue.
JEWELS = ['#ae0c2d', '#c6551b', '#fbea32', '#73c819', '#0f8b57',
          '#44e9f9', '#1277ff', '#541cc1', '#f684c0']
PASTELS = ['#d26278', '#db8a61', '#fff272', '#95d159', '#61d1a9',
           '#7bf0fe', '#65a2ff', '#8560d1', '#faa6d4']


SUPER = {'Classic': ('#d9781c', '#fff0b8', '#ffd54a', '#7a3e0c'), 'Dark': ('#5a2bd6', '#ffe27a', '#ffcf3a', '#2a0f6e'),
         'Light': ('#f49ac8', '#ffffff', '#ffe066', '#8a5a9e')}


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

def shadow_cell(s, body, rim):
    """The drop preview. The board draws it at half opacity and a held piece covers most of it, so it
    is a solid tile (its colour carries into the gaps around the piece) with a rim of the opposite
    lightness, which keeps it readable on both the light and the dark shading squares."""
    s.rect(3, 3, 94, 94, 20, fill=body)
    s.rect(9, 9, 82, 82, 15, fill='none', stroke=rim, stroke_width=6, stroke_opacity=0.9)
    s.rect(16, 13, 68, 12, 6, fill=rim, fill_opacity=0.45)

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
    make('Classic/shadow', 100, 100, shadow_cell, '#6e4414', '#fff3d6')
    make('Dark/shadow', 100, 100, shadow_cell, '#ffffff', '#9aa4ba')
    make('Light/shadow', 100, 100, shadow_cell, '#3f5275', '#ffffff')
    make('square', 100, 100, cleared_cell)
    make('Blue/frame', 950, 950, blue_frame)
