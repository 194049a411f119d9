#!/usr/bin/env python3
"""Draws the sprites of the collect-car event and the season pass into their
atlases (content/UIAtlas/<atlas>.spriteatlas/<sprite>.png): the
double-collect buff by car size and the coin pile ("PublickIcon"), the level
rows' frames, panels and banners, open and claimed ("ActiveRewardUI"), and the
package icons of the pass's premium track ("RankUI"):
  python3 scripts/templates/collect_icons.py
"""
import os
import shutil

from competition_icons import Pixels, rounded, circle, polygon, darker
from icons import ROOT

BLUE, GREEN, GOLD = (70, 120, 220, 255), (70, 180, 100, 255), (255, 200, 40, 255)


def buff(car):
    """The double-collect buff: a car of the event's size under a "x2" flash."""
    c = Pixels(112, 112)
    c.paint(circle(56, 56, 52), (150, 60, 200, 255))
    c.paint(circle(56, 56, 45), (200, 110, 240, 255))
    w = {"x": 26, "z": 34, "d": 42}[car]
    c.paint(rounded(56 - w, 56, 56 + w, 84, 8), (255, 255, 255, 255))
    c.paint(rounded(56 - w + 8, 42, 56 + w - 8, 60, 6), (220, 240, 255, 255))
    c.paint(circle(56 - w + 10, 86, 8), (40, 40, 60, 255))
    c.paint(circle(56 + w - 10, 86, 8), (40, 40, 60, 255))
    c.paint(polygon([(60, 8), (44, 36), (56, 36), (48, 56), (72, 28), (60, 28), (68, 8)]), GOLD)
    return c


def coin_pile():
    c = Pixels(112, 112)
    for x, y in ((36, 70), (76, 70), (56, 44)):
        c.paint(circle(x, y, 28), darker(GOLD, 0.75))
        c.paint(circle(x, y, 22), GOLD)
        c.paint(rounded(x - 4, y - 12, x + 4, y + 12, 2), darker(GOLD, 0.75))
    return c


def frame(color):
    c = Pixels(120, 120)
    c.paint(circle(60, 60, 58), darker(color, 0.6))
    c.paint(circle(60, 60, 50), color)
    return c


def panel(color):
    c = Pixels(200, 120)
    c.paint(rounded(0, 0, 200, 120, 20), darker(color, 0.65))
    c.paint(rounded(5, 5, 195, 114, 16), color)
    return c


def banner(color):
    c = Pixels(160, 48)
    c.paint(polygon([(0, 0), (160, 0), (146, 24), (160, 48), (0, 48), (14, 24)]), color)
    return c


SPRITES = {
    ("PublickIcon", "hdjm-x"): lambda: buff("x"),
    ("PublickIcon", "hdjm-z"): lambda: buff("z"),
    ("PublickIcon", "hdjm-d"): lambda: buff("d"),
    ("PublickIcon", "Sd14_1"): coin_pile,
    ("ActiveRewardUI", "hdjm-05"): lambda: frame(BLUE),
    ("ActiveRewardUI", "hdjm-05a"): lambda: frame(GREEN),
    ("ActiveRewardUI", "hdjm-11"): lambda: panel((60, 90, 180, 255)),
    ("ActiveRewardUI", "hdjm-12"): lambda: panel((50, 140, 80, 255)),
    ("ActiveRewardUI", "hdjm-01"): lambda: banner((240, 170, 50, 255)),
    ("ActiveRewardUI", "hdjm-00"): lambda: banner((90, 190, 110, 255)),
}

if __name__ == "__main__":
    for (atlas, name), draw in SPRITES.items():
        draw().save(atlas, name)
    # The premium track draws its packages from the rank list's atlas: the same pictures as everywhere.
    for name in ("icon_pack", "icon_pass"):
        shutil.copyfile(os.path.join(ROOT, "PublickIcon.spriteatlas", name + ".png"),
                        os.path.join(ROOT, "RankUI.spriteatlas", name + ".png"))


def write_collect_effects():
    """Effects 30-32: the collected cars of each size arriving over home (the arrival effect's sparks around the car)."""
    import json
    effect_dir = os.path.join(ROOT, "..", "Effect", "UI")
    with open(os.path.join(effect_dir, "ResArrive.prefab"), encoding="utf-8") as f:
        base = json.load(f)
    table = os.path.join(ROOT, "..", "config", "EffectConfig.json")
    with open(table, encoding="utf-8") as f:
        text = f.read()
    for effect_id, size in ((30, "x"), (31, "z"), (32, "d")):
        name = "CollectCar_" + size
        tree = json.loads(json.dumps(base))
        tree["name"] = name
        for child in tree["children"]:
            if child["name"] == "Core":
                for comp in child["components"]:
                    if comp["type"] == "AtlasSprite":
                        comp.update(atlas="PublickIcon", sprite="che-" + size)
                    if comp["type"] == "Image":
                        comp["color"] = [1, 1, 1, 1]
        with open(os.path.join(effect_dir, name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(tree, ensure_ascii=False, indent=1) + "\n")
        row = '{"id": %d, "type": 0, "res": "%s", "duration": 1.0},' % (effect_id, name)
        if '"id": %d,' % effect_id not in text:
            text = text.replace('{"id": 33,', row + "\n" + '{"id": 33,')
    with open(table, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    write_collect_effects()
