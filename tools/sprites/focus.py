"""The corner of the keyboard focus ring: a quarter of a light band on a darker rim, so the ring
reads on the light and the dark themes alike. The game draws four of them, turned, and joins them
with flat bars whose bands match these fractions (platform/ui/keyboard_focus.cpp)."""

RIM = (0.0, 0.30)    # from the outer edge, as fractions of the radius
BAND = (0.07, 0.23)


def quarter(outer, inner):
    """The top-left quarter of an annulus centred on the picture's lower-right corner (100, 100)."""
    ro, ri = 100 * (1 - outer), 100 * (1 - inner)
    return ('M %g 100 A %g %g 0 0 1 100 %g L 100 %g A %g %g 0 0 0 %g 100 Z'
            % (100 - ro, ro, ro, 100 - ro, 100 - ri, ri, ri, 100 - ri))


def focus_corner(s):
    # Opaque, so the bars the game lays over the joins hide them without a darker seam.
    s.path(quarter(*RIM), fill='#1b2550')
    s.path(quarter(*BAND), fill='#ffffff')
