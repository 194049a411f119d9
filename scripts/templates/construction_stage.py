#!/usr/bin/env python3
"""Writes the scene-construction stage (content/Prefabs/SceneConstruction/): the stage root
(its camera and "Root" with the island row) and one island per table row, built from
primitive shapes. Each island: "Island" (the ground, with its collider on "GameNPC5" and
sparkles), the parts of its stages under "Island/Components" (so they turn with it), and
a last child carrying the island effect. The islands' looks use the gray-blend shader:
"_Gray" 0 is grey, 1 full colour.
  python3 scripts/templates/construction_stage.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Prefabs", "SceneConstruction")
SHADER = "Construction/GrayBlend"
ISLAND_LAYER = 12   # GameNPC5: the stage ray's layer
LOOK_LAYER = 17     # Scenes4: seen by the stage camera only
GROUND = 16.0       # the island's diameter


def shape(name, mesh, pos, scale, color, rotation=None, kids=(), layer=LOOK_LAYER):
    node = {"name": name, "layer": layer, "position": list(pos)}
    if rotation:
        node["rotation"] = list(rotation)
    node["scale"] = list(scale)
    node["components"] = [{"type": "MeshFilter", "mesh": mesh},
                          {"type": "MeshRenderer", "color": color, "shader": SHADER, "gray": 1}]
    if kids:
        node["children"] = list(kids)
    return node


def group(name, pos, kids, extra=()):
    return {"name": name, "layer": LOOK_LAYER, "position": list(pos), "components": list(extra), "children": list(kids)}


def sparkles(name, color, rate=6, size=0.35, radius_speed=0.6):
    return {"name": name, "layer": LOOK_LAYER, "position": [0, 0.6, 0], "components": [
        {"type": "ParticleSystem", "duration": 2, "loop": True, "playOnAwake": False, "startLifetime": [1.2, 2.0],
         "startSpeed": [0.4, radius_speed * 2], "startSize": size, "startColor": color, "gravityModifier": -0.05,
         "simulationSpace": "Local", "maxParticles": 60, "emission": {"rateOverTime": rate}},
        {"type": "ParticleSystemRenderer"}]}


def effect_marker(name, pos, color):
    return {"name": name, "layer": LOOK_LAYER, "position": list(pos),
            "components": [{"type": "SceneConstructionEffecct"}], "children": [sparkles("Glow", color, 8, 0.45)]}


# Part builders: each returns a node placed on the island (island units, y up from the ground's top).
WOOD = [0.55, 0.36, 0.2, 1]
STONE = [0.7, 0.7, 0.74, 1]
ROOF = [0.8, 0.25, 0.2, 1]
WALL = [0.95, 0.9, 0.78, 1]
LEAF = [0.25, 0.65, 0.3, 1]
WATER = [0.3, 0.6, 0.9, 1]
GOLD = [1.0, 0.82, 0.25, 1]


def dock():
    return group("Dock", (0, 0, -6.5), [shape("Deck", "Cube", (0, 0.15, 0), (5, 0.3, 2.2), WOOD),
                                         shape("PostL", "Cylinder", (-2.2, 0.4, -1), (0.3, 0.6, 0.3), WOOD),
                                         shape("PostR", "Cylinder", (2.2, 0.4, -1), (0.3, 0.6, 0.3), WOOD)])


def house():
    return group("House", (-2.5, 0, 1), [shape("Walls", "Cube", (0, 1.2, 0), (3.2, 2.4, 3), WALL),
                                          shape("Roof", "Cube", (0, 2.9, 0), (3.6, 1.0, 3.4), ROOF),
                                          shape("Door", "Cube", (0, 0.7, -1.52), (0.8, 1.4, 0.05), WOOD)],
                 extra=[{"type": "Animator"}])


def fence():
    posts = [shape("Post%d" % i, "Cube", (-3 + i * 1.5, 0.45, 0), (0.25, 0.9, 0.25), WOOD) for i in range(5)]
    return group("Fence", (-1, 0, -3.5), posts + [shape("Rail", "Cube", (0, 0.7, 0), (6.2, 0.15, 0.12), WOOD)])


def lighthouse():
    return group("Lighthouse", (3.5, 0, 2), [shape("Tower", "Cylinder", (0, 2.5, 0), (1.6, 2.5, 1.6), WALL),
                                              shape("Band", "Cylinder", (0, 3.0, 0), (1.65, 0.3, 1.65), ROOF),
                                              shape("Lamp", "Sphere", (0, 5.4, 0), (1.2, 1.2, 1.2), GOLD),
                                              effect_marker("LampGlow", (0, 5.4, 0), [1, 0.95, 0.5, 1])])


def road():
    return group("Road", (0, 0, -1), [shape("Strip", "Cube", (0, 0.06, 0), (2.2, 0.12, 12), STONE)])


def shop():
    return group("Shop", (-3.2, 0, 1.5), [shape("Walls", "Cube", (0, 1.0, 0), (3, 2, 2.6), [0.4, 0.7, 0.95, 1]),
                                           shape("Awning", "Cube", (0, 2.1, -1.4), (3.2, 0.2, 0.8), ROOF)])


def trees():
    kids = []
    for i, (x, z) in enumerate([(3.5, -3.5), (5, 0.5), (-5, -3)]):
        kids.append(shape("Trunk%d" % i, "Cylinder", (x, 0.7, z), (0.35, 0.7, 0.35), WOOD))
        kids.append(shape("Crown%d" % i, "Sphere", (x, 2.0, z), (1.6, 1.6, 1.6), LEAF))
    return group("Trees", (0, 0, 0), kids)


def fountain():
    return group("Fountain", (2.5, 0, 3.5), [shape("Basin", "Cylinder", (0, 0.3, 0), (2.4, 0.3, 2.4), STONE),
                                              shape("Water", "Cylinder", (0, 0.55, 0), (2.0, 0.05, 2.0), WATER),
                                              shape("Spout", "Cylinder", (0, 1.1, 0), (0.4, 0.8, 0.4), STONE),
                                              effect_marker("Spray", (0, 1.8, 0), [0.7, 0.9, 1, 1])])


def garage():
    return group("Garage", (4, 0, -3), [shape("Walls", "Cube", (0, 1.1, 0), (3.4, 2.2, 3.4), STONE),
                                         shape("Gate", "Cube", (0, 0.9, -1.72), (2.4, 1.6, 0.05), [0.3, 0.3, 0.35, 1])])


def bridge():
    return group("Bridge", (0, 0, -6.5), [shape("Span", "Cube", (0, 0.35, 0), (2.4, 0.3, 4), WOOD),
                                           shape("RailL", "Cube", (-1.1, 0.8, 0), (0.12, 0.6, 4), WOOD),
                                           shape("RailR", "Cube", (1.1, 0.8, 0), (0.12, 0.6, 4), WOOD)])


def tower():
    return group("Tower", (-3, 0, 2.5), [shape("Body", "Cube", (0, 3, 0), (2.4, 6, 2.4), STONE),
                                          shape("Top", "Cube", (0, 6.4, 0), (2.8, 0.8, 2.8), ROOF),
                                          shape("Flag", "Cube", (0.6, 7.6, 0), (1, 0.6, 0.05), GOLD)],
                 extra=[{"type": "Animator"}])


def park():
    return group("Park", (3, 0, 1), [shape("Lawn", "Cylinder", (0, 0.05, 0), (4.5, 0.05, 4.5), LEAF),
                                      shape("Bush", "Sphere", (1, 0.6, 1), (1.3, 1.1, 1.3), [0.2, 0.55, 0.25, 1])])


def benches():
    kids = []
    for i, x in enumerate([-1.2, 1.2]):
        kids.append(shape("Seat%d" % i, "Cube", (x, 0.45, -2.6), (1.6, 0.15, 0.5), WOOD))
        kids.append(shape("Back%d" % i, "Cube", (x, 0.8, -2.85), (1.6, 0.5, 0.1), WOOD))
    return group("Benches", (2, 0, 1), kids)


def statue():
    return group("Statue", (0, 0, 0), [shape("Plinth", "Cube", (0, 0.6, 0), (1.6, 1.2, 1.6), STONE),
                                        shape("Figure", "Capsule", (0, 2.2, 0), (0.8, 1.0, 0.8), GOLD),
                                        effect_marker("Shine", (0, 3.2, 0), [1, 0.9, 0.4, 1])])


ISLANDS = [
    ("Island_0", [0.45, 0.72, 0.35, 1], [dock, house, fence, lighthouse]),
    ("Island_1", [0.55, 0.75, 0.4, 1], [road, shop, trees, fountain, garage]),
    ("Island_2", [0.5, 0.7, 0.45, 1], [bridge, tower, park, benches, statue]),
]


def island(name, ground, parts):
    inv = 1.0 / GROUND
    # The ground's scale is undone for the parts, which stand on its top (y = 0.5 of the unit cylinder).
    components = {"name": "Components", "layer": LOOK_LAYER, "position": [0, 0.5, 0], "scale": [inv, 1.0, inv],
                  "children": [p() for p in parts]}
    ground_node = {"name": "Island", "layer": ISLAND_LAYER, "position": [0, 0, 0], "scale": [GROUND, 1, GROUND],
                   "components": [{"type": "MeshFilter", "mesh": "Cylinder"},
                                  {"type": "MeshRenderer", "color": ground, "shader": SHADER, "gray": 1},
                                  {"type": "BoxCollider", "size": [1, 1, 1]}],
                   "children": [sparkles("Sparkles", [1, 1, 0.8, 0.9]), components,
                                shape("Shore", "Cylinder", (0, -0.6, 0), (1.08, 0.3, 1.08), [0.9, 0.82, 0.6, 1])]}
    return {"name": name, "children": [ground_node, effect_marker("IslandEffect", (0, 1.5, 0), [1, 1, 0.7, 1])]}


def stage_root():
    # It clears to transparent (its texture starts clear each frame): round the island the home diorama shows.
    camera = {"name": "StageCamera", "position": [0, 33, -62], "rotation": [33, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 45, "cullingMask": [ISLAND_LAYER, LOOK_LAYER], "clearFlags": "Depth",
         "backgroundColor": [0, 0, 0, 0], "nearClipPlane": 0.3, "farClipPlane": 200, "depth": 5}]}
    root = {"name": "Root", "components": [{"type": "SceneContainer", "rotateSpeed": 5}]}
    # Far from the board and the home diorama, outside their cameras' reach.
    return {"name": "SceneConstructionRoot", "position": [2000, 0, 0], "children": [camera, root]}


def write(node):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, node["name"] + ".prefab"), "w", encoding="utf-8") as f:
        f.write(json.dumps(node, indent=1, ensure_ascii=False) + "\n")
    print(node["name"])


if __name__ == "__main__":
    write(stage_root())
    for name, ground, parts in ISLANDS:
        write(island(name, ground, parts))
