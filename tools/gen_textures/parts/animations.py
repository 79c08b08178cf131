"""Animation controllers: the runner's, the girl's, the jump stand's and the scissors'."""
from . import characters

RUNNER_BOOLS = ["isRun", "isDead", "isDamage", "isJump", "isLand", "isNotice", "isGoalRunStop", "isMuchBouquet", "isPropose"]


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def clip(loop, *tracks, length=None):
    c = {"loop": loop, "tracks": list(tracks)}
    if length is not None:
        c["length"] = length
    return c


def hold(path, prop, value, t=0.0):
    return track(path, prop, [(t, *value)])


# The state each bool parameter switches to (the game switches one on at a time).
RUNNER_STATE_OF = {"isRun": "Run", "isDead": "Dead", "isDamage": "Damage", "isJump": "Jump", "isLand": "Land",
                   "isNotice": "Notice", "isGoalRunStop": "Walk", "isMuchBouquet": "MuchBouquet", "isPropose": "Propose"}


# Cross-fade into each state (seconds): a hit or a take-off snaps quickly, the walk-in eases.
RUNNER_FADE_IN = {"isRun": 0.12, "isDead": 0.1, "isDamage": 0.05, "isJump": 0.06, "isLand": 0.12, "isNotice": 0.08,
                  "isGoalRunStop": 0.2, "isMuchBouquet": 0.2, "isPropose": 0.15}


def runner_controller():
    """Each bool enters its state from anywhere; once it is off the state falls back to Idle,
    except that Notice (at the edge of a hole) goes on into Fall. The proposal results are
    played by name (they start from the kneel) and hold their last pose. Run plays faster with "runSpeed" (2 when he runs
    over the edge of a hole, legs spinning in the air)."""
    clips = characters.runner_clips()
    states = [{"name": n, "clip": n} for n in clips]
    for s in states:
        if s["name"] == "Run":
            s["speedParameter"] = "runSpeed"
        if s["name"] == "Walk":
            s["speedParameter"] = "moveSpeed"
    transitions = [{"from": "Any", "to": RUNNER_STATE_OF[b], "conditions": [{"parameter": b, "is": True}],
                    "duration": RUNNER_FADE_IN[b]} for b in RUNNER_BOOLS]
    transitions += [{"from": RUNNER_STATE_OF[b], "to": "Fall" if b == "isNotice" else "Idle",
                     "conditions": [{"parameter": b, "is": False}], "duration": 0.1 if b == "isNotice" else 0.2}
                    for b in RUNNER_BOOLS]
    params = {b: False for b in RUNNER_BOOLS}
    params.update({"runSpeed": 1.0, "moveSpeed": 1.0})
    return {"parameters": params, "defaultState": "Idle", "clips": clips, "states": states, "transitions": transitions}


def girl_controller():
    """The girl's states are played by name; she waits in Idle."""
    clips = characters.girl_clips()
    return {"parameters": {}, "defaultState": "Idle", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips], "transitions": []}


def jump_stand_controller():
    arm, l, r = "Crossing/Arm", "Crossing/LampL", "Crossing/LampR"
    on, off = (0.09, 0.09, 0.05), (0.05, 0.05, 0.03)
    return {"parameters": {}, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": clip(True, hold(arm, "euler", (0, 0, 0)), hold(l, "scale", on), hold(r, "scale", on))},
        {"name": "Railroadcrossing", "clip": clip(False, track(arm, "euler", [(0, 0, 0, 0), (0.35, 0, 0, -80)]),
                                                  track(l, "scale", [(0, *on), (0.2, *off), (0.4, *on), (0.6, *off), (0.8, *on)]),
                                                  track(r, "scale", [(0, *off), (0.2, *on), (0.4, *off), (0.6, *on), (0.8, *off)]))},
    ], "transitions": []}


def scissors_controller():
    a, b = "Scissors/BladeA", "Scissors/BladeB"
    return {"parameters": {}, "defaultState": "Snip", "states": [
        {"name": "Snip", "clip": clip(True, track(a, "euler", [(0, 0, 0, 14), (0.3, 0, 0, 2), (0.6, 0, 0, 14)]),
                                      track(b, "euler", [(0, 0, 0, -14), (0.3, 0, 0, -2), (0.6, 0, 0, -14)]))},
    ], "transitions": []}


def all_controllers():
    return {"Animations/Human_Boy_001": runner_controller(), "Animations/Girl_001": girl_controller(),
            "Animations/JumpStand": jump_stand_controller(), "Animations/Gimmick_Scissors": scissors_controller()}
