#!/usr/bin/env python3
"""Writes the object templates of the offer windows and the announcement
pop-ups (content/UI/MainMenu/PiggyBankUI, LuckyBagUI, GreateValueGiftUI,
NewSkinUI, NewUnlockUI .prefab), laid out at 720 x 1280:
  python3 scripts/templates/offer_screens.py
"""
from shop_and_loss import Node, image, label, plain, icon, button, close_x, panel, write, coins_display, gold_fly, GOLD, \
    WHITE, GREEN, GRAY, DIM, RED

INK = [0.25, 0.2, 0.3, 1]


def root(name, kids, group=False):
    comps = [image(DIM)]
    if group:
        comps.append({"type": "CanvasGroup", "alpha": 1})
    return Node(name, comps=comps, kids=kids, stretch=True, holder=True)


def text_button(name, key, size, pos, color, active=True):
    return button(name, size, pos, color, [label("Label", key, (size[0] - 20, size[1] - 10), font=40)], active=active)


def piggy_bank():
    fill = Node("Img_Fill", (520, 40), (0, -170), [
        {"type": "ExtendImage", "color": [0.98, 0.78, 0.2, 1], "imageType": "Filled", "fillMethod": "Horizontal",
         "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}], [
        Node("img_CanBuyPoint", (12, 56), (0, 4), [image([0.95, 0.35, 0.3, 1], raycast=False)], [
            plain("txt_CanBuyPoint", "0", (140, 40), (0, -52), font=28, color=INK)], out=True),
        Node("img_MaxSavePoint", (12, 56), (260, 4), [image([0.3, 0.8, 0.4, 1], raycast=False)], [
            plain("txt_MaxSavePoint", "0", (140, 40), (0, -52), font=28, color=INK)], out=True),
        plain("txt_Progress", "0/0", (300, 44), (0, 50), font=32, color=INK),
    ], out=True)
    bg = Node("img_UIBg", (640, 840), (0, 20), [image(WHITE, raycast=True)], out=True)
    return root("PiggyBankUI", [
        bg,
        Node("img_TitleBg", (540, 130), (0, 420), [image(WHITE, raycast=False)], [
            label("txt_Title", "PiggyBankUI.Title", (480, 90), (0, 6), font=56, color=WHITE, out=True)], out=True),
        close_x("btn_close", (290, 400)),
        Node("img_Piggy", (220, 220), (0, 220), [image(WHITE, raycast=False)], out=True),
        plain("txt_ProNum", "0", (400, 70), (0, 85), font=56, color=GOLD),
        label("txt_Des", "PiggyBankUI.Des", (560, 130), (0, -20), font=30, color=INK, out=True),
        Node("Img_ProBG", (560, 64), (0, -170), [image(WHITE, raycast=False)], out=True),
        fill,
        button("Btn_Buy", (340, 110), (0, -310), GREEN, [plain("txt_price", "", (320, 100), font=42)]),
    ])


def lucky_bag():
    main = panel("MainArea", (620, 760), (0, 20), [
        label("Title", "LuckyBagUI.Title", (480, 90), (0, 300), font=56, color=GOLD),
        close_x("btnClose", (290, 350)),
        icon("LuckyBagIcon", "icon_luckybag", "PublickIcon", (220, 220), (0, 140), out=True),
        label("Des", "LuckyBagUI.Des", (560, 90), (0, 0), font=30),
        label("txt_TimerName", "LuckyBagUI.TimerName", (500, 46), (0, -85), font=30, color=WHITE, out=True),
        plain("txt_Timer", "", (560, 50), (0, -135), font=36, color=GOLD),
        text_button("Btn_Claim", "LuckyBagUI.Claim", (340, 104), (0, -240), GREEN),
        text_button("Btn_CantClaim", "LuckyBagUI.CantClaim", (340, 104), (0, -240), GRAY),
        text_button("Btn_Claimed", "LuckyBagUI.Claimed", (340, 104), (0, -240), GRAY),
    ], out=True)
    return root("LuckyBagUI", [main, coins_display((-220, 575)), gold_fly("CoinsDisplay")], group=True)


GIFT_VIDEO = 1014  # VideoBtnConfig's row of the gift cards' video buy
CARD_W, CARD_H = 330, 300


def gift_reward_item():
    return Node("RewardItem", (92, 112), (0, 0), [], [
        icon("img_Icon", None, "PublickIcon", (72, 72), (0, 14), out=True),
        plain("txt_count", "x1", (92, 36), (0, -40), font=26, color=INK),
    ], holder=True, active=False, out=True)


def gift_card():
    row = Node("rewardContent", (310, 120), (0, 50), [
        {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [gift_reward_item()], out=True)
    return Node("GreateValueItem", (CARD_W, CARD_H), (0, 0), [], [
        Node("bg", (CARD_W, CARD_H), (0, 0), [image(WHITE, "Czlb-01", "LuckyDrawUI", raycast=False)], out=True),
        row,
        button("Btn_buy", (250, 80), (0, -90), GREEN, []),
        button("Btn_Free", (250, 80), (0, -90), GREEN, []),
        button("Btn_ADbuy", (250, 80), (0, -90), GREEN, [], video=GIFT_VIDEO),
        button("Btn_Get", (250, 80), (0, -90), [0.95, 0.55, 0.15, 1],
               [label("Label", "GreatValueGiftUI.Claim", (240, 76), font=36)]),
        icon("img_AD", "icon_video", "PublickIcon", (50, 50), (-90, -90), out=True),
        plain("txt_buy", "", (170, 76), (15, -90), font=34, color=WHITE),
        Node("img_gou", (70, 70), (120, 110), [image(WHITE, "icon_tick", "PublickIcon", raycast=False)], out=True,
             active=False),
        Node("locked", (72, 72), (-125, 112), [image(WHITE, "icon_lock", "SkinUI", raycast=False)], out=True),
    ], holder=True, out=True, active=False)


def gift_row(name, y):
    return Node(name, (700, CARD_H), (0, y), [
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], out=True)


def great_value_gift():
    rows = [gift_row("Content1", 320), gift_row("Content2", 0), gift_row("Content3", -320)]
    scroll = Node("Scroll_View", (720, 980), (0, -40), [], rows, out=True, active=False)
    design = Node("Scroll_View_DesignMode", (720, 980), (0, -40), [], [
        Node("DesignModeContent", (700, 960), (0, 0), [], out=True)], out=True, active=False)
    return root("GreateValueGiftUI", [
        Node("Bg", (720, 1280), (0, 0), [image([0.12, 0.17, 0.32, 1])]),
        label("Title", "GreatValueGiftUI.Title", (500, 80), (0, 560), font=54, color=GOLD),
        label("EndsIn", "GreatValueGiftUI.EndsIn", (220, 44), (-90, 500), font=28, color=WHITE),
        plain("txt_countDown", "", (260, 44), (110, 500), font=30, color=GOLD),
        close_x("btn_close", (300, 560)),
        scroll, design, gift_card(),
    ])


def new_skin():
    return root("NewSkinUI", [panel("Panel", (600, 720), (0, 40), [
        label("Title", "NewSkinUI.Title", (540, 90), (0, 280), font=56, color=GOLD),
        Node("Glow", (380, 380), (0, 60), [image([0.98, 0.8, 0.3, 1], raycast=False)]),
        icon("SkinIcon", None, "SkinAtlas", (340, 340), (0, 60), out=True),
        text_button("Btn_Use", "NewSkinUI.Use", (340, 104), (0, -250), GREEN),
    ])])


def new_unlock():
    main = panel("Panel", (620, 820), (0, 60), [
        label("Title", "NewUnlockUI.Title", (560, 70), (0, 350), font=36, color=WHITE),
        plain("txt_des", "", (560, 90), (0, 280), font=50, color=GOLD),
        Node("UnlockIcon", (192, 192), (0, 90), [image(WHITE, raycast=False)], out=True, active=False),
        plain("txt_tip", "", (560, 150), (0, -120), font=32, color=WHITE),
        text_button("btnContinue", "NewUnlockUI.Continue", (360, 104), (0, -300), GREEN),
        # An image that acts as a button.
        Node("btn_Close", (84, 84), (280, 380), [image(RED)], [plain("X", "X", (84, 84), font=48, out=False)], out=True),
    ])
    ad = Node("ImmersiveAD", (640, 150), (0, -510), [image([1, 1, 1, 0.08], raycast=False)],
              [Node("ImmersiveLocation", (620, 130), (0, 0), [], out=True)], out=True)
    return root("NewUnlockUI", [main, ad])


if __name__ == "__main__":
    for w in (piggy_bank(), lucky_bag(), great_value_gift(), new_skin(), new_unlock()):
        write(w)
