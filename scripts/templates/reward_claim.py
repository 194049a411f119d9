#!/usr/bin/env python3
"""Writes the object template of the reward claim window
(content/UI/MainMenu/GiftRewardClaimUI.prefab), laid out at 720 x 1280.

The gift box and the chest are drawn from plain shapes, one child per clip
("zelk_phb_lihe_hong", "zelk_phb_baoxiang_jin", ...): the window shows the
child named after the clip it plays.
  python3 scripts/templates/reward_claim.py
"""
from shop_and_loss import Node, image, label, plain, write, GOLD, WHITE

BOXES = {"hong": [0.86, 0.2, 0.22, 1], "lan": [0.22, 0.45, 0.9, 1], "zi": [0.6, 0.3, 0.85, 1],
         "lv": [0.22, 0.7, 0.35, 1]}
CHESTS = {"jin": [0.98, 0.78, 0.2, 1], "yin": [0.78, 0.8, 0.86, 1], "tong": [0.8, 0.5, 0.28, 1],
          "lv": [0.25, 0.72, 0.4, 1], "huang": [1.0, 0.9, 0.3, 1]}
RIBBON = [1, 0.86, 0.3, 1]
WOOD = [0.45, 0.26, 0.14, 1]
DARK = [0, 0, 0, 0.25]


def shade(c, f):
    return [min(1, c[0] * f), min(1, c[1] * f), min(1, c[2] * f), c[3]]


def rect(name, size, pos, color):
    return Node(name, size, pos, [image(color, raycast=False)])


def box_art(clip, color):
    return Node(clip, (280, 280), (0, 0), [], [
        rect("Shadow", (240, 30), (0, -110), DARK),
        rect("Body", (220, 150), (0, -30), color),
        rect("Lid", (250, 60), (0, 60), shade(color, 1.15)),
        rect("RibbonV", (40, 210), (0, -10), RIBBON),
        rect("RibbonH", (250, 26), (0, 60), RIBBON),
        rect("BowL", (60, 40), (-32, 108), RIBBON),
        rect("BowR", (60, 40), (32, 108), RIBBON),
    ], active=False)


def chest_art(clip, color):
    return Node(clip, (280, 280), (0, 0), [], [
        rect("Shadow", (260, 30), (0, -110), DARK),
        rect("Body", (240, 140), (0, -40), WOOD),
        rect("BodyBand", (240, 34), (0, -40), color),
        rect("Lid", (250, 90), (0, 70), shade(WOOD, 1.2)),
        rect("LidBand", (250, 24), (0, 70), color),
        rect("Corners", (260, 12), (0, 26), shade(color, 0.8)),
        rect("Lock", (46, 56), (0, 24), shade(color, 1.1)),
    ], active=False)


def pop_clip(name):
    # Grows from nothing past its size, settles, then gives a little nod.
    return {"name": name, "length": 0.8, "wrap": "Once",
            "curves": {"scale": [[0, 0.2], [0.25, 1.18], [0.4, 0.95], [0.55, 1.05], [0.8, 1]],
                       "y": [[0, -40], [0.25, 10], [0.4, 0], [0.8, 0]]}}


def effect(name, arts):
    anim = {"type": "Animation", "playAutomatically": False, "clips": [pop_clip(a.name) for a in arts]}
    return Node(name, (300, 300), (0, 230), [anim], arts, out=True, active=False)


def item_template():
    glow = Node("Effect_jpbaoguang", (190, 190), (0, 20), [image([1, 0.9, 0.4, 0.9], "click_ring", "GameUI", raycast=False)],
                [Node("Inner", (130, 130), (0, 0), [image([1, 1, 0.8, 0.7], "click_ring", "GameUI", raycast=False)])],
                active=False)
    icon = Node("img_Icon", (160, 160), (0, 20), [image(WHITE, None, None, raycast=False)])
    num = plain("txt_Num", "X0", (170, 56), (0, -90), font=40, color=GOLD, out=False)
    num.scale = [0, 0, 1]
    pos = Node("ItemPos", (170, 230), (0, 0), [], [glow, icon, num], scale=[0.2, 0.2, 1])
    return Node("RewardShowItem", (170, 230), (0, 230), [], [pos], out=True, active=False)


def gift_reward_claim():
    mask = Node("Mask", comps=[image([0, 0, 0, 0.78])], stretch=True, out=True)
    boxes = effect("Effect_phblihe", [box_art("zelk_phb_lihe_" + k, c) for k, c in BOXES.items()])
    chests = effect("Effect_phbbaoxiang", [chest_art("zelk_phb_baoxiang_" + k, c) for k, c in CHESTS.items()])
    row = Node("PosWait", (700, 480), (0, -230), [
        {"type": "GridLayoutGroup", "cellSize": [170, 230], "spacing": [4, 20], "constraint": 1,
         "constraintCount": 4, "childAlignment": 1}], out=True)
    return Node("GiftRewardClaimUI", comps=[], kids=[
        mask,
        label("Title", "GiftRewardClaimUI.Title", (640, 100), (0, 480), font=64, color=GOLD),
        boxes, chests, item_template(), row,
        label("TapHint", "GiftRewardClaimUI.TapToClose", (640, 60), (0, -500), font=32, color=[0.85, 0.9, 1, 1]),
    ], stretch=True, holder=True)


if __name__ == "__main__":
    write(gift_reward_claim())
