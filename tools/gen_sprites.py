#!/usr/bin/python3
"""Draws every sprite of the game as SVG under assets/sprites/ and writes the theme files.

Run from anywhere: /usr/bin/python3 tools/gen_sprites.py [--preview DIR]
(with SVG2PNG=path-to-a-rasteriser the mock-ups are also turned into PNG files).
The SVG stays inside what SDL_image's nanosvg draws well: basic shapes, paths, groups with
transforms, flat colours with opacity and linear/radial gradients. No text, filters, masks,
clip paths or patterns; soft shadows are stacked translucent shapes. A sprite's natural size
in world units is its width/100, so a board cell is a 100 x 100 picture.
"""
import json
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True   # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sprites.buttons import THEMES, pill_button, plain_pill, rotate_ads_button, rotate_badge, round_button  # noqa: E402
from sprites.cells import JEWELS, PASTELS, gen_board  # noqa: E402
from sprites.screens import (PANELS, badge_new_best, divider, frame_box, game_name, honeycomb,  # noqa: E402
                             loader_ring, message_panel, panel, particle, rays, splash_logo, star_picture,
                             superblock_picture, theme_background, trophy, tutorial_hand)
from sprites.picker import gen_picker  # noqa: E402
from sprites.focus import focus_corner  # noqa: E402
from sprites.skins import SKINS, skin  # noqa: E402
from sprites.svg import REG, ROOT, SPRITES, WRITTEN, make, palette_report  # noqa: E402

THEMES_DIR = os.path.join(ROOT, 'assets', 'themes')
HAND_DRAWN = ('ads',)   # folders under assets/sprites that this tool leaves alone

FIELDS = ['backgroundImage', 'left_bg_Image', 'right_bg_image', 'gameNameImage', 'cupIcon', 'playButtonImage',
          'themeButtonImage', 'rateButtonImage', 'setttingButtonImage', 'closeButtonImage', 'soundOnImage',
          'soundOffImage', 'musicOnImage', 'MusicOffImage', 'vibOnImage', 'vibOffImage', 'pasueButtonImage',
          'left_Bg_Image_G', 'right_Bg_Image_G', 'HomeButtonImage', 'restartButtonImage', 'resumeButtonImage',
          'skinButtonImage', 'lineImage', 'starImage', 'shareButtonImage', 'homeButtonImage_2', 'rateButtonImage_2',
          'restartButtonImage_2', 'skinButtonImage_2', 'i_ButtonImage', 'boardBackgroundImage', 'homeButtonImage',
          'confirmButtonImage', 'borderImage', 'backButtonImage', 'superBlockImage', 'watchVideoButtonImage',
          'webSiteImage', 'shareImage', 'privacyPoliceImage', 'rotateButtonImage', 'rotateBlockImage',
          'rotateADSButtonImage', 'reviveButtonImage']

# Buttons: field -> (shape, icon, style); 'p' is the filled accent face, 'q' the quiet secondary face.
BUTTONS = {
    'playButtonImage': ('pill', 'play', 'p'), 'themeButtonImage': ('round', 'palette', 'p'),
    'rateButtonImage': ('round', 'star', 'p'), 'setttingButtonImage': ('round', 'gear', 'p'),
    'closeButtonImage': ('round', 'close', 'q'), 'soundOnImage': ('round', 'sound', 'p'),
    'soundOffImage': ('round', 'sound_off', 'q'), 'musicOnImage': ('round', 'music', 'p'),
    'MusicOffImage': ('round', 'music_off', 'q'), 'vibOnImage': ('round', 'vib', 'p'),
    'vibOffImage': ('round', 'vib_off', 'q'), 'pasueButtonImage': ('round', 'pause', 'p'),
    'HomeButtonImage': ('round', 'home', 'p'), 'restartButtonImage': ('round', 'restart', 'p'),
    'resumeButtonImage': ('round', 'play', 'p'), 'skinButtonImage': ('round', 'image', 'p'),
    'shareButtonImage': ('round', 'share', 'p'), 'homeButtonImage_2': ('round', 'home', 'q'),
    'rateButtonImage_2': ('round', 'heart', 'q'), 'restartButtonImage_2': ('round', 'restart', 'q'),
    'skinButtonImage_2': ('round', 'image', 'q'), 'i_ButtonImage': ('round', 'info', 'q'),
    'confirmButtonImage': ('round', 'check', 'p'), 'backButtonImage': ('round', 'back', 'q'),
    'watchVideoButtonImage': ('pill', 'video', 'p'), 'webSiteImage': ('round', 'globe', 'q'),
    'shareImage': ('round', 'share', 'q'), 'privacyPoliceImage': ('round', 'shield', 'q'),
    'rotateButtonImage': ('round', 'rotate', 'p'), 'reviveButtonImage': ('pill', 'heart', 'p'),
}
SHARED = {'homeButtonImage': 'HomeButtonImage'}          # same drawing, one file
FROM_DARK = ('closeButtonImage', 'superBlockImage', 'watchVideoButtonImage')  # Blue shows Dark's pictures
CLASSIC_ONLY = ('left_Bg_Image_G', 'right_Bg_Image_G')   # no picture in the other themes
HIDDEN_ELSEWHERE = ('left_bg_Image', 'right_bg_image')    # tinted clear outside Classic

CUPS = {'Classic': (('#ffe27a', '#f0a81c'), '#7a4a12'), 'Dark': (('#ffe680', '#f5b50f'), '#15171c'),
        'Light': (('#fff0a8', '#f7c94a'), '#5b6b86'), 'Blue': (('#ffffff', '#bfeaff'), '#0d3c9e')}
STARS = {'Classic': (('#ffe27a', '#f0a81c'), '#a8650e'), 'Dark': (('#ffe680', '#f5b50f'), '#15171c'),
         'Light': (('#fff0a8', '#f7c94a'), '#c99a3a'), 'Blue': (('#ffffff', '#bfeaff'), '#0d3c9e')}
LINES = {'Classic': ('#b98a4c', 0.8), 'Dark': ('#ffffff', 0.45), 'Light': ('#8a96ab', 0.6), 'Blue': ('#ffffff', 0.7)}
BORDERS = {'Classic': ('#d2a86a', '#fff6e4', 0.75), 'Dark': ('#4a505d', '#2a2e36', 0.8),
           'Light': ('#d8cdb9', '#ffffff', 0.75), 'Blue': ('#5fc8ff', '#0d2a6e', 0.6)}

def ui_name(theme, field): return '%s/ui/%s' % (theme, field)

def gen_theme(theme):
    fields = {}
    for f in FIELDS:
        if theme == 'Blue' and f in FROM_DARK:
            fields[f] = ui_name('Dark', f)
        elif theme != 'Classic' and f in CLASSIC_ONLY:
            fields[f] = ''
        elif theme != 'Classic' and f in HIDDEN_ELSEWHERE:
            fields[f] = ui_name('Classic', f)
        elif f in SHARED:
            fields[f] = ui_name(theme, SHARED[f])
        else:
            fields[f] = ui_name(theme, f)
    n = lambda f: ui_name(theme, f)
    for f, (shape, icon, style) in BUTTONS.items():
        if fields[f] != n(f): continue
        if shape == 'round': make(n(f), 160, 160, round_button, theme, style, icon)
        else: make(n(f), 360, 120, pill_button, theme, style, icon)
    make(n('rotateADSButtonImage'), 160, 160, rotate_ads_button, theme)
    make(n('rotateBlockImage'), 70, 70, rotate_badge, theme)
    make(n('backgroundImage'), 720, 1440, theme_background, theme)
    make(n('gameNameImage'), 600, 170, game_name, theme)
    make(n('cupIcon'), 140, 140, trophy, *CUPS[theme])
    make(n('starImage'), 100, 100, star_picture, *STARS[theme])
    make(n('lineImage'), 480, 20, divider, *LINES[theme])
    make(n('boardBackgroundImage'), 600, 600, panel, *PANELS[theme])
    make(n('borderImage'), 400, 140, frame_box, *BORDERS[theme])
    if theme == 'Classic':
        make(n('left_bg_Image'), 200, 600, honeycomb, 0.55)
        make(n('right_bg_image'), 200, 600, honeycomb, 0.55, True)
        make(n('left_Bg_Image_G'), 160, 520, honeycomb, 0.3)
        make(n('right_Bg_Image_G'), 160, 520, honeycomb, 0.3, True)
    if theme != 'Blue':
        make(n('superBlockImage'), 240, 240, superblock_picture, theme)
    extra = {}
    if theme == 'Blue':
        make(n('backgroundPlain'), 720, 1440, theme_background, 'BluePlain')
        extra['backgroundImagePlain'] = n('backgroundPlain')
    t = THEMES[theme]
    doc = dict(name=theme, fields=fields, textColor=t['text'], backgroundColor=t['bg'], accentColor=t['accent'],
               boardTint='#ffffff', **extra)
    missing = [v for v in fields.values() if v and v not in WRITTEN and not v.startswith(('Dark/', 'Classic/'))]
    assert not missing, missing
    os.makedirs(THEMES_DIR, exist_ok=True)
    with open(os.path.join(THEMES_DIR, theme + '.json'), 'w') as fh:
        json.dump(doc, fh, indent=2)
        fh.write('\n')

def gen_shared():
    make('ui/panel', 600, 700, panel, ('#ffffff', '#f5f2ec'), '#d9d2c4', '#ffffff', 0.1, 48)
    make('ui/panel_dark', 600, 700, panel, ('#2f333c', '#25282f'), '#111216', '#4a505d', 0.18, 48)
    make('ui/message_panel', 600, 220, message_panel)
    make('ui/pill', 360, 120, plain_pill)
    make('ui/circle', 160, 160, lambda s: s.circle(80, 80, 80, fill='#ffffff'))
    make('ui/white', 4, 4, lambda s: s.rect(0, 0, 4, 4, fill='#ffffff'))
    make('ui/loader', 160, 160, loader_ring)
    make('ui/ray', 1000, 1000, rays)
    make('ui/badge_new_best', 480, 200, badge_new_best)
    make('ui/particle', 64, 64, particle)
    make('ui/tutorial_hand', 170, 200, tutorial_hand)
    make('ui/splash_logo', 520, 460, splash_logo)
    # Trophy and divider pairs that follow the skin: index 0 for light skins, 1 for dark ones.
    make('ui/cup_light', 140, 140, trophy, ('#ffe27a', '#f0a81c'), '#3a2a14')
    make('ui/cup_dark', 140, 140, trophy, ('#fff3b0', '#ffc93a'), '#ffffff', '#ffffff')
    make('ui/line_light', 480, 20, divider, '#000000', 0.35)
    make('ui/line_dark', 480, 20, divider, '#ffffff', 0.55)
    for name in SKINS:
        make('skins/' + name, 720, 1440, skin, name)
        make('skins/thumb/' + name, 200, 300, skin, name)
    make('ui/focus_corner', 100, 100, focus_corner)
    gen_picker()

def main():
    # Pictures drawn by hand elsewhere (the house adverts' own art) are not this tool's to remove.
    for entry in os.listdir(SPRITES) if os.path.isdir(SPRITES) else []:
        if entry in HAND_DRAWN: continue
        path = os.path.join(SPRITES, entry)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    worst = min(palette_report('jewels', JEWELS), palette_report('pastels', PASTELS))
    assert worst >= 12, 'cell colours too close for colour-blind players'
    gen_board()
    for theme in THEMES:
        gen_theme(theme)
    gen_shared()
    for theme in THEMES:   # every field names a picture that exists (or none, on purpose)
        with open(os.path.join(THEMES_DIR, theme + '.json')) as fh:
            for f, v in json.load(fh)['fields'].items():
                assert v == '' or v in REG, (theme, f, v)
    for name in WRITTEN:
        with open(os.path.join(SPRITES, name + '.svg')) as fh:
            text = fh.read()
        for bad in ('<text', '<filter', '<mask', '<clipPath', '<pattern', '<style', 'style=', '<image', '<use'):
            assert bad not in text, (name, bad)
        assert all(t.startswith('<g ') for t in re.findall(r'<[a-z]+ [^>]*transform=', text)), name
        ids = re.findall(r' id="([^"]+)"', text)
        assert len(ids) == len(set(ids)), name
    print('%d sprites written to %s' % (len(WRITTEN), SPRITES))
    if '--preview' in sys.argv:
        from sprites.mockups import preview
        preview(sys.argv[sys.argv.index('--preview') + 1])

if __name__ == '__main__':
    main()
