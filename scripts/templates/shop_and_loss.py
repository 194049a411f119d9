#!/usr/bin/env python3
"""Writes the object templates of the shop and level-end windows
(content/UI/MainMenu/<Window>.prefab), laid out at 720 x 1280.

Every named control that the window's code looks up is listed in the UIOutlet
of its holder (the window root, or the root of a row that is bound on its own):
  python3 scripts/templates/shop_and_loss.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI", "MainMenu")

# Colours (r, g, b, a), 0..1.
DIM = [0, 0, 0, 0.7]
PANEL = [0.16, 0.23, 0.42, 1]
PANEL_EDGE = [0.98, 0.8, 0.3, 1]
CARD = [0.24, 0.33, 0.58, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.35, 1]
GREEN = [0.2, 0.68, 0.32, 1]
ORANGE = [0.95, 0.55, 0.15, 1]
RED = [0.85, 0.25, 0.25, 1]
BLUE = [0.2, 0.5, 0.9, 1]
GRAY = [0.35, 0.38, 0.45, 1]


class Node:
    def __init__(self, name, size=None, pos=(0, 0), comps=(), kids=(), active=True, out=False, holder=False,
                 stretch=False, anchor=None, pivot=None, scale=None):
        self.name, self.size, self.pos = name, size, pos
        self.comps, self.kids = list(comps), list(kids)
        self.active, self.out, self.holder = active, out, holder
        self.stretch, self.anchor, self.pivot, self.scale = stretch, anchor, pivot, scale

    def outlets(self, prefix=""):
        """(name, path) of the outlets this holder owns, in tree order."""
        found = []
        for k in self.kids:
            path = prefix + k.name
            if k.out:
                found.append((k.name, path))
            if not k.holder:
                found.extend(k.outlets(path + "/"))
        return found

    def json(self):
        rt = {"type": "RectTransform"}
        if self.stretch:
            rt.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
        else:
            if self.anchor:
                rt.update(anchorMin=list(self.anchor), anchorMax=list(self.anchor))
            rt.update(sizeDelta=list(self.size or (100, 100)), anchoredPosition=list(self.pos))
        if self.pivot:
            rt["pivot"] = list(self.pivot)
        comps = [rt] + [dict(c) for c in self.comps]
        if self.holder:
            comps.append({"type": "UIOutlet", "OutletInfos": [
                {"Name": n, "ComponentType": "", "Object": p} for n, p in self.outlets()]})
        j = {"name": self.name, "layer": 5, "components": comps}
        if not self.active:
            j["active"] = False
        if self.scale:
            j["scale"] = list(self.scale)
        if self.kids:
            j["children"] = [k.json() for k in self.kids]
        return j


def image(color, sprite=None, atlas=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c.update(sprite=sprite, atlas=atlas)
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size=36, color=WHITE, align=4):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}


def lang(key):
    return {"type": "UILangText", "key": key}


def fitted(t, height):
    """Shrinks the text until it fits: the longest languages run up to twice as long as English.
    A rectangle too low for two lines keeps its text on one."""
    t.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(12, t["fontSize"] // 2),
              "resizeTextMaxSize": t["fontSize"]})
    if height < 2.5 * t["fontSize"]:
        t["horizontalOverflow"] = 1
    return t


def label(name, key, size, pos=(0, 0), font=36, color=WHITE, out=False):
    """A text filled from a language key."""
    return Node(name, size, pos, [fitted(text(key, font, color), size[1]), lang(key)], out=out)


def plain(name, value, size, pos=(0, 0), font=36, color=WHITE, out=True):
    """A text the code fills."""
    return Node(name, size, pos, [fitted(text(value, font, color), size[1])], out=out)


def icon(name, sprite, atlas, size=(80, 80), pos=(0, 0), out=False):
    return Node(name, size, pos, [image(WHITE, sprite, atlas, raycast=False)], out=out)


def button(name, size, pos, color, kids=(), video=None, out=True, active=True):
    # A video button paints its own tint (grey while no video is ready) over a sprite.
    comps = [image(WHITE, "btn_green", "PublickIcon") if video is not None else image(color)]
    comps.append({"type": "UIVideoBtn", "videoId": video} if video is not None else {"type": "Button"})
    return Node(name, size, pos, comps, kids, out=out, active=active)


def close_x(name, pos):
    return button(name, (84, 84), pos, RED, [plain("X", "X", (84, 84), font=48, out=False)])


def panel(name, size, pos, kids, out=False):
    inner = Node("Inner", (size[0] - 12, size[1] - 12), (0, 0), [image(PANEL, raycast=False)])
    return Node(name, size, pos, [image(PANEL_EDGE)], [inner] + list(kids), out=out)


def root(name, kids, dim=True, group=False):
    comps = [image(DIM)] if dim else []
    if group:
        comps.append({"type": "CanvasGroup", "alpha": 1})
    return Node(name, comps=comps, kids=kids, stretch=True, holder=True)


def coins_display(pos):
    return Node("CoinsDisplay", (230, 70), pos, [image([0, 0, 0, 0.35], raycast=False),
                                                {"type": "CoinsDisplay", "icon": "CoinIcon", "amountText": "txt_Coin"}], [
        icon("CoinIcon", "icon_gold", "PublickIcon", (64, 64), (-80, 0)),
        plain("txt_Coin", "0", (150, 64), (30, 0), font=38, out=False)], out=True)


def gold_fly(coins_path):
    """The coin flight's particles over the whole window, landing on the counter."""
    return Node("GoldFlyEffect", comps=[
        {"type": "UIParticle", "scale": 1},
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "startLifetime": [0.7, 1.0], "startSpeed": 0,
         "startSize": 44, "startColor": [1, 0.82, 0.2, 1], "maxParticles": 1000, "simulationSpace": "World",
         "emission": {"enabled": False}},
        {"type": "TargetedParticleSpawner", "shapeAngle": 360, "speedFactor": [0.4, 0.8], "particleSystem": ".",
         "particleRenderer": "."},
        {"type": "SpendCurrencyDisplay", "particleSpawner": ".", "coinsDisplay": coins_path, "curvedFlight": True}],
        stretch=True, out=True)


def write(node):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, node.name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(node.json(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(node.name)


# --- rows ---

def reward_item(name="IapRewardItem", active=True, pos=(0, 0), out=True):
    return Node(name, (130, 150), pos, [], [
        Node("bg", (130, 150), (0, 0), [image([1, 1, 1, 0.9], raycast=False)], out=True),
        icon("img_Icon", "icon_gold", "PublickIcon", (84, 84), (0, 18), out=True),
        plain("txt_count", "X1", (130, 44), (0, -50), font=32, color=[0.2, 0.2, 0.3, 1]),
        Node("img_new", (70, 34), (40, 60), [image(RED, raycast=False)],
             [label("New", "Shop.New", (70, 34), font=22)], out=True, active=False),
    ], holder=True, active=active, out=out)


def pack_item(name, active=True, pos=(0, 0), out=True, scale=None):
    return Node(name, (660, 456), pos, [image(ORANGE)], [
        Node("inner", (640, 436), (0, 0), [image([0.99, 0.93, 0.8, 1], raycast=False)]),
        Node("eff", (120, 120), (-250, 140), [], out=True),
        icon("icon", "icon_pack", "ProductIcon", (110, 110), (-250, 140), out=True),
        plain("txt_title", "Shop.Pack", (440, 70), (50, 150), font=42, color=[0.5, 0.2, 0.05, 1]),
        Node("Img_Tag", (150, 50), (-245, 205), [image(RED, raycast=False)],
             [plain("txt_Tag", "", (150, 50), font=26, out=False)], out=True, active=False),
        Node("NewComerContents", (620, 160), (0, 5), [], out=True),
        reward_item(active=False),
        button("Btn_Buy", (320, 100), (0, -160), GREEN, [plain("txt_Price", "", (320, 100), font=40, out=False)]),
        # the price text belongs to the row's outlets too
    ], holder=True, active=active, out=out, scale=scale)


def fix_pack_outlets(node):
    # "txt_Price" lives inside the buy button; list it as an outlet of the row.
    for k in node.kids:
        if k.name == "Btn_Buy":
            k.kids[0].out = True


def coin_item():
    return Node("CoinProductItem", (330, 300), (0, 0), [image(CARD)], [
        icon("img_Icon", "icon_gold", "ProductIcon", (130, 130), (0, 60), out=True),
        plain("txt_RewardNum", "0", (300, 56), (0, -32), font=44, color=GOLD),
        Node("img_Star", (60, 60), (120, 110), [], out=True),
        button("Btn_Purchase", (260, 84), (0, -105), GREEN,
               [plain("txt_PurchasePrice", "", (260, 84), font=36, out=False)]),
    ], holder=True, active=False, out=True)


def fix_coin_outlets(node):
    for k in node.kids:
        if k.name == "Btn_Purchase":
            k.kids[0].out = True


def packs(item):
    fix_pack_outlets(item)
    return item


# --- windows ---

def game_complete_before():
    def banner(name, key, color):
        # Just below the level screen's top bar.
        return Node(name, (720, 110), (0, 455), [image(color, raycast=False)], [
            label("successTitle" if name == "objSuccess" else "failTitle", key, (700, 100), font=60, color=WHITE,
                  out=name == "objSuccess")], out=True, active=False)
    return root("GameCompleteBeforeUI", [banner("objSuccess", "GameComplete.Success", GREEN),
                                         banner("objFail", "GameComplete.Fail", RED)], dim=False)


def video_label(key, width):
    return [icon("VideoIcon", "icon_video", "PublickIcon", (60, 60), (-width / 2 + 45, 0)),
            label("Label", key, (width - 90, 90), (30, 0), font=38)]


def relive():
    coin_cost = [icon("CoinIcon", "icon_gold", "PublickIcon", (60, 60), (-85, 0)),
                 plain("txt_BuyReliveCost", "0", (170, 90), (30, 0), font=42)]
    # Below the level screen's top bar and the result title.
    p = panel("Panel", (620, 460), (0, 160), [
        label("Title", "ReliveUI.Title", (460, 80), (0, 170), font=56, color=GOLD),
        icon("reliveIcon", None, "SettleUI", (110, 110), (0, 80), out=True),
        plain("txt_Info", "", (570, 100), (0, -30), font=32),
        button("Btn_ItemBuyRelive", (270, 100), (-145, -155), ORANGE, coin_cost),
        button("Btn_ADBuyRelive", (270, 100), (145, -155), GREEN, video_label("ReliveUI.Free", 270), video=1001),
        close_x("btnClose", (280, 200)),
    ])
    pack_slot = packs(pack_item("IapPacksItem", active=False, pos=(0, -385)))
    scroll = Node("CoinAndPropPackScrollView", (700, 360), (0, -385),
                  [{"type": "ScrollRect", "content": "Viewport/CoinAndPropPackContent", "viewport": "Viewport",
                    "horizontal": True, "vertical": False}],
                  [Node("Viewport", (700, 360), (0, 0), [{"type": "RectMask2D"}], [
                      Node("CoinAndPropPackContent", (700, 360), (0, 0),
                           [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4,
                             "childControlWidth": False, "childControlHeight": False,
                             "childForceExpandWidth": False, "childForceExpandHeight": False}], out=True)])],
                  out=True, active=False)
    ad = Node("ImmersiveAD", (640, 90), (0, -595), [image([1, 1, 1, 0.08], raycast=False)],
              [Node("ImmersiveLocation", (620, 80), (0, 0), [], out=True)], out=True)
    area = Node("Content", (720, 1280), (0, 0), [], [pack_slot, scroll, ad], out=True)
    template = packs(pack_item("CoinAndPropPack", active=False, out=True))
    return root("ReliveUI", [p, area, template])


def confirm():
    progress = Node("ProgressGo", (160, 130), (0, 0), [], [
        icon("Img_Icon", "gqjs-jb", "PublickIcon", (80, 80), (0, 20)),
        plain("txt_progress", "0", (160, 44), (0, -45), font=32, color=GOLD, out=False),
    ], holder=True, active=False, out=True)
    return root("ConfirmUI", [panel("Panel", (600, 720), (0, 40), [
        label("Title", "ConfirmUI.Title", (440, 80), (0, 290), font=54, color=GOLD),
        label("Des", "ConfirmUI.Des", (540, 110), (0, 190), font=32, out=True),
        Node("Img_IconBg", (540, 150), (0, 50), [image([0, 0, 0, 0.25], raycast=False)], [progress], out=True),
        button("Btn_Continue", (380, 100), (0, -90), GREEN, [label("Label", "ConfirmUI.Continue", (360, 90), font=40)]),
        button("Btn_Quit", (380, 100), (0, -220), RED, [label("Label", "ConfirmUI.Quit", (360, 90), font=40)],
               active=False),
        Node("Btn_Restart", (380, 100), (0, -220), [image(ORANGE)],
             [label("Label", "ConfirmUI.Restart", (360, 90), font=40)], out=True, active=False),
        button("Btn_ADBuyRelive", (380, 100), (0, -220), GREEN, video_label("ConfirmUI.Relive", 380), video=1001,
               active=False),
        close_x("btnClose", (270, 330)),
    ])])


def fail():
    return root("FailUI", [panel("Panel", (600, 760), (0, 15), [
        label("Title", "FailUI.Title", (560, 90), (0, 300), font=58, color=GOLD),
        icon("FailIcon", "Parking_Icon", "PublickIcon", (130, 130), (0, 175)),
        label("Des", "FailUI.Des", (540, 90), (0, 60), font=34),
        button("btnSkip", (420, 104), (0, -60), GREEN, video_label("FailUI.Skip", 420), video=1004),
        label("adRewardTxt", "FailUI.SkipDes", (520, 50), (0, -135), font=26, color=[0.85, 0.9, 1, 1], out=True),
        button("btnRestart", (420, 100), (0, -205), ORANGE, [label("Label", "FailUI.Restart", (400, 90), font=40)]),
        button("btn_Home", (420, 100), (0, -320), BLUE, [label("Label", "FailUI.Home", (400, 90), font=40)]),
    ]), Node("ImmersiveAD", (640, 150), (0, -510), [image([1, 1, 1, 0.08], raycast=False)],
             [Node("ImmersiveLocation", (620, 130), (0, 0), [], out=True)], out=True)])


def switch(prefix, key, y):
    knob = "mask_" + prefix + "Rect/"
    states = {"type": "StateComponent", "_stateDic": [
        {"Name": "on", "State": {"_stateObjects": [{"_object": knob + "On", "_active": True},
                                                   {"_object": knob + "Off", "_active": False}]}},
        {"Name": "off", "State": {"_stateObjects": [{"_object": knob + "On", "_active": False},
                                                    {"_object": knob + "Off", "_active": True}]}}]}
    return [label(prefix + "Label", key, (300, 80), (-120, y), font=40, color=WHITE),
            Node("btn_" + prefix, (200, 76), (150, y), [image(GRAY), {"type": "Button"}, states], [
                Node("Slider_" + prefix, (200, 76), (0, 0), [{"type": "Slider", "minValue": 0, "maxValue": 1,
                                                               "value": 1, "interactable": False}], out=True),
                # The fill is as long as the setting is high; the knob rides at its end, bright
                # while the switch is on, dim while it is off (a word there would claim more).
                Node("mask_" + prefix + "Rect", (200, 76), (0, 0), [image(GREEN, raycast=False)], [
                    Node("On", (68, 68), (0, 0), [image(WHITE, "switch_knob", "PublickIcon", raycast=False)],
                         anchor=(1, 0.5)),
                    Node("Off", (68, 68), (0, 0), [image([0.45, 0.47, 0.52, 1], "switch_knob", "PublickIcon",
                                                         raycast=False)], anchor=(1, 0.5)),
                ], anchor=(0, 0.5), pivot=(0, 0.5), out=True),
            ], out=True)]


def pause():
    return root("GamePauseUI", [panel("Panel", (600, 860), (0, 40), [
        label("Title", "GamePauseUI.Title", (560, 90), (0, 350), font=58, color=GOLD),
        *switch("audio", "GamePauseUI.Sound", 220),
        *switch("music", "GamePauseUI.Music", 110),
        *switch("vibration", "GamePauseUI.Vibration", 0),
        button("btn_cancel", (440, 100), (0, -140), GREEN, [label("Label", "GamePauseUI.Continue", (420, 90), font=40)]),
        button("btn_Replay", (210, 100), (-115, -270), ORANGE, [label("Label", "GamePauseUI.Replay", (200, 90), font=38)]),
        button("btn_Home", (210, 100), (115, -270), BLUE, [label("Label", "GamePauseUI.Home", (200, 90), font=38)]),
    ])])


def item_buy():
    cost = [icon("CoinIcon", "icon_gold", "PublickIcon", (60, 60), (-80, 0)),
            plain("txt_ItemCost", "0", (160, 90), (30, 0), font=42)]
    main = panel("MainArea", (620, 620), (0, 230), [
        plain("Title", "", (460, 80), (0, 240), font=52, color=GOLD),
        icon("img_ItemIcon", None, "PublickIcon", (120, 120), (0, 120), out=True),
        plain("txt_ItemUseInfo", "", (560, 120), (0, -20), font=32),
        button("Btn_ItemBuy", (270, 104), (-145, -200), ORANGE, cost),
        button("Btn_VideoBuy", (270, 104), (145, -200), GREEN, video_label("ItemBuyUI.Free", 270), video=1005),
        close_x("Btn_Close", (280, 280)),
    ], out=True)
    scroll = Node("CoinAndPropPackScrollView", (700, 360), (0, -330),
                  [{"type": "ScrollRect", "content": "Viewport/CoinAndPropPackContent", "viewport": "Viewport",
                    "horizontal": True, "vertical": False}],
                  [Node("Viewport", (700, 360), (0, 0), [{"type": "RectMask2D"}], [
                      Node("CoinAndPropPackContent", (700, 360), (0, 0),
                           [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4,
                             "childControlWidth": False, "childControlHeight": False,
                             "childForceExpandWidth": False, "childForceExpandHeight": False}], out=True)])],
                  out=True, active=False)
    return root("ItemBuyUI", [main, packs(pack_item("IapPacksItem", active=False, pos=(0, -330))), scroll,
                              packs(pack_item("CoinAndPropPack", active=False))], group=True)


def offer_card(x, day):
    tag = "Day" if day else "Forever"
    return Node(tag + "Card", (290, 430), (x, -40), [image(CARD, raycast=False)], [
        label("Name", "Shop.NoAD" + ("Day" if day else "Forever"), (270, 80), (0, 160), font=34, color=GOLD),
        icon("Icon", "icon_noad", "ProductIcon", (120, 120), (0, 60)),
        icon("CoinIcon", "icon_gold", "PublickIcon", (56, 56), (-60, -40)),
        plain("txt_" + tag + "CoinNum", "X 0", (150, 60), (30, -40), font=36),
        button("Btn_Buy" + tag + "NoAD", (250, 96), (0, -150), GREEN,
               [plain("txt_" + tag + "NoADPrice", "", (250, 96), font=36)]),
    ])


def no_ad_gift():
    mask = Node("imgMask", comps=[{"type": "Canvas", "overrideSorting": False}, image(DIM)], stretch=True, out=True)
    return root("NoADGiftUI", [mask, panel("Panel", (640, 720), (0, 40), [
        label("Title", "NoADGift.Title", (480, 90), (0, 300), font=56, color=GOLD),
        label("Des", "NoADGift.Des", (580, 70), (0, 225), font=30),
        offer_card(-155, True), offer_card(155, False),
        close_x("Btn_Close", (290, 330)),
    ])], dim=False)


def newcomer():
    slots = [reward_item("Reward%d" % (i + 1), pos=(-225 + i * 150, 0), out=False) for i in range(4)]
    main = panel("MainArea", (640, 760), (0, 40), [
        label("Title", "NewComerPack.Title", (580, 90), (0, 310), font=56, color=GOLD),
        icon("PackIcon", "icon_pack", "ProductIcon", (150, 150), (0, 180)),
        label("Des", "NewComerPack.Des", (580, 70), (0, 70), font=32),
        Node("rewardContent", (620, 160), (0, -60), [image([0, 0, 0, 0.2], raycast=False)], slots, out=True),
        button("Btn_BuyNewComerPack", (340, 110), (0, -250), GREEN,
               [plain("txt_NewComerPrice", "", (340, 110), font=42)]),
        close_x("btnClose", (300, 360)),
    ], out=True)
    return root("NewComerPackUI", [main], group=True)


def main_shop():
    daily = Node("DailyGold", (680, 180), (0, 0), [image(CARD, raycast=False)], [
        icon("DailyIcon", "icon_gold", "ProductIcon", (110, 110), (-270, 0)),
        label("DailyTitle", "Shop.DailyGold", (300, 60), (-60, 40), font=36, color=GOLD),
        plain("txt_DailyCoinNum", "", (300, 60), (-60, -30), font=40),
        plain("texCoinNum", "", (10, 10), (0, 0), font=10),
        button("Btn_FreeBuyDailyCoin", (200, 90), (225, 0), GREEN, [label("Label", "Shop.Free", (190, 80), font=38)]),
        button("Btn_ADBuyDailyCoin", (200, 90), (225, 0), GREEN, video_label("Shop.Free", 200), video=3,
               active=False),
    ])
    remove = Node("RemoveADs", (680, 440), (0, 0), [], [offer_card(-172, True), offer_card(172, False)], out=True)
    for card in remove.kids:
        card.pos = (card.pos[0], 0)
        card.size = (330, 430)
    coins = Node("CoinContent", (680, 620), (0, 0), [{"type": "GridLayoutGroup", "cellSize": [330, 300],
                                                       "spacing": [20, 20], "constraint": 1, "constraintCount": 2}],
                 out=True)
    banner = packs(pack_item("IapPacksItem"))
    prop = Node("PropPacks", (680, 1000), (0, 0), [], [
        label("PacksTitle", "Shop.PacksTitle", (600, 80), (0, 0), font=44, color=GOLD),
        Node("PacksContent", (680, 1000), (0, 0), [
            {"type": "VerticalLayoutGroup", "spacing": 30, "padding": [10, 10, 95, 0], "childAlignment": 1,
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False}],
             [banner], anchor=(0.5, 1), pivot=(0.5, 1), out=True),
    ], out=True)
    prop.kids[0].anchor, prop.kids[0].pivot, prop.kids[0].pos = (0.5, 1), (0.5, 1), (0, -10)
    content = Node("ShopContent", (720, 2600), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 24, "padding": [0, 0, 20, 40], "childAlignment": 1,
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2}],
        [daily, label("CoinsTitle", "Shop.GoldTitle", (600, 70), font=44, color=GOLD), coins, remove, prop],
        anchor=(0.5, 1), pivot=(0.5, 1), out=True)
    scroll = Node("ShopScroll", (720, 1150), (0, -65), [{"type": "ScrollRect", "content": "Viewport/ShopContent",
                                                        "viewport": "Viewport", "horizontal": False,
                                                        "vertical": True}],
                  [Node("Viewport", (720, 1150), (0, 0), [image([1, 1, 1, 0.01]), {"type": "RectMask2D"}], [content])])
    top = Node("TopBar", (720, 130), (0, 575), [image([0.1, 0.14, 0.28, 1], raycast=False)], [
        label("Title", "Shop.Title", (300, 90), (0, 0), font=56, color=GOLD),
        coins_display((-225, 0)),
        close_x("CloseBtn", (300, 0)),
    ])
    fly = gold_fly("TopBar/CoinsDisplay")
    item = coin_item()
    fix_coin_outlets(item)
    return root("MainShopUI", [Node("Bg", comps=[image([0.12, 0.17, 0.3, 1])], stretch=True), scroll, top,
                               item, packs(pack_item("IapPacksItem2", active=False)), fly], dim=False)


if __name__ == "__main__":
    for w in (game_complete_before(), relive(), confirm(), fail(), pause(), item_buy(), no_ad_gift(), newcomer(),
              main_shop()):
        write(w)
