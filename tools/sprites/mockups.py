"""Mock-ups of the screens, drawn from the generated sprites, for checking the art by eye."""
import os
import shutil
import subprocess

from .buttons import THEMES
from .screens import NAME_STYLES, SW, WORD_W, wordmark
from .skins import SKINS
from .svg import REG, Svg, hexc, put, rgb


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
