#!/usr/bin/env python3
"""Writes the object templates of the race windows (content/UI/MainMenu/
RaceStartUI, RaceActUI, RaceDesUI .prefab), laid out at 720 x 1280, and the
parts the other competition windows share (rows, bubbles, frames):
  python3 scripts/templates/race_screens.py
"""
from shop_and_loss import Node, image, text, label, plain, icon, button, close_x, panel, write, GOLD, WHITE, GREEN, \
    BLUE, PANEL, DIM

ORANGE_DARK = [0.85, 0.45, 0.1, 1]
BUBBLE = [0.98, 0.96, 0.9, 0.98]
INK = [0.2, 0.2, 0.3, 1]


class Rect(Node):
    """A node whose rectangle takes extra fields (anchors, pivot, size) as given."""
    def __init__(self, *args, rect=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.rect = rect or {}

    def json(self):
        j = super().json()
        j["components"][0].update(self.rect)
        return j


def align(node, a):
    node.comps[0]["alignment"] = a
    return node


def window_root(name, kids, dim=True):
    comps = [image(DIM)] if dim else []
    return Node(name, comps=comps, kids=kids, stretch=True, holder=True)


def rules_button(name, pos):
    return button(name, (84, 84), pos, BLUE, [plain("Q", "?", (84, 84), font=50, out=False)])


def text_button(name, key, size, pos, color):
    return button(name, size, pos, color, [label("Label", key, size, font=40)])


def bubble_reward_item():
    """One reward of a bubble (RewardItem: icon and "x" count), hidden; copies fill the content."""
    return Node("RewardItem", (96, 110), (0, 0), [], [
        icon("img_Icon", None, "PublickIcon", (76, 76), (0, 14), out=True),
        plain("txt_count", "x1", (96, 36), (0, -38), font=26, color=INK),
    ], holder=True, active=False, out=True)


def bubble(name, size, pos, content="Content"):
    row = Node(content, (size[0] - 20, size[1] - 16), (0, 0), [
        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
        [bubble_reward_item()], out=True)
    return Node(name, size, pos, [image(BUBBLE, raycast=False)], [row], out=True, active=False)


def click_mask(name):
    """A full-screen click area behind a bubble: invisible, only catches the tap."""
    return Node(name, comps=[{"type": "EmptyImage"}], stretch=True, out=True, active=False)


def race_item():
    """A standings row: 670 x 125 on screen (its parts drawn at 0.85 of the row's panel size)."""
    body = Node("Body", (752.97, 137), (0, 0), [], [
        Node("bg", (752.97, 137), (0, 0), [image(WHITE, "Phb_Panel_04", "RankUI", raycast=False)], out=True),
        plain("Txt_Rank", "4", (110, 80), (-300, 0), font=48),
        Node("Icon", (100, 100), (-300, 0), [image(WHITE, "Phb_Jp_01", "RankUI", raycast=False)], out=True,
             active=False),
        align(plain("Txt_Name", "", (330, 70), (-55, 0), font=40), 3),
        plain("Txt_ExpCount", "0", (150, 70), (170, 0), font=40),
        Node("Img_rewardIcon", (100, 100), (305, 0), [image(WHITE, "Phb_Bx01", "RankUI")], out=True),
        bubble("RewardShow", (420, 130), (40, 0)),
    ], scale=[0.85, 0.85, 1])
    # The bubble's parts belong to the row's outlets too.
    body.kids[-1].out = True
    return Node("RaceItem", (670, 125), (0, 0), [], [body], holder=True, active=False, out=True, pivot=(0, 0.5))


def strip(name, color, shown):
    steps = []
    for i in range(5):
        steps.append(Node("Step%d" % (i + 1), (116, 64), (-260 + i * 130, 0), [image(color, raycast=False)],
                          [plain("Value", "X%d" % (i + 1), (116, 64), font=36, out=False)], active=shown))
    return Node(name, (660, 70), (0, 0), [], steps, out=True)


def scroll_list(name, content, size, pos, item):
    # The list's content is the viewport's full width, hanging from its top.
    content_node = Rect(content, (0, 0), (0, 0), [
        {"type": "DynamicList", "mScrollRect": name, "prefabItem": item.name, "m_ColumnAlignment": 1,
         "SpacingSize": [0, 8]}], [item], out=True,
        rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    viewport = Node("Viewport", size, (0, 0), [image([1, 1, 1, 0.02]), {"type": "RectMask2D"}], [content_node])
    return Node(name, size, pos, [{"type": "ScrollRect", "content": "Viewport/" + content, "viewport": "Viewport",
                                   "horizontal": False, "vertical": True, "movementType": 2}], [viewport], out=True)


def race_act():
    top = [label("Title", "RaceActUI.Title", (520, 90), (0, 575), font=58, color=GOLD),
           plain("txt_countDown", "", (400, 50), (0, 515), font=32, color=[0.85, 0.9, 1, 1]),
           close_x("btn_close", (310, 575)), rules_button("btn_openRaceDesUI", (-310, 575))]
    racing = Node("Racing", (720, 200), (0, 400), [], [
        label("StripTitle", "RaceActUI.StreakMultiplier", (600, 50), (0, 40), font=30, color=WHITE),
        Node("Strip", (660, 70), (0, -20), [], [strip("blueGo", [0.25, 0.4, 0.75, 1], True),
                                              strip("pupleGo", [0.6, 0.3, 0.85, 1], False)]),
    ], out=True)
    settle = Node("RaceSettle", (720, 200), (0, 400), [], [
        plain("txt_settle", "", (640, 70), (0, 40), font=48, color=GOLD),
        plain("txt_settledes", "", (640, 60), (0, -20), font=30),
    ], out=True, active=False)
    # At the bottom of the screen, below the player's row and above the banner.
    settle.kids.append(text_button("btn_GetReward", "RaceActUI.Claim", (320, 80), (0, -885), GREEN))
    scroll = scroll_list("ScrollView", "dynamicList", (720, 630), (0, 15), race_item())
    return window_root("RaceActUI", [
        Node("Panel", (720, 1280), (0, 0), [image([0.12, 0.17, 0.32, 1], raycast=True)]),
        *top, racing, settle, scroll,
        # The player's row holder is placed by the window within this band above the banner.
        Node("Bottom", (720, 10), (0, 130), [], [Node("FixedColumn", (10, 10), (-335, -535), [], out=True)]),
        click_mask("Btn_mask"),
    ], dim=False)


def race_start():
    return window_root("RaceStartUI", [panel("Panel", (620, 760), (0, 20), [
        label("Title", "RaceStartUI.Title", (460, 90), (0, 300), font=58, color=GOLD),
        icon("Trophy", "Phb_Bx01", "RankUI", (180, 180), (0, 150)),
        label("Des", "RaceStartUI.Des", (560, 150), (0, -10), font=32),
        plain("txt_countDown", "", (400, 50), (0, -110), font=32, color=[0.85, 0.9, 1, 1]),
        text_button("btn_Start", "RaceStartUI.Start", (340, 100), (0, -240), GREEN),
        close_x("btn_close", (280, 350)), rules_button("btn_openRaceDesUI", (-280, 350)),
    ])])


def race_des():
    lines = [label("Des%d" % i, "RaceDesUI.Des%d" % i, (560, 110), (0, 200 - i * 115), font=30) for i in (1, 2, 3)]
    return window_root("RaceDesUI", [panel("Panel", (620, 760), (0, 20), [
        label("Title", "RaceDesUI.Title", (460, 90), (0, 300), font=56, color=GOLD),
        *lines,
        plain("txt_countDown", "", (400, 50), (0, -250), font=32, color=[0.85, 0.9, 1, 1]),
        close_x("btn_close", (280, 350)),
    ])])


if __name__ == "__main__":
    for w in (race_start(), race_act(), race_des()):
        write(w)
