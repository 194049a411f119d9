#!/usr/bin/env python3
"""Writes the object template of the win-streak ladder (content/UI/MainMenu/LadderUI.prefab),
laid out at 720 x 1280: a tower of 500-pixel steps in a scroll view above the banner,
the lift that rides them and the chests' reward bubble:
  python3 scripts/templates/ladder_screens.py
"""
from shop_and_loss import Node, image, label, plain, icon, close_x, write, GOLD, WHITE
from race_screens import Rect, bubble_reward_item, click_mask

SKY = [0.42, 0.66, 0.9, 1]
TOWER = [0.3, 0.36, 0.52, 1]
REACHED = [0.32, 0.74, 0.42, 1]
CLOUD = [1, 1, 1, 0.9]


def lift(name, anchor, out):
    """The lift: a cabin with the player in it, bottom-anchored so its place is its floor."""
    clip = {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": "up", "length": 1.5, "wrap": "ClampForever", "curves": {"y": [[0, 0], [1.5, 493.8]]}}],
        "clip": "up"}
    cabin = [Node("Cabin", (150, 120), (0, 60), [image([0.95, 0.7, 0.2, 1], raycast=False)]),
             Node("Window", (110, 70), (0, 70), [image([0.8, 0.92, 1, 1], raycast=False)]),
             icon("Rider", "head_1", "HeadAtlas", (60, 60), (0, 70))]
    comps = [clip] if out == "row" else []
    return Rect(name, (150, 120), (0, 0), comps, cabin, out=True, active=False,
                rect={"anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0]})


def ladder_item():
    cloud = Node("yun", (200, 90), (-230, 90), [], [
        Node("Puff1", (120, 60), (-30, 0), [image(CLOUD, raycast=False)]),
        Node("Puff2", (100, 70), (40, 12), [image(CLOUD, raycast=False)])], out=True, active=False)
    chest = Node("Reward", (150, 150), (215, 40), [], [
        Node("Img_chest", (130, 130), (0, 0), [image(WHITE, "chest_1", "LadderUI")], out=True)], out=True)
    return Node("LadderItem", (720, 500), (0, 0), [], [
        Node("Tower", (300, 500), (0, 0), [image(TOWER, raycast=False)]),
        Node("img_fill", (300, 500), (0, 0), [dict(image(REACHED, raycast=False), imageType="Filled",
                                                   fillMethod="Vertical", fillOrigin=0, fillAmount=0)], out=True),
        Node("img_top", (360, 70), (0, 250), [image([0.85, 0.3, 0.3, 1], raycast=False)], out=True, active=False),
        Node("bottom", (380, 40), (0, -245), [image([0.35, 0.3, 0.26, 1], raycast=False)], out=True, active=False),
        Node("img_level", (96, 96), (0, 0), [image(WHITE, "lan", "LadderUI", raycast=False)], out=True),
        plain("txt_level", "1", (96, 96), (0, 0), font=44),
        cloud, chest,
        lift("tt_shengjiangtai", [0.5, 0], "row"),
    ], holder=True, active=False, out=True)


def ladder_ui():
    content = Rect("dynamicList", (0, 0), (0, 0), [
        {"type": "DynamicList", "mScrollRect": "ScrollView", "prefabItem": "LadderItem", "m_ColumnAlignment": 1,
         "SpacingSize": [0, 0]}], [ladder_item(), lift("Zelk_tt_shengjiangtai", [0.5, 1], "falling")], out=True,
        rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    viewport = Node("Viewport", (720, 1030), (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content])
    scroll = Node("ScrollView", (720, 1030), (0, -15), [
        {"type": "ScrollRect", "content": "Viewport/dynamicList", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": 2}], [viewport], out=True)
    rewards = Node("RewardShow", (420, 130), (0, 0), [image([0.98, 0.96, 0.9, 0.98], raycast=False)], [
        Node("rewardContent", (400, 114), (0, 0), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
            [bubble_reward_item()], out=True)], out=True, active=False, pivot=(0.5, 0))
    top = Node("TopBar", (720, 140), (0, 570), [image([0.12, 0.17, 0.32, 0.92], raycast=False)], [
        label("Title", "LadderUI.Title", (520, 70), (0, 25), font=50, color=GOLD),
        plain("Txt_ladderCountDown", "", (400, 44), (0, -35), font=30, color=[0.85, 0.9, 1, 1]),
        close_x("CloseBtn", (310, 15))])
    return Node("LadderUI", comps=[image(SKY)], kids=[scroll, top, click_mask("ClickMask"), rewards],
                stretch=True, holder=True)


if __name__ == "__main__":
    write(ladder_ui())
