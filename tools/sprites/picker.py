"""The picker's pictures: a card per theme, the selection ring, the lock, price tags and the star badge.

Labels (names, prices) are the game's own text drawn over these; the pictures carry no text.
"""
from .buttons import THEMES, button_face
from .icons import ic_check
from .svg import REG, dark, place, soft_shadow, star_pts, st

# Each theme's card shows its own page colours, board shading and cells; the board pictures are the
# ones the board uses, so a card can never disagree with the game it previews.
CARD_LOOK = {
    'Classic': (('#fdf6e8', '#f0d9b2'), '#e8c48a', ('Classic/board_1', 'Classic/board_2'), ['Classic/1'] * 4),
    'Dark': (('#2a2d35', '#121317'), '#7b5cff', ('Dark/board_4', 'Dark/board_3'),
             ['Dark/1', 'Dark/7', 'Dark/3', 'Dark/5']),
    'Light': (('#fffbf3', '#f5ecdc'), '#bfe0ff', ('Light/board_4', 'Light/board_3'),
              ['Light/1', 'Light/7', 'Light/3', 'Light/5']),
    'Blue': (('#1f4aa8', '#0f2a6e'), '#5fb8ff', ('Light/board_3', 'Light/board_4'), ['1_6'] * 4),
}
# Where the four cells of the little board sit (column, row from the top): an L and a single.
CARD_CELLS = [(0, 0), (0, 1), (1, 1), (2, 2)]

def draw(s, name, x, y, w, h):
    pw, ph, fn, args = REG[name]
    s.open(transform='translate(%g %g) scale(%g %g)' % (x, y, w / pw, h / ph))
    size, (s.w, s.h) = (s.w, s.h), (pw, ph)
    fn(s, *args)
    s.w, s.h = size
    s.close()

def theme_card(s, theme):
    w, h = s.w, s.h
    page, glow, shading, cells = CARD_LOOK[theme]
    r, x, y, cw, ch = 30, 8, 8, w - 16, h - 20
    soft_shadow(s, x, y, cw, ch, r, steps=3, alpha=0.08, spread=2.5, dy=5)
    s.rect(x, y + 4, cw, ch, r, fill=dark(page[1], 0.3))
    s.rect(x, y, cw, ch, r, fill=s.lin([(0, page[0]), (1, page[1])]))
    # A soft glow in the top corner, kept inside the card (no clipping: a radial fade to nothing).
    s.rect(x, y, cw, ch, r, fill=s.rad([(0, glow, 0.45), (1, glow, 0)], cx=0.85, cy=0.1, r=0.6))
    cell = (cw - 40) / 3
    x0, y0 = x + 20, y + ch / 2 - cell * 1.5
    for cx in range(3):
        for cy in range(3):
            draw(s, shading[(cx + cy) % 2], x0 + cx * cell, y0 + cy * cell, cell, cell)
    for (cx, cy), name in zip(CARD_CELLS, cells):
        draw(s, name, x0 + cx * cell, y0 + cy * cell, cell, cell)
    s.rect(x + 2, y + 2, cw - 4, ch - 4, r - 2, fill='none', stroke='#ffffff', stroke_width=3, stroke_opacity=0.45)

def card_selected(s):
    """White, so the game tints it with the theme's accent: a thick ring and a tick badge."""
    w, h, r = s.w, s.h, 34
    s.rect(4, 4, w - 8, h - 12, r, fill='none', stroke='#ffffff', stroke_width=8)
    cx, cy, br = w - 34, 34, 26
    s.circle(cx, cy + 3, br + 3, fill='#000000', fill_opacity=0.18)
    s.circle(cx, cy, br + 3, fill='#ffffff')
    s.circle(cx, cy, br, fill=s.lin([(0, '#6fe39a'), (1, '#23b45c')]))
    place(s, cx - br * 0.75, cy - br * 0.75, br * 1.5 / 100, ic_check, '#ffffff', '#23b45c')

def lock(s):
    """A padlock on a soft disc, for a skin not bought yet."""
    s.circle(50, 53, 46, fill='#000000', fill_opacity=0.18)
    s.circle(50, 50, 46, fill=s.lin([(0, '#4a5060'), (1, '#2a2e38')]))
    s.circle(50, 50, 43, fill='none', stroke='#ffffff', stroke_width=2.5, stroke_opacity=0.25)
    s.path('M36,48 V38 C36,28 42,22 50,22 C58,22 64,28 64,38 V48', **st('#e9ecf2', 8))
    s.rect(28, 44, 44, 34, 9, fill=s.lin([(0, '#ffe27a'), (1, '#f0a81c')]), stroke='#7a4a12', stroke_width=3)
    s.circle(50, 58, 5, fill='#7a4a12')
    s.rect(47.5, 58, 5, 11, 2.5, fill='#7a4a12')
    s.rect(33, 47, 34, 6, 3, fill='#ffffff', fill_opacity=0.45)

def star_icon(s, cx, cy, ro, outline='#a8650e'):
    s.poly(star_pts(cx, cy + ro * 0.08, ro, ro * 0.44), fill='#000000', fill_opacity=0.15)
    s.poly(star_pts(cx, cy, ro, ro * 0.44), fill=s.lin([(0, '#ffe680'), (1, '#f5b50f')]), stroke=outline,
           stroke_width=ro * 0.14, stroke_linejoin='round')
    s.poly(star_pts(cx, cy - ro * 0.12, ro * 0.5, ro * 0.22), fill='#ffffff', fill_opacity=0.4)

def price_tag(s):
    """A buy button: the star on the left, the price (a label of the game) to its right."""
    w, h = s.w, s.h
    m = h * 0.08
    button_face(s, m, m * 0.5, w - 2 * m, h - 2 * m,
                dict(face=('#ffd46b', '#f29d1c'), lip='#b96c0c'), gloss=0.5)
    bh = h - 2 * m
    s.circle(m + bh / 2, m * 0.5 + bh / 2, bh * 0.4, fill='#ffffff', fill_opacity=0.3)
    star_icon(s, m + bh / 2, m * 0.5 + bh / 2 + 1, bh * 0.34, '#a8650e')

def star_badge(s):
    """The star count's badge: a gold star on a round plate."""
    w = s.w
    c = w / 2
    s.circle(c, c + 4, c - 4, fill='#000000', fill_opacity=0.15)
    s.circle(c, c, c - 4, fill=s.lin([(0, '#fff6d6'), (1, '#ffe08a')]))
    s.circle(c, c, c - 8, fill='none', stroke='#f0a81c', stroke_width=4, stroke_opacity=0.7)
    star_icon(s, c, c + 1, c * 0.58)

def use_pill(s, face, lip):
    w, h = s.w, s.h
    m = h * 0.08
    button_face(s, m, m * 0.5, w - 2 * m, h - 2 * m, dict(face=face, lip=lip), gloss=0.45)

def sheet(s, top, bottom, glow):
    """A full-screen page for the skin screen: a calm gradient with one soft light."""
    w, h = s.w, s.h
    s.rect(0, 0, w, h, fill=s.lin([(0, top), (1, bottom)]))
    s.circle(w * 0.85, h * 0.08, w * 0.55, fill=s.rad([(0, glow, 0.35), (1, glow, 0)]))

def gen_picker():
    from .svg import make
    for theme in ('Classic', 'Dark', 'Light', 'Blue'):
        make('ui/theme_card_' + theme, 220, 300, theme_card, theme)
    make('ui/card_selected', 220, 300, card_selected)
    make('ui/lock', 100, 100, lock)
    make('ui/sheet_dark', 360, 720, sheet, '#232838', '#12151f', '#7b5cff')
    make('ui/sheet_light', 360, 720, sheet, '#fbf8f2', '#ece4d6', '#bfe0ff')
    make('ui/price_tag', 260, 90, price_tag)
    make('ui/star_badge', 120, 120, star_badge)
    make('ui/use_pill', 260, 90, use_pill, ('#8be8a8', '#2fbf68'), '#1d8a47')
    make('ui/used_pill', 260, 90, use_pill, ('#f2f4f8', '#d9dee8'), '#aab2c2')
