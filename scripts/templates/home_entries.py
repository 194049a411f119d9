#!/usr/bin/env python3
"""Puts the feature entries into the home screen's template
(content/UI/Main/HomeUI.prefab, 720 x 1280): the left and right columns of
event and offer entries, each a button with its gray twin, texts and red dot,
the collect-car slider above the start button, and the shop and skin tabs'
red dots. The rest of the template is left as it stands; running it again
replaces what it wrote:
  python3 scripts/templates/home_entries.py
"""
import json
import os

from shop_and_loss import Node, image, text, lang, plain, WHITE, GOLD, RED

PREFAB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI", "Main", "HomeUI.prefab")

GRAY = [0.55, 0.57, 0.62, 1]
INK = [0.12, 0.16, 0.25, 1]
# Cells side by side with no gap: each text keeps to its own cell.
CELL = (124, 138)
# Texts under the entries keep a gap to the next column's and to the screen's edge.
CAPTION = CELL[0] - 10


def fit(node, largest, smallest=9):
    """Shrinks the text to fit its box in the languages that run long."""
    comp = next(c for c in node.comps if c["type"] == "Text")
    comp.update(resizeTextForBestFit=True, resizeTextMaxSize=largest, resizeTextMinSize=smallest, horizontalOverflow=0)
    return node


def dot(name):
    return Node(name, (30, 30), (42, 42), [image(RED, raycast=False)], out=True, active=False)


def face(color, sprite, atlas, label_key):
    """The picture and name of an entry's button."""
    kids = [Node("Icon", (76, 76), (0, 10), [image(WHITE if sprite else color, sprite, atlas, raycast=False)])]
    kids.append(fit(Node("Label", (CAPTION, 26), (0, -38), [text(label_key, 16, WHITE), lang(label_key)]), 16, 10))
    return kids


def entry_button(name, color, sprite, atlas, label_key, extra=(), active=True):
    comps = [image(color), {"type": "Button"}]
    return Node(name, (104, 104), (0, 12), comps, face(INK, sprite, atlas, label_key) + list(extra), out=True,
                active=active)


def twin(name, label_key, unlock_text, sprite, atlas):
    comps = [image(GRAY), {"type": "Button"}]
    kids = face(GRAY, sprite, atlas, label_key)
    # Long languages take two lines here, under a name that takes one.
    kids.append(fit(plain(unlock_text, "", (CAPTION, 24), (0, -66), font=16, color=WHITE), 16, 10))
    return Node(name, (104, 104), (0, 12), comps, kids, out=True, active=False)


def countdown(name, y=-66):
    return fit(plain(name, "", (CAPTION, 22), (0, y), font=16, color=GOLD), 16, 9)


def group(name, kids, active=False):
    return Node(name, CELL, (0, 0), [], kids, out=True, active=active)


def grid(name, anchor, pos, kids):
    return Node(name, (2 * CELL[0], 560), pos, [
        {"type": "GridLayoutGroup", "cellSize": list(CELL), "spacing": [0, 6], "constraint": 1, "constraintCount": 2,
         "childAlignment": 1}], kids, anchor=anchor, pivot=(0.5, 1))


def left_column():
    race = group("Race", [
        entry_button("Btn_Race", [0.95, 0.6, 0.2, 1], "gqjs-jb", "PublickIcon", "Activity.Race", [
            countdown("txt_raceCountDown"),
            plain("txt_raceRank", "", (44, 30), (-40, 40), font=20, color=WHITE),
            Node("RaceMutiplyRate", (56, 34), (40, -20), [image([0.85, 0.2, 0.5, 1], raycast=False)], [
                plain("txt_raceMutiplyRate", "", (56, 34), font=22, color=WHITE)], out=True, active=False),
        ]),
        twin("Btn_RaceGray", "Activity.Race", "txt_raceUnlock", "gqjs-jb", "PublickIcon")])
    # The arrival tokens of home's frame fly to these icons by name.
    race.kids[0].kids[0].name = "Zelk_icon_gqjs"
    duel = group("LevelDuel", [
        entry_button("Btn_LevelDuel", [0.35, 0.55, 0.95, 1], "Qbmy_skill02", "PublickIcon", "Activity.LevelDuel", [
            countdown("LevelDuelTimeCountText")]),
        twin("Btn_LevelDuelGray", "Activity.LevelDuel", "txt_LevelDuelUnlock", "Qbmy_skill02", "PublickIcon")])
    duel.kids[0].kids[0].name = "Zelk_icon_VS"
    ladder = group("Ladder", [
        entry_button("Btn_Ladder", [0.6, 0.4, 0.85, 1], "Qbmy_skill03", "PublickIcon", "Activity.Ladder", [
            countdown("LadderTimeCountText"),
            plain("LadderLevelText", "0", (40, 30), (-40, 40), font=20, color=WHITE)], active=False),
        twin("Btn_LadderGray", "Activity.Ladder", "txt_LadderUnlock", "Qbmy_skill03", "PublickIcon")])
    lucky = group("LuckyDraw", [
        entry_button("Btn_LuckyDraw", [0.9, 0.35, 0.45, 1], "GQDJ-01", "PublickIcon", "LuckyDrawUI.Title", [
            countdown("txt_LuckyDrawCountDown"), dot("LuckyDraw_Rp")]),
        twin("Btn_LuckyDrawGray", "LuckyDrawUI.Title", "txt_luckyUnlock", "GQDJ-01", "PublickIcon")])
    hundred = group("HundredRace", [
        entry_button("Btn_HundredRace", [0.3, 0.7, 0.6, 1], "Qbmy_skill01", "PublickIcon", "Activity.HundredRace", [
            countdown("txt_HundredRaceCountDown"), dot("HundredRace_Rp")]),
        twin("Btn_HundredRaceGray", "Activity.HundredRace", "txt_HundredRaceUnlock", "Qbmy_skill01", "PublickIcon")])
    weekly = group("WeeklyTask", [
        entry_button("Btn_WeeklyTask", [0.25, 0.65, 0.4, 1], "icon_liveness", "PublickIcon", "Activity.WeeklyTask", [
            countdown("txt_weeklyTaskCountDown"),
            Node("weeklyTask_Rp", (30, 30), (42, 42), [image(RED, raycast=False)], out=True)]),
        twin("Btn_WeeklyTaskGray", "Activity.WeeklyTask", "txt_weeklyTaskUnlock", "icon_liveness", "PublickIcon")],
        active=True)
    weekly.out = False
    return grid("objLeft", (0, 1), (124, -270), [race, duel, ladder, lucky, hundred, weekly])


def right_column():
    pass_group = group("Pass", [
        entry_button("Btn_Pass", [0.2, 0.5, 0.85, 1], "icon_pass", "PublickIcon", "Activity.TrafficPermit", [
            countdown("txt_passCountDown"), dot("Pass_Rp")]),
        twin("Btn_PassGray", "Activity.TrafficPermit", "txt_passUnlock", "icon_pass", "PublickIcon")])
    pass_group.kids[0].kids[0].name = "Zelk_icon_txz"
    gift = group("GreateValueGift", [
        entry_button("Btn_GreateValueGift", [0.95, 0.45, 0.3, 1], "icon_pack", "PublickIcon",
                     "Activity.GreatValueGift", [countdown("txt_GreateValueCountDown")]),
        twin("Btn_GreateValueGiftGray", "Activity.GreatValueGift", "txt_GreateValueGiftUnlock", "icon_pack",
             "PublickIcon")])
    daily = group("DailyChallenge", [
        entry_button("Btn_DailyChallenge", [0.3, 0.6, 0.9, 1], "Parking_Icon", "PublickIcon", "DailyChallengeUI.Title", [
            countdown("txt_dailyChallengeRT"), dot("rp_DailyChallenge")]),
        twin("Btn_DailyChallengeGray", "DailyChallengeUI.Title", "txt_dailyChallengeUnlock", "Parking_Icon",
             "PublickIcon")], active=True)

    def offer(holder, button, color, sprite, key, extra=()):
        g = group(holder, [entry_button(button, color, sprite, "PublickIcon", key, extra)], active=True)
        g.out = False
        return g

    piggy = offer("PiggyBank", "Btn_PiggyBank", [0.95, 0.55, 0.65, 1], "icon_piggybank", "PiggyBankUI.Title", [
        countdown("txt_piggyBankProgress"),
        fit(Node("txt_piggyBankFull", (90, 28), (0, 44), [text("HomeUI.PiggyFull", 16, RED), lang("HomeUI.PiggyFull")],
                 out=True, active=False), 16)])
    noad = offer("NoAD", "Btn_NoAD", [0.4, 0.45, 0.55, 1], "icon_noad", "NoADGift.Title", [countdown("ADCountDownTxt")])
    newcomer = offer("NewComerPack", "Btn_BuyNewComerPack", [0.95, 0.7, 0.25, 1], "icon_pack", "NewComerPack.Title")
    valentine = offer("Valentine", "Btn_Valentine", [0.9, 0.3, 0.5, 1], "icon_pack", "Activity.Valentine", [
        countdown("ActTimeCountText"), dot("Valentine_Rp")])
    return grid("objRight", (1, 1), (-124, -150), [pass_group, gift, daily, piggy, noad, newcomer, valentine])


def collect_car_slider():
    fill_area = Node("Fill Area", (380, 36), (0, 0), [], [
        Node("Fill", (0, 0), (0, 0), [image([0.3, 0.8, 0.35, 1], raycast=False)], stretch=True)])
    unlocked = Node("CollectCarUnlocked", (560, 90), (0, 0), [], [
        Node("Background", (380, 36), (0, 0), [image([0.1, 0.15, 0.3, 0.9])]),
        fill_area,
        Node("img_car", (70, 70), (-240, 0), [image(WHITE, "che-x", "PublickIcon", raycast=False)], out=True),
        Node("img_rewardIcon", (70, 70), (240, 4), [image(WHITE, "icon_gold", "PublickIcon", raycast=False),
                                                   {"type": "CanvasGroup", "alpha": 1}], [
            plain("txt_rewardCount", "", (90, 28), (0, -40), font=20, color=WHITE)], out=True),
        plain("txt_collectCarProgress", "0/0", (200, 34), (0, 0), font=24, color=WHITE),
        plain("txt_activeCountDown", "", (260, 28), (0, -36), font=16, color=GOLD),
        Node("doubleCountDown", (220, 30), (0, 40), [image([0.85, 0.3, 0.6, 0.9], raycast=False)], [
            plain("txt_doubleBuffCountDown", "", (210, 28), font=16, color=WHITE)], out=True, active=False),
    ], out=True)
    locked = Node("CollectCarLocked", (560, 90), (0, 0), [], [
        Node("Background", (380, 36), (0, 0), [image(GRAY)]),
        Node("Label", (370, 34), (0, 0), [text("Activity.CollectCars", 16, WHITE), lang("Activity.CollectCars")]),
        fit(plain("txt_CollectCarUnlockedLevel", "", (300, 28), (0, -36), font=16, color=WHITE), 16),
    ], out=True, active=False)
    # A slider that shows, and a tap area that opens the event: it takes no drags.
    slider = {"type": "Slider", "interactable": False, "fillRect": "CollectCarUnlocked/Fill Area/Fill",
              "minValue": 0, "maxValue": 1, "value": 0}
    return Node("CollectCarSlider", (560, 90), (0, 560), [image([0, 0, 0, 0.01]), slider], [unlocked, locked],
                anchor=(0.5, 0), out=True, active=False)


def find(node, name):
    if node.get("name") == name:
        return node
    for k in node.get("children", []):
        r = find(k, name)
        if r:
            return r
    return None


def outlets_of(node, prefix=""):
    return Node("x", kids=[node]).outlets(prefix)


def main():
    with open(PREFAB, encoding="utf-8") as f:
        home = json.load(f)
    built = [left_column(), right_column(), collect_car_slider()]
    names = {b.name for b in built}
    kids = [k for k in home["children"] if k["name"] not in names]
    # The columns where the old ones stood; the slider just before the start button.
    at = next(i for i, k in enumerate(kids) if k["name"] == "objTop") + 1
    kids[at:at] = [built[0].json(), built[1].json()]
    start = next(i for i, k in enumerate(kids) if k["name"] == "btn_Start")
    kids.insert(start, built[2].json())
    home["children"] = kids

    for tab, name in (("Btn_Shop", "shop2_Rp"), ("Btn_SkinMall", "skin_Rp")):
        t = find(home, tab)
        t["children"] = [c for c in t.get("children", []) if c["name"] != name]
        t["children"].append(Node(name, (34, 34), (62, 80), [image(RED, raycast=False)], active=False).json())

    outlet = next(c for c in home["components"] if c["type"] == "UIOutlet")
    mine = set()
    entries = []
    for b in built:
        for n, p in Node("x", kids=[b]).outlets():
            entries.append({"Name": n, "ComponentType": "", "Object": p})
            mine.add(n)
    for tab, name in (("Btn_Shop", "shop2_Rp"), ("Btn_SkinMall", "skin_Rp")):
        entries.append({"Name": name, "ComponentType": "", "Object": "Menu/" + tab + "/" + name})
        mine.add(name)
    outlet["OutletInfos"] = [o for o in outlet["OutletInfos"] if o["Name"] not in mine] + entries

    with open(PREFAB, "w", encoding="utf-8") as f:
        f.write(json.dumps(home, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
