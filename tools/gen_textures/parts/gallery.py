"""The Gallery scene: every template side by side on a stretch of course, lit, for looking at."""
from .build import obj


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
