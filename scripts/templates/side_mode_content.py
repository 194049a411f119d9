#!/usr/bin/env python3
"""Writes the side mode's content: the scene content/WbjGameScene.scene, the
templates under content/Prefabs/WBJ/, the road textures, the side-mode table
rows and the level layouts (content/config/LevelsWbjConfig/):
  python3 scripts/templates/side_mode_content.py
Everything the side camera draws stands on the side-mode layers, which the
puzzle's camera leaves out (the two boards share one world).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icons import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
LOOK = "Scenes4"  # drawn things that nothing collides with
ROAD = "Scenes2"  # the road's triggers
SIDE_LAYERS = ["GamePlayer2", "Scenes1", "Scenes2", "Scenes3", "Scenes4"]


def box(name, pos, scale, color, mesh="Cube", layer=LOOK, children=None, rot=None):
    node = {"name": name, "layer": layer, "position": pos, "scale": scale,
            "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "color": color}]}
    if rot:
        node["rotation"] = rot
    if children:
        node["children"] = children
    return node


def group(name, pos, children, layer=LOOK, components=None, scale=None):
    node = {"name": name, "layer": layer, "position": pos, "children": children}
    if components:
        node["components"] = components
    if scale:
        node["scale"] = scale
    return node


def trigger(name, kind, center, size):
    return {"name": name, "layer": ROAD, "position": center,
            "components": [{"type": "BoxCollider", "size": size, "isTrigger": True}, {"type": kind}]}


def write(path, tree):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- cars: one template per model, 1 wide; cars 2 cells long, trucks 3 ----
CARS = {1001 + i: ("WbjCar%02d" % (i + 1), 2 if i < 7 else 3) for i in range(10)}


def car(name, cells):
    cabin = [box("Cabin", [0, 0.75, -0.08], [0.9, 0.55, 0.45], [0.92, 0.95, 1.0], layer=LOOK),
             box("Lights", [0, 0.2, 0.49], [0.8, 0.15, 0.04], [1.0, 0.95, 0.6], layer=LOOK)]
    return {"name": name, "scale": [1, 1, cells],
            "components": [
                {"type": "BoxCollider", "center": [0, 0.4, 0], "size": [0.8, 0.8, 0.92]},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "AIPath", "maxSpeed": 10, "rotationSpeed": 360, "endReachedDistance": 0.6},
                {"type": "Wbj_AIDestinationSetter"},
                {"type": "WbjPlayerControl", "carModel": "carModel"}],
            "children": [box("carModel", [0, 0.3, 0], [0.8, 0.45, 0.92], [1, 1, 1], layer="GamePlayer2",
                             children=cabin)]}


WOBBLE = {"type": "Animator", "name": "Wobble",
          "states": [{"name": "Idle", "loop": True}] +
                    [{"name": s, "length": 0.3, "next": "Idle"} for s in
                     ("WBJ_ZAW_right", "WBJ_ZAW_left", "WBJ_ZAW_upper", "WBJ_ZAW_lower")]}


def obstacle(name):
    # The decoration goes into the empty first child, which the builder lifts to (0, 0.5, 0).
    return {"name": name, "layer": "Scenes3",
            "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.9, 1, 0.9]}, {"type": "Obstacle"}],
            "children": [{"name": "model", "layer": LOOK, "components": [dict(WOBBLE)]}]}


def wall():
    return {"name": "WbjWall", "layer": "Scenes3",
            "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.9, 1, 0.9]}, {"type": "Obstacle"}],
            "children": [{"name": "model", "layer": LOOK, "components": [dict(WOBBLE)],
                          "children": [box("Bricks", [0, 0.4, 0], [0.98, 0.8, 0.98], [0.72, 0.36, 0.26]),
                                       box("Cap", [0, 0.84, 0], [1.0, 0.08, 1.0], [0.85, 0.8, 0.72])]}]}


# Decorations stand on the ground from the lifted model (their origin is 0.5 above it).
DECOS = {
    "Tree_1": [box("Trunk", [0, -0.2, 0], [0.18, 0.3, 0.18], [0.45, 0.3, 0.18], mesh="Cylinder"),
               box("Crown", [0, 0.35, 0], [0.85, 0.85, 0.85], [0.2, 0.55, 0.22], mesh="Sphere")],
    "Tree_2": [box("Trunk", [0, -0.25, 0], [0.16, 0.25, 0.16], [0.45, 0.3, 0.18], mesh="Cylinder"),
               box("Crown", [0, 0.25, 0], [0.7, 0.9, 0.7], [0.12, 0.42, 0.2], mesh="Capsule")],
    "Bush_1": [box("Leaves", [0, -0.2, 0], [0.9, 0.6, 0.9], [0.3, 0.62, 0.25], mesh="Sphere"),
               box("Flower", [0.2, 0.05, 0.1], [0.2, 0.2, 0.2], [0.95, 0.45, 0.6], mesh="Sphere")],
    "Rock_1": [box("Stone", [0, -0.3, 0], [0.85, 0.45, 0.75], [0.55, 0.55, 0.58], mesh="Sphere")],
    "Cone_1": [box("Cone", [0, -0.2, 0], [0.35, 0.3, 0.35], [1.0, 0.5, 0.1], mesh="Cylinder"),
               box("Band", [0, -0.15, 0], [0.37, 0.06, 0.37], [1, 1, 1], mesh="Cylinder"),
               box("Base", [0, -0.47, 0], [0.6, 0.06, 0.6], [0.2, 0.2, 0.2])],
}
OBSTACLES = {2001: ("WbjObstacle", ["Tree_1", "Tree_2", "Bush_1"]), 2002: ("WbjStone", ["Rock_1", "Cone_1"])}


def pedestrian():
    role = {"name": "role_01", "layer": LOOK,
            "components": [{"type": "Animator", "name": "Walker",
                            "states": [{"name": "Idle", "loop": True}, {"name": "walk", "loop": True}],
                            "parameters": [{"name": "walk", "type": "Bool"}, {"name": "hit_cat", "type": "Bool"}]}],
            "children": [box("Legs", [0, 0.3, 0], [0.3, 0.3, 0.22], [0.2, 0.25, 0.5], mesh="Capsule"),
                         box("Body", [0, 0.85, 0], [0.42, 0.35, 0.3], [0.95, 0.3, 0.35], mesh="Capsule"),
                         box("Head", [0, 1.35, 0], [0.32, 0.32, 0.32], [0.98, 0.82, 0.66], mesh="Sphere")]}
    return {"name": "NPCPrefab", "layer": "Scenes1",
            "components": [{"type": "BoxCollider", "center": [0, 0.8, 0], "size": [0.5, 1.6, 0.5]},
                           {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "NPCControl"}],
            "children": [role]}


def scenery():
    grey, dark = [0.62, 0.64, 0.66], [0.4, 0.42, 0.46]

    def building(name, offset, size, color, roof):
        x, z = offset
        return box(name, [x, size[1] / 2, z], size, color,
                   children=[box("Roof", [0, 0.52, 0], [1.05, 0.06, 1.05], roof)])

    return {"name": "WbjSceneGroup", "layer": LOOK, "children": [
        # The lot inside the road: 17 / 14 of its scale wide, as the 17 x 23 grid needs.
        group("sceneFill1", [3, -0.01, 3], [box("Lot", [17 / 28, 0, 0.5], [17 / 140, 1, 0.1], [0.8, 0.82, 0.78],
                                                 mesh="Plane")]),
        group("scene_zhalan", [4.5, 0, 29], [box("Post%d" % i, [-1.35, 0.35, 0.6 + 1.2 * i], [0.12, 0.7, 0.12], [1, 1, 1])
                                             for i in range(5)] +
              [box("Rail", [-1.35, 0.55, 3.0], [0.06, 0.08, 5.0], [1, 1, 1])]),
        group("scene_building_03", [23, 0, 29], [building("Tower", [3, 3], [5, 7, 5], [0.85, 0.7, 0.55], dark)]),
        group("scene_background_tile", [10, -0.02, 13], [box("Grass", [0, 0, 0], [20, 1, 20], [0.45, 0.7, 0.4],
                                                             mesh="Plane")]),
        group("scene_left_buildings", [0.5, 0, 26.5], [
            building("Shop1", [-4, -20], [4, 3, 6], [0.9, 0.85, 0.6], [0.8, 0.3, 0.25]),
            building("Shop2", [-4, -10], [4, 4, 6], [0.7, 0.8, 0.9], dark),
            building("Shop3", [-4, 0], [4, 3, 6], [0.95, 0.75, 0.75], grey)]),
        group("scene_building_01", [0.5, 0, 0.5], [building("Office", [-3, -4], [5, 5, 5], [0.75, 0.75, 0.85], dark)]),
        group("scene_building_02", [23, 0, 0], [building("Flats", [3.5, 6], [4, 6, 8], [0.9, 0.8, 0.7], [0.6, 0.3, 0.2]),
                                                box("Tree", [2.5, 0.6, 14], [1.2, 1.2, 1.2], [0.2, 0.55, 0.22],
                                                    mesh="Sphere")]),
        group("scene_building_04", [6, 0, 29], [building("Cafe", [4, 4], [6, 3, 4], [0.95, 0.9, 0.7], [0.3, 0.55, 0.35]),
                                               box("Bench", [8, 0.25, 1], [2, 0.2, 0.6], [0.55, 0.35, 0.2])]),
    ]}


# ---- the road: nine pieces, each with its textured "Plane" and, on the straight
# pieces round the grid, the edge and hand-over triggers (they follow the piece) ----
def plane(along_z, corner=False):
    if corner:
        return box("Plane", [1.5, 0, 1.5], [0.3, 1, 0.3], [1, 1, 1], mesh="Plane")
    if along_z:
        return box("Plane", [1.5, 0, 0.5], [0.3, 1, 0.1], [1, 1, 1], mesh="Plane")
    return box("Plane", [0.5, 0, 1.5], [0.1, 1, 0.3], [1, 1, 1], mesh="Plane")


def piece(name, along_z, corner=False, inner=None):
    children = [plane(along_z, corner)]
    if inner is not None:
        # `inner`: the local coordinate across the road of the board-side edge.
        if along_z:
            children += [trigger("RoadEdge", "PlayerEnterRoad", [inner, 0.5, 0.5], [0.3, 2, 1]),
                         trigger("RoadCentre", "PlayerSwitchAStarCollider", [1.5, 0.5, 0.5], [0.3, 2, 1])]
        else:
            span = 3 if corner else 1
            children += [trigger("RoadEdge", "PlayerEnterRoad", [span / 2, 0.5, inner], [span, 2, 0.3]),
                         trigger("RoadCentre", "PlayerSwitchAStarCollider", [span / 2, 0.5, 1.5], [span, 2, 0.3])]
    return {"name": name, "layer": LOOK, "children": children}


def scene():
    road = [piece("roadItem_1", True, corner=True), piece("roadItem_2", True, corner=True),
            piece("roadItem_3", True, corner=True), piece("roadItem_4", False, corner=True, inner=0.3),
            piece("roadItem_mid_0", True, inner=2.7), piece("roadItem_mid_1", False, inner=2.7),
            piece("roadItem_mid_2", True, inner=0.3), piece("roadItem_mid_3", False, inner=0.3),
            piece("roadItem_mid_4", True)]
    fields = {"levelTransform": "Level", "TargetGo": "Target", "zhamenGo": "Gate", "ScenePoolGo": "Pool"}
    fields.update({p["name"]: "Road/" + p["name"] for p in road})
    arm = group("Arm", [0, 0.8, 0], [box("Bar", [0, 1.4, 0], [0.15, 2.8, 0.15], [0.95, 0.2, 0.2]),
                                     box("Stripe", [0, 1.4, 0], [0.17, 0.4, 0.17], [1, 1, 1])],
                scale=None)
    arm["rotation"] = [0, 0, -90]
    gate = {"name": "Gate", "layer": ROAD,
            "components": [{"type": "BoxCollider", "center": [1, 0.5, 0], "size": [3, 2, 0.4], "isTrigger": True},
                           {"type": "WbjGateMono", "TransitionGameobject": "Arm"}],
            "children": [box("Post", [0, 0.45, 0], [0.3, 0.9, 0.3], [0.3, 0.3, 0.35]), arm,
                         trigger("GateEndPoint", "GateEndPoint", [1.5, 0.5, 6], [3, 2, 0.4])]}
    return {"roots": [{
        "name": "WbjGameScene",
        "components": [{"type": "WbjSceneControl", "CamGo": "WbjCamera", "TargetGo": "Target",
                        "roadMeshGenerate": "SceneRoot"}],
        "children": [
            {"name": "WbjCamera", "position": [15, 58, -22], "rotation": [57, -8.5, 0],
             "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 300,
                             "clearFlags": "SolidColor", "backgroundColor": [0.62, 0.8, 0.92],
                             "cullingMask": SIDE_LAYERS},
                            {"type": "PipelineCamera", "sort": 1, "isBaseCamera": True, "isDontDestroy": False}]},
            {"name": "SceneRoot", "position": [0, 0.2, 0],
             "components": [dict({"type": "WbjSceneGenerate", "ScaleRate": 4, "width": 23, "height": 29}, **fields)],
             "children": [{"name": "Road", "children": road}]},
            {"name": "Level", "position": [3, 0.2, 26]},
            {"name": "Pool"},
            {"name": "Target", "position": [3, 0, 62]},
            gate,
        ]}]}


# ---- textures: asphalt with lane marks (1 along v, 2 along u) and three corner looks ----
def road_texture(kind, n=32):
    px = []
    for y in range(n):
        for x in range(n):
            c = [88, 92, 98]
            if (x * 7 + y * 13) % 11 == 0:
                c = [96, 100, 106]
            if kind == 1 and 15 <= x <= 16 and (y // 4) % 2 == 0:
                c = [240, 240, 235]
            if kind == 2 and 15 <= y <= 16 and (x // 4) % 2 == 0:
                c = [240, 240, 235]
            if kind in (3, 4, 5) and (x < 2 or y < 2 or x >= n - 2 or y >= n - 2):
                c = {3: [200, 200, 195], 4: [230, 200, 60], 5: [210, 90, 80]}[kind]
            px += c + [255]
    return px


# ---- the levels ----
# Rows: ("car", model, x, y, dir, inverse) | ("obstacle", model, x, y) | ("wallH"/"wallV", len, x, y)
# | ("npc", route). Cells are 1-based: x across (1 = next to the left road), y down from the top road.
LEVELS = {
    1: (17, 23, [
        ("car", 1001, 2, 2, "up", 0), ("car", 1002, 8, 3, "right", 0), ("car", 1003, 8, 6, "right", 1),
        ("car", 1004, 12, 10, "up", 1), ("car", 1005, 5, 12, "up", 0), ("car", 1006, 4, 8, "right", 1),
        ("obstacle", 2001, 15, 15), ("obstacle", 2002, 10, 18), ("wallH", 3, 1, 20), ("wallV", 0, 17, 1),
        ("npc", "10;1|10;4"), ("npc", "16;20"), ("npc", "3;16|8;16|8;21")]),
    2: (17, 23, [
        ("car", 1007, 3, 4, "up", 0), ("car", 1008, 3, 8, "up", 0), ("car", 1001, 6, 10, "right", 1),
        ("car", 1009, 10, 5, "right", 0), ("car", 1002, 14, 14, "up", 1), ("car", 1003, 9, 19, "right", 0),
        ("car", 1004, 7, 15, "up", 1),
        ("obstacle", 2001, 12, 2), ("obstacle", 2001, 1, 14), ("wallV", 4, 17, 6), ("wallH", 2, 12, 22),
        ("npc", "13;9|13;12"), ("npc", "5;21"), ("npc", "1;18|4;18|4;22")]),
    3: (10, 12, [
        ("car", 1005, 2, 3, "up", 0), ("car", 1006, 5, 5, "right", 0), ("car", 1010, 8, 8, "up", 1),
        ("car", 1007, 3, 9, "right", 1), ("car", 1001, 2, 6, "right", 1),
        ("obstacle", 2002, 9, 2), ("wallH", 2, 5, 12), ("npc", "7;2|7;4"), ("npc", "10;11"),
        ("npc", "1;11|3;11|3;12")]),
    4: (17, 23, [
        ("car", 1002, 5, 3, "right", 0), ("car", 1003, 5, 6, "right", 1), ("car", 1004, 9, 9, "up", 0),
        ("car", 1005, 9, 13, "up", 1), ("car", 1006, 13, 17, "right", 0), ("car", 1008, 2, 17, "up", 1),
        ("car", 1007, 15, 3, "up", 0), ("car", 1001, 11, 11, "right", 0),
        ("obstacle", 2001, 7, 20), ("obstacle", 2002, 16, 22), ("wallH", 3, 6, 1), ("wallV", 3, 1, 8),
        ("npc", "12;5|12;7"), ("npc", "4;12"), ("npc", "10;20|14;20|14;22")]),
    5: (17, 23, [
        ("car", 1009, 4, 4, "up", 0), ("car", 1010, 8, 5, "right", 0), ("car", 1002, 8, 8, "right", 1),
        ("car", 1003, 13, 11, "up", 1), ("car", 1004, 6, 14, "up", 0), ("car", 1005, 5, 10, "right", 1),
        ("car", 1006, 16, 18, "up", 1),
        ("obstacle", 2001, 2, 20), ("obstacle", 2001, 11, 21), ("obstacle", 2002, 16, 2), ("wallH", 2, 9, 16),
        ("wallV", 0, 1, 1), ("npc", "11;1|11;4"), ("npc", "3;19"), ("npc", "7;22|12;22|12;19")]),
}
MODEL_OF = {"wallH": 3001, "wallV": 3002, "npc": 4001}


def level_rows(level, w, h, things):
    rows = []
    for i, t in enumerate(things):
        row = {"id": level * 100 + i + 1, "level_id": level, "model_id": 0, "pos": [0, 0], "dir": "",
               "inverse": 0, "wall_length": 0, "npc_pos_list": "", "scene_excel_width": w, "scene_excel_height": h}
        kind = t[0]
        if kind == "car":
            _, model, x, y, d, inv = t
            row.update(model_id=model, pos=[x, y], dir=d, inverse=inv)
        elif kind == "obstacle":
            row.update(model_id=t[1], pos=[t[2], t[3]])
        elif kind in ("wallH", "wallV"):
            row.update(model_id=MODEL_OF[kind], wall_length=t[1], pos=[t[2], t[3]])
        else:
            row.update(model_id=MODEL_OF["npc"], npc_pos_list=t[1])
        rows.append(row)
    return rows


def main():
    write("WbjGameScene.scene", scene())
    for model, (name, cells) in CARS.items():
        write("Prefabs/WBJ/Cars/%s.prefab" % name, car(name, cells))
    for model, (name, decos) in OBSTACLES.items():
        write("Prefabs/WBJ/Obstacle/%s.prefab" % name, obstacle(name))
    write("Prefabs/WBJ/Obstacle/WbjWall.prefab", wall())
    for name, parts in DECOS.items():
        write("Prefabs/WBJ/Obstacle/%s.prefab" % name, {"name": name, "layer": LOOK, "children": parts})
    write("Prefabs/WBJ/NPCPrefab.prefab", pedestrian())
    write("Prefabs/WBJ/WbjSceneGroup.prefab", scenery())
    for k in range(1, 6):
        write_png(os.path.join(ROOT, "Textures/WBJ/RoadTexture/road_img_%d_0.png" % k), 32, 32, road_texture(k))

    models = [{"model_id": m, "model_tp": 0, "model_desc": "car %d" % (m - 1000), "model_name": n, "car_size": c}
              for m, (n, c) in CARS.items()]
    models += [{"model_id": m, "model_tp": 4, "model_desc": "obstacle", "model_name": n, "car_size": 0}
               for m, (n, _) in OBSTACLES.items()]
    models += [{"model_id": 3001, "model_tp": 5, "model_desc": "wall along x", "model_name": "WbjWall", "car_size": 0},
               {"model_id": 3002, "model_tp": 6, "model_desc": "wall along y", "model_name": "WbjWall", "car_size": 0},
               {"model_id": 4001, "model_tp": 7, "model_desc": "pedestrian", "model_name": "NPCPrefab", "car_size": 0}]
    table = lambda rows: "{\"Datas\":[\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in rows) + "\n]}\n"
    with open(os.path.join(ROOT, "config/WbjSceneModelConfig.json"), "w") as f:
        f.write(table(models))
    decos, n = [], 1
    for model, (_, names) in OBSTACLES.items():
        for name in names:
            decos.append({"id": n, "model_id": model, "model_random_name": name})
            n += 1
    with open(os.path.join(ROOT, "config/SceneModelRandomConfig.json"), "w") as f:
        f.write(table(decos))
    cams = [{"levelID": k, "camera_pos": [15, 58, -22] if LEVELS[k][0] == 17 else [11, 36, -14],
             "camera_field_view": 40} for k in LEVELS]
    with open(os.path.join(ROOT, "config/LevelCameraConfig.json"), "w") as f:
        f.write(table(cams))
    for k, (w, h, things) in LEVELS.items():
        path = os.path.join(ROOT, "config/LevelsWbjConfig/Config/LevelGenerateRule%dConfig.bytes" % k)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(table(level_rows(k, w, h, things)))


if __name__ == "__main__":
    main()
