"""Skins: calm full-screen backgrounds, drawn for any canvas size so thumbnails share the drawing."""
import math

from .svg import dark, num, rrect_d, sparkle_d, st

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
