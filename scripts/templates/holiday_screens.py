#!/usr/bin/env python3
"""Writes the object templates of the holiday activity windows
(content/UI/ActivityMenu/<Window>.prefab), laid out at 720 x 1280: the
activity window with its five gift boxes and two challenge slots, the
warm-up, the challenge's win and loss windows and the holiday gift pack:
  python3 scripts/templates/holiday_screens.py
"""
import os

import shop_and_loss
from shop_and_loss import Node, image, label, plain, icon, button, close_x, panel, root, write, reward_item, \
    GOLD, WHITE, GREEN, BLUE, ORANGE, RED, GRAY, CARD
from race_screens import bubble_reward_item, click_mask

shop_and_loss.OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI", "ActivityMenu")

BOXES = 5
BOX_ICONS = ["lh-h01", "lv-l01", "lh-l01", "lh-z01", "lh-z01"]
SNOW = [0.16, 0.3, 0.5, 1]


def wide_button(name, key, pos, color, width=360, video=None):
    if video is not None:
        kids = [icon("VideoIcon", "icon_video", "PublickIcon", (56, 56), (-width / 2 + 44, 0)),
                label("Label", key, (width - 90, 80), (26, 0), font=34)]
    else:
        kids = [label("Label", key, (width - 20, 80), font=36)]
    return button(name, (width, 88), pos, color, kids, video=video)


def gift_box(i):
    x = -260 + i * 130
    loop = Node("Zelk_effect_kelingqu", (120, 120), (0, 10), [
        image([1, 0.95, 0.5, 0.45], raycast=False),
        {"type": "Animation", "playAutomatically": False, "clips": [
            {"name": "ready", "length": 0.8, "wrap": "Loop", "curves": {"scale": [[0, 1], [0.4, 1.12], [0.8, 1]]}}],
         "clip": "ready"}], out=True, active=False)
    bubble = Node("RewardsObj", (360, 130), (0, 150), [image([0.98, 0.96, 0.9, 0.98], raycast=False),
                                                     {"type": "HorizontalLayoutGroup", "spacing": 6,
                                                      "childAlignment": 4, "childControlWidth": False,
                                                      "childControlHeight": False, "childForceExpandWidth": False,
                                                      "childForceExpandHeight": False}],
                  [bubble_reward_item()], out=True, active=False)
    return Node("Box%d" % (i + 1), (120, 150), (x, 0), [image([1, 1, 1, 0.001]), {"type": "Button"}], [
        loop,
        icon("img_GiftIcon", BOX_ICONS[i], "PublickIcon", (100, 100), (0, 10), out=True),
        plain("txt_Num", "0", (110, 40), (0, -58), font=30, color=GOLD),
        Node("img_Gotten", (110, 40), (0, -58), [image(GREEN, raycast=False)],
             [plain("Tick", "OK", (110, 40), font=26, out=False)], out=True, active=False),
        bubble,
    ], holder=True)


def challenge_item():
    free = wide_button("btnChallengeFree", "CActivityUI.ChallengeFree", (0, -190), GREEN, width=280)
    video = wide_button("btnChallengeAD", "CActivityUI.ChallengeAgain", (0, -190), ORANGE, width=280, video=1012)
    return Node("ActChallengeItem", (320, 480), (0, 0), [image(CARD, raycast=False)], [
        plain("titleText", "", (300, 60), (0, 200), font=34, color=GOLD),
        icon("skinImage", "skin_1006", "SkinAtlas", (233, 233), (0, 40), out=True),
        Node("hasNotFinish", (320, 120), (0, 0), [], [free, video], out=True),
        Node("hasFinish", (280, 88), (0, -190), [image(GRAY, raycast=False)],
             [label("Label", "CActivityUI.Finished", (260, 80), font=34)], out=True, active=False),
    ], holder=True, active=False, out=True)


def activity():
    track = Node("RewardContent", (660, 160), (0, 0), [], [gift_box(i) for i in range(BOXES)], out=True)
    slider = Node("PassLevelSlider", (640, 24), (0, -95), [
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
         "fillRect": "Fill Area/Fill"}], [
        Node("Background", (640, 24), (0, 0), [image([0.1, 0.12, 0.2, 1], raycast=False)]),
        Node("Fill Area", (640, 24), (0, 0), [], [
            Node("Fill", (0, 0), (0, 0), [image(GREEN, raycast=False)], pivot=(0, 0.5))])],
        out=True)
    gifts = Node("Gifts", (700, 300), (0, 250), [image([0, 0, 0, 0.25], raycast=False)], [
        label("GiftTitle", "CActivityUI.GiftTitle", (600, 50), (0, 120), font=32, color=WHITE), track, slider])
    challenges = Node("challengeContent", (700, 500), (0, -220), [
        {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [challenge_item()], out=True)
    top = Node("TopBar", (720, 150), (0, 545), [image([0.1, 0.16, 0.3, 0.95], raycast=False)], [
        label("Title", "Activity.Christmas", (500, 70), (0, 25), font=50, color=GOLD),
        plain("timeCountText", "", (460, 44), (0, -35), font=30),
        close_x("btnBack", (310, 15))])
    mask = click_mask("Btn_mask")
    return Node("CActivityUI", comps=[image(SNOW)], kids=[top, gifts, challenges, mask], stretch=True, holder=True)


def fix_mask_order(win):
    # The mask lies under the gift track: a tap beside the bubble reaches it, a tap on a box the box.
    top, gifts, challenges, mask = win.kids
    win.kids = [top, mask, gifts, challenges]
    return win


def warm_up():
    return root("CActivityWarmUpUI", [panel("Panel", (600, 640), (0, 40), [
        label("Title", "Activity.Christmas", (540, 90), (0, 240), font=54, color=GOLD),
        icon("GiftIcon", "lh-h01", "PublickIcon", (160, 160), (0, 100)),
        label("Des", "CActivityWarmUpUI.Des", (540, 80), (0, -20), font=32),
        plain("timeCountText", "", (540, 60), (0, -90), font=36, color=GOLD),
        wide_button("btnGood", "CActivityWarmUpUI.Good", (0, -220), GREEN),
    ])])


def victory():
    return Node("ActivityVictoryUI", comps=[image([0, 0, 0, 0.75])], kids=[
        label("Title", "ActivityVictoryUI.Title", (640, 100), (0, 420), font=64, color=GOLD),
        Node("Glow", (480, 480), (0, 80), [image([1, 0.9, 0.4, 0.2], raycast=False)]),
        icon("skinIcon", "skin_1006", "SkinAtlas", (362.3, 362.3), (0, 80), out=True),
        label("Des", "ActivityVictoryUI.Des", (600, 70), (0, -200), font=34),
        wide_button("btnNext", "ActivityVictoryUI.Next", (0, -330), GREEN),
    ], stretch=True, holder=True)


def fail():
    return root("ActivityFailUI", [panel("Panel", (600, 620), (0, 40), [
        label("Title", "ActivityFailUI.Title", (540, 90), (0, 230), font=54, color=GOLD),
        label("Des", "ActivityFailUI.Des", (540, 110), (0, 90), font=32),
        wide_button("btnRestart", "ActivityFailUI.Restart", (0, -60), GREEN, width=400, video=1013),
        wide_button("btn_Home", "ActivityFailUI.Home", (0, -190), BLUE, width=400),
    ])])


def valentine():
    slots = [reward_item("Slot%d" % (i + 1), pos=(0, 0), out=False) for i in range(4)]
    rewards = Node("Reward", (620, 170), (0, -50), [
        {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        slots, out=True)
    return root("ValentineGiftUI", [panel("MainArea", (640, 760), (0, 40), [
        label("Title", "Shop.ValentinePack", (500, 90), (0, 310), font=56, color=GOLD),
        icon("PackIcon", "lh-h01", "PublickIcon", (150, 150), (0, 185)),
        plain("timeCountText", "", (540, 50), (0, 80), font=32, color=GOLD),
        rewards,
        button("btnBuy", (340, 110), (0, -250), GREEN, [plain("txt_price", "", (340, 110), font=42)]),
        close_x("btnClose", (300, 360)),
    ])])


if __name__ == "__main__":
    write(fix_mask_order(activity()))
    write(warm_up())
    write(victory())
    write(fail())
    write(valentine())
