#!/usr/bin/env python3
"""Writes the object template of the rank list (content/UI/MainMenu/RankUI.prefab),
laid out at 720 x 1280 above home's tab bar and the banner (their 270 pixels
at the bottom stay free, so the tabs still switch pages):
  python3 scripts/templates/rank_screens.py
"""
from shop_and_loss import Node, image, label, plain, icon, button, close_x, write, GOLD, WHITE, BLUE
from race_screens import align, bubble_reward_item, click_mask, scroll_list

PANEL_BG = [0.12, 0.17, 0.32, 1]
ROW_BG = [0.22, 0.3, 0.52, 1]
PLAYER_BG = [0.48, 0.26, 0.66, 1]
SOFT = [0.85, 0.9, 1, 1]


def head(name, size, pos, frame="Home_Bg_Txk01", out=True):
    """A head picture in its frame."""
    return Node(name + "Frame", (size + 12, size + 12), pos, [image(WHITE, frame, "HeadAtlas", raycast=False)], [
        Node(name, (size, size), (0, 0), [image(WHITE, "head_1", "HeadAtlas", raycast=False)], out=out)])


def rank_item():
    return Node("RankItem", (660, 96), (0, 0), [], [
        Node("bg", (660, 96), (0, 0), [image(ROW_BG, raycast=False)], out=True),
        plain("Txt_Rank", "4", (90, 70), (-280, 0), font=40, color=GOLD),
        Node("Img_AvatarBg", (84, 84), (-190, 0), [image([0, 0, 0, 0.25], raycast=False)], out=True),
        Node("img_AvatarIcon", (72, 72), (-190, 0), [image(WHITE, "head_1", "HeadAtlas", raycast=False)], out=True),
        align(plain("Txt_Name", "", (280, 60), (-10, 0), font=34), 3),
        plain("Txt_level", "", (10, 10), (150, 0), font=10),
        plain("Txt_PassNum", "0", (140, 60), (240, 0), font=38, color=GOLD),
    ], holder=True, active=False, out=True)


def podium_place(index, pos, medal, chest, scale):
    holders = [Node("placeHolderGo%d" % (k + 1), (24, 24), (-36 + 36 * k, 105), [image(GOLD, raycast=False)], out=True,
                    active=False) for k in range(3)]
    place = Node("Top%d" % index, (210, 300), pos, [image([1, 1, 1, 0.06], raycast=False)], [
        head("Img_TopAvatarIcon", 100, (0, 10), frame="Home_Bg_Txk0%d" % index),
        icon("Medal", medal, "RankUI", (64, 64), (-68, 105)),
        plain("txt_TopName", "", (200, 50), (0, -72), font=32),
        plain("txt_TopLevels", "", (200, 44), (0, -112), font=28, color=GOLD),
        Node("Img_TopChestBg", (84, 84), (68, 105), [image([1, 0.9, 0.5, 0.35], raycast=False)], [
            Node("img_TopChest", (72, 72), (0, 0), [image(WHITE, chest, "RankUI")], out=True)], out=True),
    ] + holders, holder=True, scale=scale)
    return place


def rank_ui():
    # Everything above y = -370 (270 pixels from the bottom), where home's tab bar stands.
    bg = Node("Bg", (720, 1010), (0, 135), [image(PANEL_BG)])
    tabs = Node("StatePage", (640, 86), (0, 470), [
        {"type": "StateComponent", "_stateDic": [
            {"Name": "WeeklySel", "State": {"_stateObjects": [{"_object": "WeeklyOn", "_active": True},
                                                              {"_object": "TotalOn", "_active": False}]}},
            {"Name": "TotalSel", "State": {"_stateObjects": [{"_object": "WeeklyOn", "_active": False},
                                                             {"_object": "TotalOn", "_active": True}]}}]}], [
        Node("WeeklyOff", (300, 80), (-155, 0), [image(BLUE, raycast=False)]),
        Node("TotalOff", (300, 80), (155, 0), [image(BLUE, raycast=False)]),
        Node("WeeklyOn", (300, 80), (-155, 0), [image([0.95, 0.66, 0.18, 1], raycast=False)]),
        Node("TotalOn", (300, 80), (155, 0), [image([0.95, 0.66, 0.18, 1], raycast=False)], active=False),
    ], out=True)
    weekly = button("btn_WeeklyPage", (300, 80), (-155, 470), [1, 1, 1, 0.02],
                    [label("Label", "RankUI.Weekly", (290, 76), font=36)])
    total = button("btn_TotalPage", (300, 80), (155, 470), [1, 1, 1, 0.02],
                   [label("Label", "RankUI.Total", (290, 76), font=36)])
    podium = Node("TopThree", (720, 320), (0, 250), [], [
        podium_place(1, (0, 15), "Phb_Jp_01", "Phb_Bx01", None),
        podium_place(2, (-235, -10), "Phb_Jp_02", "Phb_Bx02", [0.9, 0.9, 1]),
        podium_place(3, (235, -10), "Phb_Jp_03", "Phb_Bx03", [0.9, 0.9, 1]),
    ], out=True)
    scroll = scroll_list("ScrollView", "DynamicList", (720, 360), (0, -100), rank_item())
    fixed = Node("FixedColumn", (680, 100), (0, -325), [image(PLAYER_BG, raycast=False)], [
        plain("Txt_PlayerRank", "", (100, 70), (-280, 0), font=40, color=GOLD),
        head("Img_PlayerAvatarIcon", 72, (-190, 0), frame="Home_Bg_Txk07"),
        align(plain("Txt_PlayerName", "", (280, 60), (-10, 0), font=34), 3),
        plain("Txt_PlayerLevel", "", (10, 10), (150, 0), font=10),
        plain("Txt_PlayerPassNum", "0", (140, 60), (250, 0), font=38, color=GOLD),
    ], out=True)
    rewards = Node("RewardShow", (420, 130), (0, 0), [image([0.98, 0.96, 0.9, 0.98], raycast=False)], [
        Node("rewardContent", (400, 114), (0, 0), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
            [bubble_reward_item()], out=True)], out=True, active=False, pivot=(0.5, 0))
    return Node("RankUI", comps=[], kids=[
        bg,
        label("Title", "RankUI.Title", (500, 80), (0, 590), font=54, color=GOLD),
        label("ResetIn", "RankUI.ResetIn", (300, 44), (-60, 535), font=28, color=SOFT),
        plain("txt_CountDown", "", (200, 44), (140, 535), font=30, color=WHITE),
        close_x("CloseBtn", (310, 590)),
        tabs, weekly, total, podium, scroll, fixed,
        click_mask("ClickMask"), rewards,
    ], stretch=True, holder=True)


if __name__ == "__main__":
    write(rank_ui())
