#!/usr/bin/env python3
"""Writes the object templates of the daily event windows (content/UI/
MainMenu/SignUI, WeeklyTaskUI, DailyChallengeUI, LuckyDrawUI .prefab), laid
out at 720 x 1280. The sign-in's cards carry one reward slot per reward of
their day in SevenDaySignConfig:
  python3 scripts/templates/daily_events.py
"""
import json
import os

from shop_and_loss import Node, image, label, plain, icon, close_x, panel, button, root, write, GOLD, WHITE, GREEN, \
    GRAY, CARD
from race_screens import text_button

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "config")
INK = [0.25, 0.2, 0.15, 1]
LIGHT = [0.85, 0.9, 1, 1]


def table(name):
    with open(os.path.join(CONFIG, name + ".json"), encoding="utf-8") as f:
        return json.load(f)["Datas"]


def gold_counter(pos):
    return Node("CoinsDisplay", (230, 70), pos, [image([0, 0, 0, 0.35], raycast=False),
                                                 {"type": "CoinsDisplay", "icon": "CoinIcon", "amountText": "txt_Coin"}], [
        icon("CoinIcon", "icon_gold", "PublickIcon", (64, 64), (-80, 0)),
        plain("txt_Coin", "0", (150, 64), (30, 0), font=38, out=False)], out=True)


def gold_flight(counter_path):
    """The coin flight's particles, over the whole window, landing on the counter."""
    return Node("GoldFlyEffect", comps=[
        {"type": "UIParticle", "scale": 1},
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "startLifetime": [0.7, 1.0], "startSpeed": 0,
         "startSize": 44, "startColor": [1, 0.82, 0.2, 1], "maxParticles": 1000, "simulationSpace": "World",
         "emission": {"enabled": False}},
        {"type": "TargetedParticleSpawner", "shapeAngle": 360, "speedFactor": [0.4, 0.8], "particleSystem": ".",
         "particleRenderer": "."},
        {"type": "SpendCurrencyDisplay", "particleSpawner": ".", "coinsDisplay": counter_path,
         "curvedFlight": True}], stretch=True, out=True)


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
        gold_counter((-200, 525)),
    ], out=True)
    return root("SignUI", [main, gold_flight("MainArea/CoinsDisplay")], group=True)


if __name__ == "__main__":
    for w in (sign_ui(),):
        write(w)
