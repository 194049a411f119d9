#!/usr/bin/env python3
"""Writes the scene-construction windows (content/UI/MainMenu/SceneConstructionUI and
SceneConstructionCollectionUI .prefab), laid out at 720 x 1280.

The construction view: the stage picture "TextureScene" over the whole screen (it starts
transparent and takes no touches, nor do the fingers, "otherContent" and the areas, so a
touch on the island reaches the stage's ray); "otherContent" holds the full controls, with a
top and a bottom panel that cover the home screen's bars.
  python3 scripts/templates/construction_screens.py
"""
from shop_and_loss import Node, image, label, plain, icon, button, close_x, write, GOLD, WHITE, GREEN, DIM

ATLAS = "SceneConstructionUI"
PANEL = [0.13, 0.2, 0.36, 1]
BROWN = [0.45, 0.3, 0.18, 1]
LIGHT = [0.95, 0.92, 0.85, 1]
SKY = [0.55, 0.76, 0.93, 1]


def area(name, kids, active=False):
    """A stretched holder that takes no touches."""
    return Node(name, kids=kids, stretch=True, out=True, active=active)


def finger(name, pos, rotation=0):
    node = Node(name, (110, 110), pos, [image(WHITE, "finger", ATLAS, raycast=False)], out=True, active=False)
    return node


def spend_display(name, kids, pos, size=(160, 80)):
    """A currency display whose token particles fly from the build button to the cost."""
    return Node(name, size, pos, [
        {"type": "UIParticle", "scale": 1},
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "startLifetime": [0.4, 0.5], "startSpeed": 0,
         "startSize": 40, "startColor": [1, 0.85, 0.3, 1], "maxParticles": 200, "simulationSpace": "World",
         "emission": {"enabled": False}},
        {"type": "TargetedParticleSpawner", "shapeAngle": 360, "speedFactor": [0.4, 0.8], "particleSystem": ".",
         "particleRenderer": "."},
        {"type": "SpendCurrencyDisplay", "particleSpawner": ".", "curvedFlight": True}], kids, out=True)


def star(name, size, pos, out=False):
    return icon(name, "fx_star", "GameUI", size, pos, out=out)


def reward_slot(i):
    return Node("Slot%d" % i, (110, 130), (-180 + i * 120, 0), [image([1, 1, 1, 0.9], raycast=False)], [
        icon("img_Icon", "icon_gold", "PublickIcon", (80, 80), (0, 15)),
        plain("txt_Num", "x0", (110, 40), (0, -45), font=28, color=BROWN, out=False)], active=False)


def construction_ui():
    # Under the stage picture in the full view only; the embedded view shows the home scene around the island.
    backdrop = Node("StageBackdrop", comps=[image(SKY, raycast=False)], stretch=True, out=True, active=False)
    scene = Node("TextureScene", comps=[{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}],
                 stretch=True, out=True)
    locked_bg = Node("MaskRawImageBg", (460, 460), (0, 80), [image(WHITE, "locked_island", ATLAS, raycast=False)],
                     out=True, active=False)
    locked = Node("Img_LockedBuild", (240, 240), (0, 80), [image([0.1, 0.12, 0.2, 0.75])], [
        icon("Lock", "icon_lock", ATLAS, (130, 130), (0, 35)),
        plain("txt_unlockLevel", "", (230, 56), (0, -75), font=36, color=WHITE)], out=True, active=False)
    build_finger = finger("buildFingerRect", (70, 20))

    top = Node("TopPanel", (720, 230), (0, -115), [image(PANEL)], anchor=(0.5, 1))
    # The bottom panel reaches over the home screen's play button, the side
    # panels over its entry columns: no home button lies under the full view.
    bottom = Node("BottomPanel", (720, 490), (0, 245), [image(PANEL)], anchor=(0.5, 0))
    side_l = Node("SidePanelL", (130, 580), (65, 125), [image(PANEL)], anchor=(0, 0.5))
    side_r = Node("SidePanelR", (130, 580), (-65, 125), [image(PANEL)], anchor=(1, 0.5))
    progress = area("ProgressArea", [
        plain("TxtTitle", "", (520, 60), (-40, 560), font=40, color=GOLD),
        Node("ProgressBg", (460, 36), (-50, 495), [image([0, 0, 0, 0.45], raycast=False)], [
            Node("ImgProgressBarMask", (452, 28), (0, 0), [dict(image([0.35, 0.85, 0.4, 1], raycast=False),
                                                                imageType="Filled", fillMethod="Horizontal",
                                                                fillOrigin=0, fillAmount=0)], out=True)]),
        Node("ImgGift", (96, 96), (230, 500), [image(WHITE, "icon_pack", "ProductIcon")], out=True),
    ])
    switch = area("SwitchSceneArea", [
        plain("TxtSceneName", "", (520, 70), (0, 540), font=44, color=GOLD),
        button("BtnLeft", (96, 140), (-295, 125), [0.2, 0.45, 0.8, 0.9], [plain("Arrow", "<", (96, 140), font=70, out=False)]),
        button("BtnRight", (96, 140), (295, 125), [0.2, 0.45, 0.8, 0.9], [plain("Arrow", ">", (96, 140), font=70, out=False)]),
        Node("Tokens", (260, 80), (0, -300), [image([0, 0, 0, 0.35], raycast=False)], [
            star("TokenIcon", (64, 64), (-80, 0)),
            plain("TxtTokenCount", "0", (150, 64), (30, 0), font=44, color=WHITE)]),
    ])
    # Above the banner ad's band at the bottom.
    build_button = Node("BtnConstruction", (340, 130), (0, -420), [
        image(GREEN), {"type": "LongPressButton", "StarLongPressTime": 0.5, "Frequency": 10}], [
        label("Label", "SceneConstructionUI.Build", (220, 64), (40, 22), font=42),
        Node("ImgStar", (60, 60), (-120, 0), [image(WHITE, "fx_star", "GameUI", raycast=False)], out=True),
        plain("TxtStarCount", "0", (220, 48), (40, -32), font=34, color=GOLD)], out=True)
    construction = area("ConstructionArea", [
        build_button,
        spend_display("StarDisplay", [], (0, -420), (10, 10)),
        button("BtnMap", (110, 110), (275, -420), [0.95, 0.6, 0.2, 1],
               [label("Label", "SceneConstructionUI.Map", (110, 50), (0, 0), font=28)]),
    ])
    requirement = spend_display("RequirementArea", [
        Node("Bubble", (170, 76), (0, 0), [image([1, 1, 1, 0.92], raycast=False)], [
            star("Star", (52, 52), (-45, 0)),
            plain("TxtRequirementCount", "0", (100, 60), (25, 0), font=40, color=BROWN)])], (0, 0), (170, 76))
    requirement.active = False
    completed = Node("CompletedArea", (660, 180), (0, 125), [
        dict(image([1, 0.82, 0.3, 0.95], raycast=False), imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
             fillAmount=0),
        {"type": "Mask", "showMaskGraphic": True}], [
        label("Done", "SceneConstructionUI.Completed", (620, 120), (0, 0), font=46, color=BROWN)],
        out=True, active=False)
    reward_mask = Node("RewardMask", comps=[image([0, 0, 0, 0.01])], stretch=True, out=True, active=False)
    reward_show = Node("RewardShow", (540, 180), (40, 360), [image([0.99, 0.95, 0.85, 1], raycast=False)], [
        Node("RewardShowContent", (500, 140), (0, 0), [], [reward_slot(i) for i in range(4)], out=True)],
        out=True, active=False)
    guide = finger("guideFingerRect", (90, -470))
    close = close_x("BtnClose", (300, 570))
    other = Node("otherContent", kids=[top, bottom, side_l, side_r, switch, progress, construction, requirement, completed,
                                       reward_mask, reward_show, close, guide], stretch=True, out=True)
    return Node("SceneConstructionUI", kids=[backdrop, scene, locked_bg, locked, build_finger, other], stretch=True, holder=True)


def by_tag(c):
    return {("atlasTag" if k == "atlas" else k): v for k, v in c.items()}


def sub_scene_item():
    return Node("SubSceneItem", (600, 200), (0, 0), [image([1, 1, 1, 0.01])], [
        Node("ImgFrame", (600, 200), (0, 0), [image(WHITE, "Tj_01", ATLAS, raycast=False)], out=True),
        # Its atlas is named by tag alone: the picture fetches it on demand.
        Node("ImgScene", (160, 160), (-200, 0), [by_tag(image(WHITE, "island_icon_0", "SceneConstructionCollectionUI_Unlocked",
                                                              raycast=False))], out=True),
        plain("TxtTitle", "", (360, 60), (90, 40), font=40, color=BROWN),
        Node("ImgProgressBarFrame", (340, 50), (90, -40), [image([0, 0, 0, 0.3], raycast=False)], [
            Node("ImgProgressBarMask", (332, 42), (0, 0), [dict(image([0.35, 0.8, 0.4, 1], raycast=False),
                                                                imageType="Filled", fillMethod="Horizontal",
                                                                fillOrigin=0, fillAmount=0)], out=True),
            plain("TxtProgress", "0%", (200, 42), (0, 0), font=30, color=WHITE)], out=True, active=False),
    ], holder=True, out=True)


def collection_ui():
    content = Node("Content", (620, 0), (0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2}], [sub_scene_item()], anchor=(0.5, 1), pivot=(0.5, 1))
    scroll = Node("ScvContent", (640, 760), (0, 20), [{"type": "ScrollRect", "content": "Viewport/Content",
                                                        "viewport": "Viewport", "horizontal": False, "vertical": True}],
                  [Node("Viewport", (640, 760), (0, 0), [image([1, 1, 1, 0.01]), {"type": "RectMask2D"}], [content])],
                  out=True)
    panel = Node("Panel", (680, 1060), (0, 0), [image([0.98, 0.9, 0.72, 1])], [
        Node("Inner", (660, 1040), (0, 0), [image([0.16, 0.23, 0.42, 1], raycast=False)]),
        label("Title", "SceneConstructionCollectionUI.Title", (480, 90), (0, 460), font=54, color=GOLD),
        close_x("Btn_Close", (290, 470)),
        scroll,
        button("BtnStartLevel", (360, 110), (0, -440), GREEN,
               [label("Label", "SceneConstructionCollectionUI.Start", (340, 100), font=42)]),
    ])
    return Node("SceneConstructionCollectionUI", comps=[image(DIM)], kids=[panel], stretch=True, holder=True)


if __name__ == "__main__":
    write(construction_ui())
    write(collection_ui())
