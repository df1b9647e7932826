#!/usr/bin/python3
"""Draws the corner of the keyboard focus ring: a quarter of a light band on a darker rim, so the
ring reads on the light and the dark themes alike. The game draws four of them, turned, and joins
them with flat bars whose bands match the fractions below (platform/ui/keyboard_focus.cpp).

Run from anywhere: /usr/bin/python3 tools/gen_focus_ring.py
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'assets', 'sprites', 'ui', 'focus_corner.svg')

RIM = (0.0, 0.30)    # from the outer edge, as fractions of the radius
BAND = (0.07, 0.23)


def quarter(outer, inner):
    """The top-left quarter of an annulus centred on the picture's lower-right corner (100, 100)."""
    ro, ri = 100 * (1 - outer), 100 * (1 - inner)
    return ('M %g 100 A %g %g 0 0 1 100 %g L 100 %g A %g %g 0 0 0 %g 100 Z'
            % (100 - ro, ro, ro, 100 - ro, 100 - ri, ri, ri, 100 - ri))


def main():
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
           '<path d="%s" fill="#0d1433" fill-opacity="0.55"/>\n'
           '<path d="%s" fill="#ffffff"/>\n'
           '</svg>\n' % (quarter(*RIM), quarter(*BAND)))
    with open(OUT, 'w', newline='\n') as f:
        f.write(svg)


if __name__ == '__main__':
    main()
