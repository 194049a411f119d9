#!/usr/bin/env python3
"""Writes the object templates of the hundred-player race (content/UI/MainMenu/
HundredRaceStartUI, HundredRaceUI, HundredRaceDesUI, HundredRaceWinUI .prefab)
and its two effects (content/Effect/UI/HundredRaceFall, HundredRaceCount .prefab),
laid out at 720 x 1280: nine platforms climbing the screen in a zigzag, the
heads' holder over them, the chest with the pot at the top and the guide:
  python3 scripts/templates/hundred_race_screens.py
"""
import json
import os

from shop_and_loss import Node, image, label, plain, icon, close_x, panel, write, GOLD, WHITE, GREEN, DIM
from race_screens import window_root, rules_button, text_button

SKY = [0.36, 0.6, 0.88, 1]
SLAB = [0.55, 0.42, 0.3, 1]
TOP = [0.45, 0.78, 0.4, 1]
BUBBLE = [0.98, 0.96, 0.9, 0.98]
INK = [0.2, 0.2, 0.3, 1]

PLATFORMS = 9


def platform_at(p):
    """Platform p (1 at the bottom) in the heads' holder's space."""
    return (-120 if p % 2 else 120, -470 + (p - 1) * 80)


def platform(p):
    x, y = platform_at(p)
    # The platform's place is where its heads' slots are counted from; its
    # slab is drawn under their feet.
    return Node("Platform%d" % p, (220, 34), (x, y), [], [
        Node("Slab", (220, 34), (0, 36), [image(SLAB, raycast=False)], [
            Node("Grass", (220, 10), (0, 12), [image(TOP, raycast=False)]),
            plain("Number", str(p), (60, 30), (0, -2), font=24, out=False)])])


def head_item(name="HundredRaceHeadItem", active=False, pos=(0, 0)):
    """One avatar head: its frame and picture inside "parent", which tilts and sinks when it falls."""
    return Node(name, (90, 90), pos, [], [
        Node("parent", (90, 90), (0, 0), [], [
            icon("img_kuang", "Home_Bg_Txk07", "HeadAtlas", (90, 90), out=True),
            icon("img_head", "head_1", "HeadAtlas", (72, 72), out=True)], out=True),
    ], holder=True, active=active, out=True)


def hundred_race():
    top = [label("Title", "HundredRaceUI.Title", (520, 80), (0, 580), font=52, color=GOLD),
           close_x("btn_close", (310, 580)), rules_button("btn_openRaceDesUI", (-310, 580))]
    racing = Node("Racing", (720, 120), (0, 480), [], [
        plain("txt_RacingAndWinDes", "", (640, 56), (0, 20), font=30),
        plain("txt_countDown", "", (400, 40), (0, -30), font=28, color=[0.85, 0.9, 1, 1])], out=True)
    fail = Node("Fail", (720, 120), (0, 480), [], [
        label("FailDes", "HundredRaceUI.FailDes", (640, 100), (0, 0), font=34, color=[1, 0.85, 0.8, 1])],
        out=True, active=False)
    counters = Node("Counters", (720, 70), (0, 385), [], [
        Node("LevelBox", (300, 64), (-170, 0), [image([0.1, 0.2, 0.45, 0.85], raycast=False)], [
            label("LevelName", "HundredRaceUI.Levels", (130, 50), (-80, 0), font=26),
            plain("txt_levelProgress", "0/9", (160, 50), (65, 0), font=34, color=GOLD)]),
        Node("RemainBox", (300, 64), (170, 0), [image([0.1, 0.2, 0.45, 0.85], raycast=False)], [
            label("RemainName", "HundredRaceUI.Players", (130, 50), (-80, 0), font=26),
            plain("txt_remainAI", "100/100", (160, 50), (65, 0), font=34, color=GOLD)])])
    # Platform p is child 9 - p: the highest first.
    gos = Node("PlatformGos", stretch=True, kids=[platform(p) for p in range(PLATFORMS, 0, -1)], out=True)
    chest = Node("ChestGo", (200, 200), (220, 250), [], [
        Node("img_chest", (150, 150), (0, 0), [image(WHITE, "Phb_Bx01", "RankUI", raycast=False)], [
            plain("txt_rewards", "x0", (200, 44), (0, -85), font=32, color=GOLD)], out=True)], out=True)
    mid = Node("Mid", stretch=True, kids=[gos, Node("PlayerHeads", stretch=True, out=True), chest], out=True)
    guide = Node("GuideShow", comps=[image(DIM)], stretch=True, kids=[
        Node("RewardShow", (420, 170), (0, 0), [image(BUBBLE, raycast=False)], [
            plain("txt_guideDes", "", (390, 150), (0, 0), font=28, color=INK)], out=True)], out=True, active=False)
    return window_root("HundredRaceUI", [
        Node("Panel", comps=[image(SKY)], stretch=True),
        mid, *top, racing, fail, counters, guide, head_item(),
    ], dim=False)


def pot_row(y):
    return Node("Pot", (300, 80), (0, y), [], [
        icon("Coin", "icon_gold", "PublickIcon", (70, 70), (-70, 0)),
        plain("txt_rewards", "0", (180, 70), (45, 0), font=44, color=GOLD)])


def hundred_race_start():
    return window_root("HundredRaceStartUI", [panel("Panel", (620, 780), (0, 20), [
        label("Title", "HundredRaceStartUI.Title", (460, 90), (0, 310), font=54, color=GOLD),
        Node("Heads", (400, 120), (0, 185), [], [
            icon("Head%d" % i, "head_%d" % (i + 1), "HeadAtlas", (80, 80), (-150 + i * 75, 0)) for i in range(5)]),
        label("Des", "HundredRaceStartUI.Des", (560, 150), (0, 40), font=30),
        pot_row(-70),
        plain("txt_countDown", "", (400, 44), (0, -150), font=30, color=[0.85, 0.9, 1, 1]),
        text_button("btn_Start", "RaceStartUI.Start", (340, 100), (0, -260), GREEN),
        close_x("btn_close", (280, 360)), rules_button("btn_openRaceDesUI", (-280, 360)),
    ])])


def hundred_race_des():
    return window_root("HundredRaceDesUI", [panel("Panel", (620, 760), (0, 20), [
        label("Title", "HundredRaceDesUI.Title", (460, 90), (0, 300), font=54, color=GOLD),
        label("Des1", "HundredRaceDesUI.Des1", (560, 110), (0, 170), font=30),
        plain("txt_des4", "", (560, 110), (0, 50), font=30),
        plain("txt_rewardDes", "", (560, 110), (0, -70), font=30),
        Node("Pot", (300, 80), (0, -190), [], [
            icon("Coin", "icon_gold", "PublickIcon", (70, 70), (-70, 0)),
            plain("txt_rewards", "x0", (180, 70), (45, 0), font=44, color=GOLD)]),
        close_x("btn_close", (280, 350)),
    ])])


def hundred_race_win():
    heads = Node("AIHeadsRect", (560, 110), (0, -10), [
        {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], out=True)
    return window_root("HundredRaceWinUI", [panel("Panel", (620, 780), (0, 20), [
        label("Title", "HundredRaceWinUI.Title", (560, 90), (0, 310), font=58, color=GOLD),
        head_item(active=True, pos=(0, 150)),
        heads,
        plain("txt_des", "", (560, 90), (0, -110), font=30),
        Node("Share", (300, 80), (0, -200), [], [
            icon("Coin", "icon_gold", "PublickIcon", (70, 70), (-70, 0)),
            plain("txt_rewardCount", "0", (180, 70), (45, 0), font=48, color=GOLD)]),
        plain("txt_rewards", "x0", (300, 36), (0, 245), font=26, color=[0.85, 0.9, 1, 1]),
        text_button("btn_close", "RaceActUI.Claim", (320, 96), (0, -305), GREEN),
    ])])


def effect(name, ring, core, sparks):
    """A UI effect: a ring and a core that the effect module shows for its row's time, with sparks."""
    def rect(size=None):
        c = {"type": "RectTransform"}
        if size:
            c["sizeDelta"] = list(size)
        return c
    return {"name": name, "layer": 5, "components": [rect((90, 90))], "children": [
        {"name": "Ring", "layer": 5, "components": [rect(ring[0]), {"type": "Image", "color": ring[1], "raycastTarget": False}]},
        {"name": "Core", "layer": 5, "components": [rect(core[0]), {"type": "Image", "color": core[1], "raycastTarget": False}]},
        {"name": "Sparks", "layer": 5, "components": [rect(), {"type": "UIParticle", "scale": 1}, {
            "type": "ParticleSystem", "duration": 0.25, "loop": False, "playOnAwake": True, "startLifetime": 0.45,
            "startSpeed": sparks[0], "startSize": 10, "startColor": sparks[1], "gravityModifier": 0.0,
            "simulationSpace": "Local", "maxParticles": 120, "emission": {"rateOverTime": 80}}, {"type": "ParticleSystemRenderer"}]}]}


def write_effects():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Effect", "UI")
    for e in (effect("HundredRaceFall", ((110, 26), [0.55, 0.75, 1, 0.7]), ((60, 16), [0.85, 0.93, 1, 1]),
                     (150, [0.7, 0.85, 1, 1])),
              effect("HundredRaceCount", ((80, 80), [1, 0.9, 0.4, 0.5]), ((40, 40), [1, 0.97, 0.7, 0.9]),
                     (160, [1, 0.9, 0.4, 1]))):
        with open(os.path.join(out, e["name"] + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(e, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    for w in (hundred_race_start(), hundred_race(), hundred_race_des(), hundred_race_win()):
        write(w)
    write_effects()
