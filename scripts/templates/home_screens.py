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
    return button(name, (width, 84), (x, y), color, [label("Label", key, (width - 20, 80), font=34)])


def setting():
    # The platform hides the functions it does not offer: the rest close up.
    platform = Node("Functions", (460, 300), (0, -200), [
        {"type": "GridLayoutGroup", "cellSize": [220, 84], "spacing": [20, 16], "constraint": 1,
         "constraintCount": 2, "childAlignment": 1}], [
        wide_button("btn_ResumeBuy", "SettingUI.Restore", 0, ORANGE, 0, 220),
        wide_button("btn_share", "SettingUI.Share", 0, BLUE, 0, 220),
        wide_button("btn_feedBack", "SettingUI.Feedback", 0, BLUE, 0, 220),
        wide_button("btn_privacy", "SettingUI.Privacy", 0, GRAY, 0, 220),
        wide_button("btn_userAgreement", "SettingUI.UserAgreement", 0, GRAY, 0, 220),
        wide_button("btn_GDPR", "SettingUI.GDPR", 0, GRAY, 0, 220)])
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
