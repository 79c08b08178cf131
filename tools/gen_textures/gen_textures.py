#!/usr/bin/env python3
"""Writes the game's small generated textures into assets/Textures/.

Run from anywhere: python3 tools/gen_textures/gen_textures.py
"""
import math
import os
import random

from png import write_png
from parts.ui_sprites import write_menu_sheet

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Textures")


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def floor_bands(x, y):
    # The course floor samples u = 0 only and repeats v about every five rows: two soft
    # dusty-rose bands with a lighter seam, read along the running direction. Mid-toned, so
    # that white lane lines, white text and the white shoes stand out on it.
    h = 32
    light = (204, 134, 150) if y < h // 2 else (194, 124, 142)
    if y in (0, h // 2):
        light = (220, 164, 176)
    return (*light, 255)


def blob_shadow(x, y, size=64):
    # A soft round shadow: full in the middle, fading out to the rim (the material darkens it).
    c = (size - 1) / 2
    r = math.hypot(x - c, y - c) / c
    return (255, 255, 255, round(255 * (1 - smooth(0.35, 1.0, r))))


def grass():
    rnd = random.Random(7)
    dots = [(rnd.randrange(64), rnd.randrange(64), rnd.choice([(255, 120, 160), (255, 230, 90), (255, 255, 255), (190, 150, 255)]))
            for _ in range(5)]

    def px(x, y):
        n = (math.sin(x * 0.7) + math.sin(y * 0.9 + x * 0.3)) * 6
        base = (118 + n, 196 + n, 104 + n * 0.5, 255)
        for dx, dy, c in dots:
            d = (x - dx) ** 2 + (y - dy) ** 2
            if d <= 1:
                return (*c, 255)
        return base
    return px


def soft_dot(x, y, size=32):
    c = (size - 1) / 2
    r = math.hypot(x - c, y - c) / c
    return (255, 255, 255, 255 * (1 - smooth(0.2, 1.0, r)))


def petal(x, y, size=32):
    # A teardrop: round at the bottom, pointed at the top.
    u = (x - (size - 1) / 2) / (size / 2)
    v = 1 - y / (size - 1)
    width = 0.85 * math.sin(math.pi * min(1.0, v * 1.05)) ** 0.8
    inside = abs(u) <= width
    edge = 1 - smooth(width - 0.15, width, abs(u)) if inside else 0
    shade = 255 - 40 * v
    return (255, shade, shade, 255 * edge)


def star(x, y, size=32):
    c = (size - 1) / 2
    dx, dy = abs(x - c) / c, abs(y - c) / c
    # Four-point sparkle: thin arms along the axes and a bright core.
    arm = max(1 - smooth(0.0, 0.18, dx) * 1.0 - dy, 1 - smooth(0.0, 0.18, dy) * 1.0 - dx)
    core = 1 - smooth(0.0, 0.35, math.hypot(dx, dy))
    a = max(0.0, min(1.0, max(arm, core)))
    return (255, 255, 255, 255 * a)


def heart(x, y, size=32):
    u = (x - (size - 1) / 2) / (size / 2.2)
    v = ((size - 1) / 2 - y) / (size / 2.2) + 0.15
    f = (u * u + v * v - 1) ** 3 - u * u * v ** 3
    a = 1.0 if f <= 0 else max(0.0, 1 - f * 40)
    return (255, 255, 255, 255 * a)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Floor_Bands.png"), 4, 32, floor_bands)
    write_png(os.path.join(OUT, "Grass_Field.png"), 64, 64, grass())
    write_png(os.path.join(OUT, "Particle_Soft.png"), 32, 32, soft_dot)
    write_png(os.path.join(OUT, "Blob_Shadow.png"), 64, 64, blob_shadow)
    write_png(os.path.join(OUT, "Particle_Petal.png"), 32, 32, petal)
    write_png(os.path.join(OUT, "Particle_Star.png"), 32, 32, star)
    write_png(os.path.join(OUT, "Particle_Heart.png"), 32, 32, heart)
    write_menu_sheet(OUT, write_png)


if __name__ == "__main__":
    main()
