"""The icon set: 100 x 100 boxes, round caps and joins, 10-unit strokes."""
import math

from .svg import st, star_pts

# One style throughout: 100 x 100 box, round caps and joins, 10-unit strokes.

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
