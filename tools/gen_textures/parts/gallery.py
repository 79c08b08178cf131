"""The Gallery scene: every template side by side on a stretch of course, lit, for looking at."""
import copy

from . import characters, posing, presents
from .build import obj, renderer


def at(path, pos, rot=(0, 0, 0), scale=None, name=None):
    o = {"name": name or path.split("/")[-1], "template": path, "position": list(pos)}
    if any(rot):
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    return o


def scene(paths):
    turn = (0, 180, 0)  # flowers and characters are modelled facing +z, away from this camera
    objects = [
        obj("Main Camera", pos=(0, 9.5, -13), rot=(28, 0, 0),
            comps=[{"type": "Camera", "clearFlags": "Skybox", "fieldOfView": 50, "depth": 0, "farClip": 200}]),
        obj("Directional Light", rot=(50, -30, 0),
            comps=[{"type": "Light", "lightType": "Directional", "color": [1, 0.97, 0.92], "intensity": 1.0}]),
        at("Prefab/Stage/StageTest_001", (0, 0, -6), name="Floor"),
        at("Prefab/Stage/StageOut_001", (27.4, -0.06, 20), name="StageOut_Right"),
        at("Prefab/Stage/StageOut_001", (-27.4, -0.06, 20), scale=(-50, 1, 100), name="StageOut_Left"),
    ]
    flowers = ["Prefab/Flower/Model/Flower_" + k for k in ("Dahlia_Red", "Dahlia_Pink", "Dahlia_Yellow", "Gerbera_Pink")]
    flowers += ["Prefab/Flower/SetFlower_001", "Prefab/Flower/SetFlower_002"]
    for i, p in enumerate(flowers):
        y = 0.86 if "/Model/" in p else 0  # a model's root is its head, placed by the flower
        objects.append(at(p, (-5 + 2 * i, y, -4), turn))
    presents = [p for p in paths if "/Present/" in p]
    for i, p in enumerate(presents):
        objects.append(at(p, (-5 + 1.0 * i, 0.6, -1.5)))
    row = [("Prefab/Human/Human_Boy_001", turn, None), ("Prefab/Goal/Girl_001", turn, None),
           ("Prefab/Flower/Bouquet_001", turn, (4, 4, 4)), ("Prefab/Gimmick/Gimmick_Signboard", (0, 0, 0), None),
           ("Prefab/Gimmick/Prefab_Wall_001", (0, 0, 0), (1, 1, 2.5)), ("Prefab/Gimmick/Gimmick_004", (0, 0, 0), None),
           ("Prefab/Gimmick/Block_001", (0, 0, 0), None)]
    for i, (p, rot, scale) in enumerate(row):
        y = 0.7 if "Bouquet" in p else 0
        objects.append(at(p, (-5 + 1.7 * i, y, 1.5), rot, scale))
    objects += [
        at("Prefab/Gimmick/Gate_001", (-2.6, 0, 5)),
        at("Prefab/Gimmick/Gimmick_001_Pink", (2.0, 0, 4.5)),
        at("Prefab/Gimmick/Gimmick_001_Green", (5.0, 0, 4.5)),
        at("Prefab/Gimmick/Gimmick_Jump_001", (-2.6, 0, 9)),
        at("Prefab/Gimmick/Gimmick_002", (2.0, 0, 9)),
        at("Prefab/Gimmick/Gimmick_003", (4.6, 0, 9)),
        at("Prefab/Goal/Goal_001", (0, 0, 19)),
    ]
    effects = [p for p in paths if "/Effect/" in p]
    for i, p in enumerate(effects):
        objects.append(at(p, (-6.65 + 0.7 * i, 1.5, 12.5)))
    return {"_note": "Every template of the game side by side. Written by tools/gen_textures/gen_assets.py.",
            "name": "Gallery", "objects": objects}


# --------------------------------------------------------------------------- pose pictures

def _lights(camera_pos, camera_rot, fov=40):
    return [
        obj("Main Camera", pos=camera_pos, rot=camera_rot,
            comps=[{"type": "Camera", "clearFlags": "Skybox", "fieldOfView": fov, "depth": 0, "farClip": 200}]),
        obj("Directional Light", rot=(45, -35, 0),
            comps=[{"type": "Light", "lightType": "Directional", "color": [1, 0.97, 0.92], "intensity": 1.0}]),
        at("Prefab/Stage/StageOut_001", (27.4, -0.06, 20), name="Meadow_Right"),
        at("Prefab/Stage/StageOut_001", (-27.4, -0.06, 20), scale=(-50, 1, 100), name="Meadow_Left"),
    ]


RUNNER_POSED = "Prefab/Gallery/Human_Boy_001_Posed"
GIRL_POSED = "Prefab/Gallery/Girl_001_Posed"
BOY_FACES = ("Body/head", "Body/head1", "Body/head2")
GIRL_FACES = BOY_FACES + ("Body/head3",)
DUMMY = "Body/ArmR/Elbow/Hand/DummyBouquet"


def posed_base(template):
    """A character template for pictures: no animator, no carried bouquet, every face and the
    little start bouquet shown (a picture's own animator hides what it does not show)."""
    o = copy.deepcopy(template)
    o["name"] = o["name"] + "_Posed"
    o["components"] = []
    o["children"] = [c for c in o["children"] if c["name"] == "Body"]

    def show(node):
        if node["name"].startswith("head") or node["name"] == "DummyBouquet":
            node.pop("active", None)
        for c in node.get("children", []):
            show(c)
    show(o)
    return o


def posed_templates(runner_template, girl_template):
    return {RUNNER_POSED: posed_base(runner_template), GIRL_POSED: posed_base(girl_template)}


def _posed(base, clip, t, name, pos, rot, faces, face, dummy=None):
    """A copy of a posed base template whose animator holds one frame of `clip`, showing the
    face `face` (and the start bouquet if `dummy`)."""
    frozen = posing.frozen(clip, t)
    shown = [(f, f == "Body/" + face) for f in faces] + ([(DUMMY, dummy)] if dummy is not None else [])
    for path, on in shown:
        frozen["tracks"].append({"path": path, "property": "scale", "keys": [[0, *([1, 1, 1] if on else [0, 0, 0])]]})
    return {"name": name, "template": base, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "Animator", "controller": {"states": [{"name": "Pose", "clip": frozen}]}}]}


def _carried_bouquet(runner_template, clip, t):
    """The bouquet as the runner carries it in the pose at t of `clip`: parented to the hand
    0.2 s into the run, keeping its world place, as the game does."""
    bouquet = next(c for c in runner_template["children"] if c["name"] == "Bouquet_001")
    hand = "Body/ArmR/Elbow/Hand"
    at_handover = posing.world_of(runner_template, hand, characters.pose_overrides(characters.runner_clips()["Run"], 0.2))
    start = list(bouquet["position"])
    start[1] -= 0.1
    in_hand = posing.mul(posing.inverse(at_handover), posing.matrix(start))
    world = posing.mul(posing.world_of(runner_template, hand, characters.pose_overrides(clip, t)), in_hand)
    return {"name": "Bouquet_001", "template": bouquet["template"], "scale": bouquet["scale"],
            "position": [round(v, 4) for v in posing.point(world)],
            "rotation": [round(v, 3) for v in posing.euler_of(world)]}


def _runner(runner_template, clip, t, name, pos, rot, face="head", start_pose=False):
    o = _posed(RUNNER_POSED, clip, t, name, pos, rot, BOY_FACES, face, dummy=start_pose)
    if not start_pose:
        o["children"] = [_carried_bouquet(runner_template, clip, t)]
    return o


# Front row on the floor, back row on a riser behind it: (height, z).
RISER = [(0.0, 0.0), (1.95, 1.6)]


def _risers():
    return [obj("Floor", comps=[renderer("Box", "Stone")], pos=(0, -0.05, 2), scale=(16, 0.1, 8)),
            obj("Riser", comps=[renderer("Box", "Goal_Arch")], pos=(0, RISER[1][0] / 2, RISER[1][1] + 0.4),
                scale=(15, RISER[1][0], 2.2))]


# (state, time) of each runner picture, front row then back row.
RUNNER_POSES = [[("Idle", 0.5), ("Run", 0.0), ("Run", 0.11), ("Run", 0.22), ("Jump", 0.45), ("Land", 0.14),
                 ("Land", 0.3)],
                [("Damage", 0.07), ("Damage", 0.3), ("Notice", 0.2), ("Fall", 0.85), ("Walk", 0.0), ("Propose", 0.6),
                 ("ProposeGreatSuccess", 0.55), ("ProposeSuccess", 0.95), ("ProposeFail", 1.8)]]


def runner_scene(runner_template):
    """Gallery_Runner: the runner in every pose the game asks of him, turned three-quarters."""
    clips = characters.runner_clips()
    objects = _lights((0, 2.0, -10.5), (3, 0, 0)) + _risers()
    for row, poses in enumerate(RUNNER_POSES):
        y, z = RISER[row]
        for i, (state, t) in enumerate(poses):
            x = (i - (len(poses) - 1) / 2) * 1.45
            rot = (0, 180, 0) if state == "Idle" else (0, 245, 0)
            objects.append(_runner(runner_template, clips[state], t, "%s_%g" % (state, t), (x, y, z), rot,
                                   face="head1" if state == "Idle" else "head", start_pose=state == "Idle"))
    return {"_note": "The runner's poses. Written by tools/gen_textures/gen_assets.py.", "name": "Gallery_Runner",
            "objects": objects}


GIRL_POSES = [("Idle", 0.0), ("Walk", 0.2), ("Propose", 0.5), ("ProposeGreatSuccess", 0.55), ("ProposeSuccess", 0.6),
              ("ProposeFail", 1.0)]
GIRL_FACE = {"Propose": "head1", "ProposeGreatSuccess": "head2", "ProposeSuccess": "head", "ProposeFail": "head3"}


def girl_scene(runner_template):
    """Gallery_Girl: the girl in each of her states (with the face the game gives it), and at
    the back the two at the goal: proposal, great success, success, refusal."""
    clips = characters.girl_clips()
    boy = characters.runner_clips()
    objects = _lights((0, 2.0, -10.5), (3, 0, 0)) + _risers()
    for i, (state, t) in enumerate(GIRL_POSES):
        objects.append(_posed(GIRL_POSED, clips[state], t, "Girl_%s" % state, ((i - 2.5) * 1.6, 0, 0), (0, 200, 0),
                              GIRL_FACES, GIRL_FACE.get(state, "head")))
    couples = [("Propose", 0.6, "Propose", 0.5), ("ProposeGreatSuccess", 0.55, "ProposeGreatSuccess", 0.55),
               ("ProposeSuccess", 0.95, "ProposeSuccess", 0.6), ("ProposeFail", 1.8, "ProposeFail", 1.0)]
    for i, (bs, bt, gs, gt) in enumerate(couples):
        x = (i - 1.5) * 3.2
        y, z = RISER[1]
        b = _runner(runner_template, boy[bs], bt, "Runner_" + bs, (x - 0.7, y, z), (0, 90, 0), face="head2")
        g = _posed(GIRL_POSED, clips[gs], gt, "Girl_" + gs + "_Pair", (x + 0.8, y, z), (0, 270, 0), GIRL_FACES,
                   GIRL_FACE[gs])
        objects += [b, g]
    return {"_note": "The girl's poses. Written by tools/gen_textures/gen_assets.py.", "name": "Gallery_Girl",
            "objects": objects}


# --------------------------------------------------------------------------- presents

def _gate_showing(gate_template, plus, minus, name, pos, plus_right=True):
    """An inline gate with one good and one bad present shown, as the gate sets itself up."""
    g = copy.deepcopy(gate_template)
    g["name"], g["position"] = name, list(pos)
    halves = {c["name"]: c for c in g["children"]}
    good, bad = (halves["Gate2"], halves["Gate1"]) if plus_right else (halves["Gate1"], halves["Gate2"])
    if not plus_right:
        arch = halves["Arch"]
        r, l = (next(c for c in arch["children"] if c["name"] == n) for n in ("arch_R", "arch_L"))
        r["position"], l["position"] = l["position"], r["position"]
    for half, group, shown in ((good, "Plus", plus), (bad, "Minus", minus)):
        model = next(c for c in half["children"] if c["name"] == "model")
        box = next(c for c in model["children"] if c["name"] == group)
        for c in box["children"]:
            c["active"] = c["name"] == shown
    return g


def presents_scene(gate_template, plus, minus):
    """Gallery_Presents: all presents in a row at the height a gate shows them, and behind
    them two gates (good half right, then swapped) to compare the arches."""
    objects = _lights((0, 2.4, -14.5), (5, 0, 0))
    objects.append(obj("Floor", comps=[renderer("Box", "Stone")], pos=(0, -0.05, 3), scale=(16, 0.1, 10)))
    names = plus + minus
    for i, n in enumerate(names):
        x = (i - (len(names) - 1) / 2) * 1.0
        objects.append(obj("Shown_" + n, pos=(x * 1.3, presents.PRESENT_HEIGHT, -2.5), scale=(presents.PRESENT_SCALE,) * 3,
                           children=[{"name": n, "template": "Prefab/Gimmick/Present/" + n}]))
        objects.append(obj("Stand%d" % i, comps=[renderer("Cylinder", "Gate_Post")], pos=(x * 1.3, 0.5, -2.5),
                           scale=(0.08, 0.5, 0.08)))
    objects.append(_gate_showing(gate_template, "Ring_Diamond", "Bee", "Gate_A", (-2.6, 0, 3)))
    objects.append(_gate_showing(gate_template, "Box", "Shark", "Gate_B", (2.6, 0, 3), plus_right=False))
    return {"_note": "The presents and the gate arches. Written by tools/gen_textures/gen_assets.py.",
            "name": "Gallery_Presents", "objects": objects}


def gate_scene(gate_template, runner_template):
    """Gallery_Gate: a gate on the course as the runner's camera sees it, flowers before it."""
    objects = _lights((0, 3.4, -6.5), (17, 0, 0), fov=50)
    objects.append(at("Prefab/Stage/StageTest_001", (0, 0, -10), name="Floor"))
    objects.append(_gate_showing(gate_template, "Ring_Ruby", "Chainsaw", "Gate", (0, 0, 4), plus_right=False))
    for i, x in enumerate((-1.6, 0, 1.6)):
        for k, z in enumerate((1.5, 2.5)):
            objects.append(at("Prefab/Flower/SetFlower_00%d" % (1 + (i + k) % 2), (x, 0, z), (0, 180, 0),
                              name="Flower_%d_%d" % (i, k)))
    objects.append(_runner(runner_template, characters.runner_clips()["Run"], 0.1, "Runner", (0.4, 0, -2.2), (0, 0, 0)))
    return {"_note": "A gate seen from the runner's camera. Written by tools/gen_textures/gen_assets.py.",
            "name": "Gallery_Gate", "objects": objects}
