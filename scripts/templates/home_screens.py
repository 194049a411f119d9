#!/usr/bin/env python3
"""Writes the object templates of the pop-ups around the home screen
(content/UI/MainMenu/SettingUI, PlayerHeadUI .prefab), laid out at 720 x 1280:
  python3 scripts/templates/home_screens.py
"""
from shop_and_loss import Node, image, text, label, plain, icon, button, close_x, panel, root, switch, write, \
    GOLD, WHITE, GREEN, BLUE, ORANGE, GRAY, CARD

HEAD_ROWS = 8  # cells the head grid offers: one per row of the head table
INK = [0.2, 0.2, 0.3, 1]


def wide_button(name, key, y, color, x=0, width=460):
    return button(name, (width, 84), (x, y), color, [label("Label", key, (width - 12, 80), font=34)])


def setting():
    # The platform hides the functions it does not offer: the rest close up.
    platform = Node("Functions", (460, 340), (0, -200), [
        {"type": "GridLayoutGroup", "cellSize": [220, 76], "spacing": [20, 10], "constraint": 1,
         "constraintCount": 2, "childAlignment": 1}], [
        wide_button("btn_ResumeBuy", "SettingUI.Restore", 0, ORANGE, 0, 220),
        wide_button("btn_share", "SettingUI.Share", 0, BLUE, 0, 220),
        wide_button("btn_feedBack", "SettingUI.Feedback", 0, BLUE, 0, 220),
        wide_button("btn_privacy", "SettingUI.Privacy", 0, GRAY, 0, 220),
        wide_button("btn_userAgreement", "SettingUI.UserAgreement", 0, GRAY, 0, 220),
        wide_button("btn_GDPR", "SettingUI.GDPR", 0, GRAY, 0, 220),
        wide_button("btn_LoginOut", "SettingUI.LoginOut", 0, [0.55, 0.3, 0.35, 1], 0, 220)])
    return root("SettingUI", [panel("Panel", (600, 900), (0, 40), [
        label("Title", "SettingUI.Title", (520, 90), (0, 390), font=58, color=GOLD),
        *switch("audio", "GamePauseUI.Sound", 250),
        *switch("music", "GamePauseUI.Music", 140),
        *switch("vibration", "GamePauseUI.Vibration", 30),
        platform,
        close_x("btn_cancel", (270, 420)),
    ])])


def head_cell(i):
    return Node("HeadItem%d" % (i + 1), (130, 130), (0, 0), [image([1, 1, 1, 0.001])], [
        icon("Frame", "Home_Bg_Txk07", "HeadAtlas", (130, 130)),
        icon("headIcon", "head_%d" % (i + 1), "HeadAtlas", (112, 112), out=True),
        Node("select", (130, 130), (0, 0), [], [
            Node("Ring", (136, 136), (0, 0), [image(GREEN, raycast=False)], [
                Node("Hole", (120, 120), (0, 0), [image(CARD, raycast=False)])]),
            icon("headIconSel", None, "HeadAtlas", (1, 1)),
            Node("Tick", (44, 44), (46, -46), [image(GREEN, raycast=False)],
                 []),
        ], out=True, active=False),
    ], holder=True)


def fix_select(cell):
    # The selection ring goes under the picture: the picture stays visible inside it.
    frame, pic, sel = cell.kids
    sel.kids = [sel.kids[0], sel.kids[2]]
    cell.kids = [sel, frame, pic]
    return cell


def player_head():
    cells = [fix_select(head_cell(i)) for i in range(HEAD_ROWS)]
    grid = Node("Content", (600, 300), (0, -100), [
        {"type": "GridLayoutGroup", "cellSize": [130, 130], "spacing": [20, 20], "constraint": 1,
         "constraintCount": 4, "childAlignment": 1}], cells, out=True)
    entry = Node("InputFieldName", (360, 70), (40, 105), [image([1, 1, 1, 1]),
                                                          {"type": "InputField", "textComponent": "Text",
                                                           "placeholder": "Placeholder", "characterLimit": 16}], [
        Node("Text", (340, 60), (0, 0), [text("", 34, INK, 3)]),
        Node("Placeholder", (340, 60), (0, 0), [text("", 30, [0.5, 0.5, 0.55, 1], 3),
                                                {"type": "UILangText", "key": "PlayerHeadUI.NickName"}]),
    ], out=True)
    main = panel("Panel", (640, 800), (0, 0), [
        label("Title", "PlayerHeadUI.Title", (520, 80), (0, 345), font=54, color=GOLD),
        Node("bigHead", (150, 150), (0, 225), [], [
            icon("bigFrame", "Home_Bg_Txk07", "HeadAtlas", (150, 150)),
            icon("headIcon", "head_1", "HeadAtlas", (130, 130), out=True)]),
        label("txt_nick", "PlayerHeadUI.NickLabel", (150, 70), (-230, 105), font=32, out=True),
        entry,
        button("btn_nickName", (70, 70), (260, 105), BLUE, [plain("Pen", "Aa", (70, 70), font=32, out=False)]),
        grid,
        Node("HeadItem", (10, 10), (0, 0), [], out=True, active=False),
        wide_button("btn_Save", "PlayerHeadUI.Save", -320, GREEN, width=340),
        close_x("btn_close", (290, 370)),
    ])
    ad = Node("ImmersiveAD", (640, 150), (0, 0), [image([1, 1, 1, 0.08], raycast=False)],
              [Node("ImmersiveLocation", (620, 130), (0, 0), [], out=True)], out=True)
    area = Node("AdArea", (720, 160), (0, -510), [], [ad])
    return root("PlayerHeadUI", [main, area])


if __name__ == "__main__":
    write(setting())
    write(player_head())


# --- collection ---

def collection_item():
    return Node("CollectionItem", (330, 380), (0, 0), [], [
        icon("bg", "Collect_Cpk_02", "CollectionUI", (320, 370), out=True),
        icon("Icon", "collection_1", "CollectionAtlas", (220, 220), (0, 40), out=True),
        plain("txt_no", "", (200, 44), (0, 160), font=30, color=WHITE),
        icon("bg2", "Collect_Wendb_02", "CollectionUI", (280, 70), (0, -130), out=True),
        plain("txt_name", "", (270, 60), (0, -130), font=32, color=WHITE),
    ], holder=True, active=False, out=True)


def collection():
    from race_screens import Rect
    content = Rect("CollectionDynamicList", (0, 0), (0, 0), [
        {"type": "DynamicList", "mScrollRect": "ScrollView", "prefabItem": "CollectionItem", "m_ColumnAlignment": 1,
         "SpacingSize": [10, 10]}], [collection_item()], out=True,
        rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    viewport = Node("Viewport", (690, 820), (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content])
    scroll = Node("ScrollView", (690, 820), (0, 50), [
        {"type": "ScrollRect", "content": "Viewport/CollectionDynamicList", "viewport": "Viewport",
         "horizontal": False, "vertical": True, "movementType": 2}], [viewport], out=True)
    top = Node("TopBar", (720, 150), (0, 545), [image([0.12, 0.17, 0.32, 0.95], raycast=False)], [
        label("Title", "CollectionUI.Title", (500, 70), (0, 25), font=50, color=GOLD),
        plain("txt_collectProgress", "", (400, 44), (0, -35), font=32),
        close_x("CloseBtn", (310, 15))])
    # The page ends above home's tab bar, which stays in reach below it.
    bg = Node("Bg", (720, 1010), (0, 135), [image([0.24, 0.4, 0.62, 1])])
    return Node("CollectionUI", kids=[bg, scroll, top], stretch=True, holder=True)


def new_collection():
    main = panel("Panel", (600, 760), (0, 120), [
        label("Title", "NewCollectionUnlockUI.Title", (540, 90), (0, 300), font=52, color=GOLD),
        Node("Glow", (360, 360), (0, 60), [image([1, 0.95, 0.6, 0.25], raycast=False)]),
        icon("Icon", "collection_1", "CollectionAtlas", (300, 300), (0, 60), out=True),
        label("Des", "NewCollectionUnlockUI.Des", (540, 70), (0, -170), font=32),
        wide_button("btnNext", "NewCollectionUnlockUI.Next", -280, GREEN, width=360),
    ])
    ad = Node("ImmersiveAD", (640, 150), (0, -440), [image([1, 1, 1, 0.08], raycast=False)],
              [Node("ImmersiveLocation", (620, 130), (0, 0), [], out=True)], out=True)
    return root("NewCollectionUnlockUI", [main, ad])


def game_collection_home():
    top = Node("objTop", (720, 130), (0, 575), [image([0.12, 0.17, 0.32, 0.9], raycast=False)], [
        button("Btn_Coin", (250, 70), (-40, 0), [0.1, 0.14, 0.25, 1], [
            icon("CoinIcon", "icon_gold", "PublickIcon", (60, 60), (-90, 0)),
            plain("txt_Coin", "0", (170, 60), (20, 0), font=40, color=GOLD)]),
        button("Btn_Shop", (84, 84), (150, 0), GREEN, [plain("Plus", "+", (84, 84), font=54, out=False)]),
        button("btnSetting", (84, 84), (300, 0), [0.85, 0.88, 0.92, 1],
               [Node("gear", (64, 64), (0, 0), [image(WHITE, raycast=False),
                                                 {"type": "AtlasSprite", "atlas": "GameUI", "sprite": "icon_setting"}])]),
    ])
    offers = Node("Offers", (150, 640), (-270, 150), [], [
        button("Btn_NoAD", (130, 130), (0, 240), BLUE, [
            icon("NoADIcon", "icon_noad", "PublickIcon", (90, 90), (0, 10)),
            plain("ADCountDownTxt", "", (140, 36), (0, -55), font=24)]),
        button("Btn_BuyNewComerPack", (130, 130), (0, 90), ORANGE,
               [icon("PackIcon", "icon_pack", "PublickIcon", (100, 100))]),
        button("Btn_GreateValueGift", (130, 130), (0, -60), [0.6, 0.35, 0.85, 1],
               [icon("GiftIcon", "lh-z01", "PublickIcon", (100, 100))]),
        button("Btn_Valentine", (130, 130), (0, -210), [0.9, 0.35, 0.5, 1], [
            icon("ValentineIcon", "lh-h01", "PublickIcon", (90, 90), (0, 10)),
            plain("ActTimeCountText", "", (150, 36), (0, -55), font=22)]),
    ])
    games = [button("Btn_qbmy", (420, 200), (60, 120), GREEN, [
                 label("Label", "GameCollectionHomeUI.ThisGame", (400, 90), (0, 30), font=46),
                 label("Sub", "GameCollectionHomeUI.Play", (400, 60), (0, -45), font=32)]),
             button("Btn_vorn", (420, 200), (60, -160), BLUE, [
                 label("Label", "GameCollectionHomeUI.OtherGame", (400, 90), (0, 30), font=46),
                 label("Sub", "GameCollectionHomeUI.Switch", (400, 60), (0, -45), font=32)])]
    return Node("GameCollectionHomeUI", comps=[image([0.3, 0.55, 0.75, 1])], kids=[top, offers] + games,
                stretch=True, holder=True)


def activity_test():
    group = Node("layoutGroup", (600, 400), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        wide_button("testBtn", "ActivityUI.Test", 0, BLUE),
        plain("testDes", "", (460, 50), font=28),
        wide_button("trafficBtn", "ActivityUI.Traffic", 0, GREEN),
        plain("trafficDes", "", (460, 50), font=28),
        wide_button("friendBtn", "ActivityUI.Friend", 0, ORANGE),
    ], out=True)
    return root("ActivityUI", [group])


def write_collection():
    write(collection())
    write(new_collection())
    write(game_collection_home())
    write(activity_test())


if __name__ == "__main__":
    write_collection()
