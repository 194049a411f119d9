#!/usr/bin/env python3
"""Writes the rating prompt's object template (content/builtin/UI/EvaluateUI.prefab),
a built-in resource of the SDK layer. Its three layouts share one root: "Old"
(three picture buttons), "New" (five stars, then feedback or no) and
"XunWenpingjia" (rate now or not). The prompt is scaled by 0.66 on a 720-wide
portrait canvas, so it is laid out at 1.5 times the size it shows:
  python3 scripts/templates/evaluate_ui.py
"""
import json
import os

from shop_and_loss import Node, image, text, panel, GOLD, WHITE, GREEN, GRAY, BLUE

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "builtin", "UI")
DIM = [0, 0, 0, 0.7]
UNLIT = [0.42, 0.46, 0.58, 1]
STAR = ("fx_star", "GameUI")


def words(name, size, pos, font, color=WHITE, out=True):
    """A text the prompt fills from the framework's language table."""
    return Node(name, size, pos, [text("", font, color)], out=out)


def text_button(name, size, pos, color):
    return Node(name, size, pos, [image(color), {"type": "Button"}], [words("Label", size, (0, 0), 44, out=False)],
                out=True)


def picture_button(name, sprite, color, pos):
    return Node(name, (210, 210), pos, [image([1, 1, 1, 0.12]), {"type": "Button"}], [
        Node("Icon", (170, 170), (0, 0), [image(color, sprite[0], sprite[1], raycast=False)])], out=True)


def stars_row():
    xs = [-300, -150, 0, 150, 300]
    buttons = Node("NoChoise", (780, 150), (0, 40), [], [
        Node(str(i + 1), (140, 140), (x, 0), [image(UNLIT, *STAR), {"type": "Button"}]) for i, x in enumerate(xs)],
        out=True)
    lit = Node("Choise", (780, 150), (0, 40), [], [
        Node("Star%d" % (i + 1), (140, 140), (x, 0), [image(GOLD, *STAR, raycast=False)]) for i, x in enumerate(xs)],
        out=True)
    return [buttons, lit]


def evaluate_ui():
    old = panel("Old", (960, 640), (0, 0), [
        words("OldTitle", (880, 120), (0, 200), 60, GOLD, out=False),
        picture_button("btnUnLike", ("Face01", "GameUI"), WHITE, (-290, -60)),
        picture_button("btnWait", ("Face_Neutral", "GameUI"), WHITE, (0, -60)),
        picture_button("btnGoEvaluate", STAR, GOLD, (290, -60)),
    ], out=True)
    new = panel("New", (960, 820), (0, 0), [
        words("New_title", (880, 110), (0, 300), 64, GOLD),
        words("New_Des", (880, 100), (0, 180), 44),
        *stars_row(),
        text_button("NewBtnFasle", (380, 120), (-210, -250), GRAY),
        text_button("NewBtnTrue", (380, 120), (210, -250), GREEN),
        text_button("NewBtnNext", (420, 120), (0, -250), BLUE),
    ], out=True)
    ask = panel("XunWenpingjia", (960, 640), (0, 0), [
        words("XwTitle", (860, 260), (0, 120), 56, GOLD),
        text_button("btnXwNo", (380, 120), (-210, -190), GRAY),
        text_button("btnXwGoEvaluate", (380, 120), (210, -190), GREEN),
    ], out=True)
    # The dimming reaches past the root, which the prompt scales down.
    mask = Node("Mask", (4000, 4000), (0, 0), [image(DIM)])
    return Node("EvaluateUI", kids=[mask, old, new, ask], stretch=True, holder=True)


def write(node):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, node.name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(node.json(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(node.name)


if __name__ == "__main__":
    write(evaluate_ui())
