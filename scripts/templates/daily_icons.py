#!/usr/bin/env python3
"""Draws the sprites of the daily event windows into their atlases
(content/UIAtlas/<atlas>.spriteatlas/<sprite>.png): the sign-in cards, not
reached and reached, and the claimed tick ("SignUI"); the daily challenge's
first progress box, closed and opened ("PublickIcon"); the lucky wheel's
face, rim and pointer ("LuckyDrawUI"):
  python3 scripts/templates/daily_icons.py
"""
import math

from competition_icons import Pixels, rounded, circle, polygon, darker
from holiday_icons import gift, lighter

WHEEL = 512


def card(color):
    c = Pixels(180, 230)
    c.paint(rounded(0, 0, 180, 230, 20), darker(color, 0.6))
    c.paint(rounded(6, 6, 174, 222, 16), color)
    c.paint(rounded(14, 54, 166, 214, 12), lighter(color, 1.2))
    return c


def tick():
    c = Pixels(120, 120)
    c.paint(circle(60, 60, 56), (40, 150, 70, 235))
    c.paint(polygon([(28, 62), (40, 50), (54, 66), (86, 32), (98, 44), (54, 88)]), (255, 255, 255, 255))
    return c


def wheel(colors, sectors=8):
    """The wheel's face: `sectors` slices, the first centred straight up, then counter-clockwise."""
    c = Pixels(WHEEL, WHEEL)
    m = WHEEL / 2
    step = 360.0 / sectors

    def slice_of(x, y):
        a = math.degrees(math.atan2(-(x - m), m - y)) % 360  # counter-clockwise from up
        return int(((a + step / 2) % 360) // step)

    for k, color in enumerate(colors):
        c.paint(lambda x, y, k=k: math.hypot(x - m, y - m) <= m - 10 and slice_of(x, y) % len(colors) == k, color)
    c.paint(circle(m, m, 34), (255, 250, 230, 255))
    return c


def rim():
    c = Pixels(WHEEL, WHEEL)
    m = WHEEL / 2
    c.paint(lambda x, y: m - 14 <= math.hypot(x - m, y - m) <= m, (250, 200, 60, 255))
    for i in range(16):
        a = math.radians(i * 22.5)
        c.paint(circle(m + (m - 7) * math.sin(a), m - (m - 7) * math.cos(a), 5), (255, 250, 220, 255))
    return c


def pointer():
    c = Pixels(80, 110)
    c.paint(polygon([(40, 108), (6, 30), (74, 30)]), (220, 50, 50, 255))
    c.paint(circle(40, 34, 30), (220, 50, 50, 255))
    c.paint(circle(40, 34, 16), (255, 230, 120, 255))
    return c


SPRITES = {
    ("SignUI", "Qd_frame01"): lambda: card((96, 110, 150, 255)),
    ("SignUI", "Qd_frame02"): lambda: card((226, 150, 40, 255)),
    ("SignUI", "Qd_gotten"): tick,
    ("PublickIcon", "lh-lv01"): lambda: gift((80, 190, 110, 255), (255, 240, 240, 255), False),
    ("PublickIcon", "lh-lv02"): lambda: gift((80, 190, 110, 255), (255, 240, 240, 255), True),
    ("LuckyDrawUI", "zp_wheel"): lambda: wheel([(250, 110, 90, 255), (255, 214, 110, 255)]),
    ("LuckyDrawUI", "zp_rim"): rim,
    ("LuckyDrawUI", "zp_pointer"): pointer,
}

if __name__ == "__main__":
    for (atlas, name), draw in SPRITES.items():
        draw().save(atlas, name)
