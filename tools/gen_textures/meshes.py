"""Small generated meshes (flat-shaded petals, a low sphere, the bouquet wrapping) written as
engine mesh files. Triangles wind clockwise seen from their outside, as the engine expects."""
import math


class MeshBuilder:
    def __init__(self):
        self.p, self.n, self.uv, self.i = [], [], [], []

    def vert(self, p, n, uv=(0.5, 0.5)):
        self.p.append(p)
        self.n.append(n)
        self.uv.append(uv)
        return len(self.p) - 1

    def tri(self, a, b, c):
        # Wind so that cross(b - a, c - a) points along the vertices' normals.
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        face = cross(sub(pb, pa), sub(pc, pa))
        ns = add(add(self.n[a], self.n[b]), self.n[c])
        if dot(face, ns) < 0:
            b, c = c, b
        self.i += [a, b, c]

    def flat_tri(self, pa, pb, pc, outward, uvs=((0, 0), (1, 0), (0.5, 1))):
        # One flat-shaded triangle facing `outward` (and its back face, for thin parts).
        face = norm(cross(sub(pb, pa), sub(pc, pa)))
        if dot(face, outward) < 0:
            face = scale(face, -1)
        a, b, c = (self.vert(q, face, uv) for q, uv in zip((pa, pb, pc), uvs))
        self.tri(a, b, c)
        back = scale(face, -1)
        a, b, c = (self.vert(q, back, uv) for q, uv in zip((pa, pb, pc), uvs))
        self.tri(a, b, c)

    def json(self):
        flat = lambda rows: [round(v, 5) for row in rows for v in row]
        return {"positions": flat(self.p), "normals": flat(self.n), "uvs": flat(self.uv), "indices": self.i}


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def scale(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return scale(a, 1 / l)


def low_sphere(segments=12, rings=7):
    """Diameter 1, smooth normals: a cheap stand-in for the primitive sphere."""
    m = MeshBuilder()
    rows = []
    for j in range(rings + 1):
        lat = -math.pi / 2 + math.pi * j / rings
        row = []
        for k in range(segments + 1):
            lon = 2 * math.pi * k / segments
            d = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
            row.append(m.vert(scale(d, 0.5), d, (k / segments, j / rings)))
        rows.append(row)
    for j in range(rings):
        for k in range(segments):
            a, b, c, d = rows[j][k], rows[j][k + 1], rows[j + 1][k + 1], rows[j + 1][k]
            if j > 0:
                m.tri(a, b, c)
            if j < rings - 1:
                m.tri(a, c, d)
    return m.json()


def petal_ring(m, count, inner, outer, width, lift, y, phase=0.0, ridge=0.03):
    """One ring of pointed petals lying round the y axis, their tips raised by `lift`."""
    for k in range(count):
        a = 2 * math.pi * (k + phase) / count
        d = (math.sin(a), 0, math.cos(a))
        side = (math.cos(a), 0, -math.sin(a))
        base = (d[0] * inner, y, d[2] * inner)
        mid_r = inner + (outer - inner) * 0.45
        mid_y = y + lift * 0.45
        left = add((d[0] * mid_r, mid_y, d[2] * mid_r), scale(side, width))
        right = add((d[0] * mid_r, mid_y, d[2] * mid_r), scale(side, -width))
        tip = (d[0] * outer, y + lift, d[2] * outer)
        crest = (d[0] * mid_r, mid_y + ridge, d[2] * mid_r)
        up = (0, 1, 0)
        m.flat_tri(base, left, crest, up)
        m.flat_tri(crest, left, tip, up)
        m.flat_tri(base, crest, right, up)
        m.flat_tri(crest, tip, right, up)


def dahlia_head():
    """Three layers of pointed petals, each layer more upright: a full round blossom facing +y."""
    m = MeshBuilder()
    petal_ring(m, 12, 0.05, 0.5, 0.11, 0.10, 0.0)
    petal_ring(m, 10, 0.04, 0.38, 0.10, 0.16, 0.03, phase=0.5)
    petal_ring(m, 7, 0.02, 0.24, 0.08, 0.16, 0.07, phase=0.25)
    return m.json()


def gerbera_head():
    """One ring of long narrow petals and a short inner ring, nearly flat, facing +y."""
    m = MeshBuilder()
    petal_ring(m, 16, 0.12, 0.5, 0.055, 0.06, 0.0, ridge=0.015)
    petal_ring(m, 16, 0.1, 0.36, 0.045, 0.07, 0.02, phase=0.5, ridge=0.015)
    return m.json()


def leaf():
    """A pointed leaf along +z, lying in x-z, facing +y."""
    m = MeshBuilder()
    petal_ring_single(m)
    return m.json()


def petal_ring_single(m):
    base, tip = (0, 0, 0), (0, 0.08, 1.0)
    left, right, crest = (0.28, 0.04, 0.45), (-0.28, 0.04, 0.45), (0, 0.08, 0.45)
    up = (0, 1, 0)
    m.flat_tri(base, left, crest, up)
    m.flat_tri(crest, left, tip, up)
    m.flat_tri(base, crest, right, up)
    m.flat_tri(crest, tip, right, up)


def bouquet_wrap(segments=12):
    """The paper cone of a bouquet: apex down at y = -0.17, open rim of radius 0.11 at
    y = 0.06 with a frill flaring out to 0.15; both sides drawn (the inside shows)."""
    m = MeshBuilder()
    profile = [(0.012, -0.17), (0.07, -0.04), (0.11, 0.06), (0.15, 0.1)]
    for side in (1, -1):
        rows = []
        for r, y in profile:
            row = []
            for k in range(segments + 1):
                a = 2 * math.pi * k / segments
                frill = 1.0 + (0.08 * math.cos(6 * a) if y > 0.08 else 0)
                d = (math.sin(a), 0, math.cos(a))
                n = norm((d[0], -0.35, d[2]))
                row.append(m.vert((d[0] * r * frill, y, d[2] * r * frill), scale(n, side), (k / segments, (y + 0.17) / 0.27)))
            rows.append(row)
        for j in range(len(rows) - 1):
            for k in range(segments):
                a, b, c, d = rows[j][k], rows[j][k + 1], rows[j + 1][k + 1], rows[j + 1][k]
                m.tri(a, b, c)
                m.tri(a, c, d)
    return m.json()


def turned_to_front(mesh, degrees=70.0):
    """The same mesh turned about x so that its +y face looks along +z, tipped up a little."""
    t = math.radians(degrees)
    c, s = math.cos(t), math.sin(t)

    def rot(values):
        out = []
        for k in range(0, len(values), 3):
            x, y, z = values[k:k + 3]
            out += [x, round(y * c - z * s, 5), round(y * s + z * c, 5)]
        return out
    return {**mesh, "positions": rot(mesh["positions"]), "normals": rot(mesh["normals"])}


def arch_tube(tube=0.11, along=24, around=10):
    """A half ring in the xy plane: a tube of radius `tube` along the upper half of the unit
    circle, from (-1, 0) over (0, 1) to (1, 0); its open ends sit in the gate's knobs."""
    m = MeshBuilder()
    rows = []
    for j in range(along + 1):
        a = math.pi * j / along
        centre, radial = (-math.cos(a), math.sin(a), 0), (-math.cos(a), math.sin(a), 0)
        row = []
        for k in range(around + 1):
            b = 2 * math.pi * k / around
            n = add(scale(radial, math.cos(b)), (0, 0, math.sin(b)))
            row.append(m.vert(add(centre, scale(n, tube)), n, (j / along, k / around)))
        rows.append(row)
    for j in range(along):
        for k in range(around):
            a, b, c, d = rows[j][k], rows[j][k + 1], rows[j + 1][k + 1], rows[j + 1][k]
            m.tri(a, b, c)
            m.tri(a, c, d)
    return m.json()
