#!/usr/bin/env python3
"""Writes the object templates of the daily event windows (content/UI/
MainMenu/SignUI, WeeklyTaskUI, DailyChallengeUI, LuckyDrawUI .prefab), laid
out at 720 x 1280. The sign-in's cards carry one reward slot per reward of
their day in SevenDaySignConfig:
  python3 scripts/templates/daily_events.py
"""
import json
import os

from shop_and_loss import Node, image, fitted, label, plain, icon, close_x, panel, button, root, write, coins_display, \
    gold_fly, GOLD, WHITE, GREEN, GRAY, CARD
from race_screens import text_button

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "config")
INK = [0.25, 0.2, 0.15, 1]
LIGHT = [0.85, 0.9, 1, 1]


def table(name):
    with open(os.path.join(CONFIG, name + ".json"), encoding="utf-8") as f:
        return json.load(f)["Datas"]


# --- seven-day sign-in ---

def sign_slot(k, count, width):
    step = min(110, (width - 20) / max(count, 1))
    x = (k - (count + 1) / 2) * step
    return Node("Img_IconBg%d" % k, (100, 120), (x, -10), [], [
        icon("img_Icon", "icon_gold", "PublickIcon", (80, 80), (0, 16)),
        plain("txt_RewardNum1", "x1", (110, 40), (0, -40), font=28, color=WHITE, out=False),
        plain("txt_RewardNum2", "x1", (110, 40), (0, -40), font=28, color=INK, out=False),
    ])


def sign_card(day, rewards, width, pos):
    face = Node("Img_ItemBg", (width, 230), (0, 0), [image(WHITE, "Qd_frame01", "SignUI")],
                [sign_slot(k, len(rewards), width) for k in range(1, len(rewards) + 1)], out=True)
    return Node("Day%d" % day, (width, 230), pos, [], [
        face,
        plain("txt_Day1", "Day %d" % day, (width, 44), (0, 88), font=30, color=LIGHT),
        plain("txt_Day2", "Day %d" % day, (width, 44), (0, 88), font=30, color=[0.5, 0.22, 0.02, 1]),
        Node("Img_GottenMask", (width, 230), (0, 0), [image([0, 0, 0, 0.45], raycast=False)], [
            icon("Tick", "Qd_gotten", "SignUI", (90, 90), (0, -10))], out=True, active=False),
    ], holder=True)


def sign_ui():
    rows = {r["day"]: r["rewardParams"] for r in table("SevenDaySignConfig")}
    cards = []
    for day in range(1, 8):
        rewards = rows.get(day, [[1000, 1]])
        if day <= 6:
            col, row = (day - 1) % 3, (day - 1) // 3
            cards.append(sign_card(day, rewards, 180, ((col - 1) * 196, 260 - row * 246)))
        else:
            cards.append(sign_card(day, rewards, 572, (0, -232)))
    main = panel("MainArea", (660, 920), (0, -20), [
        label("Title", "SignUI.Title", (480, 90), (0, 395), font=56, color=GOLD),
        label("Des", "SignUI.Des", (600, 44), (0, 342), font=28, color=LIGHT),
        Node("RewardContent", (620, 760), (0, -75), [], cards, out=True),
        close_x("Btn_Close", (290, 430)),
        coins_display((-200, 525)),
    ], out=True)
    return root("SignUI", [main, gold_fly("MainArea/CoinsDisplay")], group=True)


# --- weekly tasks ---

WEEKLY_VIDEO = 1009  # VideoBtnConfig's row of the free liveness


def bar(name, size, pos, fill_name, fill_color, back=[0.1, 0.12, 0.25, 1], out=True):
    return Node(name, size, pos, [image(back, raycast=False), {
        "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": fill_name, "interactable": False,
        "transition": 0}], [Node(fill_name, comps=[image(fill_color, raycast=False)], stretch=True, out=True)], out=out)


def glow_clip():
    return {"name": "kelingqu", "length": 0.9, "wrap": "Loop", "curves": {"scale": [[0, 1], [0.45, 1.12], [0.9, 1]]}}


def chest(i):
    glow = Node("Zelk_effect_kelingqu", (120, 120), (0, 0), [
        {"type": "Animation", "playAutomatically": False, "clips": [glow_clip()], "defaultClip": "kelingqu"}], [
        Node("glow", (130, 130), (0, 0), [image([1, 0.9, 0.35, 0.55], "click_ring", "GameUI", raycast=False)],
             active=False),
        Node("root_cc", (110, 110), (0, 0), [], [icon("img_GiftIcon", "lh-h01", "PublickIcon", (100, 100), (0, 0))]),
    ])
    return Node("Chest%d" % i, (120, 170), (0, 0), [], [
        Node("Img_ItemBg", (120, 120), (0, 25), [{"type": "EmptyImage"}], [glow]),
        Node("Img_LivenessNeedBg", (90, 40), (0, -55), [image([0.1, 0.12, 0.25, 0.9], raycast=False)], [
            plain("txt_Num", "0", (90, 40), font=26, color=GOLD, out=False),
            icon("img_Gotten", "Qd_gotten", "SignUI", (40, 40), (0, 0))]),
    ], anchor=(0, 0.5))


def task_row():
    return Node("WeeklyTaskItem", (620, 130), (0, 0), [image(CARD, raycast=False)], [
        Node("RewardBg", (100, 100), (-245, 0), [image([1, 1, 1, 0.9], raycast=False)], [
            icon("img_RewardIcon", "icon_liveness", "PublickIcon", (76, 76), (0, 10), out=True)]),
        plain("txt_RewardNum", "0", (100, 36), (-245, -36), font=26, color=INK),
        Node("txt_TaskDes", (330, 50), (-15, 28), [
            fitted({"type": "Text", "text": "", "fontSize": 28, "alignment": 3, "color": WHITE, "raycastTarget": False}, 50)],
             out=True),
        bar("Img_TaskProBg", (330, 26), (-15, -22), "img_TaskPro", GREEN),
        plain("txt_TaskPro", "", (330, 26), (-15, -22), font=22),
        # The in-progress look starts shown: most rows keep it.
        button("Btn_Claim", (140, 70), (225, 0), GREEN, [label("Label", "RaceActUI.Claim", (140, 70), font=30)],
               active=False),
        button("Btn_CantClaim", (140, 70), (225, 0), GRAY, [label("Label", "WeeklyTaskUI.InProgress", (140, 70), font=26)]),
        Node("Img_GottenMask", (620, 130), (0, 0), [image([0, 0, 0, 0.4], raycast=False)], [
            icon("Tick", "Qd_gotten", "SignUI", (70, 70), (225, 0))], out=True, active=False),
    ], holder=True, out=True, active=False)


def bubble4(name, content):
    slots = [Node("Slot%d" % k, (96, 110), (0, 0), [], [
        icon("img_Icon", "icon_gold", "PublickIcon", (76, 76), (0, 14)),
        plain("txt_Num", "x1", (96, 36), (0, -38), font=26, color=INK, out=False)]) for k in range(4)]
    row = Node(content, (420, 116), (0, 0), [
        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], slots, out=True)
    return Node(name, (440, 130), (0, 0), [image([0.98, 0.96, 0.9, 0.98], raycast=False)], [row], out=True,
                active=False)


def weekly_task_ui():
    content = Node("WeeklyTaskContent", (620, 0), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2}], [], anchor=(0.5, 1), pivot=(0.5, 1), out=True)
    scroll = Node("TaskScroll", (640, 540), (0, -110), [{"type": "ScrollRect", "content": "Viewport/WeeklyTaskContent",
                                                         "viewport": "Viewport", "horizontal": False, "vertical": True}],
                  [Node("Viewport", (640, 540), (0, 0), [image([1, 1, 1, 0.01]), {"type": "RectMask2D"}], [content])])
    remain = Node("RemainTime", (560, 44), (0, 385), [], [
        label("RefreshIn", "WeeklyTaskUI.RefreshIn", (300, 44), (-110, 0), font=28, color=LIGHT),
        plain("txt_RemainTime", "", (240, 44), (150, 0), font=28, color=GOLD)])
    chests = Node("LivenessRewardContent", (480, 170), (20, 265), [], [chest(i) for i in range(3)], out=True)
    liveness = Node("Liveness", (620, 200), (0, 280), [], [
        icon("LivenessIcon", "icon_liveness", "PublickIcon", (70, 70), (-285, 0)),
        bar("Img_ProBg", (480, 28), (20, 0), "img_Pro", [0.95, 0.6, 0.2, 1]),
        plain("txt_LivenessPro", "0/100", (130, 40), (-275, -55), font=28, color=GOLD),
    ])
    video = button("Btn_GetFreeLiveness", (330, 90), (130, -445), GREEN, [
        icon("VideoIcon", "icon_video", "PublickIcon", (56, 56), (-125, 0)),
        label("txt_GetFreeLiveness", "WeeklyTaskUI.FreeLiveness", (250, 84), (30, 0), font=30, out=True)],
        video=WEEKLY_VIDEO)
    tip = Node("RefreshTip", (600, 300), (0, -110), [], [
        label("AllDone", "WeeklyTaskUI.AllDone", (580, 120), (0, 50), font=36, color=GOLD),
        plain("txt_OverRemainTime", "", (400, 50), (0, -40), font=32, color=LIGHT)], out=True, active=False)
    main = panel("Panel", (660, 1020), (0, -10), [
        label("Title", "WeeklyTaskUI.Title", (480, 90), (0, 450), font=56, color=GOLD),
        close_x("Btn_Close", (290, 470)),
        remain, liveness, chests, scroll, tip,
        button("Btn_GoHome", (220, 90), (-180, -445), CARD, [label("Label", "WeeklyTaskUI.Home", (220, 90), font=34)]),
        video,
    ])
    mask = Node("ClickMask", comps=[{"type": "EmptyImage"}], stretch=True, out=True, active=False)
    return root("WeeklyTaskUI", [main, task_row(), mask, bubble4("LivenessRewardShow", "LivenessRewardShowContent")])


# --- lucky wheel ---

LUCKY_VIDEO = 1011  # VideoBtnConfig's row of the video spin


def light_clips():
    return [{"name": "zelk_lucky_light_open", "length": 0.6, "wrap": "Loop",
             "curves": {"scale": [[0, 1], [0.3, 1.04], [0.6, 1]]}},
            {"name": "zelk_lucky_light_end", "length": 0.5, "wrap": "Once",
             "curves": {"scale": [[0, 1.08], [0.5, 1]]}}]


def lucky_item():
    """A sector's prize, turned about the wheel's centre to its angle."""
    return Node("LuckyItem", (120, 120), (0, 0), [], [
        icon("Icon", "icon_gold", "PublickIcon", (84, 84), (0, 165), out=True),
        plain("Txt_RewardNum", "X1", (130, 44), (0, 105), font=32, color=INK),
    ], holder=True, out=True, active=False)


def lucky_draw_ui():
    wheel = Node("Wheel", (540, 540), (0, 110), [], [
        Node("MiddleAni", (540, 540), (0, 0), [image(WHITE, "zp_rim", "LuckyDrawUI", raycast=False),
                                               {"type": "Animation", "playAutomatically": False,
                                                "clips": light_clips()}], out=True),
        Node("Content", (500, 500), (0, 0), [image(WHITE, "zp_wheel", "LuckyDrawUI", raycast=False)], [
            Node("Reward", (500, 500), (0, 0), [], out=True)], out=True),
        icon("Pointer", "zp_pointer", "LuckyDrawUI", (64, 88), (0, 262)),
    ])
    coins = Node("Coins", (200, 64), (-200, 445), [image([0, 0, 0, 0.35], raycast=False)], [
        icon("CoinIcon", "icon_gold", "PublickIcon", (56, 56), (-68, 0)),
        plain("texCoinNum", "0", (130, 56), (30, 0), font=34)])
    free = button("Btn_Free", (280, 100), (-150, -250), GREEN, [
        label("Label", "LuckyDrawUI.Spin", (200, 90), (-20, 0), font=40),
        Node("freeGo", (110, 40), (100, 45), [image([0.85, 0.25, 0.25, 1], raycast=False)], [
            label("Free", "LuckyDrawUI.Free", (110, 40), font=24)], out=True),
        plain("txt_freeCount", "0", (60, 50), (105, -5), font=34, color=GOLD)])
    video = Node("BtnVideo", (280, 150), (150, -270), [], [
        button("Btn_Video", (280, 100), (0, 20), GREEN, [
            icon("VideoIcon", "icon_video", "PublickIcon", (56, 56), (-100, 0)),
            label("Label", "LuckyDrawUI.VideoSpin", (190, 90), (30, 0), font=36)], video=LUCKY_VIDEO),
        button("Btn_tip", (280, 100), (0, 20), GRAY, [
            label("Label", "LuckyDrawUI.NoVideo", (260, 90), (0, 0), font=30)], active=False),
        plain("txt_remainAdCount", "", (330, 40), (-20, -55), font=24, color=LIGHT)], out=True)
    main = panel("Panel", (660, 1000), (0, 0), [
        label("Title", "LuckyDrawUI.Title", (330, 90), (75, 445), font=44, color=GOLD),
        coins, close_x("CloseBtn", (290, 460)), wheel, free, video,
        plain("txt_passlevelCount", "", (600, 50), (0, -390), font=30, color=LIGHT),
    ])
    return root("LuckyDrawUI", [main, lucky_item()])


# --- daily challenge ---

CHALLENGE_VIDEO = 1010  # VideoBtnConfig's row of the retry and missed-day play
CELL = 86
ORANGE = [0.95, 0.55, 0.15, 1]


def day_cell(i):
    # Only the locked look starts shown: the cell shows one of the four, and an
    # object left inactive is cheaper to build and to hide.
    def bg(name, color, kids=(), tap=False):
        comps = [image(color)] + ([{"type": "Button", "transition": 0}] if tap else [])
        if not tap:
            comps[0]["raycastTarget"] = False
        return Node(name, (CELL, CELL), (0, 0), comps, list(kids), out=True, active=name == "Img_LockedBg")

    def num(k, color):
        return plain("txt_DayNum%d" % k, str(i + 1), (CELL, 44), (0, 6), font=34, color=color)

    return Node("Day%d" % (i + 1), (CELL, CELL), (0, 0), [], [
        bg("Img_PassedBg", [0.25, 0.62, 0.35, 1], [num(1, WHITE), icon("Tick", "Qd_gotten", "SignUI", (30, 30), (26, -26))]),
        bg("Btn_MissedBg", [0.42, 0.46, 0.62, 1], [num(2, WHITE)], tap=True),
        bg("Btn_ToadyBg", ORANGE, [num(3, WHITE)], tap=True),
        bg("Img_LockedBg", [0.12, 0.15, 0.28, 1], [num(4, [0.5, 0.55, 0.7, 1])]),
        Node("img_Select", (CELL + 8, CELL + 8), (0, 0), [image([1, 0.9, 0.3, 0.9], "click_ring", "GameUI", raycast=False)],
             out=True, active=False),
        Node("img_TodayTag", (CELL, 24), (0, -29), [image([0.85, 0.25, 0.25, 1], raycast=False)], [
            label("Today", "DailyChallengeUI.Today", (CELL, 24), font=16)], out=True, active=False),
    ], holder=True)


def progress_reward(k):
    return Node("Reward%d" % k, (96, 120), (0, 12.4), [], [
        icon("Img_RewardIcon", "icon_gold", "PublickIcon", (72, 72), (0, 44), out=True),
        plain("txt_RewardNum", "", (96, 30), (0, 12), font=22, color=WHITE),
        Node("NeedBg", (52, 30), (0, -34), [image([0.1, 0.12, 0.25, 0.9], raycast=False)], [
            plain("txt_NeedPro", "0", (52, 30), font=22, color=GOLD)]),
        Node("Btn_ClickItem", (90, 90), (0, 44), [image([1, 1, 1, 0.01]), {"type": "Button", "transition": 0}], out=True),
    ], holder=True)


def challenge_bubble():
    slots = [Node("Slot%d" % k, (96, 110), (0, 0), [], [
        icon("img_Icon", "icon_gold", "PublickIcon", (76, 76), (0, 14)),
        plain("txt_Num", "x1", (96, 36), (0, -38), font=26, color=INK, out=False)]) for k in range(4)]
    row = Node("ProRewardShowContent", (420, 116), (0, 0), [
        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], slots, out=True)
    return Node("ProRewardShow", (440, 130), (0, 0), [image([0.98, 0.96, 0.9, 0.98], raycast=False)], [row], out=True,
                active=False)


def daily_challenge_ui():
    grid = Node("ChallengeContent", (7 * CELL + 6 * 8, 5 * CELL + 4 * 8), (0, -60), [
        {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [8, 8], "startCorner": 0,
         "startAxis": 0, "childAlignment": 0, "constraint": 1, "constraintCount": 7}],
        [day_cell(i) for i in range(31)], out=True)
    bar = Node("ProBar", (696, 24), (0, 250), [image([0.1, 0.12, 0.25, 1], raycast=False)], [
        Node("img_Pro", comps=[{"type": "ExtendImage", "color": [0.95, 0.6, 0.2, 1], "imageType": "Filled",
                                "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}],
             stretch=True, out=True)])
    boxes = Node("RewardContent", (696, 120), (0, 250), [], [progress_reward(k) for k in range(1, 5)], out=True)
    head = Node("Head", (680, 140), (0, 420), [], [
        label("Title", "DailyChallengeUI.Title", (460, 70), (0, 30), font=48, color=GOLD),
        plain("txt_Month", "", (200, 44), (-170, -35), font=32, color=LIGHT),
        label("EndsIn", "DailyChallengeUI.EndsIn", (200, 44), (60, -35), font=26, color=LIGHT),
        plain("txt_RT", "", (150, 44), (235, -35), font=28, color=GOLD)])
    progress = Node("Progress", (696, 40), (0, 190), [], [
        label("Passed", "DailyChallengeUI.Passed", (240, 40), (-100, 0), font=26, color=LIGHT),
        plain("txt_ProNum", "0", (80, 40), (60, 0), font=30, color=GOLD)])
    buttons = Node("Buttons", (680, 110), (0, -390), [], [
        button("Btn_Play", (320, 100), (0, 0), GREEN, [label("Label", "DailyChallengeUI.Play", (300, 90), font=42)]),
        button("Btn_PlayAD", (320, 100), (0, 0), GREEN, [
            icon("VideoIcon", "icon_video", "PublickIcon", (60, 60), (-110, 0)),
            label("Label", "DailyChallengeUI.Play", (220, 90), (30, 0), font=42)], video=CHALLENGE_VIDEO),
        button("Btn_CantPlay", (420, 100), (0, 0), GRAY, [
            label("Label", "DailyChallengeUI.CantPlay", (400, 90), font=32)]),
    ])
    main = panel("Panel", (716, 1000), (0, 0), [head, bar, boxes, progress, grid, buttons,
                                                 close_x("Btn_Close", (300, 450))])
    mask = Node("ClickMask", comps=[{"type": "EmptyImage"}], stretch=True, out=True, active=False)
    return root("DailyChallengeUI", [main, mask, challenge_bubble()])


if __name__ == "__main__":
    for w in (sign_ui(), weekly_task_ui(), lucky_draw_ui(), daily_challenge_ui()):
        write(w)
