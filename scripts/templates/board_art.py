#!/usr/bin/env python3
"""Builds the board's models out of the engine's primitive shapes: the car body
models of every car skin and size (content/CarPrefabs/), the arrow of the car
templates, the passengers (content/Prefabs/ScenePrefabs/Role/), the car port, the
conveyor belt, and the looks of the game scene's parking spots.

A body model keeps the order the car code reads: the lower body first and the
cabin second (both take the car's colour; the cabin hides while the seats
show), then the parts that keep their own colours (wheels, lights, bumpers),
and "Chairs" last. The five sizes are five kinds of car: a hatchback, a
saloon, an estate, a van and a bus.

  python3 scripts/templates/board_art.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Skins: the accent of their hubcaps.
SKINS = {
    1: (0.35, 0.55, 0.85), 2: (0.85, 0.35, 0.35), 3: (0.35, 0.75, 0.45), 4: (0.95, 0.75, 0.25),
    5: (0.6, 0.4, 0.8), 6: (0.95, 0.55, 0.2), 7: (0.3, 0.75, 0.8), 10: (0.5, 0.5, 0.5),
}

TYRE = (0.1, 0.1, 0.12)
GLASS = (0.16, 0.24, 0.36)
HEADLIGHT = (1.0, 0.96, 0.75)
TAILLIGHT = (0.85, 0.12, 0.1)
BUMPER = (0.22, 0.22, 0.25)

BODY_BOTTOM, BODY_TOP, BODY_WIDTH = 0.2, 0.85, 1.44

# By size: body length, cabin (back end, front end, height), axles (z of each),
# windows along the cabin's sides (bus), and the seats (rows of two, front first).
KINDS = {
    "S": dict(length=2.9, cabin=(-1.15, 0.45, 0.38), axles=(0.9, -0.9), seats=(0.7, -0.9)),
    "M": dict(length=3.9, cabin=(-1.0, 0.85, 0.36), axles=(1.25, -1.25), seats=(1.2, -0.1, -1.4)),
    "L": dict(length=4.4, cabin=(-1.9, 0.9, 0.42), axles=(1.45, -1.45), seats=(1.45, 0.417, -0.617, -1.65)),
    "XL": dict(length=4.9, cabin=(-2.3, 1.3, 0.55), axles=(1.65, -1.75), seats=(1.7, 0.85, 0.0, -0.85, -1.7)),
    "XXL": dict(length=5.4, cabin=(-2.6, 2.45, 0.6), axles=(1.9, -1.2, -2.0), side_windows=5,
                seats=(2.1, 1.26, 0.42, -0.42, -1.26, -2.1)),
}


def cube(name, pos, scale, color, mesh="Cube", rot=None):
    node = {"name": name, "position": [round(v, 4) for v in pos], "scale": [round(v, 4) for v in scale],
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "color": [round(c, 3) for c in color]}]}
    if rot:
        node["rotation"] = rot
    return node


def local_to(parent_pos, parent_scale, pos, scale):
    """A box given in the model's space, in the space of a scaled parent."""
    lp = [(p - q) / s for p, q, s in zip(pos, parent_pos, parent_scale)]
    ls = [a / s for a, s in zip(scale, parent_scale)]
    return lp, ls


def body_model(skin, size):
    k = KINDS[size]
    length = k["length"]
    accent = SKINS[skin]
    half = length / 2
    shell = cube("Shell", (0, (BODY_BOTTOM + BODY_TOP) / 2, 0), (BODY_WIDTH, BODY_TOP - BODY_BOTTOM, length),
                 (0.93, 0.93, 0.9))

    back, front, height = k["cabin"]
    roof_pos = (0, BODY_TOP + height / 2, (back + front) / 2)
    roof_scale = (1.26, height, front - back)
    glass = []
    top = BODY_TOP + height

    def on_roof(name, pos, scale, color):
        lp, ls = local_to(roof_pos, roof_scale, pos, scale)
        glass.append(cube(name, lp, ls, color))

    cab_len = front - back
    # The windscreen runs over the cabin's front face and the front of its top;
    # the rear window likewise at the back; the side windows along both sides.
    screen = min(0.55, cab_len * 0.3)
    on_roof("Windscreen", (0, top - 0.005, front - screen / 2 - 0.04), (1.1, 0.03, screen), GLASS)
    on_roof("WindscreenFace", (0, BODY_TOP + height * 0.55, front + 0.005), (1.1, height * 0.65, 0.03), GLASS)
    rear = min(0.35, cab_len * 0.18)
    on_roof("RearWindow", (0, top - 0.005, back + rear / 2 + 0.04), (1.1, 0.03, rear), GLASS)
    on_roof("RearFace", (0, BODY_TOP + height * 0.55, back - 0.005), (1.1, height * 0.6, 0.03), GLASS)
    windows = k.get("side_windows", 1)
    span = cab_len - 0.3
    gap = 0.12 if windows > 1 else 0
    w_len = (span - gap * (windows - 1)) / windows
    for side in (-1, 1):
        for i in range(windows):
            z = back + 0.15 + w_len / 2 + i * (w_len + gap)
            on_roof("Window%s%d" % ("L" if side < 0 else "R", i + 1),
                    (side * 0.635, BODY_TOP + height * 0.55, z), (0.03, height * 0.55, w_len), GLASS)
    roof = cube("Roof", roof_pos, roof_scale, (0.93, 0.93, 0.9))
    roof["children"] = glass

    trim = []
    for n, z in enumerate(k["axles"]):
        for side in (-1, 1):
            name = "Wheel%d%s" % (n + 1, "L" if side < 0 else "R")
            trim.append(cube(name, (side * 0.68, 0.32, z), (0.64, 0.16, 0.64), TYRE, mesh="Cylinder", rot=[0, 0, 90]))
            trim.append(cube(name + "Hub", (side * 0.77, 0.32, z), (0.32, 0.02, 0.32), accent, mesh="Cylinder",
                             rot=[0, 0, 90]))
    for side in (-1, 1):
        trim.append(cube("Headlight" + ("L" if side < 0 else "R"), (side * 0.5, 0.65, half + 0.01), (0.3, 0.14, 0.04),
                         HEADLIGHT))
        trim.append(cube("Taillight" + ("L" if side < 0 else "R"), (side * 0.55, 0.68, -half - 0.01), (0.22, 0.12, 0.04),
                         TAILLIGHT))
    trim.append(cube("BumperFront", (0, 0.3, half + 0.03), (1.4, 0.16, 0.1), BUMPER))
    trim.append(cube("BumperBack", (0, 0.3, -half - 0.03), (1.4, 0.16, 0.1), BUMPER))
    trim_node = {"name": "Trim", "children": trim}

    chairs = []
    for row, z in enumerate(k["seats"]):
        for side in (-1, 1):
            chairs.append({"name": "Chair%d" % (row * 2 + (1 if side < 0 else 2)), "position": [side * 0.35, 0.6, z]})
    return {"name": "Car%02d_%s" % (skin, size),
            "children": [shell, roof, trim_node, {"name": "Chairs", "active": False, "children": chairs}]}


def write(path, data, compact=True):
    """Files this script writes whole get their number lists on one line; files it
    changes in part keep the layout they have, so their history stays readable."""
    text = json.dumps(data, indent=1, ensure_ascii=False)
    if not compact:
        with open(path, "w") as f:
            f.write(text + "\n")
        return
    # Number lists on one line each, as the hand-written templates have them.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]",
                  text)
    with open(path, "w") as f:
        f.write(text + "\n")


def arrow(car):
    """The car template's arrow: the atlas sprite lying flat above the cabin,
    large enough to read on every body colour (white inside a dark rim)."""
    for child in car["children"]:
        if child["name"] == "Arrow":
            child.clear()
            child.update({"name": "Arrow", "position": [0, 1.3, 0], "rotation": [90, 0, 0], "scale": [1.35, 1.35, 1.35],
                          "components": [{"type": "SpriteRenderer", "atlas": "GameUI", "sprite": "Arrow"}]})


def person(name, scale, head_y):
    """A passenger: a body in its colour (the first renderer), a head and two arms."""
    skin = (0.98, 0.84, 0.68)
    body = cube("Body", (0, 0.5, 0), scale, (0.95, 0.8, 0.6), mesh="Capsule")
    head = cube("Head", (0, head_y, 0), (0.46, 0.46, 0.46), skin, mesh="Sphere")
    hair = cube("Hair", (0, head_y + 0.1, -0.04), (0.44, 0.26, 0.42), (0.3, 0.2, 0.12), mesh="Sphere")
    arms = [cube("Arm" + s, (x, 0.55, 0), (0.16, 0.28, 0.16), skin, mesh="Capsule")
            for s, x in (("L", -scale[0] / 2 - 0.03), ("R", scale[0] / 2 + 0.03))]
    return {"name": name, "components": [{"type": "WaitCarPerson"}], "children": [body, head, hair] + arms}


def rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}


def ui(name, size, pos=(0, 0), components=(), children=(), active=True):
    node = {"name": name, "components": [rect(size, pos)] + list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def image(color, sprite=None, atlas=None, raycast=False):
    """An image; a sprite comes through AtlasSprite, which waits for its atlas to load
    (the game scene is built before the UI atlases are)."""
    c = [{"type": "Image", "color": list(color)}]
    if not raycast:
        c[0]["raycastTarget"] = False
    if sprite:
        c.append({"type": "AtlasSprite", "atlas": atlas, "sprite": sprite})
    return c


def text(value, size, color, key=None, align=4, fit=False):
    c = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
          "raycastTarget": False}]
    if fit:
        c[0].update({"resizeTextForBestFit": True, "resizeTextMinSize": size // 2, "resizeTextMaxSize": size})
    if key:
        c.append({"type": "UILangText", "key": key})
    return c


def world_canvas(name, size, pos, rot=(90, 0, 0), children=(), taps=False, active=True):
    """A canvas lying in the world. The code that owns it gives it the level camera."""
    canvas = {"type": "Canvas", "renderMode": 2}
    components = [rect(size), canvas] + ([{"type": "GraphicRaycaster"}] if taps else [])
    node = {"name": name, "position": list(pos), "rotation": list(rot), "scale": [0.01, 0.01, 0.01],
            "components": components, "children": list(children)}
    if not active:
        node["active"] = False
    return node


def car_port():
    """The port: a garage whose mouth faces forward, its housing the renderer the colour hint
    paints, and over its roof the count of cars still inside."""
    path = os.path.join(ROOT, "Prefabs", "ScenePrefabs", "CarPort", "CarPort.prefab")
    port = json.load(open(path))
    housing = cube("carport", (0, 0.75, -1.0), (2.2, 1.5, 2.0), (0.55, 0.4, 0.3))
    housing["children"] = [
        # In the housing's own (scaled) space: the dark mouth on its front face, an eave over it.
        cube("Mouth", (0, -0.12, 0.501), (0.8, 0.7, 0.01), (0.08, 0.08, 0.1)),
        cube("Eave", (0, 0.52, 0.47), (1.06, 0.06, 0.1), (0.3, 0.3, 0.34)),
    ]
    badge = ui("Badge", (150, 110), components=image((0.1, 0.12, 0.18, 0.9)), children=[
        ui("txt_carCount", (150, 110), components=text("0", 80, (1, 1, 1, 1)))])
    # The count text is the canvas's child "txt_carCount", so the badge is its sibling below it.
    badge_children = badge.pop("children")
    port["children"] = [housing, world_canvas("Canvas", (150, 110), (0, 1.6, -1.0), children=[badge] + badge_children)]
    write(path, port, compact=False)


def conveyor():
    """The belt: its slats carry arrows the way the cars ride, and its start shows the cars left."""
    path = os.path.join(ROOT, "Prefabs", "ScenePrefabs", "Scene", "Conveyor.prefab")
    belt = json.load(open(path))
    kept = []
    for child in belt["children"]:
        name = child["name"]
        if name.startswith("part0"):
            x = child["position"][0]
            child = {"name": name, "position": [x, 0.1, 0], "rotation": [0, 180, 0], "children": [
                cube("Slat", (0, 0, 0), (0.3, 0.1, 2.2), (0.5, 0.5, 0.55)),
                # The segments move along their own right, so the arrow points that way.
                {"name": "Arrow", "position": [-1.75, 0.07, 0], "rotation": [90, 90, 0], "scale": [1.6, 1.6, 1.6],
                 "components": [{"type": "SpriteRenderer", "atlas": "GameUI", "sprite": "Arrow"}]}]}
        if name == "Conveyor_Num":
            continue
        kept.append(child)
    start = next(c for c in kept if c["name"] == "PointA")["position"][0]
    side = 1 if start > 0 else -1
    kept.append(world_canvas("Conveyor_Num", (150, 110), (start + side * 1.7, 0.6, 0), children=[
        ui("Badge", (150, 110), components=image((0.1, 0.12, 0.18, 0.9))),
        ui("conveyCount", (150, 110), components=text("0", 80, (1, 1, 1, 1)))]))
    belt["children"] = kept
    write(path, belt, compact=False)


def spots():
    """The spot row of the game scene: the VIP spot marked as the saucer's, and over every
    other spot the canvas with its unlock button (ad spots) and its level line (level-pass spots).
    Both wait hidden until a board shows (ParkingControl.ShowSpotLooks)."""
    path = os.path.join(ROOT, "GameScene.scene")
    scene = json.load(open(path))

    def find(node, name):
        if node.get("name") == name:
            return node
        for c in node.get("children", []):
            f = find(c, name)
            if f:
                return f
        return None

    roots = scene if isinstance(scene, list) else scene.get("objects", scene.get("roots", [scene]))
    parking = next(f for f in (find(r, "Parking") for r in roots) if f)
    for n, spot in enumerate(parking["children"]):
        spot["children"] = [c for c in spot["children"] if c["name"] in ("Bay",)]
        if n == 0:  # the parking table's first row is the VIP spot
            spot["children"].append(world_canvas("VipSign", (200, 320), (0, 0.06, 0), active=False, children=[
                ui("Frame", (200, 320), components=image((1.0, 0.78, 0.2, 0.75))),
                ui("Label", (200, 120), components=text("VIP", 80, (0.5, 0.28, 0.02, 1), fit=True))]))
            continue
        # The spot is small on a phone: a large mark, a short line.
        spot["children"].append(world_canvas("parkingCanvas", (200, 320), (0, 0.06, 0), taps=True, active=False, children=[
            # Both hidden until the spot's view shows the one its state asks for.
            ui("btn_Unlock", (200, 320), components=image((0.12, 0.5, 0.28, 0.9), raycast=True) + [{"type": "Button"}],
               children=[ui("icon", (170, 170), components=image((1, 1, 1, 1), "icon_video", "PublickIcon"))],
               active=False),
            ui("des", (240, 120), (0, -95), components=text("", 64, (0.2, 0.22, 0.28, 1), fit=True), children=[
                ui("lock", (160, 160), (0, 150), components=image((1, 1, 1, 1), "icon_lock", "GameUI"))],
               active=False)]))
    write(path, scene, compact=False)


def main():
    for skin in SKINS:
        for size in KINDS:
            write(os.path.join(ROOT, "CarPrefabs", "Car%02d_%s.prefab" % (skin, size)), body_model(skin, size))
    cars = os.path.join(ROOT, "Prefabs", "ScenePrefabs", "Cars")
    for n in range(1, 6):
        path = os.path.join(cars, "Car_%d.prefab" % n)
        car = json.load(open(path))
        arrow(car)
        write(path, car, compact=False)
    roles = os.path.join(ROOT, "Prefabs", "ScenePrefabs", "Role")
    write(os.path.join(roles, "Role.prefab"), person("Role", (0.6, 0.5, 0.6), 1.2))
    write(os.path.join(roles, "NewStyleRole.prefab"), person("NewStyleRole", (0.7, 0.5, 0.7), 1.22))
    car_port()
    conveyor()
    spots()


if __name__ == "__main__":
    main()
