#!/usr/bin/env python3
"""Writes the object templates of the level duel (content/UI/MainMenu/
LevelDuelUI, LevelDuelDesUI .prefab), laid out at 720 x 1280: the player and
the opponent face to face over the tug-of-war bar, the round's time, and
below them the start view (free or video start) or the settlement view:
  python3 scripts/templates/duel_screens.py
"""
from shop_and_loss import Node, image, label, plain, icon, close_x, panel, button, write, GOLD, WHITE, GREEN
from race_screens import window_root, rules_button, text_button

PLAYER = [0.25, 0.55, 0.95, 1]
RIVAL = [0.9, 0.35, 0.3, 1]
LIGHT = [0.85, 0.9, 1, 1]

VIDEO_ID = 1008  # VideoBtnConfig's row of the duel's video start


def side(name, head, name_text, exp, x, color):
    return Node(name, (240, 300), (x, 210), [], [
        Node("Frame", (170, 170), (0, 60), [image(color, raycast=False)], [
            Node(head, (150, 150), (0, 0), [image(WHITE, "head_1", "HeadAtlas", raycast=False)], out=True)]),
        name_text,
        Node("ExpBox", (160, 56), (0, -110), [image([0.1, 0.14, 0.3, 0.9], raycast=False)], [
            plain(exp, "0", (150, 50), (0, 0), font=36, color=GOLD)]),
    ], out=True)


def level_duel():
    bar = Node("DuelSlider", (560, 44), (0, 20), [image(RIVAL, raycast=False), {
        "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "fillRect": "Fill", "interactable": False,
        "transition": 0}], [Node("Fill", comps=[image(PLAYER, raycast=False)], stretch=True)], out=True)
    timer = Node("CountDown", (520, 56), (0, -50), [], [
        label("RoundEnds", "LevelDuelUI.RoundEnds", (280, 50), (-100, 0), font=28, color=LIGHT),
        plain("txt_countDown", "", (220, 50), (150, 0), font=30, color=GOLD)], out=True)
    start = Node("StartContent", (600, 330), (0, -250), [], [
        label("Des", "LevelDuelUI.Des", (560, 110), (0, 90), font=28),
        text_button("btn_FreeStart", "LevelDuelUI.FreeStart", (360, 100), (0, -60), GREEN),
        button("btn_ADStart", (360, 100), (0, -60), GREEN, [
            icon("VideoIcon", "icon_video", "PublickIcon", (60, 60), (-130, 0)),
            label("Label", "LevelDuelUI.VideoStart", (270, 90), (30, 0), font=38)], video=VIDEO_ID),
    ], out=True)
    settle = Node("SettleContent", (600, 330), (0, -250), [], [
        plain("settleDes", "", (560, 120), (0, 80), font=34, color=GOLD),
        text_button("btn_Collect", "RaceActUI.Claim", (360, 100), (0, -60), GREEN),
    ], out=True, active=False)
    return window_root("LevelDuelUI", [panel("Panel", (660, 1000), (0, 20), [
        label("Title", "LevelDuelUI.Title", (480, 90), (0, 430), font=56, color=GOLD),
        close_x("btn_close", (290, 440)), rules_button("btn_openDuelDesUI", (-290, 440)),
        side("Player", "img_playerHead", label("Name", "Race.Player", (220, 50), (0, -50), font=32), "txt_playerExp",
             -160, PLAYER),
        side("AI", "img_AIHead", plain("txt_AIName", "???", (220, 50), (0, -50), font=32), "txt_AIExp", 160, RIVAL),
        plain("Vs", "VS", (120, 80), (0, 270), font=56, color=GOLD, out=False),
        bar, timer, start, settle,
    ])])


def level_duel_des():
    lines = [label("Des%d" % i, "LevelDuelDesUI.Des%d" % i, (560, 110), (0, 200 - i * 115), font=30) for i in (1, 2, 3)]
    return window_root("LevelDuelDesUI", [panel("Panel", (620, 760), (0, 20), [
        label("Title", "LevelDuelDesUI.Title", (460, 90), (0, 300), font=56, color=GOLD),
        *lines,
        close_x("btn_close", (280, 350)),
    ])])


if __name__ == "__main__":
    for w in (level_duel(), level_duel_des()):
        write(w)
