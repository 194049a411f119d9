#!/usr/bin/env python3
"""Writes the testers' console: its object templates, skin and settings asset
(content/builtin/Debugger/), laid out for a console canvas of 720 x 1280 units
(the console's default scale on a 720 x 1280 screen):
  python3 scripts/templates/debugger.py
The code finds every control by its child path; keep the names.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "builtin", "Debugger")

WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]
FRAME = [0.05, 0.06, 0.1, 0.9]
WINDOW = [0.1, 0.11, 0.15, 0.94]
BAR = [0.15, 0.17, 0.22, 1]
BUTTON = [0.25, 0.28, 0.36, 1]
COMMAND = [0.2, 0.38, 0.66, 1]
LIGHT = [0.86, 0.87, 0.9, 1]
RED = [0.8, 0.22, 0.22, 1]
GREEN = [0.3, 0.8, 0.4, 1]
DIM_TEXT = [0.72, 0.77, 0.86, 1]
TRACK = [0.22, 0.24, 0.3, 1]
FILL = [0.35, 0.55, 0.9, 1]

# Enumerations are written as numbers: TextAnchor, RenderMode, ScaleMode, FitMode.
UPPER_LEFT, MIDDLE_LEFT, MIDDLE_CENTER = 0, 3, 4


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(size=(0, 0), pos=(0, 0)):
    """Fills the parent, less `size` (negative values shrink it)."""
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, size)


def top(height, y=0, inset=0):
    """A band across the parent's width, `y` below its top."""
    return rect((0, 1), (1, 1), (0.5, 1), (0, -y), (-2 * inset, height))


def row(height):
    """A child of a vertical layout that controls widths: only its height counts."""
    return rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), (100, height))


def node(name, rt, comps=(), kids=(), active=True):
    j = {"name": name, "layer": 5, "components": [rt] + list(comps)}
    if not active:
        j["active"] = False
    if kids:
        j["children"] = list(kids)
    return j


def image(color, raycast=True):
    c = {"type": "Image", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=WHITE, align=MIDDLE_CENTER, style=0):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if style:
        c["fontStyle"] = style
    return c


def label(name, value, size, rt, color=WHITE, align=MIDDLE_CENTER, style=0):
    return node(name, rt, [text(value, size, color, align, style)])


def button(name, rt, color, caption, font=20, caption_color=WHITE, kind="Button"):
    return node(name, rt, [image(color), {"type": kind}],
                [label("Text", caption, font, stretch((-12, -4)), caption_color)])


def vertical(padding, spacing, control_height=False):
    return {"type": "VerticalLayoutGroup", "padding": list(padding), "spacing": spacing,
            "childControlWidth": True, "childControlHeight": control_height,
            "childForceExpandWidth": True, "childForceExpandHeight": False}


def horizontal(padding, spacing, control_width=True, expand_width=True):
    return {"type": "HorizontalLayoutGroup", "padding": list(padding), "spacing": spacing,
            "childControlWidth": control_width, "childControlHeight": True,
            "childForceExpandWidth": expand_width, "childForceExpandHeight": True, "childAlignment": MIDDLE_LEFT}


def ignore_layout():
    return {"type": "LayoutElement", "ignoreLayout": True}


def check_toggle(name, rt, caption, font=20, is_on=False, back=BAR):
    """A toggle: a box with its mark at the left, the caption beside it."""
    return node(name, rt, [image(back), {"type": "Toggle", "isOn": is_on, "graphic": "Box/Check",
                                         "toggleTransition": 0}], [
        node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (30, 30)), [image(LIGHT)], [
            node("Check", stretch((-10, -10)), [image(GREEN, raycast=False)])]),
        label("Label", caption, font, rect((0, 0), (1, 1), (0, 0.5), (46, 0), (-54, 0)), align=MIDDLE_LEFT),
    ])


def slider(name, rt, low=0, high=1, value=0):
    return node(name, rt, [image(TRACK), {"type": "Slider", "minValue": low, "maxValue": high, "value": value,
                                          "fillRect": "Fill", "handleRect": "Handle", "transition": 0}], [
        node("Fill", stretch(), [image(FILL, raycast=False)]),
        node("Handle", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (18, 10)), [image(WHITE, raycast=False)]),
    ])


def scroll_view(name, rt, content_comps):
    viewport = node("Viewport", stretch(), [image([0, 0, 0, 0.01]), {"type": "RectMask2D"}], [
        node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)), content_comps)])
    return node(name, rt, [image([0, 0, 0, 0.25]),
                           {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                            "horizontal": False, "vertical": True, "movementType": 2}], [viewport])


def fitted_height():
    return {"type": "ContentSizeFitter", "verticalFit": 2}


def write(name, j, ext=".prefab"):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ext), "w", encoding="utf-8") as f:
        json.dump(j, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(name + ext)


# --- the root: icon and full window ---

def icon():
    btn = node("Btn", stretch(), [image([0.08, 0.1, 0.16, 0.88]), {"type": "DebuggerWindowIconBtn"}], [
        label("Title", "<b>DebugSystem</b>", 20, top(32, 4)),
        label("Version", "0", 16, top(26, 38), DIM_TEXT),
        label("Fps", "FPS: 0.00", 20, top(32, 66), WHITE, style=1),
    ])
    mini_toggle = node("MiniToggle", rect((1, 1), (1, 1), (0, 1), (6, 0), (84, 44)),
                       [image(BAR), {"type": "Toggle", "isOn": False, "graphic": "Check", "toggleTransition": 0}], [
        node("Check", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 6)), [image(GREEN, raycast=False)]),
        label("Label", "Mini", 18, stretch()),
    ])
    # Below the icon's left edge; the GM window fills it in Mini mode.
    mini_root = node("MiniRoot", rect((0, 0), (0, 0), (0, 1), (0, -6), (340, 460)))
    return node("Icon", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-250, 200), (200, 100)),
                [{"type": "DebuggerWindowIcon"}, {"type": "DebugeerWindowMiniGM"}], [btn, mini_toggle, mini_root])


def full():
    templates = node("Templates", row(0), [ignore_layout()], [
        node("NavRow", row(44), [image(BAR), horizontal((2, 2, 3, 3), 2)]),
        button("NavButton", rect(size=(80, 38)), BUTTON, "", 15),
    ], active=False)
    bar = node("ButtonBar", row(56), [image(BAR), horizontal((4, 4, 4, 4), 8, control_width=False, expand_width=False)], [
        button("ExitBtn", rect(size=(150, 48)), RED, "Close", 22),
        button("ClickThroughBtn", rect(size=(260, 48)), LIGHT, "Enable ClickThrough", 20, BLACK),
    ])
    content = node("Content", row(600), [{"type": "CanvasGroup"}])
    return node("Full", stretch(), [image(FRAME, raycast=False), vertical((2, 2, 2, 0), 2),
                                    {"type": "DebuggerWindowFull"}, {"type": "DebuggerWindowNavigationBar"}],
                [templates, bar, content])


def root():
    # At the console's default scale (0.5) the canvas is twice the base resolution: 720 x 1280.
    comps = [stretch(),
             {"type": "Canvas", "renderMode": 0, "sortingLayerName": "Top", "sortingOrder": 30000},
             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [360, 640], "matchWidthOrHeight": 0},
             {"type": "GraphicRaycaster"}, {"type": "DebuggerSystemUI"}]
    return node("DebuggerSystem", stretch(), comps[1:], [full(), icon()])


# --- windows ---

def gm_window():
    templates = node("Templates", row(0), [ignore_layout()], [
        button("Button", rect(size=(200, 56)), COMMAND, "", 15),
        check_toggle("Toggle", rect(size=(200, 56)), "", 15),
        button("Tab", rect(size=(130, 32)), BUTTON, "", 15),
    ], active=False)
    for t in templates["children"]:
        for c in t.get("children", []):
            for comp in c["components"]:
                if comp["type"] == "Text":
                    comp["alignment"] = MIDDLE_LEFT if t["name"] != "Tab" else MIDDLE_CENTER
    field = node("Input", row(52), [image([0.95, 0.95, 0.96, 1]),
                                    {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder"}], [
        label("Text", "", 22, stretch((-20, -6)), BLACK, MIDDLE_LEFT),
        label("Placeholder", "Argument", 22, stretch((-20, -6)), [0.5, 0.5, 0.55, 1], MIDDLE_LEFT),
    ])
    grid = [{"type": "GridLayoutGroup", "cellSize": [200, 56], "spacing": [6, 6], "padding": [4, 4, 4, 4]},
            fitted_height()]
    return node("GMWindow", stretch(), [image(WINDOW), vertical((8, 8, 8, 8), 6), {"type": "GMWindowUI"}], [
        label("Tip", "Commands take the text typed below", 18, row(28), DIM_TEXT, MIDDLE_LEFT),
        field,
        node("TagBar", row(40), [image(BAR), horizontal((4, 4, 4, 4), 4, control_width=False, expand_width=False)]),
        scroll_view("ScrollView", row(400), grid),
        templates,
    ])


def setting_window():
    def caption(name, value, y, height=30):
        return label(name, value, 20, rect((0, 1), (1, 1), (0, 1), (8, -y), (-16, height)), align=MIDDLE_LEFT)

    def bar_at(name, y):
        return slider(name, rect((0, 1), (1, 1), (0, 1), (130, -y), (-320, 32)))

    scale = node("Scale", row(96), [image(BAR)], [
        caption("Text", "UIScale：0.5", 6),
        slider("Slider", rect((0, 1), (1, 1), (0, 1), (8, -50), (-210, 32))),
        button("Reset", rect((1, 1), (1, 1), (1, 1), (-8, -44), (180, 44)), BUTTON, "Reset scale", 18),
    ])
    padding_kids = [caption("Title", "Padding: top, bottom, left, right", 6)]
    for i, side in enumerate(["Top", "Bottom", "Left", "Right"]):
        y = 44 + i * 44
        padding_kids.append(caption(side + "Label", side, y + 2))
        padding_kids.append(bar_at(side, y))
    padding_kids.append(button("Reset", rect((1, 1), (1, 1), (1, 1), (-8, -86), (180, 44)), BUTTON, "Reset padding", 18))
    padding = node("Padding", row(226), [image(BAR)], padding_kids)
    mini_font = node("MiniFont", row(96), [image(BAR)], [
        caption("Caption", "Mini GM font size", 6),
        label("Text", "Example（10）", 10, rect((1, 1), (1, 1), (1, 1), (-8, -6), (260, 30)), align=MIDDLE_CENTER),
        slider("Slider", rect((0, 1), (1, 1), (0, 1), (8, -50), (-16, 32)), 5, 15, 10),
    ])
    return node("SettingWindow", stretch(), [image(WINDOW), vertical((12, 12, 12, 12), 10), {"type": "SettingWindowUI"}], [
        label("Title", "Console settings", 26, row(40), WHITE, MIDDLE_LEFT),
        scale,
        check_toggle("ClickThrough", row(52), "Click through the windows that allow it", 20, True),
        check_toggle("MultiTouch", row(52), "Multi-touch", 20, True),
        padding,
        mini_font,
        button("Exit", row(60), RED, "Exit the console", 22),
    ])


def lang_window():
    template = check_toggle("Template", row(44), "", 20, back=BAR)
    content = [{"type": "VerticalLayoutGroup", "padding": [4, 4, 4, 4], "spacing": 4, "childControlWidth": True,
                "childControlHeight": False, "childForceExpandWidth": True, "childForceExpandHeight": False},
               fitted_height(), {"type": "ToggleGroup", "allowSwitchOff": True}]
    view = scroll_view("ScrollView", row(400), content)
    view["children"][0]["children"][0]["children"] = [dict(template, active=False)]
    view["components"].append({"type": "LayoutElement", "flexibleHeight": 1})
    title = label("Title", "Language", 26, row(40), WHITE, MIDDLE_LEFT)
    title["components"].append({"type": "LayoutElement", "preferredHeight": 40})
    return node("LangWindow", stretch(), [image(WINDOW), vertical((8, 8, 8, 8), 6, control_height=True),
                                          {"type": "LangWindow"}], [title, view])


def sized(node_json, height, flexible=False):
    """Gives a child of a height-controlling layout its preferred height."""
    comp = {"type": "LayoutElement", "preferredHeight": height}
    if flexible:
        comp["flexibleHeight"] = 1
    node_json["components"].append(comp)
    return node_json


def log_window():
    def bar(name, buttons, height=52, active=True):
        kids = [button(n, rect(size=(110, height - 8)), BUTTON, caption, 16) for n, caption in buttons]
        return sized(node(name, row(height), [image(BAR), horizontal((4, 4, 4, 4), 4)], kids, active), height)

    tools = bar("Tools", [("Clear", "Clear"), ("Collapse", "Collapse"), ("ClearOnLoad", "Clear on load"),
                          ("Time", "Time:"), ("Scene", "Scene:"), ("Fps", "Fps:")], 60)
    levels = bar("Levels", [("Log", "Log:0"), ("Warn", "Warn:0"), ("Error", "Error:0"), ("ClogTime", "Log time"),
                            ("CusErr", "CusErr:0")], 48)
    second = bar("SecondTools", [], 48, active=False)
    field = node("Input", rect(size=(400, 40)), [image([0.95, 0.95, 0.96, 1]),
                                                  {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder"}], [
        label("Text", "", 18, stretch((-16, -4)), BLACK, MIDDLE_LEFT),
        label("Placeholder", "Search the lines", 18, stretch((-16, -4)), [0.5, 0.5, 0.55, 1], MIDDLE_LEFT),
    ])
    field["components"].append({"type": "LayoutElement", "flexibleWidth": 1})
    search_toggle = button("Toggle", rect(size=(120, 40)), BUTTON, "Search", 16)
    search_toggle["components"].append({"type": "LayoutElement", "preferredWidth": 120})
    search = sized(node("Search", row(48), [image(BAR), horizontal((4, 4, 4, 4), 6, control_width=True, expand_width=False)],
                        [search_toggle, field]), 48)
    rows = {"type": "VerticalLayoutGroup", "padding": [0, 0, 0, 0], "spacing": 0, "childControlWidth": True,
            "childControlHeight": False, "childForceExpandWidth": True, "childForceExpandHeight": False}
    logs = scroll_view("LogScroll", row(500), [rows])
    sized(logs, 500, flexible=True)
    detail_content = [{"type": "VerticalLayoutGroup", "padding": [6, 6, 6, 6], "spacing": 0, "childControlWidth": True,
                       "childControlHeight": True, "childForceExpandWidth": True, "childForceExpandHeight": False},
                      fitted_height()]
    detail = scroll_view("Detail", row(220), detail_content)
    detail["children"][0]["children"][0]["children"] = [
        label("Text", "No log selected", 16, row(40), WHITE, UPPER_LEFT)]
    sized(detail, 220)
    actions = bar("Actions", [("UploadAll", "Upload all"), ("UploadLog", "Upload line"), ("Copy", "Copy")], 52)
    samples = node("Samples", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 20)),
                   [horizontal((22, 4, 0, 0), 6)], [
        label("Time", "", 12, rect(size=(100, 20)), DIM_TEXT, MIDDLE_LEFT),
        label("Scene", "", 12, rect(size=(100, 20)), DIM_TEXT, MIDDLE_LEFT),
        label("Fps", "", 12, rect(size=(100, 20)), DIM_TEXT, MIDDLE_LEFT),
    ])
    badge = node("Badge", rect((1, 1), (1, 1), (1, 1), (-2, -2), (30, 16)), [image([0.35, 0.38, 0.46, 1], raycast=False)], [
        label("TextCount", "1", 12, stretch(), WHITE)])
    row_template = node("Row", rect((0, 1), (0, 1), (0, 1), (0, 0), (100, 20)),
                        [image([0.14, 0.15, 0.19, 1]), {"type": "Button"}, {"type": "ConsoleItemUI"}], [
        node("Icon", rect((0, 1), (0, 1), (0, 1), (5, -5), (10, 10)), [image(WHITE, raycast=False)]),
        label("Text", "", 14, rect((0, 1), (1, 1), (0, 1), (20, 0), (-56, 20)), WHITE, MIDDLE_LEFT),
        samples, badge,
    ])
    templates = node("Templates", row(0), [ignore_layout()], [row_template], active=False)
    return node("LogWindow", stretch(), [image(WINDOW), vertical((6, 6, 6, 6), 4, control_height=True),
                                         {"type": "ConsoleWindowUI"}],
                [tools, levels, second, search, logs, detail, actions, templates])


def key_value_box(name, caption):
    fit = {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 2}
    key = node("Key", rect((0, 1), (0, 1), (0, 1), (5, -5), (10, 10)), [text("", 16, DIM_TEXT, UPPER_LEFT), fit])
    value = node("Value", rect((0, 1), (0, 1), (0, 1), (10, -5), (10, 10)), [text("", 16, WHITE, UPPER_LEFT), fit])
    box = node("Box", rect((0, 1), (0, 1), (0, 1), (6, -40), (20, 20)), [image(BAR, raycast=False)], [key, value])
    kids = [label("Caption", caption, 20, rect((0, 1), (1, 1), (0, 1), (8, -4), (-16, 30)), WHITE, MIDDLE_LEFT), box]
    return node(name, rect(size=(100, 100)), [image([0, 0, 0, 0.2], raycast=False), {"type": "RectMask2D"}], kids)


def game_info_window():
    base = key_value_box("BaseInfo", "App")
    base["children"].append(button("CopyDeviceId", rect((1, 1), (1, 1), (1, 1), (-6, -2), (200, 34)), BUTTON, "Copy device id", 16))
    online = key_value_box("OnlineParams", "Online parameters")
    grid = {"type": "GridLayoutGroup", "cellSize": [700, 600], "spacing": [0, 0], "padding": [0, 0, 0, 0]}
    return node("GameInfoWindow", stretch(), [image(WINDOW), grid, {"type": "GameInfoWindow"}], [base, online])


def information_window():
    cols = [node("Text%d" % i, rect((0, 1), (0, 1), (0, 1), (10, -10), (10, 10)),
                 [text("", 16, DIM_TEXT if i == 0 else WHITE, UPPER_LEFT)], active=False) for i in range(3)]
    view = node("ScrollView", row(800), [image([0, 0, 0, 0.25]),
                                         {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                          "horizontal": True, "vertical": True, "movementType": 2},
                                         {"type": "LayoutElement", "preferredHeight": 800, "flexibleHeight": 1}], [
        node("Viewport", stretch(), [image([0, 0, 0, 0.01]), {"type": "RectMask2D"}], [
            node("Content", rect((0, 1), (0, 1), (0, 1), (0, 0), (0, 0)), [], cols)])])
    title = label("Title", "", 20, row(60), WHITE, MIDDLE_LEFT)
    title["components"].append({"type": "LayoutElement", "preferredHeight": 60})
    # A grid, so that the Quality window's seven buttons wrap onto a second line.
    buttons = node("Buttons", row(52), [image(BAR), {"type": "GridLayoutGroup", "cellSize": [170, 44], "spacing": [6, 6],
                                                     "padding": [4, 4, 4, 4]}], [
        button("Button", rect(size=(170, 44)), BUTTON, "", 15)])
    return node("InformationWindow", stretch(), [image(WINDOW), vertical((8, 8, 8, 8), 6, control_height=True),
                                                 {"type": "InformationWindowUI"}], [title, buttons, view])


SKIN = {
    "toggleOnColor": [1, 0.82, 0.3, 1],
    "toggleOffColor": [0.9, 0.92, 0.95, 1],
    "consoleWindowSkin": {
        "bgColor": [0.08, 0.09, 0.12, 0.95], "textColor": [0.92, 0.92, 0.94, 1],
        "textBgColor1": [0.14, 0.15, 0.19, 1], "textBgColor2": [0.18, 0.19, 0.24, 1],
        "textBgColorSelected": [0.3, 0.42, 0.65, 1], "logIconColor": [1, 1, 1, 1],
        "warningIconColor": [1, 0.85, 0.2, 1], "errorIconColor": [1, 0.32, 0.32, 1],
    },
}

SETTING = {"defaultSkin": "DebuggerSkinDefault", "chatGroupId": ""}

if __name__ == "__main__":
    write("DebuggerSystem", root())
    write("DebuggerGMWindow", gm_window())
    write("DebuggerSettingWindow", setting_window())
    write("DebuggerLogWindow", log_window())
    write("DebuggerGameInfoWindow", game_info_window())
    write("DebuggerInformationWindow", information_window())
    write("DebuggerLangWindow", lang_window())
    write("DebuggerSkinDefault", SKIN, ".json")
    write("DebuggerSystemSetting", SETTING, ".json")
