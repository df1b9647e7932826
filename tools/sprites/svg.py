"""SVG writing, colour arithmetic and the colour-blindness check shared by every drawing."""
import itertools
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')


def rgb(h): return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))
def hexc(t): return '#%02x%02x%02x' % tuple(max(0, min(255, round(v))) for v in t)
def mix(a, b, t): return hexc(tuple(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))
def light(c, t): return mix(c, '#ffffff', t)
def dark(c, t): return mix(c, '#000000', t)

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

def st(c, w=10):
    return dict(fill='none', stroke=c, stroke_width=w, stroke_linecap='round', stroke_linejoin='round')
