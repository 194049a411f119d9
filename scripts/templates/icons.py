#!/usr/bin/env python3
"""Draws the shop, level-end and emoji icons into their sprite atlases (content/UIAtlas/<atlas>.spriteatlas/<sprite>.png).

Plain shapes rendered with anti-aliased coverage, no imaging library needed:
  python3 scripts/templates/icons.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UIAtlas")


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [0] * (size * size * 4)

    def paint(self, inside, color, samples=3):
        """Blends `color` where inside(x, y) holds (x, y in 0..1, y down), with supersampling."""
        n = self.n
        for py in range(n):
            for px in range(n):
                hit = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside((px + (sx + 0.5) / samples) / n, (py + (sy + 0.5) / samples) / n):
                            hit += 1
                if not hit:
                    continue
                a = color[3] / 255.0 * hit / (samples * samples)
                i = (py * n + px) * 4
                da = self.px[i + 3] / 255.0
                oa = a + da * (1 - a)
                for k in range(3):
                    self.px[i + k] = int(round((color[k] * a + self.px[i + k] * da * (1 - a)) / oa)) if oa else 0
                self.px[i + 3] = int(round(oa * 255))

    def save(self, atlas, name):
        write_png(os.path.join(ROOT, atlas + ".spriteatlas", name + ".png"), self.n, self.n, self.px)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def polygon(points):
    def f(x, y):
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return f


def star(cx, cy, r0, r1, k=5):
    pts = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r0
        a = -math.pi / 2 + i * math.pi / k
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def bar(x0, y0, x1, y1, w):
    """A thick line segment."""
    def f(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return f


def heart(cx, cy, s):
    def f(x, y):
        u = (x - cx) / s
        v = -(y - cy) / s + 0.25
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return f


GOLD, DARK_GOLD = (255, 200, 40, 255), (200, 130, 20, 255)
WHITE = (255, 255, 255, 255)


def coin(c):
    c.paint(circle(0.5, 0.5, 0.46), DARK_GOLD)
    c.paint(circle(0.5, 0.5, 0.38), GOLD)
    c.paint(rect(0.44, 0.28, 0.56, 0.72), DARK_GOLD)


def badge(c, color):
    c.paint(circle(0.5, 0.5, 0.47), (40, 40, 60, 255))
    c.paint(circle(0.5, 0.5, 0.42), color)


def refresh(c):
    badge(c, (60, 150, 240, 255))
    c.paint(lambda x, y: ring(0.5, 0.5, 0.2, 0.3)(x, y) and not (x > 0.5 and y < 0.5), WHITE)
    c.paint(polygon([(0.5, 0.1), (0.72, 0.25), (0.5, 0.4)]), WHITE)


def remove(c):
    badge(c, (230, 80, 70, 255))
    c.paint(bar(0.3, 0.3, 0.7, 0.7, 0.12), WHITE)
    c.paint(bar(0.7, 0.3, 0.3, 0.7, 0.12), WHITE)


def sort(c):
    badge(c, (150, 90, 220, 255))
    for i, (w, col) in enumerate([(0.2, (255, 120, 120, 255)), (0.3, (120, 220, 120, 255)), (0.4, (120, 170, 255, 255))]):
        c.paint(rounded(0.5 - w, 0.28 + i * 0.16, 0.5 + w, 0.38 + i * 0.16, 0.04), col)


def relive(c):
    c.paint(heart(0.5, 0.52, 0.36), (200, 30, 60, 255))
    c.paint(heart(0.5, 0.52, 0.3), (255, 80, 110, 255))
    c.paint(circle(0.38, 0.4, 0.06), (255, 200, 210, 255))


def pack(c):
    c.paint(rounded(0.14, 0.36, 0.86, 0.88, 0.06), (240, 130, 40, 255))
    c.paint(rounded(0.08, 0.26, 0.92, 0.42, 0.05), (255, 170, 60, 255))
    c.paint(rect(0.44, 0.26, 0.56, 0.88), (255, 230, 90, 255))
    c.paint(circle(0.4, 0.18, 0.09), (255, 230, 90, 255))
    c.paint(circle(0.6, 0.18, 0.09), (255, 230, 90, 255))


def noad(c):
    c.paint(circle(0.5, 0.5, 0.46), (230, 60, 60, 255))
    c.paint(circle(0.5, 0.5, 0.36), WHITE)
    c.paint(rounded(0.26, 0.36, 0.74, 0.64, 0.05), (60, 60, 80, 255))
    c.paint(polygon([(0.45, 0.42), (0.45, 0.58), (0.58, 0.5)]), WHITE)
    c.paint(bar(0.2, 0.2, 0.8, 0.8, 0.1), (230, 60, 60, 255))


def video(c):
    c.paint(rounded(0.06, 0.2, 0.94, 0.8, 0.12), (255, 255, 255, 255))
    c.paint(rounded(0.12, 0.26, 0.88, 0.74, 0.09), (40, 170, 80, 255))
    c.paint(polygon([(0.4, 0.35), (0.4, 0.65), (0.66, 0.5)]), WHITE)


def parking(c):
    c.paint(rounded(0.08, 0.08, 0.92, 0.92, 0.14), (40, 110, 220, 255))
    c.paint(rect(0.32, 0.22, 0.44, 0.8), WHITE)
    c.paint(lambda x, y: ring(0.5, 0.39, 0.09, 0.2)(x, y) and x >= 0.44, WHITE)
    c.paint(rect(0.38, 0.19, 0.5, 0.3), WHITE)
    c.paint(rect(0.38, 0.48, 0.5, 0.59), WHITE)


def trophy(c):
    c.paint(star(0.5, 0.5, 0.2, 0.46), DARK_GOLD)
    c.paint(star(0.5, 0.52, 0.15, 0.36), GOLD)


def duel(c):
    badge(c, (220, 90, 50, 255))
    c.paint(bar(0.28, 0.28, 0.72, 0.72, 0.09), WHITE)
    c.paint(bar(0.72, 0.28, 0.28, 0.72, 0.09), WHITE)
    c.paint(star(0.5, 0.5, 0.05, 0.12), GOLD)


def gold_stack(c, n):
    for i in range(n):
        ox = 0.5 + (i - (n - 1) / 2) * 0.16
        oy = 0.5 + (i % 2) * 0.08
        c.paint(circle(ox, oy, 0.3), DARK_GOLD)
        c.paint(circle(ox, oy, 0.24), GOLD)


def arc(cx, cy, r, w, a0, a1):
    """A thick arc from angle a0 to a1 (radians, y down)."""
    def f(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.atan2(y - cy, x - cx)
        return abs(d - r) <= w / 2 and a0 <= a <= a1
    return f


def face_base(c, color):
    c.paint(circle(0.5, 0.52, 0.45), (110, 40, 20, 255))
    c.paint(circle(0.5, 0.5, 0.43), color)


def angry(c):
    face_base(c, (250, 120, 60, 255))
    c.paint(bar(0.24, 0.32, 0.43, 0.4, 0.06), (90, 30, 15, 255))
    c.paint(bar(0.76, 0.32, 0.57, 0.4, 0.06), (90, 30, 15, 255))
    c.paint(circle(0.35, 0.48, 0.05), (60, 20, 10, 255))
    c.paint(circle(0.65, 0.48, 0.05), (60, 20, 10, 255))
    c.paint(arc(0.5, 0.86, 0.2, 0.06, -2.4, -0.74), (90, 30, 15, 255))


def furious(c):
    face_base(c, (235, 60, 50, 255))
    c.paint(bar(0.22, 0.3, 0.44, 0.42, 0.07), (70, 15, 10, 255))
    c.paint(bar(0.78, 0.3, 0.56, 0.42, 0.07), (70, 15, 10, 255))
    c.paint(circle(0.35, 0.5, 0.045), (50, 10, 5, 255))
    c.paint(circle(0.65, 0.5, 0.045), (50, 10, 5, 255))
    c.paint(rounded(0.32, 0.66, 0.68, 0.76, 0.04), (70, 15, 10, 255))
    c.paint(rect(0.36, 0.69, 0.64, 0.73), WHITE)


def success(c):
    face_base(c, (255, 205, 50, 255))
    c.paint(arc(0.35, 0.46, 0.07, 0.05, -3.1, -0.05), (90, 55, 10, 255))
    c.paint(arc(0.65, 0.46, 0.07, 0.05, -3.1, -0.05), (90, 55, 10, 255))
    c.paint(polygon([(0.27, 0.6), (0.73, 0.6), (0.62, 0.78), (0.5, 0.82), (0.38, 0.78)]), (120, 40, 20, 255))
    c.paint(circle(0.22, 0.62, 0.06), (255, 140, 120, 200))
    c.paint(circle(0.78, 0.62, 0.06), (255, 140, 120, 200))
    c.paint(star(0.84, 0.16, 0.05, 0.12), (80, 200, 90, 255))


def flat_button(color):
    def draw(c):
        c.paint(rounded(0.0, 0.0, 1.0, 1.0, 0.16), (max(color[0] - 60, 0), max(color[1] - 60, 0), max(color[2] - 60, 0), 255))
        c.paint(rounded(0.03, 0.03, 0.97, 0.9, 0.14), color)
    return draw


ICONS = {
    ("PublickIcon", "btn_green"): flat_button((51, 173, 82, 255)),
    ("PublickIcon", "icon_gold"): coin,
    ("PublickIcon", "icon_refresh"): refresh,
    ("PublickIcon", "icon_remove"): remove,
    ("PublickIcon", "icon_sort"): sort,
    ("PublickIcon", "icon_relive"): relive,
    ("PublickIcon", "icon_pack"): pack,
    ("PublickIcon", "icon_noad"): noad,
    ("PublickIcon", "icon_video"): video,
    ("PublickIcon", "Qbmy_skill01"): refresh,
    ("PublickIcon", "Qbmy_skill02"): remove,
    ("PublickIcon", "Qbmy_skill03"): sort,
    ("PublickIcon", "Parking_Icon"): parking,
    ("PublickIcon", "gqjs-jb"): trophy,
    ("PublickIcon", "GQDJ-01"): duel,
    ("ProductIcon", "icon_gold"): lambda c: gold_stack(c, 1),
    ("ProductIcon", "icon_gold2"): lambda c: gold_stack(c, 2),
    ("ProductIcon", "icon_gold3"): lambda c: gold_stack(c, 3),
    ("ProductIcon", "icon_gold4"): lambda c: gold_stack(c, 4),
    ("ProductIcon", "icon_noad"): noad,
    ("ProductIcon", "icon_pack"): pack,
    ("SettleUI", "icon_relive"): relive,
    ("GameUI", "Face01"): angry,
    ("GameUI", "Face02"): furious,
    ("GameUI", "emoji_Success"): success,
}

if __name__ == "__main__":
    for (atlas, name), draw in ICONS.items():
        c = Canvas(96)
        draw(c)
        c.save(atlas, name)
        print(atlas, name)
