"""Keyframe poses for jointed characters, and the little bit of transform maths the poses are
checked with (the engine's conventions: a rotation (x, y, z) in degrees applies z, then x,
then y; a limb hanging down swings forward for negative x).

A pose is a dict from a joint's short name to its Euler angles, plus "pos" for the offset of
the body from its rest place. A clip is a list of (time, pose); every joint a clip never names
is held at rest, so no state leaves a limb where the state before it put it."""
import math


def _rot(e):
    x, y, z = (math.radians(a) for a in e)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul3(ry, _mul3(rx, rz))


def _mul3(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def matrix(pos=(0, 0, 0), euler=(0, 0, 0), scale=(1, 1, 1)):
    r = _rot(euler)
    return [[r[i][0] * scale[0], r[i][1] * scale[1], r[i][2] * scale[2], pos[i]] for i in range(3)] + [[0, 0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def point(m, p=(0, 0, 0)):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3))


def euler_of(m):
    """Euler angles (degrees) of the rotation part of an unscaled matrix."""
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return (x, y, z)


def inverse(m):
    """Inverse of an unscaled placement (rotation and translation)."""
    r = [[m[j][i] for j in range(3)] for i in range(3)]
    t = [-sum(r[i][k] * m[k][3] for k in range(3)) for i in range(3)]
    return [r[i] + [t[i]] for i in range(3)] + [[0, 0, 0, 1]]


def local_of(o):
    return matrix(o.get("position", (0, 0, 0)), o.get("rotation", (0, 0, 0)), o.get("scale", (1, 1, 1)))


def world_of(root, path, overrides=None):
    """World matrix of the object at child path `path` below the template dict `root` (the
    root at the origin); `overrides` maps a child path to {"position": .., "rotation": ..}."""
    overrides = overrides or {}
    m, o, walked = matrix(), root, ""
    for name in path.split("/") if path else []:
        o = next(c for c in o.get("children", []) if c["name"] == name)
        walked = walked + "/" + name if walked else name
        m = mul(m, local_of(dict(o, **overrides.get(walked, {}))))
    return m


def sample(keys, t):
    """A track's value at t, linear between keys and held outside them (as the engine does)."""
    if t <= keys[0][0]:
        return tuple(keys[0][1:])
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            f = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 1
            return tuple(a[i] + (b[i] - a[i]) * f for i in range(1, 4))
    return tuple(keys[-1][1:])


class Rig:
    """A character's animated joints: short name -> child path below the animator. "head"
    copies the head's angles onto every face (the faces are separate objects the game switches,
    but they must turn with the head)."""

    def __init__(self, joints, rest_pos, faces=()):
        self.joints = joints
        self.rest_pos = rest_pos
        self.faces = faces

    def clip(self, loop, keys, length=None):
        tracks = []
        pos_keys = [(t, p["pos"]) for t, p in keys if "pos" in p]
        if not pos_keys:
            pos_keys = [(0, (0, 0, 0))]
        tracks.append({"path": self.joints["B"], "property": "position",
                       "keys": [[_r(t), *(_r(self.rest_pos[i] + v[i]) for i in range(3))] for t, v in pos_keys]})
        for short, path in self.joints.items():
            ks = [(t, p[short]) for t, p in keys if short in p] or [(0, (0, 0, 0))]
            values = [[_r(t), *(_r(v) for v in val)] for t, val in ks]
            for target in [path] + (list(self.faces) if short == "H" else []):
                tracks.append({"path": target, "property": "euler", "keys": [list(k) for k in values]})
        c = {"loop": loop, "tracks": tracks}
        if length is not None:
            c["length"] = length
        return c


def _r(v):
    return round(v, 4)


def frozen(clip, t):
    """The clip's pose at time t as a one-key clip (for pictures of a pose)."""
    length = clip.get("length", max(k[0] for tr in clip["tracks"] for k in tr["keys"]))
    if clip["loop"] and length > 0:
        t = t % length
    return {"loop": False, "tracks": [{"path": tr["path"], "property": tr["property"],
                                        "keys": [[0, *(_r(v) for v in sample(tr["keys"], t))]]}
                                       for tr in clip["tracks"]]}


def pose(base, **changes):
    """A copy of `base` with some joints changed."""
    out = dict(base)
    out.update(changes)
    return out
