"""Round and pill buttons in the colours of each theme."""
from .icons import ICONS, ic_rotate, ic_video
from .svg import place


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


def plain_pill(s):
    button_face(s, 10, 6, s.w - 20, s.h - 20, gloss=0.45,
                st_=dict(face=('#ffffff', '#eceff4'), lip='#c4cad6'))
