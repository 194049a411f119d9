#!/usr/bin/env python3
"""Writes the object template of the account deregistration window
(content/UI/Main/LoginOutUI.prefab), laid out at 720 x 1280:
  python3 scripts/templates/login_out.py
"""
import os

import shop_and_loss as s
from shop_and_loss import Node, label, plain, image, button, panel

s.OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI", "Main")


def label_align(fn):
    # label() of the shop script has no alignment argument: a wrapper that sets it afterwards.
    def wrapped(name, key, size, pos=(0, 0), font=36, color=s.WHITE, out=False, align=4):
        node = fn(name, key, size, pos, font, color, out)
        node.comps[0]["alignment"] = align
        return node
    return wrapped


label = label_align(s.label)


def text_button(name, key, pos, color, size=(280, 96), active=True):
    return button(name, size, pos, color, [label("Label", key, size, font=36)], active=active)


def message_panel(name, key, buttons, height=520):
    return panel(name, (640, height), (0, 0), [
        label("Title", "LoginOut.Title", (600, 80), (0, height / 2 - 70), font=48, color=s.GOLD),
        label("Message", key, (560, 220), (0, 30), font=36),
    ] + buttons, out=True)


def agreement():
    tips = Node("TipsgGroup", (560, 420), (0, 120), [
        {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        label("Tip1", "LoginOut.Tip1", (560, 120), font=32, align=3),
        label("Tip2", "LoginOut.Tip2", (560, 120), font=32, align=3),
        label("Tip3", "LoginOut.Tip3", (560, 120), font=32, align=3),
    ], out=True)
    toggle = Node("ToggleChoise", (580, 96), (0, -200), [image([0, 0, 0, 0.01]),
        {"type": "Toggle", "isOn": False, "graphic": "Box/Checkmark", "toggleTransition": "None"}], [
        Node("Box", (52, 52), (-260, 0), [image(s.WHITE)], [
            Node("Checkmark", (36, 36), (0, 0), [image(s.GREEN, raycast=False)])]),
        label("Label", "LoginOut.Agree", (490, 96), (40, 0), font=28, align=3),
    ], out=True)
    policy = button("Btnyszc", (560, 56), (0, -110), [0, 0, 0, 0.01],
                    [label("Label", "LoginOut.Policy", (540, 56), font=30, color=[0.55, 0.8, 1, 1])])
    timer = Node("LogoutTimer", (280, 96), (-150, -330), [image(s.GRAY)], [
        plain("LogoutTimerText", "", (270, 96), font=32)], out=True)
    return panel("LogoutProtocolPanel", (640, 900), (0, 0), [
        label("Title", "LoginOut.Title", (600, 80), (0, 380), font=48, color=s.GOLD),
        tips, policy, toggle, timer,
        text_button("BtnLogout", "LoginOut.Delete", (-150, -330), s.RED, active=False),
        text_button("BtnCancel", "LoginOut.Cancel", (150, -330), s.BLUE),
    ], out=True)


def login_out():
    panels = [
        agreement(),
        message_panel("confirmPanel1", "LoginOut.Confirm1", [
            text_button("BtnConfirmPanel1True", "LoginOut.Continue", (-150, -170), s.RED),
            text_button("BtnConfirmPanel1Cancel", "LoginOut.Cancel", (150, -170), s.BLUE)]),
        message_panel("confirmPanel2", "LoginOut.Confirm2", [
            text_button("BtnConfirmPanel2Logout", "LoginOut.Delete", (-150, -170), s.RED),
            text_button("BtnConfirmPanel2Cancel", "LoginOut.Cancel", (150, -170), s.BLUE)]),
        message_panel("LogoutSuc", "LoginOut.Suc", [
            text_button("BtnQuitGame", "LoginOut.QuitGame", (0, -170), s.GREEN, size=(320, 96))]),
        message_panel("LogoutFail", "LoginOut.Fail", [
            text_button("BtnLogoutFailClose", "LoginOut.Close", (0, -170), s.BLUE, size=(320, 96))]),
    ]
    for p in panels:
        p.active = False
    loading = Node("LoadingUI", comps=[image([0, 0, 0, 0.85])], kids=[
        Node("Box", (460, 160), (0, 0), [image(s.PANEL_EDGE, raycast=False)], [
            Node("Inner", (448, 148), (0, 0), [image(s.PANEL, raycast=False)]),
            label("Label", "LoginOut.Wait", (440, 140), font=44)])], stretch=True, out=True, active=False)
    ui_root = Node("LoginUIRoot", comps=[], kids=panels + [loading], stretch=True, out=True)
    return s.root("LoginOutUI", [ui_root])


if __name__ == "__main__":
    s.write(login_out())
