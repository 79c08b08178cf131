"""Animation controllers: the runner's, the girl's, the jump stand's and the scissors'."""

RUNNER_BOOLS = ["isRun", "isDead", "isDamage", "isJump", "isLand", "isNotice", "isGoalRunStop", "isMuchBouquet", "isPropose"]


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def clip(loop, *tracks, length=None):
    c = {"loop": loop, "tracks": list(tracks)}
    if length is not None:
        c["length"] = length
    return c


def swing(path, amp, period, phase=1, axis=0, base=(0, 0, 0)):
    def at(a):
        v = list(base)
        v[axis] += a * phase
        return v
    return track(path, "euler", [(0, *at(amp)), (period / 2, *at(-amp)), (period, *at(amp))])


def hold(path, prop, value, t=0.0):
    return track(path, prop, [(t, *value)])


def runner_controller():
    B, LL, LR, AL, AR = "Body", "Body/LegL", "Body/LegR", "Body/ArmL", "Body/ArmR"
    up_l, up_r = (0, 0, -150), (0, 0, 150)
    clips = {
        "Idle": clip(True, track(B, "position", [(0, 0, 0, 0), (1, 0, -0.015, 0), (2, 0, 0, 0)]),
                     track(AL, "euler", [(0, 0, 0, -4), (1, 0, 0, -7), (2, 0, 0, -4)]),
                     track(AR, "euler", [(0, 0, 0, 4), (1, 0, 0, 7), (2, 0, 0, 4)]), hold(LL, "euler", (0, 0, 0)),
                     hold(LR, "euler", (0, 0, 0)), hold(B, "euler", (0, 0, 0))),
        "Run": clip(True, swing(LL, 38, 0.5), swing(LR, 38, 0.5, -1), swing(AL, 40, 0.5, -1), swing(AR, 30, 0.5, 1, base=(-35, 0, 0)),
                    hold(B, "euler", (8, 0, 0)),
                    track(B, "position", [(0, 0, 0, 0), (0.125, 0, 0.06, 0), (0.25, 0, 0, 0), (0.375, 0, 0.06, 0), (0.5, 0, 0, 0)])),
        "Walk": clip(True, swing(LL, 20, 0.9), swing(LR, 20, 0.9, -1), swing(AL, 15, 0.9, -1), swing(AR, 10, 0.9, 1, base=(-35, 0, 0)),
                     hold(B, "euler", (0, 0, 0)), track(B, "position", [(0, 0, 0, 0), (0.225, 0, 0.03, 0), (0.45, 0, 0, 0), (0.675, 0, 0.03, 0), (0.9, 0, 0, 0)])),
        "Damage": clip(False, track(B, "euler", [(0, 0, 0, 0), (0.1, -22, 0, 0), (0.6, 0, 0, 0)]),
                       track(AL, "euler", [(0, 0, 0, 0), (0.1, 0, 0, -70), (0.6, 0, 0, -10)]),
                       track(AR, "euler", [(0, 0, 0, 0), (0.1, 0, 0, 70), (0.6, 0, 0, 10)]),
                       hold(LL, "euler", (0, 0, 0)), hold(LR, "euler", (0, 0, 0))),
        "Jump": clip(False, track(LL, "euler", [(0, 0, 0, 0), (0.2, -55, 0, 0)]), track(LR, "euler", [(0, 0, 0, 0), (0.2, 25, 0, 0)]),
                     track(AL, "euler", [(0, 0, 0, 0), (0.2, *up_l)]), track(AR, "euler", [(0, 0, 0, 0), (0.2, *up_r)]),
                     hold(B, "euler", (0, 0, 0))),
        "Land": clip(False, track(B, "position", [(0, 0, -0.12, 0), (0.3, 0, 0, 0)]), track(LL, "euler", [(0, -30, 0, 0), (0.3, 0, 0, 0)]),
                     track(LR, "euler", [(0, 20, 0, 0), (0.3, 0, 0, 0)]), track(AL, "euler", [(0, 0, 0, -60), (0.3, 0, 0, -10)]),
                     track(AR, "euler", [(0, 0, 0, 60), (0.3, 0, 0, 10)])),
        "Notice": clip(True, track(AL, "euler", [(0, 0, 0, -100), (0.2, 0, 0, -150), (0.4, 0, 0, -100)]),
                       track(AR, "euler", [(0, 0, 0, 150), (0.2, 0, 0, 100), (0.4, 0, 0, 150)]),
                       hold(B, "euler", (-12, 0, 0)), hold(LL, "euler", (-20, 0, 0)), hold(LR, "euler", (15, 0, 0))),
        "Dead": clip(False, track(B, "euler", [(0, 0, 0, 0), (0.4, -80, 0, 0)]), track(B, "position", [(0, 0, 0, 0), (0.4, 0, 0.15, -0.2)])),
        "MuchBouquet": clip(True, hold(AL, "euler", (-70, 0, 0)), hold(AR, "euler", (-70, 0, 0)),
                            track(B, "position", [(0, 0, 0, 0), (0.5, 0, 0.02, 0), (1, 0, 0, 0)])),
        "Propose": clip(False, track(B, "position", [(0, 0, 0, 0), (0.5, 0, -0.28, 0)]), track(B, "euler", [(0, 0, 0, 0), (0.5, 8, 0, 0)]),
                        track(LL, "euler", [(0, 0, 0, 0), (0.5, -85, 0, 0)]), track(LR, "euler", [(0, 0, 0, 0), (0.5, 75, 0, 0)]),
                        track(AR, "euler", [(0, 0, 0, 0), (0.5, -80, 0, 0)]), track(AL, "euler", [(0, 0, 0, 0), (0.5, -20, 0, -10)])),
        "ProposeGreatSuccess": clip(True, track(B, "position", [(0, 0, 0, 0), (0.3, 0, 0.35, 0), (0.6, 0, 0, 0)]),
                                    hold(B, "euler", (0, 0, 0)), hold(AL, "euler", up_l), hold(AR, "euler", up_r),
                                    track(LL, "euler", [(0, 0, 0, 0), (0.3, -30, 0, 0), (0.6, 0, 0, 0)]),
                                    track(LR, "euler", [(0, 0, 0, 0), (0.3, -30, 0, 0), (0.6, 0, 0, 0)])),
        "ProposeSuccess": clip(False, track(B, "position", [(0, 0, -0.28, 0), (0.3, 0, 0.2, 0), (0.6, 0, 0, 0)]),
                               hold(B, "euler", (0, 0, 0)), hold(LL, "euler", (0, 0, 0)), hold(LR, "euler", (0, 0, 0)),
                               track(AL, "euler", [(0, 0, 0, 0), (0.3, *up_l)]), track(AR, "euler", [(0, 0, 0, 0), (0.3, 0, 0, 40)])),
        "ProposeFail": clip(False, track(B, "euler", [(0, 8, 0, 0), (1, 28, 0, 0)]), track(B, "position", [(0, 0, -0.28, 0), (1, 0, -0.32, 0)]),
                            track(AL, "euler", [(0, 0, 0, 0), (1, 0, 0, 5)]), track(AR, "euler", [(0, -80, 0, 0), (1, 0, 0, -5)])),
    }
    states = [{"name": n, "clip": n} for n in ["Idle", "Run", "Walk", "Damage", "Jump", "Land", "Notice", "Dead",
                                                "MuchBouquet", "Propose", "ProposeGreatSuccess", "ProposeSuccess", "ProposeFail"]]
    for s in states:
        if s["name"] == "Run":
            s["speedParameter"] = "moveSpeed"
        if s["name"] == "Notice":
            s["speedParameter"] = "runSpeed"
    state_of = {"isRun": "Run", "isDead": "Dead", "isDamage": "Damage", "isJump": "Jump", "isLand": "Land",
                "isNotice": "Notice", "isGoalRunStop": "Walk", "isMuchBouquet": "MuchBouquet", "isPropose": "Propose"}
    # The game switches one bool on at a time: each enters its state from anywhere, and the
    # state falls back to Idle once its bool is off. The proposal results are played by name.
    order = ["isDamage", "isJump", "isLand", "isNotice", "isDead", "isGoalRunStop", "isMuchBouquet", "isPropose", "isRun"]
    transitions = [{"from": "Any", "to": state_of[b], "conditions": [{"parameter": b, "is": True}]} for b in order]
    transitions += [{"from": state_of[b], "to": "Idle", "conditions": [{"parameter": b, "is": False}]} for b in order]
    params = {b: False for b in RUNNER_BOOLS}
    params.update({"runSpeed": 1.0, "moveSpeed": 1.0})
    return {"parameters": params, "defaultState": "Idle", "clips": clips, "states": states, "transitions": transitions}


def girl_controller():
    B, AL, AR = "Body", "Body/ArmL", "Body/ArmR"
    clips = {
        "Idle": clip(True, track(B, "euler", [(0, 0, 0, -3), (1.2, 0, 0, 3), (2.4, 0, 0, -3)]),
                     hold(AL, "euler", (0, 0, -8)), hold(AR, "euler", (0, 0, 8)), hold(B, "position", (0, 0, 0))),
        "Walk": clip(True, swing(AL, 20, 0.9), swing(AR, 20, 0.9, -1),
                     track(B, "position", [(0, 0, 0, 0), (0.225, 0, 0.03, 0), (0.45, 0, 0, 0), (0.675, 0, 0.03, 0), (0.9, 0, 0, 0)])),
        "Propose": clip(False, track(AL, "euler", [(0, 0, 0, -8), (0.3, -150, 0, 20)]), track(AR, "euler", [(0, 0, 0, 8), (0.3, -150, 0, -20)]),
                        track(B, "euler", [(0, 0, 0, 0), (0.3, -8, 0, 0)]), hold(B, "position", (0, 0, 0))),
        "ProposeGreatSuccess": clip(True, track(B, "position", [(0, 0, 0, 0), (0.25, 0, 0.3, 0), (0.5, 0, 0, 0)]),
                                    hold(AL, "euler", (0, 0, -150)), hold(AR, "euler", (0, 0, 150)), hold(B, "euler", (0, 0, 0))),
        "ProposeSuccess": clip(False, track(AL, "euler", [(0, -150, 0, 20), (0.4, -75, 0, 35)]),
                               track(AR, "euler", [(0, -150, 0, -20), (0.4, -75, 0, -35)]),
                               track(B, "euler", [(0, 0, 0, 0), (0.4, 10, 0, 0), (0.8, 0, 0, 0), (1.2, 10, 0, 0), (1.6, 0, 0, 0)]),
                               hold(B, "position", (0, 0, 0))),
        "ProposeFail": clip(False, track(B, "euler", [(0, 0, 0, 0), (0.6, 0, 160, 0)]),
                            track(AL, "euler", [(0, -150, 0, 20), (0.6, -60, 0, 60)]), track(AR, "euler", [(0, -150, 0, -20), (0.6, -60, 0, -60)]),
                            hold(B, "position", (0, 0, 0))),
    }
    states = [{"name": n, "clip": n} for n in clips]
    return {"parameters": {}, "defaultState": "Idle", "clips": clips, "states": states, "transitions": []}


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
