#!/usr/bin/env python3
"""Draws the sprites of the collection and holiday windows into their atlases
(content/UIAtlas/<atlas>.spriteatlas/<sprite>.png): the collection rows' card
and name plate, collected and not ("CollectionUI"), and the holiday gift
track's four boxes, closed and opened ("PublickIcon"):
  python3 scripts/templates/holiday_icons.py
"""
from competition_icons import Pixels, rounded, circle, polygon, darker

CARD_ON, CARD_OFF = (44, 82, 170, 255), (96, 100, 116, 255)
PLATE_ON, PLATE_OFF = (28, 44, 100, 255), (140, 144, 156, 255)


def lighter(c, f=1.15):
    return tuple(min(255, int(v * f)) for v in c[:3]) + (c[3],)


def card(color):
    c = Pixels(200, 240)
    c.paint(rounded(0, 0, 200, 240, 22), darker(color, 0.6))
    c.paint(rounded(6, 6, 194, 232, 18), color)
    c.paint(rounded(14, 14, 186, 110, 14), lighter(color))
    return c


def plate(color):
    c = Pixels(180, 48)
    c.paint(rounded(0, 0, 180, 48, 20), darker(color, 0.7))
    c.paint(rounded(3, 3, 177, 42, 17), color)
    return c


def gift(box, ribbon, opened):
    c = Pixels(112, 112)
    c.paint(rounded(16, 50, 96, 104, 6), box)
    c.paint(rounded(50, 50, 62, 104, 1), ribbon)
    if opened:
        # The lid lifted off to the side and a glow over the open box.
        c.paint(circle(56, 44, 26), (255, 246, 170, 200))
        c.paint(polygon([(8, 30), (52, 14), (58, 28), (14, 44)]), lighter(box))
    else:
        c.paint(rounded(10, 36, 102, 56, 5), lighter(box))
        c.paint(rounded(50, 36, 62, 56, 1), ribbon)
        c.paint(circle(46, 28, 10), ribbon)
        c.paint(circle(66, 28, 10), ribbon)
    return c


BOXES = [("lh-h", (230, 80, 80, 255), (255, 220, 90, 255)),    # red
         ("lv-l", (80, 190, 110, 255), (255, 240, 240, 255)),   # green
         ("lh-l", (80, 140, 235, 255), (255, 220, 90, 255)),    # blue
         ("lh-z", (170, 100, 220, 255), (255, 230, 120, 255))]  # purple

SPRITES = {
    ("CollectionUI", "Collect_Cpk_01"): lambda: card(CARD_ON),
    ("CollectionUI", "Collect_Cpk_02"): lambda: card(CARD_OFF),
    ("CollectionUI", "Collect_Wendb_01"): lambda: plate(PLATE_ON),
    ("CollectionUI", "Collect_Wendb_02"): lambda: plate(PLATE_OFF),
}
for prefix, box, ribbon in BOXES:
    SPRITES[("PublickIcon", prefix + "01")] = (lambda b=box, r=ribbon: gift(b, r, False))
    SPRITES[("PublickIcon", prefix + "02")] = (lambda b=box, r=ribbon: gift(b, r, True))

if __name__ == "__main__":
    for (atlas, name), draw in SPRITES.items():
        draw().save(atlas, name)
