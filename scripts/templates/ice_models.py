#!/usr/bin/env python3
"""Writes the frozen car's ice models, one per car size (Ice_S to Ice_XXL), into
content/ScenePrefabs/Cars/, where the skins load them: a see-through shell a little larger than the
car's body, frost on its top, and the "lock" above it, a small world canvas with
the padlock and the count text "freezeUnlockCount".
  python3 scripts/templates/ice_models.py [OUTDIR]
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "ScenePrefabs", "Cars")

# The body length of each car size (the car models' "Shell"), and the height the shell reaches:
# a little over the top of that size's cabin (scripts/templates/board_art.py), so no plain colour shows.
LENGTHS = {"S": 2.9, "M": 3.9, "L": 4.4, "XL": 4.9, "XXL": 5.4}
HEIGHTS = {"S": 1.33, "M": 1.31, "L": 1.37, "XL": 1.5, "XXL": 1.55}


def box(name, position, scale, color, rotation=None):
    node = {"name": name, "position": position}
    if rotation:
        node["rotation"] = rotation
    node["scale"] = scale
    node["components"] = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": color}]
    return node


def rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}


def lock(height):
    # The canvas's rotation is set to face the board's camera when the shell is put on.
    return {
        "name": "lock",
        "position": [0, round(height + 0.59, 2), 0],
        "scale": [0.013, 0.013, 0.013],
        "components": [rect((100, 110)), {"type": "Canvas", "renderMode": 2}],
        "children": [
            {"name": "Icon", "components": [rect((100, 110)),
                                            {"type": "Image", "atlas": "GameUI", "sprite": "ice_lock",
                                             "raycastTarget": False}]},
            {"name": "freezeUnlockCount", "components": [
                rect((90, 56), (0, -22)),
                {"type": "Text", "text": "", "fontSize": 46, "fontStyle": 1, "alignment": 4,
                 "color": [1, 1, 1, 1], "raycastTarget": False}]},
        ],
    }


def ice(size):
    length, height = LENGTHS[size], HEIGHTS[size]
    half = length / 2
    children = [
        box("Shell", [0, round(height / 2, 3), 0], [1.78, height, round(length + 0.24, 2)], [0.66, 0.88, 1.0, 0.38]),
        box("Frost", [0, round(height + 0.01, 2), 0], [1.6, 0.02, round(length, 2)], [0.9, 0.97, 1.0, 0.3]),
    ]
    # Light streaks across the top, one more for each size.
    count = 2 + list(LENGTHS).index(size)
    for i in range(count):
        z = round(-half + 0.5 + i * (length - 1.0) / max(count - 1, 1), 2)
        children.append(box("Streak%d" % (i + 1), [0, round(height + 0.03, 2), z], [1.2, 0.02, 0.12],
                            [1.0, 1.0, 1.0, 0.8], rotation=[0, 35, 0]))
    children.append(lock(height))
    return {"name": "Ice_" + size, "children": children}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out, exist_ok=True)
    for size in LENGTHS:
        with open(os.path.join(out, "Ice_%s.prefab" % size), "w", encoding="utf-8") as f:
            f.write(json.dumps(ice(size), indent=1, ensure_ascii=False) + "\n")
        print("Ice_" + size)


if __name__ == "__main__":
    main()
