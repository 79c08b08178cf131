#!/usr/bin/env python3
"""Writes the stage sheets (one CSV per stage) from the course layouts below.

Courses are written in running order, from the START row towards the goal, as rows of five
characters: lane 1, line 1, lane 2, line 2, lane 3.

    R P Y G   red dahlia, pink dahlia, yellow dahlia, pink gerbera (flower kinds 0 to 3)
    X         road-closed signboard (in a lane)
    J         jump stand (in a lane)
    |         wall (on a line)
    .         empty

Whole-row markers: HOLE / END (first and end row of a jump hole; the rows between are
the hole, and flowers on them arch over it), GATE> (good present right), GATE< (good
present left), GATE? (side drawn when the course is built), START.

The difficulty curve. stagecheck prints each stage's obstacles (signboards, wall stretches
and holes) per 100 rows; the stages are laid out to follow this curve:

    stages  1-3   learning: 2 to 4, no hole, every lane may carry the mix
    stages  4-7   3 to 4; from here on no lane held throughout earns a great success,
                  the mix needs steering between lanes that each lean to a kind
    stages  8-11  5 to 7, the first slalom, jumps and corridors
    stage  12     breather (gates, few obstacles), about 4
    stages 13-16  5 to 9 (jump stages count every hole)
    stage  17     breather (the gate gauntlet), about 2.5
    stages 18-25  7 to 10, rising
    stage  26     breather (a full flower field), about 5.5
    stages 27-30  9 to 11, the finale the densest

Fairness, checked by stagecheck: every hole's stands can be reached from every lane with
at least 4 rows (0.5 s at full speed) to steer after any wall that shuts them away, so a
walled corridor leading to a lone stand ends 4 open rows before it.

Run:  python3 tools/levelgen/levelgen.py [OUT_DIR]   (default: assets/_GameData/StageList_BR)
It writes OUT_DIR/StageNN.csv and the manifest OUT_DIR.json beside the folder. Then check
the result with the stagecheck tool.
"""

import csv
import json
import os
import sys

HEADER = ["No", "Lane1", "Line1", "Lane2", "Line2", "Lane3", "FlowerId", "FlowerRatio", "Cmt"]

CELL_WORDS = {
    "R": "ダリア赤",
    "P": "ダリアピンク",
    "Y": "ダリア黄",
    "G": "ガーベラピンク",
    "X": "通行止め",
    "J": "ジャンプ台",
    "|": "壁",
    ".": "",
}
FLOWER_NAMES = {"R": "ダリア赤", "P": "ダリアピンク", "Y": "ダリア黄", "G": "ガーベラピンク"}
ROW_WORDS = {
    "START": (2, "START"),
    "HOLE": (2, "ジャンプ穴"),
    "END": (2, "ジャンプ穴_エンド"),
    "GATE>": (2, "ゲート"),
    "GATE<": (2, "ゲート右マイナス"),
    "GATE?": (2, "ランダムゲート"),
}
EMPTY = "....."
LANE_COL = (0, 2, 4)  # lane index -> character position


# ---- building blocks (each returns a list of rows in running order) ----

def gap(n):
    return [EMPTY] * n


def rows(*patterns, times=1):
    out = []
    for _ in range(times):
        out.extend(patterns)
    for p in out:
        assert p in ROW_WORDS or len(p) == 5, p
    return out


def put(row, lane, ch):
    i = LANE_COL[lane]
    return row[:i] + ch + row[i + 1:]


def stream(lane, kind, n, every=1, offset=0):
    """A line of flowers in one lane, one every `every` rows."""
    return [put(EMPTY, lane, kind) if (i + offset) % every == 0 else EMPTY for i in range(n)]


def lanes(a, b, c, n, every=1):
    """A flower kind per lane ('.' for none), all three lanes at once."""
    out = []
    for i in range(n):
        r = EMPTY
        if i % every == 0:
            for lane, k in enumerate((a, b, c)):
                if k != ".":
                    r = put(r, lane, k)
        out.append(r)
    return out


def zigzag(kind, n, hold=3, start=0, fill=None):
    """A ribbon of `kind` sweeping 0,1,2,1,0,... holding each lane `hold` rows; `fill`
    (optional) lies in the lane the ribbon sweeps towards."""
    seq = [0, 1, 2, 1]
    pos = seq.index(start)
    out = []
    for i in range(n):
        lane = seq[(pos + i // hold) % 4]
        r = put(EMPTY, lane, kind)
        if fill:
            nxt = seq[(pos + i // hold + 2) % 4]
            if nxt != lane:
                r = put(r, nxt, fill)
        out.append(r)
    return out


def walls(block, line1=False, line2=False):
    """The same rows with walls on the chosen lines for their whole length."""
    out = []
    for r in block:
        assert r not in ROW_WORDS, r
        if line1:
            r = r[:1] + "|" + r[2:]
        if line2:
            r = r[:3] + "|" + r[4:]
        out.append(r)
    return out


def overlay(*blocks):
    n = max(len(b) for b in blocks)
    out = []
    for i in range(n):
        r = list(EMPTY)
        for b in blocks:
            if i < len(b):
                for j, ch in enumerate(b[i]):
                    if ch != ".":
                        r[j] = ch
        out.append("".join(r))
    return out


def jump(length, arcs="...", stands="JJJ", landing=2):
    """Jump stands, then a hole `length` rows long with flowers arching over it in the lanes
    `arcs` names (one kind per lane), then `landing` clear rows."""
    stand = EMPTY
    for lane, s in enumerate(stands):
        if s == "J":
            stand = put(stand, lane, "J")
    inner = lanes(arcs[0], arcs[1], arcs[2], length - 1)
    return [stand, "HOLE"] + inner + ["END"] + gap(landing)


def gate(kind=">", before=3, after=3):
    return gap(before) + ["GATE" + kind] + gap(after)


def signs(*patterns, spacing=4):
    """Signboard rows (patterns of X and .), `spacing` rows apart."""
    out = []
    for p in patterns:
        out.extend(gap(spacing - 1))
        out.append(p)
    return out


def slalom(kinds, n, spacing=5):
    """Signboards walking across the lanes, with a flower in each free lane of the rows
    between. kinds: three flower kinds, one per lane."""
    out = []
    order = [0, 1, 2, 1]
    for i in range(n):
        blocked = order[i % 4]
        sign = put(EMPTY, blocked, "X")
        out.append(sign)
        for _ in range(spacing - 1):
            r = EMPTY
            for lane in range(3):
                if lane != blocked and kinds[lane] != ".":
                    r = put(r, lane, kinds[lane])
            out.append(r)
    return out


def cat(*blocks):
    out = []
    for b in blocks:
        out.extend(b)
    return out


# ---- the stages ----

STAGES = []


def stage(note, recipe, *blocks):
    STAGES.append((note, recipe, cat(gap(6), *blocks, gap(6))))


# 1. Two kinds, every lane alternates them: whatever the route, the mix stays even.
stage("First bouquet: red and pink alternate in every lane; two lone signboards.",
      [("R", 5), ("P", 5)],
      rows("R.P.R", "P.R.P", times=14),
      gap(4), rows("..X.."), gap(4),
      rows("R.P.R", "P.R.P", times=12),
      gap(4), rows("X...."), gap(4),
      rows("R.P.R", "P.R.P", times=12))

# 2. A colour lane on each side and a mixed middle: the player sets the share by lane time.
stage("Colour lanes: red on the left, yellow on the right, a mixed middle; six to four.",
      [("R", 6), ("Y", 4)],
      lanes("R", ".", "Y", 12),
      rows("R.R.Y", "R.Y.Y", times=10),
      gap(3), rows("..X.."), gap(3),
      lanes("R", ".", "Y", 16),
      rows("R.R.Y", "R.Y.Y", times=10),
      gap(3), rows("X...X"), gap(3),
      lanes("R", "Y", "Y", 14),
      gap(3), rows("..X.."), gap(3),
      lanes("R", "R", "Y", 10))

# 3. Walls close a lane for a stretch: choose the side before the wall starts.
stage("First walls: short walls pen each lane for a while; choose before they close.",
      [("P", 5), ("G", 5)],
      rows("P.G.P", "G.P.G", times=8),
      gap(3),
      walls(lanes("P", "G", "P", 10), line1=True),
      gap(4),
      rows("G.P.G", "P.G.P", times=8),
      gap(3),
      walls(lanes("G", "P", "G", 10), line2=True),
      gap(4),
      walls(rows("P.G.P", "G.P.G", times=6), line1=True, line2=True),
      gap(4),
      rows("P.G.P", "G.P.G", times=6),
      gap(3), rows("....X"), gap(3),
      rows("G.P.G", "P.G.P", times=6))

# 4. The first present gate: its good half is always on the right.
stage("First present gate: the ring waits on the right half; yellow leads six to four.",
      [("R", 4), ("Y", 6)],
      rows("R.Y.Y", "R.Y.Y", "Y.Y.R", times=6),
      gate(">"),
      lanes("R", "Y", "Y", 14),
      signs("..X..", "X....", "....X"),
      gap(3),
      rows("R.Y.Y", "R.Y.R", times=8),
      gate(">"),
      lanes("Y", "Y", "R", 16),
      gap(2),
      walls(rows("R.Y.Y", "Y.Y.R", times=5), line1=True),
      gap(3))

# 5. Jump stands in every lane in front of each hole, flowers arching over the holes.
stage("First jumps: stands across all lanes before every hole; flowers arch over the gaps.",
      [("P", 6), ("G", 4)],
      rows("P.G.P", "P.P.G", times=8),
      gap(3),
      jump(4, arcs="PGP"),
      rows("G.P.P", "P.G.P", times=8),
      gap(3),
      jump(5, arcs="GPG"),
      rows("P.P.G", "P.G.P", times=8),
      gap(3), rows("..X.."), gap(3),
      jump(5, arcs="PPG"),
      rows("P.G.P", "G.P.P", times=8))

# 6. Three kinds, first one per lane, then in mixed rows.
stage("Three kinds: a lane each at first, then mixed rows; four red, three pink, three yellow.",
      [("R", 4), ("P", 3), ("Y", 3)],
      lanes("R", "P", "Y", 18),
      signs("..X..", spacing=5),
      gap(3),
      rows("R.P.Y", "P.Y.R", "Y.R.P", times=6),
      gap(3),
      walls(lanes("Y", "R", "P", 12), line1=True),
      gap(3),
      lanes("P", "R", "Y", 14),
      gate(">"),
      rows("R.Y.P", "Y.R.R", times=6),
      signs("X....", "....X"),
      gap(2),
      lanes("R", "Y", "P", 10))

# 7. A red ribbon zig-zags across the lanes; gerbera wait where it is heading.
stage("Zig-zag: follow the red ribbon across the lanes, gerbera wait ahead of each turn.",
      [("R", 5), ("G", 5)],
      zigzag("R", 24, hold=3, fill="G"),
      gap(3),
      signs("X....", "....X"),
      gap(3),
      zigzag("G", 24, hold=3, start=2, fill="R"),
      gap(3),
      jump(4, arcs="RGR"),
      zigzag("R", 24, hold=4, fill="G"),
      gap(2),
      lanes("R", "R", "G", 8),
      signs("..X..", "X....", "....X", spacing=3), gap(2),
      zigzag("G", 16, hold=4, start=2, fill="R"))

# 8. Signboards walk across the lanes; dodge them without losing the mix.
stage("Signboard slalom: one lane is closed every five rows; the other two carry flowers.",
      [("Y", 5), ("P", 5)],
      rows("Y.P.P", "Y.Y.P", times=5),
      gap(2),
      slalom("YPP", 3, spacing=6),
      rows("Y.P.P", "Y.Y.P", times=5),
      lanes("P", "Y", "Y", 12),
      gap(3),
      jump(4, arcs="PYP"),
      slalom("YYP", 3, spacing=6),
      gate(">"),
      rows("P.P.Y", "P.Y.Y", times=6))

# 9. Gates of two kinds: read which half holds the good present.
stage("Gates left and right: the first ring is on the left, the second on the right.",
      [("R", 3), ("P", 4), ("G", 3)],
      lanes("R", "P", "G", 12),
      gate("<"),
      rows("P.R.G", "G.P.P", "R.G.P", times=5),
      signs("..X..", "X...X", spacing=5),
      gap(2),
      lanes("G", "P", "R", 12),
      gate(">"),
      walls(lanes("P", "R", "P", 10), line2=True),
      gap(3),
      rows("R.P.G", "P.G.R", times=6),
      signs("..X..", "X....", spacing=3),
      gate("?"),
      lanes("P", "G", "R", 10),
      signs("X....", "....X"),
      gap(2),
      rows("G.R.P", "P.P.G", times=5))

# 10. A series of jumps with short runs between them.
stage("Jump series: five holes in a row, gerbera on the arches, yellow on the runs between.",
      [("Y", 4), ("G", 6)],
      rows("Y.G.G", "Y.G.Y", times=5),
      gap(2),
      jump(4, arcs="GGG"), lanes("Y", "G", "Y", 6),
      jump(5, arcs="YGG"), lanes("G", "G", "Y", 6),
      jump(5, arcs="YGY"), lanes("Y", "G", "G", 6),
      jump(6, arcs="GGY"), lanes("G", "G", "Y", 6),
      jump(6, arcs="YGG"),
      rows("G.G.Y", "Y.G.G", times=6),
      signs("..X..", "X...."),
      gap(2),
      lanes("Y", "G", "G", 12))

# 11. Walls on both lines make three corridors; four kinds, one recipe of 3-3-2-2.
stage("Walled corridors: long walls on both lines; each corridor favours another kind.",
      [("R", 3), ("P", 3), ("Y", 2), ("G", 2)],
      rows("R.P.Y", "G.R.P", "P.Y.G", times=4),
      gap(3),
      walls(rows("R.P.Y", "R.G.Y", "P.P.R", times=6), line1=True, line2=True),
      gap(4),
      rows("G.R.P", "Y.P.R", times=5),
      signs("X....", "....X"),
      gap(3),
      walls(rows("P.Y.R", "G.P.R", "P.G.Y", times=6), line1=True, line2=True),
      gap(4),
      jump(5, arcs="RPG"),
      rows("R.G.P", "Y.R.G", times=6),
      gap(3),
      walls(rows("Y.R.G", "P.R.P", times=6), line1=True, line2=True),
      gap(4))

# 12. Random gates one after another, with signboards between.
stage("Random gate run: four gates whose good half is drawn anew; signboards in between.",
      [("R", 5), ("Y", 5)],
      rows("R.Y.Y", "R.R.Y", times=6),
      gate("?"),
      rows("Y.R.Y", "R.R.Y", times=5),
      signs("..X..", spacing=3),
      gate("?"),
      lanes("R", "Y", "Y", 6), lanes("R", "R", "Y", 6),
      signs("X...X", spacing=3),
      gate("?"),
      rows("R.Y.Y", "R.R.Y", times=6),
      signs("..X..", spacing=3),
      gate("?"),
      rows("Y.R.R", "Y.Y.R", times=8),
      gap(2),
      jump(5, arcs="RYR"),
      lanes("Y", "R", "Y", 10))

# 13. Walls and signboards together: pick the open lane early.
stage("Narrow choices: walls and signboards leave one open lane at a time; plan ahead.",
      [("P", 4), ("G", 3), ("Y", 3)],
      rows("P.G.Y", "G.Y.P", times=6),
      gap(3),
      overlay(walls(lanes("P", "G", "Y", 10), line1=True), gap(5) + ["..X.X"]),
      gap(4),
      rows("Y.P.G", "P.G.P", times=6),
      gap(3),
      overlay(walls(lanes("G", "Y", "P", 10), line2=True), gap(5) + ["X.X.."]),
      gap(4),
      jump(5, arcs="PYG"),
      lanes("Y", "G", "G", 10), lanes("Y", "Y", "G", 10),
      walls(lanes("Y", "P", "G", 12), line1=True, line2=True),
      gap(4),
      rows("P.G.Y", "G.P.P", times=6),
      gap(3),
      overlay(walls(lanes("P", "Y", "G", 10), line1=True), gap(5) + ["X...."]),
      gap(4),
      rows("G.P.Y", "P.Y.P", times=6))

# 14. Holes whose stands stand in one lane only: walls lead you there.
stage("Marked stands: some holes have a stand in one lane only; the walls lead there.",
      [("R", 4), ("P", 6)],
      rows("R.P.P", "P.R.P", times=6),
      gap(3),
      jump(5, arcs="PRP"),
      rows("P.P.R", "R.P.P", times=5),
      gap(2),
      walls(lanes(".", "P", ".", 6), line1=True, line2=True),
      lanes(".", "P", ".", 4),
      jump(5, arcs=".P.", stands=".J."),
      rows("P.R.P", "R.P.R", times=5),
      signs("..X..", "X....", spacing=3),
      gap(3),
      jump(6, arcs="R.P", stands="J.J"),
      lanes("P", "R", "P", 10),
      gap(2),
      walls(lanes("R", ".", ".", 6), line1=True),
      lanes("R", ".", ".", 4),
      jump(5, arcs="R..", stands="J.."),
      rows("P.P.R", "P.R.P", times=6),
      gap(2),
      walls(lanes(".", ".", "P", 6), line2=True),
      lanes(".", ".", "P", 4),
      jump(6, arcs="..P", stands="..J"),
      rows("R.P.P", "P.R.P", times=6))

# 15. Two ribbons zig-zag against each other.
stage("Twin zig-zags: a red and a yellow ribbon cross; gerbera fill the last stretch.",
      [("R", 3), ("Y", 3), ("G", 4)],
      overlay(zigzag("R", 24, hold=3, start=0), zigzag("Y", 24, hold=3, start=2)),
      signs("....X", "..X..", spacing=3),
      gap(3),
      lanes("G", "G", "G", 8),
      signs("..X..", "X....", "....X", spacing=4),
      gap(2),
      overlay(zigzag("G", 24, hold=4, start=0), zigzag("R", 24, hold=4, start=2)),
      gap(3),
      jump(5, arcs="GYG"),
      overlay(zigzag("Y", 20, hold=3, start=2), zigzag("G", 20, hold=3, start=0)),
      signs("X....", "..X..", spacing=3),
      gate(">"),
      rows("R.G.Y", "G.Y.G", times=6),
      signs("X....", "....X"),
      gap(2),
      overlay(zigzag("G", 20, hold=4, start=2), zigzag("R", 20, hold=4, start=0)),
      signs("..X..", "X....", spacing=3),
      gap(3))

# 16. Colour lanes under walls, four kinds.
stage("Four colour lanes: each walled lane carries one kind; swap lanes where walls open.",
      [("R", 4), ("P", 2), ("Y", 2), ("G", 2)],
      rows("R.P.Y", "G.R.R", times=4),
      gap(3),
      walls(lanes("R", "P", "Y", 14), line1=True, line2=True),
      gap(4),
      lanes("G", "R", "G", 8),
      gap(3),
      walls(lanes("Y", "R", "P", 14), line1=True, line2=True),
      gap(4),
      jump(5, arcs="RGR"),
      walls(lanes("P", "G", "R", 12), line1=True, line2=True),
      gap(3),
      gate("<"),
      rows("R.Y.G", "P.R.R", times=6),
      gap(3),
      walls(lanes("G", "R", "Y", 12), line1=True, line2=True),
      gap(4),
      lanes("R", "P", "R", 8))

# 17. Five gates of all kinds with flowers between.
stage("Gate gauntlet: five gates in a row, all three kinds; keep your eyes on the presents.",
      [("P", 5), ("G", 5)],
      rows("P.G.G", "P.G.P", times=6),
      gate(">"),
      lanes("G", "G", "P", 8), lanes("P", "G", "G", 8),
      gate("<"),
      rows("P.G.G", "P.P.G", times=5),
      signs("..X..", spacing=3),
      gate("?"),
      lanes("P", "G", "G", 8), lanes("G", "G", "P", 8),
      gate(">"),
      rows("G.P.P", "G.G.P", times=5),
      signs("X...X", spacing=3),
      gate("?"),
      lanes("G", "P", "G", 10),
      rows("P.G.G", "P.P.G", times=6),
      gap(2),
      jump(5, arcs="PGP"),
      rows("G.P.P", "G.G.P", times=5))

# 18. Slaloms that end in jumps.
stage("Slalom and jump: dodge the signboards, then hit a stand before each hole.",
      [("R", 4), ("Y", 3), ("G", 3)],
      rows("R.Y.G", "G.R.Y", times=4),
      slalom("RYG", 3, spacing=6),
      gap(2),
      jump(5, arcs="RGR"),
      lanes("R", "G", "Y", 10),
      slalom("RGY", 3, spacing=6),
      gap(2),
      jump(5, arcs="YRG"),
      lanes("Y", "R", "R", 10),
      slalom("RGY", 3, spacing=6),
      gap(2),
      jump(6, arcs="RRG"),
      rows("R.G.Y", "R.R.G", times=5),
      gate("?"))

# 19. Split course: long walls, lanes swap contents halfway.
stage("Split course: the walls run long and the lanes trade kinds halfway along.",
      [("P", 3), ("Y", 5), ("G", 2)],
      rows("Y.P.G", "P.Y.Y", times=5),
      signs("..X..", spacing=3),
      gap(3),
      walls(cat(lanes("Y", "P", "G", 10), lanes("P", "Y", "Y", 10)), line1=True),
      gap(4),
      walls(cat(lanes("G", "Y", "P", 10), lanes("Y", "G", "Y", 10)), line2=True),
      gap(4),
      signs("X....", "....X", "..X.."),
      gap(3),
      jump(5, arcs="YPY"),
      walls(cat(lanes("Y", "G", "P", 10), lanes("P", "Y", "Y", 10)), line1=True, line2=True),
      gap(3),
      gate(">"),
      rows("Y.P.Y", "G.Y.P", times=6),
      signs("..X..", "X...X", spacing=3),
      gap(3),
      walls(cat(lanes("P", "Y", "G", 10), lanes("Y", "Y", "P", 10)), line2=True),
      gap(4))

# 20. Halfway mark: every object of the game in one long course.
stage("The long run: walls, signboards, jumps and gates all together; a 3-3-2-2 recipe.",
      [("R", 3), ("P", 3), ("Y", 2), ("G", 2)],
      rows("R.P.Y", "G.R.P", times=5),
      gate(">"),
      zigzag("R", 16, hold=4, fill="P"),
      gap(2),
      walls(lanes("Y", "G", "P", 10), line1=True),
      gap(3),
      jump(5, arcs="RPG"),
      slalom("PRY", 5, spacing=5),
      gate("<"),
      walls(rows("G.Y.R", "P.R.P", times=5), line2=True),
      gap(3),
      jump(6, arcs="YRP"),
      rows("R.G.P", "P.R.Y", times=5),
      signs("X....", "..X..", "....X", spacing=3),
      gate("?"),
      lanes("R", "G", "P", 10),
      signs("....X", "X....", spacing=3),
      gap(2),
      zigzag("P", 16, hold=4, start=2, fill="R"),
      gap(2),
      walls(rows("R.R.G", "R.P.Y", times=5), line1=True, line2=True),
      gap(3))

# 21. A jump chain with single-lane stands behind signboards.
stage("Stepping stones: a chain of holes, stands shifting lane under signboard cover.",
      [("R", 5), ("G", 5)],
      rows("R.G.G", "R.R.G", times=5),
      gap(3),
      jump(5, arcs="RGR"),
      rows("..X..") + gap(3),
      jump(5, arcs="G.G", stands="J.J"),
      rows("X....") + gap(3),
      jump(5, arcs=".RG", stands=".JJ"),
      lanes("R", "G", "R", 8),
      rows("....X") + gap(3),
      jump(6, arcs="GR.", stands="JJ."),
      rows("G.R.R", "G.G.R", times=5),
      gap(2),
      jump(6, arcs="RGR"),
      rows("R.G.G", "R.R.G", times=6),
      rows("..X..") + gap(3),
      jump(6, arcs="R.G", stands="J.J"),
      lanes("G", "R", "G", 10),
      rows("X...X") + gap(3),
      jump(5, arcs=".G.", stands=".J."),
      rows("G.R.R", "G.G.R", times=5))

# 22. Yellow and pink in colour lanes that zig-zag around signboards.
stage("Weave: colour lanes bend around signboards; pink and yellow trade sides.",
      [("P", 4), ("Y", 6)],
      lanes("P", "Y", "Y", 10),
      rows("X.Y.P", "Y.Y.P", ".....", "Y.X.P", "Y.P.P", ".....",
           "Y.P.X", "Y.P.P", ".....", "Y.X.P", "Y.P.P", ".....", times=1),
      gap(2),
      jump(5, arcs="YPY"),
      rows("P.Y.X", "P.Y.Y", ".....", "P.X.Y", "P.Y.Y", ".....",
           "X.P.Y", "P.P.Y", ".....", "P.X.Y", "P.Y.Y", ".....", times=1),
      lanes("P", "Y", "Y", 8),
      gate("?"),
      walls(lanes("Y", "P", "Y", 10), line1=True, line2=True),
      gap(3),
      rows("Y.P.Y", "P.Y.Y", times=6),
      lanes("P", "Y", "P", 8),
      gap(2),
      jump(6, arcs="PYY"),
      lanes("Y", "P", "Y", 10))

# 23. Two long walls with gates between them.
stage("Gate alley: walls hem in the middle lane between gates; get out in time.",
      [("R", 4), ("P", 3), ("G", 3)],
      rows("R.P.G", "P.G.R", times=5),
      walls(lanes("R", "P", "G", 10), line1=True, line2=True),
      gate(">", before=4),
      walls(lanes("G", "R", "P", 10), line1=True, line2=True),
      gate("<", before=4),
      rows("R.G.P", "P.R.R", times=5),
      signs("..X..", "X...X"),
      gap(3),
      jump(5, arcs="RPG"),
      walls(lanes("P", "G", "R", 10), line1=True, line2=True),
      gate("?", before=4),
      rows("G.R.P", "R.P.R", times=6),
      signs("X....", "....X", "..X..", spacing=3),
      gap(2),
      walls(lanes("R", "G", "P", 10), line1=True, line2=True),
      gate("?", before=4),
      rows("P.R.G", "R.G.R", times=5),
      gap(2),
      jump(6, arcs="GRP"),
      lanes("R", "P", "G", 10))

# 24. Long jump series with arches of different kinds.
stage("Long jump series: nine holes back to back, each arch a different mix.",
      [("R", 2), ("Y", 4), ("G", 4)],
      rows("Y.G.R", "G.Y.Y", times=4),
      signs("X....", "....X", spacing=3),
      gap(3),
      jump(5, arcs="YGR"), lanes("G", "Y", "G", 4),
      jump(6, arcs="GYG"), lanes("Y", "R", "Y", 4),
      jump(5, arcs="RYG"), lanes("G", "G", "Y", 4),
      jump(6, arcs="YGY"), lanes("Y", "G", "R", 4),
      jump(7, arcs="GRG"), lanes("G", "Y", "G", 4),
      jump(6, arcs="YGY"), lanes("R", "Y", "G", 4),
      jump(7, arcs="GYR"), lanes("Y", "G", "Y", 4),
      jump(6, arcs="RGY"), lanes("G", "Y", "G", 4),
      jump(7, arcs="YGY"),
      rows("Y.G.Y", "G.Y.G", times=6),
      signs("..X..", "X....", "....X", "..X..", "X...X", spacing=3),
      gap(2),
      gate(">"))

# 25. Zig-zag walls: walls alternate lines to make a winding path.
stage("Winding path: walls switch lines every few rows; the flowers follow the bends.",
      [("P", 3), ("Y", 3), ("G", 4)],
      rows("P.Y.G", "G.P.Y", times=4),
      signs("..X..", "X....", spacing=3),
      gap(3),
      walls(lanes("G", "P", "Y", 8), line1=True), gap(3),
      walls(lanes("Y", "G", "P", 8), line2=True), gap(3),
      walls(lanes("P", "Y", "Y", 8), line1=True), gap(3),
      walls(lanes("G", "G", "Y", 8), line2=True), gap(3),
      jump(5, arcs="GYP"),
      walls(lanes("Y", "P", "G", 8), line1=True), gap(3),
      walls(lanes("P", "G", "G", 8), line2=True), gap(3),
      gate("<"),
      rows("G.Y.P", "P.G.Y", times=6),
      signs("..X..", "X....", "....X", spacing=3),
      gap(2),
      walls(lanes("G", "Y", "P", 8), line1=True), gap(3),
      walls(lanes("Y", "P", "G", 8), line2=True), gap(3),
      walls(overlay(lanes("P", "G", "Y", 8), gap(4) + ["..X.."]), line1=True), gap(3),
      walls(lanes("G", "G", "G", 8), line2=True), gap(3),
      jump(6, arcs="PGY"),
      rows("Y.G.P", "G.P.G", times=5))

# 26. Four kinds packed tight, every row in all lanes: choose what to leave behind.
stage("Full field: flowers in every lane of every row; the skill is in what you leave.",
      [("R", 4), ("P", 2), ("Y", 2), ("G", 2)],
      rows("R.P.Y", "P.R.G", "Y.G.R", "G.R.P", times=6),
      signs("..X..", "X....", "....X", spacing=3),
      rows("R.Y.G", "G.R.P", "P.Y.R", times=5),
      gap(2),
      jump(5, arcs="RYR"),
      rows("Y.R.P", "R.G.R", "G.P.Y", times=5),
      gate(">"),
      rows("R.P.G", "P.G.Y", times=6),
      signs("X....", "....X", spacing=3),
      rows("G.R.Y", "R.P.R", "Y.G.P", times=6),
      signs("..X..", "X....", spacing=3),
      gap(3),
      jump(6, arcs="RGP"),
      rows("P.R.G", "R.Y.R", "G.R.Y", "R.G.P", times=5))

# 27. Signboard field with gates of all kinds.
stage("Signboard field: signboards scattered across the lanes, four gates to read.",
      [("R", 3), ("Y", 3), ("G", 4)],
      rows("R.Y.G", "G.R.Y", times=4),
      overlay(rows("R.G.Y", "G.Y.R", times=10), signs("X....", "....X", "..X..")),
      gate("<"),
      overlay(rows("Y.G.R", "G.R.G", times=10), signs("....X", "X....", "..X..")),
      gate("?"),
      jump(5, arcs="GRY"),
      overlay(rows("G.Y.G", "R.G.R", times=8), signs("X....", "..X..", "X....", "....X")),
      gate(">"),
      rows("R.G.Y", "G.Y.G", times=5),
      overlay(rows("Y.R.G", "G.G.R", times=10), signs("..X..", "X....", "....X", "X....", "..X..")),
      gate("?"),
      jump(6, arcs="YGR"),
      rows("G.R.Y", "R.G.Y", times=5))

# 28. Forced lanes: walls and single stands choose the lane for you; catch up elsewhere.
stage("Forced lanes: walls and lone stands decide the lane; win the mix back in between.",
      [("P", 5), ("G", 3), ("R", 2)],
      rows("P.G.R", "G.P.P", times=5),
      gap(2),
      walls(lanes(".", "P", ".", 6), line1=True, line2=True),
      lanes(".", "G", ".", 4),
      jump(5, arcs=".G.", stands=".J."),
      rows("P.R.P", "G.P.G", times=5),
      signs("X....", "....X", "..X..", spacing=3),
      gap(2),
      walls(lanes("P", ".", ".", 6), line1=True),
      lanes("P", ".", ".", 4),
      jump(6, arcs="P..", stands="J.."),
      rows("R.P.G", "P.G.P", times=5),
      signs("..X..", "....X", spacing=3),
      gap(2),
      walls(lanes(".", ".", "R", 6), line2=True),
      lanes(".", ".", "R", 4),
      jump(6, arcs="..P", stands="..J"),
      rows("G.P.R", "P.P.G", times=5),
      gate("?"),
      rows("P.G.P", "R.P.G", times=6),
      signs("X....", "..X..", "....X", "X....", spacing=3),
      gap(2),
      walls(lanes("G", ".", "G", 6), line1=True, line2=True),
      lanes("G", ".", "G", 4),
      jump(6, arcs="G.G", stands="J.J"),
      rows("P.R.P", "G.P.G", times=5),
      gap(2),
      walls(lanes(".", "P", ".", 6), line1=True, line2=True),
      lanes(".", "R", ".", 4),
      jump(5, arcs=".R.", stands=".J."),
      rows("P.G.P", "G.P.R", times=6))

# 29. Long mixed course with a gate gauntlet at the end.
stage("Grand tour: zig-zags, a corridor, two jumps, then a gauntlet of three gates.",
      [("R", 3), ("P", 2), ("Y", 3), ("G", 2)],
      overlay(zigzag("R", 20, hold=3, start=0), zigzag("Y", 20, hold=3, start=2)),
      signs("..X..", "X....", "....X", "X....", spacing=3),
      gap(3),
      walls(rows("P.G.Y", "R.P.R", "G.Y.P", times=4), line1=True, line2=True),
      gap(3),
      jump(5, arcs="RYG"),
      slalom("YPR", 5, spacing=5),
      gap(2),
      jump(6, arcs="PRY"),
      rows("R.Y.G", "Y.R.P", times=5),
      signs("X....", "..X..", "....X", "X...X", spacing=3),
      gap(2),
      overlay(zigzag("Y", 20, hold=4, start=2), zigzag("G", 20, hold=4, start=0)),
      gap(3),
      walls(rows("R.Y.P", "Y.R.G", times=5), line1=True),
      gap(3),
      signs("..X..", "X....", "....X", spacing=3),
      gate(">"),
      lanes("Y", "R", "G", 6),
      gate("<"),
      lanes("R", "P", "Y", 6),
      gate("?"),
      rows("Y.R.P", "R.G.Y", times=5))

# 30. The finale: the longest course, every mechanic, the four-kind recipe 4-2-2-2.
stage("Finale: the longest course; corridors, slaloms, a jump chain and five gates.",
      [("G", 4), ("R", 2), ("P", 2), ("Y", 2)],
      rows("G.R.P", "Y.G.G", times=5),
      gate(">"),
      walls(rows("G.P.Y", "R.G.G", "G.Y.R", times=4), line1=True, line2=True),
      gap(3),
      slalom("GRG", 5, spacing=5),
      gate("<"),
      jump(5, arcs="GPG"),
      lanes("Y", "G", "R", 4),
      jump(6, arcs="RGP"),
      lanes("G", "Y", "G", 4),
      jump(6, arcs="GGY"),
      overlay(zigzag("G", 20, hold=4, start=0), zigzag("P", 20, hold=4, start=2)),
      gate("?"),
      overlay(rows("R.G.Y", "G.P.G", times=8), signs("X....", "..X..", "....X", "X...X")),
      gate("?"),
      walls(lanes("G", "R", "Y", 10), line2=True),
      gap(3),
      slalom("PGY", 5, spacing=5),
      gap(2),
      walls(lanes(".", "G", ".", 6), line1=True, line2=True),
      lanes(".", "G", ".", 4),
      jump(6, arcs=".G.", stands=".J."),
      rows("G.Y.G", "P.G.R", times=6),
      signs("X....", "..X..", "....X", "X...X", spacing=3),
      gate(">"),
      rows("G.R.G", "Y.G.P", times=6))

# 31. Debug stage: every cell word once or more, short.
STAGES.append((
    "Debug course: every object of the game on one short stretch (curve cells included).",
    [("R", 3), ("P", 3), ("Y", 2), ("G", 2)],
    cat(gap(4),
        rows("R.P.Y", "G.R.P", "Y.G.R", "P.Y.G", times=4),
        walls(lanes("R", "G", "Y", 6), line1=True, line2=True),
        gap(2),
        rows("X....", "....."),
        gate(">"),
        gate("<"),
        gate("?"),
        ["CURVE"],
        jump(5, arcs="RPY"),
        rows("G.Y.P", "P.R.G", "R.G.Y", times=5),
        gap(4)),
))


# ---- design rules the generator holds itself to ----

CHOICE_FROM_STAGE = 4   # from here on the mix must need steering
FILLER_WINDOW = 8       # rows


def balancing_filler(recipe, course):
    """The first row (running order) of a stretch of FILLER_WINDOW rows in which every lane,
    taken alone, already matches the recipe's mix (each kind within 7 % of its share): a
    filler that balances the bouquet whatever the runner does. None when there is none."""
    for i in range(len(course) - FILLER_WINDOW + 1):
        window = course[i:i + FILLER_WINDOW]
        if not all(len(r) == 5 and all(r[c] in FLOWER_NAMES for c in LANE_COL) for r in window):
            continue
        if all(0.93 <= (sum(r[c] == kind for r in window) / FILLER_WINDOW) / (share / 10) <= 1.07
               for c in LANE_COL for kind, share in recipe):
            return i
    return None


# ---- writing ----

def sheet_rows(recipe, note, course):
    """Sheet order: the goal end first, the START row last."""
    cells = []
    for r in reversed(["START"] + course):
        row = [""] * 5
        if r == "CURVE":
            row[0], row[4] = "右", "左"
        elif r in ROW_WORDS:
            col, word = ROW_WORDS[r]
            row[col] = word
        else:
            row = [CELL_WORDS[ch] for ch in r]
        cells.append(row)
    out = []
    for i, row in enumerate(cells):
        flower, ratio = ("", "")
        if i < len(recipe):
            flower, ratio = FLOWER_NAMES[recipe[i][0]], str(recipe[i][1])
        out.append([str(i + 1)] + row + [flower, ratio, note if i == 0 else ""])
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "assets", "_GameData", "StageList_BR")
    os.makedirs(out_dir, exist_ok=True)
    names = []
    for no, (note, recipe, course) in enumerate(STAGES, start=1):
        assert sum(r for _, r in recipe) == 10, no
        if no >= CHOICE_FROM_STAGE:
            row = balancing_filler(recipe, course)
            if row is not None:
                sys.exit(f"stage {no}: rows {row + 1} to {row + FILLER_WINDOW} (from START) balance the mix in "
                         "every lane; let the lanes lean to different kinds")
        name = f"Stage{no:02d}"
        with open(os.path.join(out_dir, name + ".csv"), "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(HEADER)
            w.writerows(sheet_rows(recipe, note, course))
        names.append(name)
    folder = os.path.basename(os.path.normpath(out_dir))
    manifest = os.path.join(out_dir, "..", folder + ".json")
    with open(manifest, "w", encoding="utf-8") as f:
        json.dump({"sheets": [f"{folder}/{n}.csv" for n in names]}, f, indent=2)
        f.write("\n")
    print(f"{len(names)} sheets written to {os.path.normpath(out_dir)}, listed in {os.path.normpath(manifest)}")


if __name__ == "__main__":
    main()
