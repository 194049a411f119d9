#!/usr/bin/env python3
"""Writes the object templates of the skin mall (content/UI/MainMenu/SkinMallUI
.prefab) and of its card (content/UI/Items/SkinMallItem.prefab), laid out at
720 x 1280 above home's tab bar and the banner (their 270 pixels at the
bottom stay free, so the tabs still switch pages):
  python3 scripts/templates/skin_screens.py
"""
import json
import os

from shop_and_loss import Node, image, label, plain, icon, button, close_x, write, GOLD, WHITE, GREEN, BLUE
from race_screens import Rect

ITEMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI", "Items")
PANEL_BG = [0.12, 0.17, 0.32, 1]
TITLE_BG = [0.2, 0.28, 0.5, 1]
CARD_W, CARD_H = 340, 533


def states(name, table):
    """A state component switching the objects of `table` (state -> {object: shown})."""
    return {"type": "StateComponent", "_stateDic": [
        {"Name": s, "State": {"_stateObjects": [{"_object": o, "_active": on} for o, on in objs.items()]}}
        for s, objs in table.items()]}


def card():
    lock_panel = Node("Locks", (300, 110), (0, -190), [], [
        Node("levelLocked", (300, 96), (0, 0), [image([0, 0, 0, 0.45], raycast=False)], [
            icon("LockIcon", "icon_lock", "SkinUI", (56, 56), (-105, 0)),
            plain("txt_levelLocked", "", (210, 80), (30, 0), font=38, color=WHITE)], out=True),
        Node("goldLocked", (300, 96), (0, 0), [], [
            button("btn_buySkin", (300, 96), (0, 0), GREEN, [
                icon("goldImg", "icon_gold", "PublickIcon", (60, 60), (-90, 0), out=True),
                plain("txt_goldCount", "", (190, 80), (35, 0), font=40, color=WHITE)])], out=True),
    ])
    use = button("btn_useSkin", (300, 96), (0, -190), BLUE, [label("Label", "SkinMallUI.Use", (280, 86), font=40)])
    using = Node("UsingMark", (300, 96), (0, -190), [image([0.95, 0.66, 0.18, 1], raycast=False)], [
        plain("txt_using", "", (290, 86), (0, 0), font=38, color=WHITE)])
    look = states("State", {
        "locked": {"Locks": True, "btn_useSkin": False, "UsingMark": False},
        "unlocked": {"Locks": False, "btn_useSkin": True, "UsingMark": False},
        "using": {"Locks": False, "btn_useSkin": False, "UsingMark": True},
    })
    return Node("SkinMallItem", (CARD_W, CARD_H), (0, 0), [], [
        Node("bg", (CARD_W, CARD_H), (0, 0), [image(WHITE, "Pfsd_frame01", "SkinUI", raycast=False)], out=True),
        Node("bg2", (CARD_W - 28, 400), (0, 50), [image(WHITE, "Pfsd_frame03", "SkinUI", raycast=False)], out=True),
        # The icon is larger than the card for environment skins: the card's frame clips it.
        Node("IconMask", (CARD_W - 28, 400), (0, 0), [{"type": "RectMask2D"}], [
            Node("skin_Icon", (365, 365), (0, 57), [image(WHITE, "skin_1001", "SkinAtlas", raycast=False)],
                 out=True)]),
        Node("State", (CARD_W, CARD_H), (0, 0), [look], [lock_panel, use, using], out=True),
    ], holder=True, out=True)


def fix_card_outlets(node):
    """The buttons, texts and marks inside the card's panels are outlets of the card."""
    wanted = {"btn_useSkin", "btn_buySkin", "txt_goldCount", "txt_levelLocked", "txt_using", "goldImg"}

    def walk(n):
        for k in n.kids:
            if k.name in wanted:
                k.out = True
            walk(k)
    walk(node)


def section(area, title, text, content, key):
    grid = Node(content, (720, 633), (0, 0), [
        {"type": "GridLayoutGroup", "cellSize": [CARD_W, CARD_H], "spacing": [20, 30], "padding": [0, 0, 70, 30],
         "constraint": 1, "constraintCount": 2, "childAlignment": 1}], out=True)
    head = Node(title, (720, 48), (0, 0), [image(TITLE_BG, raycast=False)], [
        label(text, key, (680, 48), (0, 0), font=34, color=GOLD, out=True)], out=True)
    return Node(area, (720, 681), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 0, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [head, grid], out=True)


def skin_mall():
    sections = [
        section("UpArea", "TitleUp", "UpperText", "UpperContent", "SkinMallUI_ActivityUnlock"),
        section("MiddleUpArea", "Title_MiddleUP", "MiddleUPText", "MiddleUPContent", "SkinMallUI.NormalLevelPassUnlock"),
        section("MiddleArea", "TitleMiddle", "MiddleText", "MiddleContent", "SkinMallUI.GoldUnlock"),
        section("MiddleDownArea", "Title_MiddleDown", "MiddleDownText", "MiddleDownContent", "SkinMallUI.LuckyBagUnlock"),
        section("DownArea", "TitleDown", "DownText", "DownContent", "SkinmallUI.IapPackUnlock"),
    ]
    content = Rect("LeftContent", (720, 2000), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 0, "padding": [0, 0, 10, 0], "childAlignment": 1,
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False}], sections, out=True,
        rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]})
    viewport = Node("Viewport", (720, 790), (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content])
    scroll = Node("ScrollViewLeft", (720, 790), (0, 25), [
        {"type": "ScrollRect", "content": "Viewport/LeftContent", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": 2}], [viewport], out=True)
    pages = Node("PageArea", (460, 80), (0, 480), [states("PageArea", {
        "carPageSel": {"CarOn": True, "EnvOn": False},
        "envPageSel": {"CarOn": False, "EnvOn": True}})], [
        Node("CarOff", (220, 76), (-115, 0), [image(BLUE, raycast=False)]),
        Node("EnvOff", (220, 76), (115, 0), [image(BLUE, raycast=False)]),
        Node("CarOn", (220, 76), (-115, 0), [image([0.95, 0.66, 0.18, 1], raycast=False)], active=False),
        Node("EnvOn", (220, 76), (115, 0), [image([0.95, 0.66, 0.18, 1], raycast=False)], active=False),
    ], out=True)
    car = button("btn_Car", (220, 76), (-115, 480), [1, 1, 1, 0.02], [label("Label", "SkinMallUI.Car", (210, 70), font=36)])
    env = button("Btn_Env", (220, 76), (115, 480), [1, 1, 1, 0.02], [label("Label", "SkinMallUI.Env", (210, 70), font=36)])
    # Back button, coins, title and close side by side: none lies over another.
    coins = Node("CoinsDisplay", (210, 64), (-160, 575), [image([0, 0, 0, 0.35], raycast=False),
                                                         {"type": "CoinsDisplay", "icon": "CoinIcon",
                                                          "amountText": "txt_Coin"}], [
        icon("CoinIcon", "icon_gold", "PublickIcon", (60, 60), (-72, 0)),
        plain("txt_Coin", "0", (140, 60), (28, 0), font=36, out=False)], out=True)
    back = button("btn_cancel", (84, 84), (-310, 575), BLUE, [plain("Arrow", "<", (84, 84), font=52, out=False)])
    sample = Node("SkinMallItem", (10, 10), (0, 0), [], out=True, active=False)
    main = Node("MainArea", (720, 1280), (0, 0), [], [
        Node("Bg", (720, 1010), (0, 135), [image(PANEL_BG)]),
        label("title", "SkinMallUI.Title", (280, 80), (110, 575), font=52, color=GOLD, out=True),
        back, coins, close_x("CloseBtn", (310, 575)),
        pages, car, env, scroll, sample,
        Node("GoldFlyEffect", (10, 10), (0, 575), [], out=True),
    ], out=True)
    return Node("SkinMallUI", comps=[{"type": "CanvasGroup", "alpha": 1}], kids=[main], stretch=True, holder=True)


def write_item(node):
    os.makedirs(ITEMS, exist_ok=True)
    with open(os.path.join(ITEMS, node.name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(node.json(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(node.name)


if __name__ == "__main__":
    item = card()
    fix_card_outlets(item)
    write_item(item)
    write(skin_mall())
