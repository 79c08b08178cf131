"""The menus' UI sprites: one small sheet of white shapes that the menus tint.

Round   a rounded rectangle for buttons, panels and text backings (nine-sliced)
Circle  a filled disc (switch marks, round buttons)
Ring    a thick ring, filled radially by the loading ring
Finger  a hand pointing up, the first-play hint's finger
"""
import json
import math
import os

CELL = 64


def _smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def _round_rect(x, y, radius=22):
    # Distance outside a rectangle inset by the radius, then the rounded edge, 1 px soft.
    c = (CELL - 1) / 2
    qx = max(abs(x - c) - (c - radius), 0.0)
    qy = max(abs(y - c) - (c - radius), 0.0)
    d = math.hypot(qx, qy) - radius + 0.5
    return 1 - _smooth(-0.75, 0.75, d)


def _disc(x, y):
    c = (CELL - 1) / 2
    return 1 - _smooth(-0.75, 0.75, math.hypot(x - c, y - c) - (c - 1))


def _ring(x, y):
    c = (CELL - 1) / 2
    r = math.hypot(x - c, y - c)
    outer = 1 - _smooth(-0.75, 0.75, r - (c - 1))
    inner = _smooth(-0.75, 0.75, r - (c - 12))
    return outer * inner


def _capsule(x, y, ax, ay, bx, by, r):
    # Distance to the segment a-b, less the radius.
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - r


def _finger(x, y):
    # The index finger up (its tip at the top), the thumb to the left, the folded fingers as
    # one rounded palm; y = 0 is the top row.
    d = min(_capsule(x, y, 27, 8, 27, 34, 7.5),
            _capsule(x, y, 13, 44, 20, 36, 6),
            _capsule(x, y, 28, 44, 40, 44, 14),
            _capsule(x, y, 36, 30, 44, 32, 6))
    return 1 - _smooth(-0.75, 0.75, d)


SHAPES = [("Round", _round_rect, [24, 24, 24, 24]), ("Circle", _disc, None), ("Ring", _ring, None),
          ("Finger", _finger, None)]


def write_menu_sheet(out_dir, write_png):
    """Writes UI_Menu.png and its sheet UI_Menu.json (the sprites by name) into out_dir."""
    width = CELL * len(SHAPES)

    def px(x, y):
        _, shape, _ = SHAPES[x // CELL]
        return (255, 255, 255, int(round(255 * shape(x % CELL, y))))

    write_png(os.path.join(out_dir, "UI_Menu.png"), width, CELL, px)
    sprites = []
    for i, (name, _, border) in enumerate(SHAPES):
        sprite = {"name": name, "rect": [i * CELL, 0, CELL, CELL], "pivot": [0.5, 0.5]}
        if border:
            sprite["border"] = border
        sprites.append(sprite)
    sheet = {"_note": "Written by tools/gen_textures/gen_textures.py (parts/ui_sprites.py).",
             "texture": "Textures/UI_Menu", "pixelsPerUnit": 100, "sprites": sprites}
    with open(os.path.join(out_dir, "UI_Menu.json"), "w") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")
