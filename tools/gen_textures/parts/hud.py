"""The in-game HUD's sprites: one atlas (UI/HUD/Hud.png with its sheet UI/HUD/Hud.json), so that
the HUD's images share a texture and draw together, the four flower icons (UI/icon/icon_001..004)
that the gauges and the flying icons show, and the rainbow strip of the top results.

Every sprite is drawn from distance functions with a one-pixel soft edge; outlines are baked
dark so that a tinted image keeps its outline.

Run: python3 tools/gen_textures/parts/hud.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from png import write_png  # noqa: E402
from parts.materials import LIT  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
OUTLINE = (60, 34, 52)


def cover(d):
    """Coverage of a shape at signed distance d (pixels, negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, src):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * sa + dst[i] * da * (1 - sa)) / a for i in range(3)) + (a * 255,)


def rgba(c, a=1.0):
    return (c[0], c[1], c[2], 255 * a)


# --- distance functions (pixel units) ---

def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_box(x, y, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def d_ellipse(x, y, cx, cy, rx, ry):
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1) * min(rx, ry)


def d_segment(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t) - r


def d_heart(x, y, cx, cy, s):
    u = (x - cx) / s
    v = (cy - y) / s + 0.25
    # A heart from two circles and a wedge.
    c1 = math.hypot(u + 0.5, v - 0.35) - 0.52
    c2 = math.hypot(u - 0.5, v - 0.35) - 0.52
    wedge = max((abs(u) - (v + 1.0) * 0.72) * 0.8, v - 0.35)
    return min(c1, c2, wedge) * s


def d_polygon(x, y, pts):
    d = min(d_segment(x, y, *pts[i], *pts[(i + 1) % len(pts)], 0) for i in range(len(pts)))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return -d if inside else d


class Layers:
    """Shapes painted in order over a transparent pixel, each with an optional outline."""

    def __init__(self):
        self.items = []

    def add(self, fn, color, outline=0.0, ocolor=OUTLINE, alpha=1.0):
        self.items.append((fn, color, outline, ocolor, alpha))
        return self

    def pixel(self, x, y):
        out = (0, 0, 0, 0)
        for fn, color, outline, ocolor, alpha in self.items:
            d = fn(x, y)
            if outline > 0:
                c = cover(d - outline)
                if c > 0:
                    out = over(out, rgba(ocolor, c * alpha))
            c = cover(d)
            if c > 0:
                out = over(out, rgba(color, c * alpha))
        return out


# --- flower icons (64 x 64, their own textures) ---

def flower_icon(petal, center, kind):
    def px(x, y):
        u, v = x + 0.5, y + 0.5
        cx = cy = 32
        ang = math.atan2(v - cy, u - cx)
        r = math.hypot(u - cx, v - cy)
        if kind == "dahlia":
            # Two rings of pointed petals.
            outer = 25 - 5 * abs(math.cos(ang * 6)) ** 0.6
            inner = 17 - 4 * abs(math.cos(ang * 6 + math.pi / 6)) ** 0.6
        else:
            outer = 26 - 6 * abs(math.cos(ang * 9)) ** 2
            inner = 0
        out = (255, 255, 255, 0)
        out = over(out, rgba(OUTLINE, cover(r - 31.5)))
        out = over(out, rgba((255, 252, 245), cover(r - 29.5)))
        d_out = r - outer
        out = over(out, rgba(OUTLINE, cover(d_out - 2)))
        shade = 0.82 + 0.18 * abs(math.cos(ang * (6 if kind == "dahlia" else 9)))
        out = over(out, rgba(tuple(c * shade for c in petal), cover(d_out)))
        if inner:
            light = tuple(min(255, c * 1.1 + 20) for c in petal)
            out = over(out, rgba(OUTLINE, 0.35 * cover(r - inner - 1.5)))
            out = over(out, rgba(light, cover(r - inner)))
        cr = 9 if kind == "dahlia" else 11
        out = over(out, rgba(OUTLINE, cover(r - cr - 1.5)))
        out = over(out, rgba(center, cover(r - cr)))
        out = over(out, rgba((255, 255, 255), 0.35 * cover(math.hypot(u - cx + 3, v - cy + 3) - 3)))
        return out
    return px


def _byte(c):
    return tuple(round(255 * v) for v in c[:3])


# In flower id order, each in the colours of its course flower (petals and centre), so that the
# icon, the flying icon, the bar segment of its colour group and the flower on the course all
# read as one colour.
FLOWERS = [
    (_byte(LIT[petal]), _byte(LIT[center]), kind)
    for petal, center, kind in (
        ("Flower_Dahlia_Red", "Flower_Center", "dahlia"),             # Dahlia_Red: red
        ("Flower_Dahlia_Blue", "Flower_Center", "dahlia"),            # Dahlia_Pink: the blue group
        ("Flower_Dahlia_Orange", "Flower_Center_Dark", "dahlia"),     # Dahlia_Yellow: orange
        ("Flower_Gerbera_LightPink", "Flower_Center_Dark", "gerbera"),  # Gerbera_Pink: light pink
    )
]


# --- atlas sprites ---

def sp_white(x, y):
    return (255, 255, 255, 255)


def sp_bar_back(x, y):
    # A rounded bar, white (tinted in the scene), nine-sliced.
    return Layers().add(lambda a, b: d_box(a + .5, b + .5, 32, 24, 30, 22, 18), (255, 255, 255)).pixel(x, y)


def sp_bar_frame(x, y):
    # The bar's outline ring, drawn over the segments; hollow inside.
    ring = lambda a, b: abs(d_box(a + .5, b + .5, 32, 24, 28.5, 20.5, 16.5)) - 2.5
    out = Layers().add(ring, OUTLINE).pixel(x, y)
    # A soft highlight along the top inner edge.
    hl = d_box(x + .5, y + .5, 32, 10, 20, 2.5, 2.5)
    return over(out, rgba((255, 255, 255), 0.45 * cover(hl)))


def sp_panel(x, y):
    return Layers().add(lambda a, b: d_box(a + .5, b + .5, 32, 32, 28, 28, 20), (255, 255, 255), 3).pixel(x, y)


def sp_disc(x, y):
    out = Layers().add(lambda a, b: d_circle(a + .5, b + .5, 32, 32, 27), (255, 255, 255), 3).pixel(x, y)
    return over(out, rgba((255, 255, 255), 0.5 * cover(d_circle(x + .5, y + .5, 24, 22, 6))))


def sp_glow(x, y):
    r = math.hypot(x + .5 - 32, y + .5 - 32) / 32
    a = max(0.0, 1 - r) ** 1.6
    return (255, 250, 235, 255 * a)


def sp_heart(x, y):
    out = Layers().add(lambda a, b: d_heart(a + .5, b + .5, 48, 44, 27), (255, 84, 120), 4).pixel(x, y)
    out = over(out, rgba((255, 255, 255), 0.55 * cover(d_ellipse(x + .5, y + .5, 33, 30, 6, 4))))
    return out


def sp_heart_broken(x, y):
    def crack(a, b):
        # A zigzag crack down the middle splits the heart.
        zig = 48 + 6 * math.sin((b - 20) / 7.0 * math.pi)
        return 2.2 - abs(a + .5 - zig)
    heart = lambda a, b: max(d_heart(a + .5, b + .5, 48, 44, 27), crack(a, b))
    out = Layers().add(heart, (132, 140, 170), 4).pixel(x, y)
    return out


def sp_ring(gem):
    def px(x, y):
        band = lambda a, b: abs(d_circle(a + .5, b + .5, 24, 30, 13)) - 3
        out = Layers().add(band, (250, 200, 60), 2).pixel(x, y)
        diamond = [(24, 4), (32, 12), (24, 20), (16, 12)]
        out = over(out, Layers().add(lambda a, b: d_polygon(a + .5, b + .5, diamond), gem, 2).pixel(x, y))
        return over(out, rgba((255, 255, 255), 0.7 * cover(d_circle(x + .5, y + .5, 21, 10, 2))))
    return px


def sp_box(x, y):
    out = Layers().add(lambda a, b: d_box(a + .5, b + .5, 24, 28, 16, 14, 2), (240, 90, 120), 2).pixel(x, y)
    out = over(out, Layers().add(lambda a, b: d_box(a + .5, b + .5, 24, 16, 18, 4, 1.5), (255, 120, 150), 2).pixel(x, y))
    ribbon = lambda a, b: d_box(a + .5, b + .5, 24, 27, 3, 15)
    out = over(out, rgba((255, 226, 90), cover(ribbon(x, y))))
    bow = lambda a, b: min(d_ellipse(a + .5, b + .5, 18, 9, 6, 4), d_ellipse(a + .5, b + .5, 30, 9, 6, 4))
    return over(out, Layers().add(bow, (255, 226, 90), 2).pixel(x, y))


def sp_bee(x, y):
    out = Layers().add(lambda a, b: d_ellipse(a + .5, b + .5, 18, 14, 8, 10), (230, 240, 255), 2, alpha=0.9)
    out.add(lambda a, b: d_ellipse(a + .5, b + .5, 30, 14, 8, 10), (230, 240, 255), 2, alpha=0.9)
    out.add(lambda a, b: d_ellipse(a + .5, b + .5, 24, 29, 15, 11), (255, 205, 40), 2)
    px = out.pixel(x, y)
    body = d_ellipse(x + .5, y + .5, 24, 29, 15, 11)
    if body < 0 and int((x + 2) / 5) % 2 == 0 and x > 14:
        px = over(px, rgba(OUTLINE, cover(body + 1)))
    px = over(px, rgba((255, 255, 255), cover(d_circle(x + .5, y + .5, 13, 27, 2.2))))
    return over(px, Layers().add(lambda a, b: d_polygon(a + .5, b + .5, [(39, 27), (46, 29), (39, 32)]), (60, 40, 40)).pixel(x, y))


def sp_axe(x, y):
    out = Layers().add(lambda a, b: d_segment(a + .5, b + .5, 14, 42, 32, 8, 3), (170, 110, 60), 2)
    out.add(lambda a, b: d_polygon(a + .5, b + .5, [(24, 6), (40, 4), (44, 20), (30, 18)]), (190, 200, 215), 2)
    px = out.pixel(x, y)
    return over(px, rgba((255, 255, 255), 0.7 * cover(d_segment(x + .5, y + .5, 40, 7, 43, 17, 1))))


def sp_bottle(x, y):
    shape = lambda a, b: min(d_box(a + .5, b + .5, 24, 31, 10, 12, 5), d_box(a + .5, b + .5, 24, 12, 4, 9, 2))
    out = Layers().add(shape, (70, 170, 90), 2)
    out.add(lambda a, b: d_box(a + .5, b + .5, 24, 5, 4.5, 3, 1), (150, 100, 60), 2)
    out.add(lambda a, b: d_box(a + .5, b + .5, 24, 32, 8, 5, 1), (245, 235, 210), 0)
    px = out.pixel(x, y)
    return over(px, rgba((255, 255, 255), 0.5 * cover(d_box(x + .5, y + .5, 18, 30, 1.5, 8, 1.5))))


def sp_chainsaw(x, y):
    bar = lambda a, b: d_box(a + .5, b + .5, 33, 24, 13, 5, 5)
    out = Layers().add(bar, (200, 205, 215), 2)
    px = out.pixel(x, y)
    # Teeth along the bar's edge.
    if abs(bar(x, y) + 0.5) < 2.5 and int(x) % 4 < 2 and x > 22:
        px = over(px, rgba(OUTLINE))
    return over(px, Layers().add(lambda a, b: d_box(a + .5, b + .5, 14, 26, 11, 10, 4), (255, 130, 40), 2).pixel(x, y))


def sp_pumpkin(x, y):
    out = Layers()
    for dx, rx in ((-9, 9), (9, 9), (0, 10)):
        out.add(lambda a, b, dx=dx, rx=rx: d_ellipse(a + .5, b + .5, 24 + dx, 29, rx, 14), (255, 140, 30), 2)
    out.add(lambda a, b: d_segment(a + .5, b + .5, 24, 15, 27, 8, 2.5), (90, 150, 60), 2)
    return out.pixel(x, y)


def sp_shark(x, y):
    fin = [(12, 34), (30, 8), (36, 34)]
    out = Layers().add(lambda a, b: d_polygon(a + .5, b + .5, fin), (120, 140, 160), 2)
    px = out.pixel(x, y)
    wave = y + .5 - (36 + 2.5 * math.sin(x * 0.5))
    water = Layers().add(lambda a, b: max(-(b + .5 - (36 + 2.5 * math.sin(a * 0.5))), d_box(a + .5, b + .5, 24, 40, 22, 6, 4)),
                         (70, 150, 230), 2).pixel(x, y)
    del wave
    return over(px, water)


def sp_scissors(x, y):
    out = Layers()
    out.add(lambda a, b: d_segment(a + .5, b + .5, 14, 30, 38, 6, 2.5), (200, 205, 215), 2)
    out.add(lambda a, b: d_segment(a + .5, b + .5, 34, 30, 10, 6, 2.5), (200, 205, 215), 2)
    out.add(lambda a, b: abs(d_circle(a + .5, b + .5, 12, 36, 6)) - 2.2, (240, 80, 80), 2)
    out.add(lambda a, b: abs(d_circle(a + .5, b + .5, 36, 36, 6)) - 2.2, (240, 80, 80), 2)
    return out.pixel(x, y)


def sp_bouquet(heads):
    def px(x, y):
        out = Layers()
        out.add(lambda a, b: d_polygon(a + .5, b + .5, [(22, 46), (58, 46), (40, 76)]), (245, 235, 225), 3)
        out.add(lambda a, b: d_box(a + .5, b + .5, 40, 56, 10, 3, 1), (255, 110, 150), 2)
        spots = [(40, 30), (26, 34), (54, 34), (40, 16)][:heads]
        for i, (cx, cy) in enumerate(spots):
            col = [(255, 84, 92), (255, 158, 204), (255, 214, 64), (255, 107, 173)][i]
            out.add(lambda a, b, cx=cx, cy=cy: d_circle(a + .5, b + .5, cx, cy, 11), col, 3)
            out.add(lambda a, b, cx=cx, cy=cy: d_circle(a + .5, b + .5, cx, cy, 4), (255, 204, 56), 0)
        p = out.pixel(x, y)
        if heads >= 3:
            for sx, sy in ((10, 14), (70, 12)):
                d = abs(x + .5 - sx) + abs(y + .5 - sy) - 6
                p = over(p, rgba((255, 240, 120), cover(d)))
        return p
    return px


def sp_tap(x, y):
    # "Tap here": a fingertip dot inside two ripples.
    out = Layers()
    out.add(lambda a, b: abs(d_circle(a + .5, b + .5, 32, 32, 26)) - 2, (255, 255, 255), 2, alpha=0.6)
    out.add(lambda a, b: abs(d_circle(a + .5, b + .5, 32, 32, 17)) - 2.5, (255, 255, 255), 2, alpha=0.85)
    out.add(lambda a, b: d_circle(a + .5, b + .5, 32, 32, 8), (255, 255, 255), 2)
    return out.pixel(x, y)


def sp_sparkle(x, y):
    dx, dy = abs(x + .5 - 16), abs(y + .5 - 16)
    d = (dx ** 0.5 + dy ** 0.5) - 3.6
    return rgba((255, 255, 255), cover(d * 3))


# name, (x, y, w, h) in the atlas from the top-left, border (l, b, r, t), function
SPRITES = [
    ("White", (2, 2, 4, 4), None, sp_white),
    ("BarBack", (8, 0, 64, 48), (20, 20, 20, 20), sp_bar_back),
    ("BarFrame", (72, 0, 64, 48), (20, 20, 20, 20), sp_bar_frame),
    ("Panel", (136, 0, 64, 64), (24, 24, 24, 24), sp_panel),
    ("Disc", (200, 0, 64, 64), None, sp_disc),
    ("Glow", (264, 0, 64, 64), None, sp_glow),
    ("Tap", (328, 0, 64, 64), None, sp_tap),
    ("Sparkle", (392, 0, 32, 32), None, sp_sparkle),
    ("Heart", (0, 64, 96, 96), None, sp_heart),
    ("HeartBroken", (96, 64, 96, 96), None, sp_heart_broken),
    ("Ring_Diamond", (192, 64, 48, 48), None, sp_ring((190, 240, 255))),
    ("Ring_Ruby", (240, 64, 48, 48), None, sp_ring((240, 50, 80))),
    ("Ring_Sapphire", (288, 64, 48, 48), None, sp_ring((60, 100, 240))),
    ("Box", (336, 64, 48, 48), None, sp_box),
    ("Bee", (384, 64, 48, 48), None, sp_bee),
    ("Axe", (432, 64, 48, 48), None, sp_axe),
    ("Bottle", (192, 112, 48, 48), None, sp_bottle),
    ("Chainsaw", (240, 112, 48, 48), None, sp_chainsaw),
    ("Pumpkin", (288, 112, 48, 48), None, sp_pumpkin),
    ("Shark", (336, 112, 48, 48), None, sp_shark),
    ("Scissors", (384, 112, 48, 48), None, sp_scissors),
    ("Bouquet_S", (0, 160, 80, 80), None, sp_bouquet(1)),
    ("Bouquet_M", (80, 160, 80, 80), None, sp_bouquet(2)),
    ("Bouquet_L", (160, 160, 80, 80), None, sp_bouquet(3)),
    ("Bouquet_XL", (240, 160, 80, 80), None, sp_bouquet(4)),
]
ATLAS_W, ATLAS_H = 512, 256


def rainbow(x, y):
    h = x / 64.0
    r = 0.5 + 0.5 * math.cos(2 * math.pi * (h + 0.0))
    g = 0.5 + 0.5 * math.cos(2 * math.pi * (h + 2 / 3))
    b = 0.5 + 0.5 * math.cos(2 * math.pi * (h + 1 / 3))
    return (255 * (0.35 + 0.65 * r), 255 * (0.35 + 0.65 * g), 255 * (0.35 + 0.65 * b), 200)


def icon_disc_mesh(sides=20):
    """A flat disc facing -z, one unit across, with the texture mapped over it: the flying
    icons draw opaque on it, so that icons of one flower share a draw call."""
    pos, uvs, idx = [0.0, 0.0, 0.0], [0.5, 0.5], []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        x, y = 0.5 * math.cos(a), 0.5 * math.sin(a)
        pos += [round(x, 5), round(y, 5), 0.0]
        uvs += [round(x + 0.5, 5), round(y + 0.5, 5)]
    for i in range(sides):
        a, b = 1 + i, 1 + (i + 1) % sides
        idx += [0, b, a, 0, a, b]  # both sides
    normals = [0.0, 0.0, -1.0] * (sides + 1)
    return {"positions": pos, "normals": normals, "uvs": uvs, "indices": idx}


def main():
    ui = os.path.join(ASSETS, "UI")
    os.makedirs(os.path.join(ui, "HUD"), exist_ok=True)
    os.makedirs(os.path.join(ui, "icon"), exist_ok=True)
    for i, (petal, center, kind) in enumerate(FLOWERS):
        write_png(os.path.join(ui, "icon", "icon_%03d.png" % (i + 1)), 64, 64, flower_icon(petal, center, kind))

    lookup = []
    for name, (sx, sy, w, h), _, fn in SPRITES:
        lookup.append((sx, sy, w, h, fn))

    def atlas(x, y):
        if x < 8 and y < 8:
            return sp_white(x, y)  # the plain white block; its sprite samples the middle only
        for sx, sy, w, h, fn in lookup:
            if sx <= x < sx + w and sy <= y < sy + h:
                return fn(x - sx, y - sy)
        return (0, 0, 0, 0)

    write_png(os.path.join(ui, "HUD", "Hud.png"), ATLAS_W, ATLAS_H, atlas)
    sheet = {"texture": "UI/HUD/Hud", "pixelsPerUnit": 100, "sprites": []}
    for name, rect, border, _ in SPRITES:
        entry = {"name": name, "rect": list(rect)}
        if border:
            entry["border"] = list(border)
        sheet["sprites"].append(entry)
    with open(os.path.join(ui, "HUD", "Hud.json"), "w") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")
    write_png(os.path.join(ui, "HUD", "Rainbow.png"), 64, 4, rainbow)
    with open(os.path.join(ui, "HUD", "IconDisc.json"), "w") as f:
        json.dump(icon_disc_mesh(), f)
        f.write("\n")


if __name__ == "__main__":
    main()
