#!/usr/bin/env python3
"""Draws the game's icons (the shop, the level end, items, skins, islands, chests,
the car's arrow and question mark, the side mode's emoji faces, the logo) into their
sprite atlases (content/UIAtlas/<atlas>.spriteatlas/<sprite>.png).

Plain shapes rendered with anti-aliased coverage, no imaging library needed:
  python3 scripts/templates/icons.py [ATLAS...]
"""
import math
import sys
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
    """The flying saucer that lifts a car off the board (a cross would read as "close")."""
    badge(c, (70, 60, 150, 255))
    c.paint(polygon([(0.4, 0.5), (0.6, 0.5), (0.72, 0.86), (0.28, 0.86)]), (255, 240, 150, 160))
    c.paint(rounded(0.36, 0.7, 0.64, 0.84, 0.04), (240, 80, 70, 255))
    c.paint(circle(0.5, 0.36, 0.14), (150, 220, 255, 255))
    c.paint(lambda x, y: ((x - 0.5) / 0.34) ** 2 + ((y - 0.46) / 0.1) ** 2 <= 1, (190, 195, 210, 255))
    for x in (0.32, 0.5, 0.68):
        c.paint(circle(x, 0.47, 0.035), (255, 210, 60, 255))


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


def switch_knob(c):
    """A switch's knob: a disc with a soft rim, tinted by the switch's state."""
    c.paint(circle(0.5, 0.52, 0.46), (0, 0, 0, 70))
    c.paint(circle(0.5, 0.5, 0.44), (255, 255, 255, 255))
    c.paint(ring(0.5, 0.5, 0.36, 0.44), (225, 228, 235, 255))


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


def neutral(c):
    """A face that is neither cross nor pleased: the rating prompt's "later"."""
    face_base(c, (250, 200, 90, 255))
    c.paint(circle(0.35, 0.46, 0.05), (80, 45, 10, 255))
    c.paint(circle(0.65, 0.46, 0.05), (80, 45, 10, 255))
    c.paint(rounded(0.33, 0.68, 0.67, 0.74, 0.03), (80, 45, 10, 255))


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


def card_frame(edge, face):
    """A skin card's frame: a rounded edge around its face."""
    def draw(c):
        c.paint(rounded(0.0, 0.0, 1.0, 1.0, 0.12), edge)
        c.paint(rounded(0.04, 0.04, 0.96, 0.96, 0.1), face)
    return draw


def lock(c):
    c.paint(rounded(0.22, 0.44, 0.78, 0.9, 0.08), (250, 200, 60, 255))
    c.paint(lambda x, y: 0.09 <= ((x - 0.5) ** 2 + (y - 0.44) ** 2) ** 0.5 / 1.0 <= 0.2 and y <= 0.46,
            (250, 200, 60, 255))
    c.paint(circle(0.5, 0.62, 0.07), (120, 80, 20, 255))
    c.paint(rect(0.47, 0.62, 0.53, 0.78), (120, 80, 20, 255))


def lucky_bag(c):
    c.paint(polygon([(0.3, 0.36), (0.7, 0.36), (0.9, 0.86), (0.1, 0.86)]), (220, 60, 60, 255))
    c.paint(rounded(0.14, 0.6, 0.86, 0.94, 0.2), (220, 60, 60, 255))
    c.paint(polygon([(0.34, 0.1), (0.5, 0.3), (0.66, 0.1), (0.6, 0.38), (0.4, 0.38)]), (240, 90, 80, 255))
    c.paint(rect(0.3, 0.34, 0.7, 0.42), (250, 200, 60, 255))
    c.paint(circle(0.5, 0.66, 0.13), (250, 200, 60, 255))
    c.paint(rect(0.46, 0.58, 0.54, 0.74), (200, 60, 50, 255))


def tick(c):
    c.paint(circle(0.5, 0.5, 0.46), (60, 170, 80, 255))
    c.paint(polygon([(0.24, 0.5), (0.34, 0.4), (0.44, 0.52), (0.68, 0.26), (0.78, 0.36), (0.44, 0.72)]), WHITE)


def arrow(c):
    """The car's arrow: which way it drives out (up is the car's front)."""
    c.paint(polygon([(0.5, 0.06), (0.9, 0.5), (0.64, 0.5), (0.64, 0.94), (0.36, 0.94), (0.36, 0.5), (0.1, 0.5)]),
            (40, 40, 60, 255))
    c.paint(polygon([(0.5, 0.14), (0.8, 0.46), (0.58, 0.46), (0.58, 0.88), (0.42, 0.88), (0.42, 0.46), (0.2, 0.46)]),
            WHITE)


def question(c):
    """A hidden colour's mark in place of the arrow."""
    c.paint(circle(0.5, 0.5, 0.47), (40, 40, 60, 255))
    c.paint(circle(0.5, 0.5, 0.41), (250, 200, 40, 255))
    c.paint(lambda x, y: ring(0.5, 0.36, 0.1, 0.2)(x, y) and not (x < 0.5 and y > 0.36), (40, 40, 60, 255))
    c.paint(rect(0.44, 0.46, 0.56, 0.62), (40, 40, 60, 255))
    c.paint(circle(0.5, 0.76, 0.07), (40, 40, 60, 255))


def padlock(c):
    """A locked spot's mark."""
    dark, body = (40, 40, 60, 255), (250, 200, 40, 255)
    c.paint(lambda x, y: ring(0.5, 0.4, 0.16, 0.27)(x, y) and y < 0.46, dark)
    c.paint(lambda x, y: ring(0.5, 0.4, 0.2, 0.23)(x, y) and y < 0.46, (150, 150, 165, 255))
    c.paint(rounded(0.2, 0.44, 0.8, 0.92, 0.08), dark)
    c.paint(rounded(0.25, 0.49, 0.75, 0.87, 0.05), body)
    c.paint(circle(0.5, 0.62, 0.07), dark)
    c.paint(rect(0.47, 0.62, 0.53, 0.78), dark)


# Home's tab bar: white shapes in a dark rim, read on the bar's blue and on the chosen tab's gold.
TAB_RIM = (30, 45, 80, 255)


def tab_home(c):
    c.paint(polygon([(0.5, 0.08), (0.94, 0.5), (0.82, 0.5), (0.82, 0.9), (0.18, 0.9), (0.18, 0.5), (0.06, 0.5)]), TAB_RIM)
    c.paint(polygon([(0.5, 0.16), (0.84, 0.48), (0.74, 0.48), (0.74, 0.84), (0.26, 0.84), (0.26, 0.48), (0.16, 0.48)]),
            WHITE)
    c.paint(rounded(0.42, 0.58, 0.58, 0.84, 0.03), TAB_RIM)


def tab_shop(c):
    c.paint(lambda x, y: ring(0.5, 0.34, 0.13, 0.22)(x, y) and y < 0.36, TAB_RIM)
    c.paint(rounded(0.14, 0.32, 0.86, 0.92, 0.07), TAB_RIM)
    c.paint(rounded(0.2, 0.38, 0.8, 0.86, 0.05), WHITE)
    c.paint(lambda x, y: ring(0.5, 0.46, 0.1, 0.16)(x, y) and y > 0.46, TAB_RIM)


def tab_collection(c):
    c.paint(rounded(0.3, 0.08, 0.9, 0.78, 0.06), TAB_RIM)
    c.paint(rounded(0.35, 0.13, 0.85, 0.73, 0.04), (200, 215, 240, 255))
    c.paint(rounded(0.1, 0.22, 0.7, 0.92, 0.06), TAB_RIM)
    c.paint(rounded(0.15, 0.27, 0.65, 0.87, 0.04), WHITE)
    c.paint(star(0.4, 0.57, 0.08, 0.19), GOLD)


def tab_skin(c):
    c.paint(rounded(0.06, 0.42, 0.94, 0.76, 0.1), TAB_RIM)
    c.paint(polygon([(0.22, 0.46), (0.32, 0.2), (0.68, 0.2), (0.8, 0.46)]), TAB_RIM)
    c.paint(rounded(0.11, 0.47, 0.89, 0.71, 0.07), WHITE)
    c.paint(polygon([(0.29, 0.47), (0.36, 0.26), (0.64, 0.26), (0.73, 0.47)]), (170, 210, 245, 255))
    for x in (0.29, 0.71):
        c.paint(circle(x, 0.76, 0.12), TAB_RIM)
        c.paint(circle(x, 0.76, 0.05), (200, 200, 210, 255))


def tab_rank(c):
    c.paint(rounded(0.2, 0.1, 0.8, 0.54, 0.16), TAB_RIM)
    c.paint(rect(0.42, 0.5, 0.58, 0.76), TAB_RIM)
    c.paint(rounded(0.24, 0.72, 0.76, 0.92, 0.04), TAB_RIM)
    c.paint(lambda x, y: ring(0.2, 0.3, 0.08, 0.15)(x, y) and x < 0.26, TAB_RIM)
    c.paint(lambda x, y: ring(0.8, 0.3, 0.08, 0.15)(x, y) and x > 0.74, TAB_RIM)
    c.paint(rounded(0.26, 0.16, 0.74, 0.5, 0.12), GOLD)
    c.paint(rect(0.46, 0.5, 0.54, 0.74), GOLD)
    c.paint(rounded(0.3, 0.76, 0.7, 0.88, 0.03), GOLD)


# Effects' shapes: a soft glow, a ring and a four-point glint, white so the effect's colour tints them.
def fx_glow(c):
    for k in range(8):
        r = 0.48 - k * 0.05
        c.paint(circle(0.5, 0.5, r), (255, 255, 255, 40 + k * 25))


def fx_ring(c):
    c.paint(ring(0.5, 0.5, 0.36, 0.47), (255, 255, 255, 255))
    c.paint(ring(0.5, 0.5, 0.3, 0.36), (255, 255, 255, 110))


def fx_star(c):
    c.paint(star(0.5, 0.5, 0.1, 0.48, k=4), (255, 255, 255, 255))
def ice_lock(c):
    """The padlock over a frozen car; its count is written on the body."""
    c.paint(lambda x, y: ring(0.5, 0.36, 0.17, 0.27)(x, y) and y < 0.42, (40, 60, 90, 255))
    c.paint(lambda x, y: ring(0.5, 0.36, 0.2, 0.24)(x, y) and y < 0.42, (200, 230, 250, 255))
    c.paint(rect(0.23, 0.34, 0.33, 0.46), (40, 60, 90, 255))
    c.paint(rect(0.67, 0.34, 0.77, 0.46), (40, 60, 90, 255))
    c.paint(rounded(0.12, 0.4, 0.88, 0.96, 0.12), (40, 60, 90, 255))
    c.paint(rounded(0.16, 0.44, 0.84, 0.92, 0.09), (60, 140, 210, 255))
    c.paint(rounded(0.2, 0.47, 0.8, 0.56, 0.04), (150, 210, 245, 255))


def liveness(c):
    badge(c, (250, 150, 40, 255))
    c.paint(polygon([(0.56, 0.14), (0.28, 0.56), (0.48, 0.56), (0.42, 0.88), (0.72, 0.42), (0.52, 0.42)]), WHITE)


def piggy(c):
    pink, dark = (250, 150, 180, 255), (200, 90, 130, 255)
    c.paint(polygon([(0.3, 0.3), (0.36, 0.14), (0.46, 0.28)]), dark)
    c.paint(lambda x, y: ((x - 0.5) / 0.38) ** 2 + ((y - 0.52) / 0.3) ** 2 <= 1, dark)
    c.paint(lambda x, y: ((x - 0.5) / 0.34) ** 2 + ((y - 0.52) / 0.26) ** 2 <= 1, pink)
    for x in (0.32, 0.62):
        c.paint(rect(x, 0.72, x + 0.1, 0.88), dark)
    c.paint(lambda x, y: ((x - 0.84) / 0.08) ** 2 + ((y - 0.54) / 0.1) ** 2 <= 1, dark)
    c.paint(circle(0.66, 0.44, 0.04), (40, 40, 60, 255))
    c.paint(rect(0.44, 0.28, 0.58, 0.32), (120, 50, 80, 255))


def fuel(c):
    red, dark = (220, 60, 50, 255), (150, 30, 30, 255)
    c.paint(rounded(0.2, 0.2, 0.8, 0.9, 0.08), dark)
    c.paint(rounded(0.24, 0.24, 0.76, 0.86, 0.06), red)
    c.paint(rect(0.56, 0.08, 0.72, 0.22), dark)
    c.paint(circle(0.5, 0.64, 0.13), (255, 220, 200, 255))
    c.paint(polygon([(0.5, 0.34), (0.385, 0.6), (0.615, 0.6)]), (255, 220, 200, 255))


def ticket(c):
    gold = (250, 200, 60, 255)
    c.paint(lambda x, y: rounded(0.06, 0.24, 0.94, 0.76, 0.06)(x, y) and not circle(0.06, 0.5, 0.1)(x, y)
            and not circle(0.94, 0.5, 0.1)(x, y), DARK_GOLD)
    c.paint(lambda x, y: rounded(0.1, 0.28, 0.9, 0.72, 0.05)(x, y) and not circle(0.06, 0.5, 0.13)(x, y)
            and not circle(0.94, 0.5, 0.13)(x, y), gold)
    c.paint(star(0.5, 0.5, 0.07, 0.16), WHITE)


def car_icon(body, roof, wheel=(40, 40, 50, 255)):
    """A car skin: a car seen from the side in the skin's colours. The tile leaves the top ninth
    and the sides free: the skin mall's card shows the icon larger than its mask, raised in it."""
    def draw(c):
        c.paint(rounded(0.08, 0.13, 0.92, 0.92, 0.12), (230, 236, 245, 255))
        c.paint(rounded(0.12, 0.46, 0.88, 0.7, 0.08), body)
        c.paint(polygon([(0.28, 0.47), (0.36, 0.3), (0.66, 0.3), (0.76, 0.47)]), roof)
        c.paint(polygon([(0.36, 0.45), (0.41, 0.34), (0.5, 0.34), (0.5, 0.45)]), (190, 225, 250, 255))
        c.paint(polygon([(0.54, 0.45), (0.54, 0.34), (0.63, 0.34), (0.69, 0.45)]), (190, 225, 250, 255))
        for x in (0.3, 0.7):
            c.paint(circle(x, 0.72, 0.1), wheel)
            c.paint(circle(x, 0.72, 0.04), (200, 200, 210, 255))
    return draw


def scene_icon(sky, ground, accent):
    """A scene skin: its sky, its ground and something that stands in it, on a tall tile that
    leaves the top ninth and an eighth of each side free: the skin mall's card shows the icon
    larger than its mask, raised in it."""
    def draw(c):
        tile = rounded(0.12, 0.13, 0.88, 0.96, 0.12)
        c.paint(tile, sky)
        c.paint(lambda x, y: tile(x, y) and y > 0.62 + 0.06 * math.sin(x * 6), ground)
        c.paint(circle(0.76, 0.26, 0.1), (255, 240, 170, 255))
        c.paint(polygon([(0.22, 0.66), (0.32, 0.34), (0.42, 0.66)]), accent)
        c.paint(rect(0.3, 0.62, 0.34, 0.72), (110, 80, 50, 255))
        c.paint(rounded(0.5, 0.56, 0.8, 0.68, 0.03), (80, 80, 90, 255))
    return draw


def island(kind, grey=False):
    """An island of the scene construction; a locked one is drawn in grey."""
    def tone(col):
        if not grey:
            return col
        v = int(0.3 * col[0] + 0.59 * col[1] + 0.11 * col[2])
        return (v, v, v, col[3])

    def draw(c):
        c.paint(rounded(0.04, 0.04, 0.96, 0.96, 0.12), tone((110, 190, 235, 255)))
        c.paint(lambda x, y: ((x - 0.5) / 0.4) ** 2 + ((y - 0.7) / 0.16) ** 2 <= 1, tone((235, 210, 140, 255)))
        c.paint(lambda x, y: ((x - 0.5) / 0.32) ** 2 + ((y - 0.66) / 0.11) ** 2 <= 1, tone((90, 170, 80, 255)))
        if kind == 0:  # the harbour's lighthouse and its dock
            c.paint(polygon([(0.4, 0.62), (0.44, 0.24), (0.52, 0.24), (0.56, 0.62)]), tone((240, 240, 240, 255)))
            c.paint(rect(0.42, 0.36, 0.54, 0.42), tone((220, 60, 50, 255)))
            c.paint(rect(0.42, 0.2, 0.54, 0.26), tone((250, 210, 60, 255)))
            c.paint(rect(0.66, 0.68, 0.92, 0.72), tone((140, 100, 60, 255)))
        elif kind == 1:  # the market's stalls
            for i, col in enumerate([(220, 70, 60, 255), (60, 130, 220, 255), (250, 180, 40, 255)]):
                x = 0.26 + i * 0.17
                c.paint(rect(x, 0.5, x + 0.14, 0.62), tone((245, 235, 220, 255)))
                c.paint(polygon([(x - 0.02, 0.5), (x + 0.07, 0.4), (x + 0.16, 0.5)]), tone(col))
        else:  # the tower
            c.paint(rect(0.42, 0.22, 0.58, 0.62), tone((170, 150, 130, 255)))
            c.paint(polygon([(0.38, 0.24), (0.5, 0.1), (0.62, 0.24)]), tone((180, 60, 60, 255)))
            c.paint(rect(0.47, 0.34, 0.53, 0.42), tone((60, 60, 80, 255)))
    return draw


def chest(wood, band):
    def draw(c):
        c.paint(rounded(0.12, 0.36, 0.88, 0.86, 0.05), band)
        c.paint(rounded(0.16, 0.4, 0.84, 0.82, 0.04), wood)
        c.paint(lambda x, y: ((x - 0.5) / 0.38) ** 2 + ((y - 0.38) / 0.24) ** 2 <= 1 and y <= 0.4, band)
        c.paint(lambda x, y: ((x - 0.5) / 0.34) ** 2 + ((y - 0.38) / 0.2) ** 2 <= 1 and y <= 0.37, wood)
        c.paint(rect(0.12, 0.48, 0.88, 0.54), band)
        c.paint(rounded(0.43, 0.44, 0.57, 0.62, 0.03), (250, 220, 80, 255))
    return draw


def logo(c):
    """The game's mark: a parking sign with a car."""
    c.paint(rounded(0.04, 0.04, 0.96, 0.96, 0.18), (30, 80, 180, 255))
    c.paint(rounded(0.1, 0.1, 0.9, 0.9, 0.14), (50, 120, 230, 255))
    c.paint(rect(0.3, 0.16, 0.42, 0.6), WHITE)
    c.paint(lambda x, y: ring(0.46, 0.29, 0.06, 0.14)(x, y) and x >= 0.42, WHITE)
    c.paint(rect(0.38, 0.15, 0.47, 0.2), WHITE)
    c.paint(rect(0.38, 0.38, 0.47, 0.43), WHITE)
    car_side = car_icon((240, 80, 60, 255), (250, 120, 90, 255))
    sub = Canvas(c.n)
    car_side(sub)
    # The car across the sign's foot: its middle band, without its own backdrop.
    for py in range(int(c.n * 0.62), int(c.n * 0.9)):
        for px in range(c.n):
            sy = int((py - c.n * 0.62) / 0.28 * 0.45 + c.n * 0.3)
            i, j = (py * c.n + px) * 4, (sy * c.n + px) * 4
            if sub.px[j:j + 3] != [230, 236, 245] and sub.px[j + 3] > 0:
                c.px[i:i + 4] = sub.px[j:j + 4]


CAR_SKINS = {1001: ((220, 60, 50, 255), (240, 100, 80, 255)), 1002: ((250, 190, 40, 255), (255, 215, 90, 255)),
             1003: ((90, 150, 130, 255), (240, 230, 200, 255)), 1004: ((250, 140, 190, 255), (150, 220, 250, 255)),
             1005: ((40, 90, 220, 255), (250, 250, 250, 255)), 1006: ((235, 245, 255, 255), (120, 190, 240, 255)),
             1007: ((230, 50, 110, 255), (255, 170, 200, 255)), 1008: ((120, 70, 200, 255), (250, 210, 90, 255)),
             1009: ((60, 160, 70, 255), (210, 240, 200, 255)), 1010: ((70, 80, 100, 255), (150, 200, 240, 255))}
SCENE_SKINS = {2001: ((150, 210, 245, 255), (100, 180, 80, 255), (50, 140, 60, 255)),
               2002: ((120, 200, 240, 255), (240, 220, 160, 255), (40, 150, 200, 255)),
               2003: ((250, 210, 150, 255), (230, 180, 100, 255), (120, 160, 70, 255)),
               2004: ((200, 225, 245, 255), (245, 250, 255, 255), (110, 150, 190, 255)),
               2005: ((40, 40, 90, 255), (70, 70, 90, 255), (250, 200, 60, 255)),
               2006: ((255, 200, 220, 255), (170, 120, 210, 255), (250, 240, 120, 255)),
               2007: ((170, 230, 200, 255), (60, 150, 120, 255), (240, 90, 80, 255)),
               2008: ((230, 230, 230, 255), (150, 150, 160, 255), (90, 90, 110, 255)),
               2013: ((200, 235, 250, 255), (140, 210, 110, 255), (250, 150, 190, 255)),
               2014: ((250, 190, 140, 255), (200, 150, 90, 255), (200, 90, 50, 255)),
               2015: ((120, 160, 240, 255), (200, 120, 100, 255), (250, 210, 60, 255))}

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
    ("PublickIcon", "switch_knob"): switch_knob,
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
    ("GameUI", "Face_Neutral"): neutral,
    ("GameUI", "Arrow"): arrow,
    ("GameUI", "Question"): question,
    ("GameUI", "icon_lock"): padlock,
    ("GameUI", "fx_glow"): fx_glow,
    ("GameUI", "fx_ring"): fx_ring,
    ("GameUI", "fx_star"): fx_star,
    ("PublickIcon", "tab_home"): tab_home,
    ("PublickIcon", "tab_shop"): tab_shop,
    ("PublickIcon", "tab_collection"): tab_collection,
    ("PublickIcon", "tab_skin"): tab_skin,
    ("PublickIcon", "tab_rank"): tab_rank,
    ("GameUI", "ice_lock"): ice_lock,
    ("PublickIcon", "icon_liveness"): liveness,
    ("PublickIcon", "icon_piggybank"): piggy,
    ("PublickIcon", "icon_fuel"): fuel,
    ("PublickIcon", "icon_pass"): ticket,
    ("ProductIcon", "icon_refresh"): refresh,
    ("ProductIcon", "icon_remove"): remove,
    ("ProductIcon", "icon_sort"): sort,
    ("ProductIcon", "icon_relive"): relive,
    ("ProductIcon", "icon_pass"): ticket,
    ("ProductIcon", "icon_piggybank"): piggy,
    ("LadderUI", "chest_1"): chest((170, 110, 60, 255), (110, 70, 40, 255)),
    ("LadderUI", "chest_2"): chest((150, 160, 180, 255), (90, 100, 120, 255)),
    ("LadderUI", "chest_3"): chest((240, 190, 60, 255), (180, 120, 30, 255)),
    ("GFCommon", "logo"): logo,
    ("SkinUI", "Pfsd_frame01"): card_frame((250, 200, 70, 255), (70, 110, 200, 255)),
    ("SkinUI", "Pfsd_frame02"): card_frame((120, 125, 140, 255), (70, 78, 100, 255)),
    ("SkinUI", "Pfsd_frame03"): card_frame((110, 160, 240, 255), (150, 200, 250, 255)),
    ("SkinUI", "Pfsd_frame04"): card_frame((95, 100, 115, 255), (130, 135, 150, 255)),
    ("SkinUI", "icon_lock"): lock,
    ("PublickIcon", "icon_luckybag"): lucky_bag,
    ("PublickIcon", "icon_tick"): tick,
    ("LuckyDrawUI", "Czlb-01"): card_frame((70, 120, 210, 255), (225, 235, 252, 255)),
    ("LuckyDrawUI", "Czlb-02"): card_frame((240, 150, 50, 255), (255, 240, 205, 255)),
}
for _skin, (_body, _roof) in CAR_SKINS.items():
    ICONS[("SkinAtlas", "skin_%d" % _skin)] = car_icon(_body, _roof)
for _skin, (_sky, _ground, _accent) in SCENE_SKINS.items():
    ICONS[("SkinAtlas", "skin_%d" % _skin)] = scene_icon(_sky, _ground, _accent)
for _n in range(3):
    ICONS[("SceneConstructionCollectionUI_Unlocked", "island_icon_%d" % _n)] = island(_n)
    ICONS[("SceneConstructionCollectionUI_Locked", "island_icon_%da" % _n)] = island(_n, grey=True)



def finger(c):
    """A pointing hand: the finger up, the fist below it."""
    skin, edge = (255, 224, 190, 255), (150, 100, 70, 255)
    c.paint(rounded(0.36, 0.06, 0.6, 0.62, 0.12), edge)
    c.paint(rounded(0.39, 0.09, 0.57, 0.6, 0.09), skin)
    c.paint(rounded(0.26, 0.46, 0.82, 0.94, 0.16), edge)
    c.paint(rounded(0.29, 0.49, 0.79, 0.91, 0.13), skin)
    c.paint(rect(0.39, 0.46, 0.57, 0.56), skin)


def locked_island(c):
    """The island picture shown while the building is locked: a grey island (the lock goes over it)."""
    island(0, grey=True)(c)


ICONS[("SceneConstructionUI", "Tj_01")] = card_frame((240, 180, 70, 255), (255, 246, 222, 255))
ICONS[("SceneConstructionUI", "Tj_02")] = card_frame((150, 150, 158, 255), (226, 226, 230, 255))
ICONS[("SceneConstructionUI", "icon_lock")] = lock
ICONS[("SceneConstructionUI", "finger")] = finger
ICONS[("SceneConstructionUI", "locked_island")] = locked_island

# Pictures read straight from the built-in files (no bundle is loaded yet when they show), by path
# under content/builtin, with their size.
BUILTIN = {"Loading/logo.png": (logo, 192)}

if __name__ == "__main__":
    only = set(sys.argv[1:])  # atlases to draw; none: every icon
    for path, (draw, size) in BUILTIN.items():
        if only and "builtin" not in only:
            continue
        c = Canvas(size)
        draw(c)
        write_png(os.path.join(ROOT, "..", "builtin", path), size, size, c.px)
        print("builtin", path)
    for (atlas, name), draw in ICONS.items():
        if only and atlas not in only:
            continue
        c = Canvas(96)
        draw(c)
        c.save(atlas, name)
        print(atlas, name)
