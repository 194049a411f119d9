#!/usr/bin/env python3
"""Writes the object templates of the season pass and the collect-car event
(content/UI/MainMenu/PassUI, PassInfoUI, PremiumPassBuyUI, ActiveRewardUI,
ActiveDesUI .prefab), laid out at 720 x 1280:
  python3 scripts/templates/pass_screens.py
"""
from shop_and_loss import Node, image, text, lang, label, plain, icon, button, close_x, panel, write, GOLD, WHITE, \
    GREEN, GRAY, DIM, RED, ORANGE
from race_screens import Rect, click_mask

INK = [0.12, 0.16, 0.25, 1]
NAVY = [0.12, 0.17, 0.32, 1]
ROW_W, ROW_H = 680, 150


def root(name, kids):
    return Node(name, comps=[image(DIM)], kids=kids, stretch=True, holder=True)


def text_button(name, key, size, pos, color, font=34, active=True):
    return button(name, size, pos, color, [label("Label", key, (size[0] - 16, size[1] - 8), font=font)], active=active)


def slider(name, size, pos, fill_color, out=True):
    fill_area = Node("Fill Area", size, (0, 0), [], [
        Node("Fill", (0, 0), (0, 0), [image(fill_color, raycast=False)], stretch=True)])
    return Node(name, size, pos, [image([0.08, 0.1, 0.2, 1], raycast=False),
                                  {"type": "Slider", "interactable": False, "fillRect": "Fill Area/Fill", "value": 0}],
                [fill_area], out=out)


def reward_box(prefix, x, lock=False):
    """One reward of a pass row: the tap area with its icon and count, the claimed marks, claim and content buttons."""
    kids = [
        icon("img_%sIcon" % prefix, "icon_gold", "PublickIcon", (84, 84), (-50, 10), out=True),
        plain("txt_%sNum" % prefix, "x1", (120, 32), (-50, -44), font=24, color=WHITE),
        Node("img_%sMask" % prefix, (230, 130), (0, 0), [image([0, 0, 0, 0.55], raycast=False)], out=True, active=False),
        Node("img_%sGotten" % prefix, (64, 64), (60, 0), [image(WHITE, "icon_tick", "PublickIcon", raycast=False)],
             out=True, active=False),
        text_button("Btn_%sClaim" % prefix, "PassUI.Claim", (104, 50), (58, -8), GREEN, font=22, active=False),
        button("btn_%sDetail" % prefix, (40, 40), (92, 42), [0.3, 0.5, 0.9, 1],
               [plain("i", "i", (40, 40), font=28, out=False)], active=False),
    ]
    if lock:
        kids.append(Node("img_PreminumLock", (48, 48), (-95, 40), [image(WHITE, "icon_lock", "SkinUI", raycast=False)],
                         out=True, active=False))
    return Node("Btn_%sReward" % prefix, (230, 130), (x, 0), [image([0.1, 0.14, 0.3, 0.85]), {"type": "Button"}], kids,
                out=True)


def pass_item():
    pro = Node("img_Pro", (16, ROW_H), (-270, 0), [
        {"type": "ExtendImage", "color": [0.35, 0.85, 0.45, 1], "imageType": "Filled", "fillMethod": "Vertical",
         "fillOrigin": 1, "fillAmount": 0, "raycastTarget": False}], out=True)
    return Node("Dy_PassItem", (ROW_W, ROW_H), (0, 0), [], [
        Node("Img_ItemBg", (ROW_W, ROW_H - 8), (0, 0), [image([0.2, 0.33, 0.76, 1], raycast=False)], out=True),
        Node("ProBg", (16, ROW_H), (-270, 0), [image([0.08, 0.1, 0.2, 1], raycast=False)]),
        pro,
        Node("LevelMark", (76, 76), (-270, 0), [image(GOLD, raycast=False)], [
            plain("txt_Level", "1", (76, 76), font=36, color=INK)]),
        reward_box("Free", -95),
        reward_box("Premium", 185, lock=True),
    ], holder=True, out=True, active=False)


def chest_bubble():
    slots = [Node("Slot%d" % i, (96, 110), (0, 0), [], [
        icon("img_Icon", "icon_gold", "PublickIcon", (76, 76), (0, 14), out=False),
        plain("txt_Num", "x1", (96, 36), (0, -38), font=26, color=INK, out=False)], active=False) for i in range(4)]
    content = Node("ChestRewardShowContent", (420, 114), (0, 0), [
        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], slots, out=True)
    return Node("ChestRewardShow", (440, 130), (0, 0), [image([0.98, 0.96, 0.9, 0.98], raycast=False)], [content],
                out=True, active=False, pivot=(0.5, 0))


def pass_ui():
    middle = Node("Img_MiddleBg", (660, 150), (0, -150), [image([0.16, 0.23, 0.42, 1], raycast=False)], [
        Node("LevelBadge", (120, 120), (-255, 0), [image(GOLD, raycast=False)], [
            label("LevelName", "PassUI.Level", (120, 30), (0, 34), font=22, color=INK),
            plain("txt_Level", "1", (120, 70), (0, -10), font=52, color=INK)]),
        slider("Img_ExpProBg", (400, 40), (60, 10), [0.35, 0.85, 0.45, 1], out=False),
        icon("img_ExpPro", "icon_fuel", "PublickIcon", (60, 60), (-150, 10), out=True),
        plain("txt_ExpPro", "0 / 0", (400, 40), (60, 10), font=26, color=WHITE),
    ])
    up = Node("UpArea", (720, 500), (0, 400), [], [
        Node("TopBar", (720, 160), (0, 120), [image(NAVY, raycast=False)], [
            icon("img_TitleIcon", "icon_pass", "PublickIcon", (90, 90), (-250, 10), out=True),
            label("Title", "Activity.TrafficPermit", (340, 70), (0, 25), font=48, color=GOLD),
            plain("txt_RemainTime", "", (400, 40), (0, -35), font=28, color=[0.85, 0.9, 1, 1]),
            Node("btn_GoBack", (84, 84), (300, 20), [image(RED)], [plain("X", "X", (84, 84), font=48, out=False)],
                 out=True),
            button("btn_Detail", (64, 64), (210, 20), [0.3, 0.5, 0.9, 1], [plain("Q", "?", (64, 64), font=40, out=False)]),
        ]),
        middle,
    ])
    content = Rect("DynamicList", (0, 0), (0, 0), [
        {"type": "DynamicList", "mScrollRect": "ScrollView", "prefabItem": "Dy_PassItem", "m_ColumnAlignment": 1,
         "SpacingSize": [0, 6]}], [pass_item()], out=True,
        rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    viewport = Node("Viewport", (ROW_W, 525), (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content])
    scroll = Node("ScrollView", (ROW_W, 525), (0, -137), [
        {"type": "ScrollRect", "content": "Viewport/DynamicList", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": 2}], [viewport], out=True)
    main = Node("MainArea", (720, 1280), (0, 0), [image([0.26, 0.4, 0.75, 1], raycast=False)], [
        up,
        text_button("Btn_FreePass", "PassUI.Free", (230, 40), (-95, 150), [0.3, 0.5, 0.85, 1], font=24),
        text_button("Btn_PremiumPass", "PassUI.Premium", (230, 40), (185, 150), ORANGE, font=24),
        scroll,
        text_button("Btn_BuyPremiumPass", "PassUI.BuyPremium", (360, 90), (0, -450), ORANGE, font=36),
    ])
    return root("PassUI", [main, click_mask("ClickMask"), chest_bubble()])


def pass_info_ui():
    return root("PassInfoUI", [panel("MainArea", (620, 560), (0, 0), [
        label("Title", "PassInfoUI.Title", (540, 80), (0, 210), font=48, color=GOLD),
        label("Des", "PassInfoUI.Des", (540, 300), (0, 0), font=30),
        close_x("btn_Close", (280, 250)),
    ])])


def pack_panel(name, key, des, buy, price, y, color, height):
    top = height / 2
    return Node(name, (600, height), (0, y), [image(color, raycast=False)], [
        label("Name", key, (540, 60), (0, top - 45), font=42, color=GOLD),
        icon("Icon", "icon_pass", "PublickIcon", (120, 120), (0, top - 140)),
        label("Des", des, (540, 68), (0, -top + 150), font=28),
        button(buy, (300, 84), (0, -top + 60), GREEN, [plain(price, "", (280, 76), font=38)]),
    ], out=True)


def premium_pass_buy_ui():
    # The title, time and close button hang from the background's top edge, which the window moves.
    top = (0.5, 1)
    bg = Node("Img_BgBK", (660, 1180), (0, 0), [image([0.16, 0.23, 0.42, 1])], [
        Node("Title", (500, 60), (0, -50), [text("PremiumPassBuyUI.Title", 46, GOLD), lang("PremiumPassBuyUI.Title")],
             anchor=top),
        plain("txt_RemainTime", "", (500, 40), (0, -100), font=28, color=[0.85, 0.9, 1, 1]),
        Node("btn_Close", (84, 84), (-50, -50), [image(RED), {"type": "Button"}],
             [plain("X", "X", (84, 84), font=48, out=False)], out=True, anchor=(1, 1)),
    ], out=True)
    bg.kids[1].anchor = top
    return root("PremiumPassBuyUI", [
        bg,
        # The super pack above, shown only with the tall background; the normal pack lower down either way.
        pack_panel("Img_SuperPack", "Shop.PassAdvancePlus", "PremiumPassBuyUI.SuperDes", "Btn_BuySuperPack",
                   "txt_BuySuperPack", 290, [0.45, 0.25, 0.6, 1], 360),
        pack_panel("Img_NormalPack", "Shop.PassAdvance", "PremiumPassBuyUI.NormalDes", "Btn_BuyNormalPack",
                   "txt_BuyNormalPack", -100, [0.22, 0.35, 0.7, 1], 380),
    ])


def collect_item():
    fill = Node("Img_progress", (500, 20), (40, -46), [
        {"type": "ExtendImage", "color": [0.35, 0.85, 0.45, 1], "imageType": "Filled", "fillMethod": "Horizontal",
         "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}], out=True)
    return Node("ActiveCollectItem", (660, 130), (0, 0), [], [
        Node("bg", (660, 124), (0, 0), [image(WHITE, "hdjm-11", "ActiveRewardUI")], out=True),
        Node("ProBg", (500, 20), (40, -46), [image([0.08, 0.1, 0.2, 1], raycast=False)]),
        fill,
        Node("bg_levelkuang", (96, 96), (-270, 0), [image(WHITE, "hdjm-05", "ActiveRewardUI", raycast=False)], [
            plain("txt_level", "1", (96, 96), font=40, color=WHITE)], out=True),
        Node("img_banner", (220, 48), (-80, 30), [image(WHITE, "hdjm-01", "ActiveRewardUI", raycast=False)], [
            label("Name", "Activity.CollectCars", (210, 44), font=22, color=WHITE)], out=True),
        Node("rewardGo", (120, 120), (230, 4), [], [
            icon("Img_rewardIcon", "icon_gold", "PublickIcon", (84, 84), (0, 6), out=True),
            plain("txt_rewardCount", "", (120, 30), (0, -42), font=24, color=WHITE)], out=True),
        Node("Img_gou", (60, 60), (290, 36), [image(WHITE, "icon_tick", "PublickIcon", raycast=False)], out=True,
             active=False),
    ], holder=True, out=True, active=False)


def active_reward_ui():
    content = Node("Content", (660, 0), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2}], [], out=True, anchor=(0.5, 1), pivot=(0.5, 1))
    viewport = Node("Viewport", (680, 560), (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content])
    scroll = Node("Scroll_View", (680, 560), (0, -220), [
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": 2}], [viewport], out=True)
    current = Node("Current", (680, 260), (0, 240), [image([0.16, 0.23, 0.42, 1], raycast=False)], [
        slider("CollectCarSlider", (420, 44), (0, -20), [0.35, 0.85, 0.45, 1]),
        icon("img_car", "che-x", "PublickIcon", (90, 90), (-270, -20), out=True),
        icon("img_rewardIcon", "icon_gold", "PublickIcon", (90, 90), (270, -10), out=True),
        plain("txt_rewardCount", "", (140, 32), (270, -70), font=24, color=WHITE),
        plain("txt_collectCarProgress", "0/0", (300, 44), (0, -20), font=28, color=WHITE),
        label("EndsIn", "GreatValueGiftUI.EndsIn", (200, 40), (-110, 90), font=26, color=WHITE),
        plain("txt_countDown", "", (260, 40), (110, 90), font=28, color=GOLD),
        Node("doubleCountDown", (360, 50), (0, 40), [image([0.6, 0.3, 0.75, 1], raycast=False)], [
            label("Name", "ActiveRewardUI.Buff", (180, 44), (-80, 0), font=24, color=WHITE),
            plain("txt_doubleBuffCountDown", "", (170, 44), (90, 0), font=24, color=GOLD)], out=True, active=False),
    ])
    finger = Node("guideFingerRect", (120, 120), (200, 450), [], [
        Node("Finger", (90, 90), (0, 0), [image([1, 0.85, 0.3, 1], raycast=False)]),
        Node("Tip", (40, 60), (0, 70), [image([1, 0.85, 0.3, 1], raycast=False)])], out=True, active=False)
    return root("ActiveRewardUI", [
        Node("Bg", (700, 1180), (0, 0), [image([0.26, 0.4, 0.75, 1])]),
        Node("TopBar", (700, 140), (0, 530), [image(NAVY, raycast=False)], [
            label("Title", "Activity.CollectCars", (420, 70), (-60, 0), font=50, color=GOLD)]),
        close_x("btn_close", (300, 540)),
        current, scroll, collect_item(),
        # Until the rules were read the blocker covers all but the rules button, which the finger shows.
        Node("Btn_mask", comps=[image([0, 0, 0, 0.45])], stretch=True, out=True, active=False),
        button("btn_detailUI", (70, 70), (200, 540), [0.3, 0.5, 0.9, 1], [plain("Q", "?", (70, 70), font=44, out=False)]),
        finger,
    ])


def active_des_ui():
    return root("ActiveDesUI", [panel("MainArea", (620, 600), (0, 0), [
        label("Title", "ActiveDesUI.Title", (460, 80), (0, 230), font=46, color=GOLD),
        label("Des", "ActiveDesUI.Des", (540, 360), (0, -10), font=28),
        close_x("btn_close", (280, 270)),
    ])])


if __name__ == "__main__":
    for window in (pass_ui(), pass_info_ui(), premium_pass_buy_ui(), active_reward_ui(), active_des_ui()):
        write(window)
