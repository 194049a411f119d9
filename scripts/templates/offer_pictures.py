#!/usr/bin/env python3
"""Draws the single pictures of the offer windows and pop-ups
(content/Textures/UI/...png: the piggy bank's five panels, bars, titles and
piggies, and the three board features of the new-feature pop-up) and writes
the piggy bank's five title materials (content/Font/Material/Font SDF_*.mat):
  python3 scripts/templates/offer_pictures.py
"""
import json
import os

from icons import Canvas, write_png, rounded, circle, rect, polygon

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
TEXTURES = os.path.join(CONTENT, "Textures", "UI")

# Per bank level: panel face, panel edge, piggy body, title face colour.
LEVELS = {
    1: ((225, 245, 228, 255), (90, 167, 104, 255), (250, 170, 190, 255), (0.75, 1.0, 0.8, 1)),
    2: ((220, 236, 250, 255), (80, 130, 200, 255), (245, 190, 150, 255), (0.75, 0.88, 1.0, 1)),
    3: ((238, 226, 250, 255), (151, 90, 189, 255), (215, 175, 250, 255), (0.9, 0.8, 1.0, 1)),
    4: ((246, 232, 220, 255), (160, 110, 70, 255), (235, 200, 140, 255), (1.0, 0.88, 0.72, 1)),
    5: ((252, 226, 220, 255), (207, 93, 75, 255), (250, 215, 90, 255), (1.0, 0.8, 0.75, 1)),
}
MATERIALS = {1: "green4", 2: "blue9", 3: "purple6", 4: "brown2", 5: "red6"}


def save(canvas, path):
    write_png(os.path.join(TEXTURES, path + ".png"), canvas.n, canvas.n, canvas.px)


def panel(face, edge):
    # 256 pixels with a 110-pixel border on each side: the corners keep their round.
    c = Canvas(256)
    c.paint(rounded(0.0, 0.0, 1.0, 1.0, 0.2), edge, samples=2)
    c.paint(rounded(0.04, 0.04, 0.96, 0.96, 0.18), face, samples=2)
    return c


def bar(edge):
    c = Canvas(128)
    c.paint(rounded(0.0, 0.3, 1.0, 0.7, 0.2), edge, samples=2)
    c.paint(rounded(0.03, 0.34, 0.97, 0.66, 0.16), (60, 50, 70, 255), samples=2)
    return c


def title(edge):
    c = Canvas(128)
    c.paint(polygon([(0.0, 0.3), (0.1, 0.5), (0.0, 0.7), (0.2, 0.7), (0.2, 0.3)]), edge)
    c.paint(polygon([(1.0, 0.3), (0.9, 0.5), (1.0, 0.7), (0.8, 0.7), (0.8, 0.3)]), edge)
    c.paint(rounded(0.12, 0.22, 0.88, 0.78, 0.08), edge)
    return c


def piggy(body, level):
    c = Canvas(160)
    dark = tuple(max(v - 60, 0) for v in body[:3]) + (255,)
    c.paint(circle(0.5, 0.56, 0.34), body)
    c.paint(polygon([(0.3, 0.3), (0.36, 0.12), (0.44, 0.26)]), body)
    c.paint(polygon([(0.56, 0.26), (0.64, 0.12), (0.7, 0.3)]), body)
    c.paint(rect(0.3, 0.82, 0.4, 0.94), dark)
    c.paint(rect(0.6, 0.82, 0.7, 0.94), dark)
    c.paint(rounded(0.72, 0.5, 0.92, 0.66, 0.06), dark)
    c.paint(circle(0.4, 0.46, 0.04), (40, 30, 40, 255))
    c.paint(rect(0.42, 0.3, 0.58, 0.34), dark)
    # the level's coins in the slot
    for i in range(level):
        c.paint(circle(0.2 + i * 0.15, 0.08, 0.05), (250, 200, 60, 255))
    return c


def feature(kind):
    c = Canvas(192)
    c.paint(rounded(0.04, 0.04, 0.96, 0.96, 0.1), (70, 100, 170, 255))
    if kind == 1:  # special car: a long car with a star
        c.paint(rounded(0.12, 0.4, 0.88, 0.68, 0.06), (230, 80, 90, 255))
        c.paint(circle(0.3, 0.7, 0.07), (40, 40, 50, 255))
        c.paint(circle(0.7, 0.7, 0.07), (40, 40, 50, 255))
        c.paint(polygon([(0.5, 0.12), (0.56, 0.26), (0.7, 0.26), (0.59, 0.34), (0.63, 0.48), (0.5, 0.4),
                         (0.37, 0.48), (0.41, 0.34), (0.3, 0.26), (0.44, 0.26)]), (250, 210, 60, 255))
    elif kind == 2:  # car port: a roofed bay with a car waiting
        c.paint(rect(0.15, 0.3, 0.85, 0.4), (200, 200, 210, 255))
        c.paint(rect(0.18, 0.4, 0.24, 0.85), (200, 200, 210, 255))
        c.paint(rect(0.76, 0.4, 0.82, 0.85), (200, 200, 210, 255))
        c.paint(rounded(0.3, 0.55, 0.7, 0.8, 0.05), (90, 200, 120, 255))
    else:  # conveyor: a belt with cars on it
        c.paint(rounded(0.08, 0.58, 0.92, 0.78, 0.08), (60, 60, 70, 255))
        for x in (0.2, 0.4, 0.6, 0.8):
            c.paint(circle(x, 0.68, 0.05), (150, 150, 160, 255))
        c.paint(rounded(0.14, 0.36, 0.44, 0.56, 0.04), (250, 170, 60, 255))
        c.paint(rounded(0.56, 0.36, 0.86, 0.56, 0.04), (80, 160, 240, 255))
    return c


def material(face):
    return {"shader": "TextMeshPro/Distance Field", "color": [1, 1, 1, 1], "colors": {"_FaceColor": list(face)}}


if __name__ == "__main__":
    for level, (face, edge, body, title_face) in LEVELS.items():
        save(panel(face, edge), "PiggyBank/Money_PopPanel_0%d" % level)
        save(bar(edge), "PiggyBank/Money_JdtBg_0%d" % level)
        save(title(edge), "PiggyBank/Money_PopTitle_0%d" % level)
        save(piggy(body, level), "PiggyBank/%d" % level)
        path = os.path.join(CONTENT, "Font", "Material", "Font SDF_%s.mat" % MATERIALS[level])
        with open(path, "w", encoding="utf-8") as f:
            json.dump(material(title_face), f, indent=1)
            f.write("\n")
    for kind in (1, 2, 3):
        save(feature(kind), "Js_ys_img0%d" % kind)
    print("pictures written")
