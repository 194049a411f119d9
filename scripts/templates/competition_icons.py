#!/usr/bin/env python3
"""Draws the sprites of the competition windows into their atlases
(content/UIAtlas/<atlas>.spriteatlas/<sprite>.png): the rank list's medals,
chests and row panels ("RankUI"), the ladder's step marks and chests
("LadderUI"), the unknown opponent's head ("HeadUI") and the head frames of
the head table's atlas ("HeadAtlas").

Plain shapes with anti-aliased coverage, in pixel coordinates:
  python3 scripts/templates/competition_icons.py
"""
import math
import os

from icons import ROOT, Canvas, circle, polygon, rect, ring, rounded, star, write_png


class Pixels:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0] * (w * h * 4)

    def paint(self, inside, color, samples=2):
        """Blends `color` where inside(x, y) holds (pixels, y down)."""
        for py in range(self.h):
            for px in range(self.w):
                hit = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples):
                            hit += 1
                if not hit:
                    continue
                a = color[3] / 255.0 * hit / (samples * samples)
                i = (py * self.w + px) * 4
                da = self.px[i + 3] / 255.0
                oa = a + da * (1 - a)
                for k in range(3):
                    self.px[i + k] = int(round((color[k] * a + self.px[i + k] * da * (1 - a)) / oa)) if oa else 0
                self.px[i + 3] = int(round(oa * 255))

    def save(self, atlas, name):
        write_png(os.path.join(ROOT, atlas + ".spriteatlas", name + ".png"), self.w, self.h, self.px)
        print(atlas, name)


def darker(c, f=0.7):
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


GOLD = (250, 200, 50, 255)
SILVER = (200, 206, 220, 255)
BRONZE = (205, 127, 60, 255)
GREEN = (70, 190, 100, 255)
YELLOW = (255, 225, 80, 255)
BLUE = (70, 120, 220, 255)
PURPLE = (150, 80, 210, 255)
WOOD = (130, 75, 40, 255)
WHITE = (255, 255, 255, 255)


def medal(color, number_marks):
    c = Pixels(96, 96)
    c.paint(polygon([(30, 0), (46, 0), (40, 40), (26, 40)]), (220, 60, 60, 255))
    c.paint(polygon([(50, 0), (66, 0), (70, 40), (56, 40)]), (60, 110, 220, 255))
    c.paint(circle(48, 58, 34), darker(color))
    c.paint(circle(48, 58, 28), color)
    c.paint(star(48, 58, 9, 20), darker(color, 0.85))
    for i in range(number_marks):
        c.paint(circle(48 - (number_marks - 1) * 7 + i * 14, 84, 3.5), WHITE)
    return c


def chest(color, opened=False):
    c = Pixels(96, 96)
    c.paint(rounded(10, 44, 86, 88, 6), WOOD)
    c.paint(rounded(10, 56, 86, 66, 2), color)
    if opened:
        c.paint(polygon([(10, 40), (86, 40), (78, 10), (18, 10)]), darker(WOOD, 1.2))
        c.paint(rounded(14, 34, 82, 46, 4), (255, 240, 150, 255))
    else:
        c.paint(rounded(8, 20, 88, 48, 10), darker(WOOD, 1.2))
        c.paint(rounded(8, 30, 88, 38, 2), color)
    c.paint(rounded(40, 44, 56, 62, 3), darker(color, 0.8))
    return c


class UnitCanvas(Canvas):
    """icons.py's square canvas (0..1 coordinates), saved through the same call as the others."""
    def save(self, atlas, name):
        super().save(atlas, name)
        print(atlas, name)


def open_chest(wood, band):
    c = UnitCanvas(96)
    c.paint(rounded(0.12, 0.46, 0.88, 0.86, 0.05), band)
    c.paint(rounded(0.16, 0.5, 0.84, 0.82, 0.04), wood)
    c.paint(rect(0.12, 0.56, 0.88, 0.62), band)
    c.paint(lambda x, y: ((x - 0.5) / 0.36) ** 2 + ((y - 0.48) / 0.08) ** 2 <= 1, (255, 236, 140, 255))
    c.paint(rounded(0.14, 0.1, 0.86, 0.42, 0.05), band)
    c.paint(rounded(0.18, 0.14, 0.82, 0.38, 0.04), wood)
    c.paint(rounded(0.43, 0.54, 0.57, 0.7, 0.03), (250, 220, 80, 255))
    return c


def panel(color, w=376, h=69):
    c = Pixels(w, h)
    c.paint(rounded(0, 0, w, h, 18), darker(color, 0.6))
    c.paint(rounded(4, 4, w - 4, h - 6, 15), color)
    c.paint(rounded(10, 8, w - 10, h * 0.42, 10), tuple(min(255, int(v * 1.12)) for v in color[:3]) + (255,))
    return c


def step_mark(color):
    c = Pixels(96, 96)
    c.paint(circle(48, 48, 44), darker(color))
    c.paint(circle(48, 48, 38), color)
    return c


def frame(color):
    c = Pixels(128, 128)
    c.paint(ring(64, 64, 52, 63), darker(color))
    c.paint(ring(64, 64, 54, 60), color)
    return c


def unknown_head():
    c = Pixels(128, 128)
    c.paint(circle(64, 64, 60), (120, 128, 150, 255))
    c.paint(circle(64, 50, 22), (200, 205, 220, 255))
    c.paint(rounded(26, 78, 102, 124, 30), (200, 205, 220, 255))
    return c


SPRITES = {
    ("RankUI", "Phb_Jp_01"): lambda: medal(GOLD, 1),
    ("RankUI", "Phb_Jp_02"): lambda: medal(SILVER, 2),
    ("RankUI", "Phb_Jp_03"): lambda: medal(BRONZE, 3),
    ("RankUI", "Phb_Bx01"): lambda: chest(GOLD),
    ("RankUI", "Phb_Bx02"): lambda: chest(SILVER),
    ("RankUI", "Phb_Bx03"): lambda: chest(BRONZE),
    ("RankUI", "Phb_Bx04"): lambda: chest(GREEN),
    ("RankUI", "Phb_Bx05"): lambda: chest(YELLOW),
    ("RankUI", "Phb_Panel_01"): lambda: panel((196, 128, 24, 255)),
    ("RankUI", "Phb_Panel_02"): lambda: panel((104, 118, 150, 255)),
    ("RankUI", "Phb_Panel_03"): lambda: panel((150, 82, 44, 255)),
    ("RankUI", "Phb_Panel_04"): lambda: panel((72, 104, 170, 255)),
    ("RankUI", "Phb_Panel_05"): lambda: panel(PURPLE, 416, 76),
    ("LadderUI", "lan"): lambda: step_mark(BLUE),
    ("LadderUI", "lv"): lambda: step_mark(GREEN),
    # The ladder's closed chests are icons.py's; these are the same chests opened.
    ("LadderUI", "chest_1_Open"): lambda: open_chest((170, 110, 60, 255), (110, 70, 40, 255)),
    ("LadderUI", "chest_2_Open"): lambda: open_chest((150, 160, 180, 255), (90, 100, 120, 255)),
    ("LadderUI", "chest_3_Open"): lambda: open_chest((240, 190, 60, 255), (180, 120, 30, 255)),
    ("HeadUI", "9"): unknown_head,
}
FRAMES = [(255, 120, 120, 255), (255, 180, 80, 255), (250, 220, 80, 255), (120, 210, 120, 255), (90, 200, 220, 255),
          (90, 140, 240, 255), (190, 110, 240, 255), (240, 120, 200, 255), (200, 200, 210, 255)]
for i, col in enumerate(FRAMES):
    SPRITES[("HeadAtlas", "Home_Bg_Txk0%d" % (i + 1))] = (lambda col=col: frame(col))

if __name__ == "__main__":
    for (atlas, name), draw in SPRITES.items():
        draw().save(atlas, name)
