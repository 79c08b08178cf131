"""The runner and the girl as jointed bodies, and their animation clips.

Both face +z in their own frame. "Body" is the animated root; the faces ("head", "head1", ...)
stay direct children of "Body" (the game switches them by that path) and are placed at the
neck, so that the clips turn them together with the "Head" joint. Every limb is a joint
(shoulder, elbow, hip, knee) whose meshes hang below it, so a clip only turns joints."""
from .build import obj, part
from .posing import Rig, frozen, point, pose, world_of

# --------------------------------------------------------------------------- the runner

BOY_HIP_Y = 0.72      # the body's joint: hips; soles on the floor at rest
BOY_NECK = (0, 0.52, 0)
BOY_FACES = ("Body/head", "Body/head1", "Body/head2")
BOY = Rig({"B": "Body", "H": "Body/Head", "AL": "Body/ArmL", "EL": "Body/ArmL/Elbow", "AR": "Body/ArmR",
           "ER": "Body/ArmR/Elbow", "LL": "Body/LegL", "KL": "Body/LegL/Knee", "LR": "Body/LegR",
           "KR": "Body/LegR/Knee"}, (0, BOY_HIP_Y, 0), BOY_FACES)


def eyes(y, z, w=0.05, h=0.07, spread=0.08, mat="Eye"):
    return [part("Eye_L", "Box", mat, pos=(-spread, y, z), scale=(w, h, 0.02)),
            part("Eye_R", "Box", mat, pos=(spread, y, z), scale=(w, h, 0.02))]


def boy_faces():
    """Calm, happy (blushing) and overjoyed; in neck units."""
    y, z, m = 0.25, 0.195, 0.15
    blush = lambda s: [part("Blush_L", "LowSphere", "Blush", pos=(-0.13, 0.18, 0.17), scale=(0.07 * s, 0.035 * s, 0.02)),
                       part("Blush_R", "LowSphere", "Blush", pos=(0.13, 0.18, 0.17), scale=(0.07 * s, 0.035 * s, 0.02))]
    return [
        obj("head", pos=BOY_NECK, children=[*eyes(y, z), part("Mouth", "Box", "Mouth", pos=(0, m, z - 0.005),
                                                               scale=(0.1, 0.025, 0.02))]),
        obj("head1", pos=BOY_NECK, active=False, children=[
            *eyes(y, z, h=0.08), part("Mouth", "Box", "Mouth", pos=(0, m - 0.005, z - 0.005), scale=(0.14, 0.035, 0.02)),
            *blush(1)]),
        obj("head2", pos=BOY_NECK, active=False, children=[
            *eyes(y, z, w=0.06, h=0.09), part("Mouth", "LowSphere", "Mouth", pos=(0, m - 0.01, z - 0.005), scale=(0.06, 0.06, 0.02)),
            *blush(1.15)]),
    ]


def boy_arm(name, x, hand=()):
    """Shoulder joint; the elbow joint 0.21 below it; the fist 0.23 below the elbow."""
    return obj(name, pos=(x, 0.47, 0), children=[
        part("Sleeve", "Box", "Shirt", pos=(0, -0.09, 0), scale=(0.13, 0.24, 0.14)),
        obj("Elbow", pos=(0, -0.21, 0), children=[
            part("ElbowCap", "LowSphere", "Shirt", scale=(0.125, 0.125, 0.135)),
            part("Arm", "Box", "Skin", pos=(0, -0.1, 0), scale=(0.1, 0.2, 0.11)),
            part("Fist", "LowSphere", "Skin", pos=(0, -0.23, 0), scale=(0.12, 0.12, 0.12)),
            *hand,
        ]),
    ])


def boy_leg(name, x):
    """Hip joint; the knee joint 0.32 below it; the sole 0.37 below the knee."""
    return obj(name, pos=(x, -0.03, 0), children=[
        part("Thigh", "Box", "Pants", pos=(0, -0.16, 0), scale=(0.16, 0.36, 0.18)),
        obj("Knee", pos=(0, -0.32, 0), children=[
            part("KneeCap", "LowSphere", "Pants", scale=(0.16, 0.16, 0.175)),
            part("Shin", "Box", "Pants", pos=(0, -0.15, 0), scale=(0.145, 0.32, 0.165)),
            part("Shoe", "Box", "Shoe", pos=(0, -0.325, 0.045), scale=(0.18, 0.09, 0.28)),
            part("Sole", "Box", "Pants", pos=(0, -0.367, 0.045), scale=(0.185, 0.012, 0.285)),
        ]),
    ])


def runner_body(hand_children, hand_comps=(), head_comps=()):
    """The runner's "Body", a young man about 1.7 tall. "Hand" is the right fist, turned so that
    its +y is up while the forearm points forward; `hand_children` go below it and `hand_comps`
    on it (the hand marker). "Head" is the head joint; `head_comps` go on it (the head marker)."""
    hand = obj("Hand", pos=(0, -0.23, 0.0), rot=(90, 0, 0), children=list(hand_children), comps=list(hand_comps))
    head = obj("Head", pos=BOY_NECK, comps=list(head_comps), children=[
        part("Neck", "Box", "Skin", pos=(0, 0.02, 0), scale=(0.12, 0.08, 0.12)),
        part("HeadBase", "LowSphere", "Skin", pos=(0, 0.23, 0), scale=(0.42, 0.42, 0.4)),
        part("Hair", "LowSphere", "Hair_Boy", pos=(0, 0.33, -0.03), scale=(0.45, 0.3, 0.43)),
        part("Fringe", "Box", "Hair_Boy", pos=(0.03, 0.39, 0.15), rot=(20, 0, -8), scale=(0.34, 0.08, 0.1)),
        part("Ear_L", "LowSphere", "Skin", pos=(-0.205, 0.22, 0), scale=(0.06, 0.09, 0.06)),
        part("Ear_R", "LowSphere", "Skin", pos=(0.205, 0.22, 0), scale=(0.06, 0.09, 0.06)),
    ])
    return obj("Body", pos=(0, BOY_HIP_Y, 0), children=[
        part("Torso", "Box", "Shirt", pos=(0, 0.28, 0), scale=(0.42, 0.44, 0.25)),
        part("Collar", "Box", "White", pos=(0, 0.49, 0.02), scale=(0.26, 0.04, 0.22)),
        part("Hips", "Box", "Pants", pos=(0, 0.02, 0), scale=(0.4, 0.17, 0.24)),
        head,
        *boy_faces(),
        boy_leg("LegL", -0.1), boy_leg("LegR", 0.1),
        boy_arm("ArmL", -0.285),
        boy_arm("ArmR", 0.285, hand=[hand]),
    ])


# Poses. Limbs: negative x swings forward, a knee bends with positive x, an elbow with negative
# x; the left arm lifts sideways with negative z, the right one with positive z. The body
# leans forward with positive x.
STAND = {"pos": (0, 0, 0), "B": (0, 0, 0), "H": (0, 0, 0), "AL": (4, 0, -6), "EL": (-8, 0, 0),
         "AR": (-20, 0, 6), "ER": (-70, 0, 0), "LL": (0, 0, -2), "KL": (0, 0, 0), "LR": (0, 0, 2), "KR": (0, 0, 0)}
# Bouquet hand: the forearm points forward, so the bouquet stands upright beside the belly.
HOLD_R = {"AR": (-22, 0, 8), "ER": (-68, 0, 0)}


def kneel(lean=5, drop=0.3):
    """On the right knee, the left foot forward; legs set in floor terms, whatever the lean."""
    return {"pos": (0, -drop, 0.05), "B": (lean, 0, 0), "LL": (-90 - lean, 0, -4), "KL": (90, 0, 0),
            "LR": (-lean, 0, 3), "KR": (90, 0, 0)}


def runner_clips():
    s = STAND
    run_a = pose(s, pos=(0, -0.03, 0), B=(12, -6, 0), H=(-8, 6, 0), AL=(40, 0, -8), EL=(-50, 0, 0),
                 AR=(-32, 0, 10), ER=(-58, 0, 0), LL=(-42, 0, 0), KL=(14, 0, 0), LR=(30, 0, 0), KR=(62, 0, 0))
    run_b = pose(s, pos=(0, 0.05, 0), B=(12, 0, 0), H=(-8, 0, 0), AL=(-5, 0, -8), EL=(-70, 0, 0),
                 AR=(-20, 0, 10), ER=(-66, 0, 0), LL=(6, 0, 0), KL=(30, 0, 0), LR=(-55, 0, 0), KR=(100, 0, 0))
    run_c = pose(s, pos=(0, -0.03, 0), B=(12, 6, 0), H=(-8, -6, 0), AL=(-55, 0, -8), EL=(-85, 0, 0),
                 AR=(-10, 0, 10), ER=(-76, 0, 0), LL=(30, 0, 0), KL=(62, 0, 0), LR=(-42, 0, 0), KR=(14, 0, 0))
    run_d = pose(run_b, AL=(-5, 0, -8), LL=(-55, 0, 0), KL=(100, 0, 0), LR=(6, 0, 0), KR=(30, 0, 0))
    T = 0.44  # one run cycle (two strides) at runSpeed 1
    run = [(0, run_a), (T / 4, run_b), (T / 2, run_c), (3 * T / 4, run_d), (T, run_a)]

    w = 0.8
    walk_a = pose(s, pos=(0, -0.01, 0), B=(3, -4, 0), H=(-3, 4, 0), AL=(22, 0, -6), EL=(-20, 0, 0), **HOLD_R,
                  LL=(-24, 0, 0), KL=(6, 0, 0), LR=(16, 0, 0), KR=(20, 0, 0))
    walk_b = pose(s, pos=(0, 0.02, 0), B=(3, 0, 0), H=(-3, 0, 0), AL=(0, 0, -6), EL=(-25, 0, 0), **HOLD_R,
                  LL=(0, 0, 0), KL=(8, 0, 0), LR=(-18, 0, 0), KR=(40, 0, 0))
    walk_c = pose(walk_a, B=(3, 4, 0), H=(-3, -4, 0), AL=(-22, 0, -6), EL=(-35, 0, 0), LL=(16, 0, 0), KL=(20, 0, 0),
                  LR=(-24, 0, 0), KR=(6, 0, 0))
    walk_d = pose(walk_b, LL=(-18, 0, 0), KL=(40, 0, 0), LR=(0, 0, 0), KR=(8, 0, 0))
    walk = [(0, walk_a), (w / 4, walk_b), (w / 2, walk_c), (3 * w / 4, walk_d), (w, walk_a)]

    idle = [(0, s), (1.0, pose(s, pos=(0, -0.012, 0), B=(0, 0, 2), H=(0, 0, -5), AL=(4, 0, -9), AR=(-24, 0, 6),
                               ER=(-66, 0, 0))), (2.0, s)]

    take_off = pose(s, pos=(0, 0.02, 0), B=(6, 0, 0), H=(-10, 0, 0), AL=(-60, 0, -40), EL=(-30, 0, 0),
                    AR=(-70, 0, 20), ER=(-40, 0, 0), LL=(-25, 0, 0), KL=(20, 0, 0), LR=(25, 0, 0), KR=(35, 0, 0))
    tuck = pose(s, pos=(0, 0.06, 0), B=(14, 0, 0), H=(-14, 0, 0), AL=(-30, 0, -115), EL=(-40, 0, 0),
                AR=(-95, 0, 35), ER=(-25, 0, 0), LL=(-100, 0, -6), KL=(115, 0, 0), LR=(-75, 0, 6), KR=(125, 0, 0))
    jump = [(0, take_off), (0.14, tuck), (0.3, pose(tuck, B=(10, 0, 0), AL=(-20, 0, -125))), (0.45, tuck)]
    reach = pose(s, pos=(0, 0.02, 0), B=(2, 0, 0), H=(14, 0, 0), AL=(-70, 0, -80), EL=(-10, 0, 0), AR=(-85, 0, 45),
                 ER=(-30, 0, 0), LL=(-28, 0, -4), KL=(18, 0, 0), LR=(6, 0, 4), KR=(28, 0, 0))
    crouch = pose(s, pos=(0, -0.17, 0.02), B=(22, 0, 0), H=(-14, 0, 0), AL=(-75, 0, -60), EL=(-10, 0, 0),
                  AR=(-80, 0, 40), ER=(-35, 0, 0), LL=(-62, 0, -6), KL=(85, 0, 0), LR=(-30, 0, 6), KR=(80, 0, 0))
    land = [(0, tuck), (0.14, reach), (0.3, crouch)]

    hit = pose(s, pos=(0, 0.04, -0.12), B=(-26, 0, 0), H=(-28, 0, 0), AL=(10, 0, -120), EL=(-25, 0, 0),
               AR=(0, 0, 115), ER=(-30, 0, 0), LL=(-40, 0, 0), KL=(25, 0, 0), LR=(26, 0, 0), KR=(8, 0, 0))
    stagger = pose(s, pos=(0, 0.0, -0.2), B=(-16, 12, 10), H=(-10, -15, -14), AL=(-40, 0, -135), EL=(-45, 0, 0),
                   AR=(-50, 0, 125), ER=(-45, 0, 0), LL=(-5, 0, -8), KL=(30, 0, 0), LR=(34, 0, 6), KR=(45, 0, 0))
    wobble = pose(stagger, B=(-6, -8, -8), H=(4, 12, 12), AL=(-20, 0, -70), AR=(-40, 0, 60), LL=(10, 0, 0),
                  LR=(-20, 0, 0), KR=(30, 0, 0), KL=(20, 0, 0))
    damage = [(0, run_a), (0.07, hit), (0.3, stagger), (0.55, wobble), (0.85, run_a)]

    startle = pose(s, pos=(0, 0.05, -0.08), B=(-22, 0, 0), H=(50, 0, 0), AL=(-40, 0, -150), EL=(-50, 0, 0),
                   AR=(-60, 0, 145), ER=(-50, 0, 0), LL=(10, 0, 0), KL=(8, 0, 0), LR=(38, 0, 0), KR=(30, 0, 0))
    teeter1 = pose(startle, B=(-14, 0, 6), AL=(-160, 0, -60), AR=(-10, 0, 160), H=(52, 0, 6))
    teeter2 = pose(startle, B=(-26, 0, -6), AL=(-10, 0, -160), AR=(-160, 0, 60), H=(48, 0, -6))
    notice = [(0, run_a), (0.07, startle), (0.2, teeter1), (0.33, teeter2), (0.46, teeter1)]

    gulp = pose(s, pos=(0, 0.03, 0), B=(0, 0, 0), H=(-6, 0, 0), AL=(0, 0, -3), EL=(0, 0, 0), AR=(-8, 0, 4),
                ER=(-20, 0, 0), LL=(0, 0, -1), LR=(0, 0, 1))
    flail1 = pose(s, pos=(0, 0.1, 0), B=(-6, 0, 0), H=(25, 0, 0), AL=(-20, 0, -165), EL=(-20, 0, 0),
                  AR=(-20, 0, 165), ER=(-20, 0, 0), LL=(-50, 0, -10), KL=(70, 0, 0), LR=(10, 0, 10), KR=(40, 0, 0))
    flail2 = pose(flail1, AL=(10, 0, -150), AR=(10, 0, 150), LL=(10, 0, -10), KL=(40, 0, 0), LR=(-50, 0, 10),
                  KR=(70, 0, 0))
    fall = [(0, gulp), (0.45, pose(gulp, pos=(0, 0.05, 0))), (0.55, flail1)]
    for i in range(8):
        fall.append((0.7 + 0.15 * i, flail2 if i % 2 == 0 else flail1))

    dead = [(0, s), (0.4, pose(s, pos=(0, -0.55, -0.5), B=(-88, 0, 0), H=(10, 0, 20), AL=(0, 0, -70), AR=(0, 0, 70),
                               ER=(0, 0, 0), LL=(0, 0, -12), LR=(0, 0, 12)))]
    carry = pose(s, AL=(-60, 0, 12), EL=(-45, 0, 0), AR=(-60, 0, -12), ER=(-45, 0, 0), B=(-6, 0, 0))
    much = [(0, carry), (0.5, pose(carry, pos=(0, 0.02, 0))), (1.0, carry)]

    # The proposal: down on one knee, the bouquet held out to her, the left hand on the heart.
    knelt = pose(s, **kneel(), H=(-10, 0, 0), AL=(-25, 0, 22), EL=(-115, 0, 0), AR=(-78, 0, 2), ER=(-12, 0, 0))
    half = pose(s, pos=(0, -0.14, 0.02), B=(12, 0, 0), LL=(-60, 0, -2), KL=(60, 0, 0), LR=(-4, 0, 2), KR=(40, 0, 0),
                AL=(-15, 0, 10), EL=(-60, 0, 0), AR=(-50, 0, 6), ER=(-40, 0, 0))
    propose = [(0, walk_b), (0.25, half), (0.5, knelt), (1.2, pose(knelt, H=(-14, 0, 4)))]

    # Great success: up from the knee and jumping for joy, the free arm high; the bouquet stays
    # low at his side, held out a little, so that even at the top of a jump it stays below her face.
    hold = dict(AR=(-22, 0, 20), ER=(-30, 0, 0))
    rise = pose(s, pos=(0, -0.1, 0), B=(14, 0, 0), H=(0, 0, 0), AL=(-20, 0, -40), LL=(-46, 0, 0), KL=(60, 0, 0),
                LR=(-16, 0, 0), KR=(48, 0, 0), **hold)
    up = pose(s, pos=(0, 0.38, 0), B=(-4, 0, 0), H=(-18, 0, 0), AL=(-10, 0, -160), EL=(-15, 0, 0), LL=(10, 0, -8),
              KL=(70, 0, 0), LR=(14, 0, 8), KR=(80, 0, 0), **hold)
    low = pose(rise, AL=(-10, 0, -140), B=(8, 0, 0), H=(-10, 0, 0))
    great = [(0, knelt), (0.3, rise)]
    t = 0.3
    while t < 3.3:
        great += [(t + 0.25, up), (t + 0.5, low), (t + 0.6, low)]
        t += 0.6
    great.append((t + 0.4, pose(s, AL=(-10, 0, -150), H=(-15, 0, 0), **hold)))

    # Success: stands up, a happy nod and a fist pump with the free hand.
    stood = pose(s, AR=(-45, 0, 8), ER=(-45, 0, 0), H=(-5, 0, 0))
    pump_up = pose(stood, pos=(0, 0.03, 0), AL=(-150, 0, -25), EL=(-40, 0, 0), H=(-12, 0, 0), B=(-4, 0, 0))
    pump_down = pose(stood, pos=(0, -0.04, 0), AL=(-35, 0, 10), EL=(-125, 0, 0), H=(16, 0, 0), B=(6, 0, 0),
                     LL=(-8, 0, -2), KL=(12, 0, 0), LR=(-8, 0, 2), KR=(12, 0, 0))
    success = [(0, knelt), (0.45, rise), (0.7, stood), (0.95, pump_up), (1.15, pump_down), (1.45, pump_up),
               (1.65, pump_down), (2.1, pose(stood, H=(12, 0, 6), B=(0, 0, -3))), (2.6, pose(stood, H=(0, 0, -6), B=(0, 0, 3))),
               (3.1, pose(stood, H=(12, 0, 6), B=(0, 0, -3))), (3.6, stood)]

    # Refusal: still on his knee, he folds forward, head down, the bouquet drooping.
    shock = pose(knelt, **kneel(lean=-4), H=(-16, 0, 0), AL=(-30, 0, 30), EL=(-120, 0, 0))
    slump = pose(knelt, **kneel(lean=32, drop=0.34), H=(42, 0, 0), AL=(-12, 0, 6), EL=(-10, 0, 0), AR=(-22, 0, 4),
                 ER=(-8, 0, 0))
    sob_l = pose(slump, B=(32, 0, 3), H=(46, 0, -4))
    sob_r = pose(slump, B=(32, 0, -3), H=(46, 0, 4))
    fail = [(0, knelt), (0.3, shock), (1.2, slump), (1.7, sob_l), (2.1, sob_r), (2.5, sob_l), (2.9, sob_r), (3.3, slump)]

    return {
        "Idle": BOY.clip(True, idle), "Run": BOY.clip(True, run), "Walk": BOY.clip(True, walk),
        "Damage": BOY.clip(False, damage), "Jump": BOY.clip(False, jump), "Land": BOY.clip(False, land),
        "Notice": BOY.clip(False, notice), "Fall": BOY.clip(False, fall), "Dead": BOY.clip(False, dead),
        "MuchBouquet": BOY.clip(True, much), "Propose": BOY.clip(False, propose),
        "ProposeGreatSuccess": BOY.clip(False, great), "ProposeSuccess": BOY.clip(False, success),
        "ProposeFail": BOY.clip(False, fail),
    }


# --------------------------------------------------------------------------- the girl

GIRL_NECK = (0, 1.12, 0)
GIRL_FACES = ("Body/head", "Body/head1", "Body/head2", "Body/head3")
GIRL = Rig({"B": "Body", "H": "Body/Head", "AL": "Body/ArmL", "EL": "Body/ArmL/Elbow", "AR": "Body/ArmR",
            "ER": "Body/ArmR/Elbow", "LL": "Body/LegL", "LR": "Body/LegR"}, (0, 0, 0), GIRL_FACES)


def girl_faces():
    """Waiting, moved (blushing), overjoyed (a heart above) and refusing (a tear); in neck units."""
    y, z, m = 0.25, 0.185, 0.16

    def blush(s):
        return [part("Blush_L", "LowSphere", "Blush", pos=(-0.12, 0.19, 0.16), scale=(0.07 * s, 0.035 * s, 0.02)),
                part("Blush_R", "LowSphere", "Blush", pos=(0.12, 0.19, 0.16), scale=(0.07 * s, 0.035 * s, 0.02))]
    return [
        obj("head", pos=GIRL_NECK, children=[*eyes(y, z, h=0.08, spread=0.075),
                                             part("Mouth", "Box", "Mouth", pos=(0, m, z - 0.005), scale=(0.08, 0.025, 0.02))]),
        obj("head1", pos=GIRL_NECK, active=False, children=[
            *eyes(y, z, w=0.06, h=0.1, spread=0.075),
            part("Mouth", "LowSphere", "Mouth", pos=(0, m - 0.01, z - 0.005), scale=(0.05, 0.06, 0.02)), *blush(1)]),
        obj("head2", pos=GIRL_NECK, active=False, children=[
            *eyes(y, z, w=0.07, h=0.025, spread=0.075),
            part("Mouth", "LowSphere", "Mouth", pos=(0, m - 0.01, z - 0.005), scale=(0.12, 0.07, 0.02)), *blush(1.15),
            part("Heart", "LowSphere", "Heart", pos=(0, 0.5, 0.1), scale=(0.1, 0.1, 0.05))]),
        obj("head3", pos=GIRL_NECK, active=False, children=[
            *eyes(y - 0.01, z, w=0.07, h=0.025, spread=0.075),
            part("Mouth", "Box", "Mouth", pos=(0, m - 0.01, z - 0.005), rot=(0, 0, 0), scale=(0.07, 0.02, 0.02)),
            part("Tear", "LowSphere", "Tear", pos=(-0.085, 0.19, 0.18), scale=(0.03, 0.05, 0.02))]),
    ]


def girl_arm(name, x):
    return obj(name, pos=(x, 1.06, 0), children=[
        part("Sleeve", "LowSphere", "Dress_Light", pos=(0, -0.03, 0), scale=(0.12, 0.12, 0.12)),
        part("Arm", "Box", "Skin", pos=(0, -0.1, 0), scale=(0.075, 0.2, 0.085)),
        obj("Elbow", pos=(0, -0.19, 0), children=[
            part("Forearm", "Box", "Skin", pos=(0, -0.09, 0), scale=(0.07, 0.18, 0.08)),
            part("Hand", "LowSphere", "Skin", pos=(0, -0.2, 0), scale=(0.1, 0.1, 0.1))]),
    ])


def girl_leg(name, x):
    return obj(name, pos=(x, 0.3, 0), children=[
        part("Leg", "Box", "Skin", pos=(0, -0.16, 0), scale=(0.08, 0.3, 0.09)),
        part("Shoe", "Box", "Dress", pos=(0, -0.27, 0.03), scale=(0.1, 0.06, 0.16)),
    ])


def girl_body():
    """The girl's "Body", about 1.6 tall, in a pink dress with a flower in her hair."""
    head = obj("Head", pos=GIRL_NECK, children=[
        part("HeadBase", "LowSphere", "Skin", pos=(0, 0.23, 0), scale=(0.38, 0.38, 0.36)),
        part("Hair", "LowSphere", "Hair_Girl", pos=(0, 0.31, -0.04), scale=(0.42, 0.3, 0.4)),
        part("Hair_Back", "Box", "Hair_Girl", pos=(0, 0.08, -0.12), scale=(0.38, 0.42, 0.12)),
        part("Bun_L", "LowSphere", "Hair_Girl", pos=(-0.2, 0.38, -0.04), scale=(0.14, 0.14, 0.14)),
        part("Bun_R", "LowSphere", "Hair_Girl", pos=(0.2, 0.38, -0.04), scale=(0.14, 0.14, 0.14)),
        part("Flower", "DahliaHead", "Flower_Dahlia_Pink", pos=(0.16, 0.43, 0.05), rot=(-60, 0, -20),
             scale=(0.14, 0.14, 0.14)),
    ])
    return obj("Body", children=[
        part("Dress", "Cone", "Dress", pos=(0, 0.52, 0), scale=(0.62, 0.62, 0.56)),
        part("Hem", "Torus", "Dress_Light", pos=(0, 0.23, 0), scale=(0.6, 0.3, 0.54)),
        part("Torso", "Box", "Dress", pos=(0, 0.95, 0), scale=(0.3, 0.32, 0.2)),
        part("Bow", "LowSphere", "Dress_Light", pos=(0, 0.84, 0.1), scale=(0.16, 0.08, 0.06)),
        part("Neck", "Box", "Skin", pos=(0, 1.14, 0), scale=(0.08, 0.06, 0.08)),
        head,
        *girl_faces(),
        girl_arm("ArmL", -0.2), girl_arm("ArmR", 0.2),
        girl_leg("LegL", -0.08), girl_leg("LegR", 0.08),
    ])


G_STAND = {"pos": (0, 0, 0), "B": (0, 0, 0), "H": (0, 0, 0), "AL": (0, 0, 30), "EL": (-55, 0, 0),
           "AR": (0, 0, -30), "ER": (-55, 0, 0), "LL": (0, 0, 0), "LR": (0, 0, 0)}


def girl_clips():
    s = G_STAND  # waiting, hands together in front
    idle = [(0, pose(s, B=(0, 0, -3), H=(0, 0, 6))), (1.2, pose(s, B=(0, 0, 3), H=(4, 0, -6), pos=(0, -0.01, 0))),
            (2.4, pose(s, B=(0, 0, -3), H=(0, 0, 6)))]
    # Moved: hands to her cheeks, leaning back a little.
    cheeks = pose(s, pos=(0, 0.02, 0), B=(-7, 0, 0), H=(-6, 0, 10), AL=(-105, 0, 25), EL=(-75, 0, 0),
                  AR=(-105, 0, -25), ER=(-75, 0, 0))
    propose = [(0, s), (0.3, cheeks), (0.9, pose(cheeks, H=(-6, 0, -6))), (1.5, cheeks)]
    # Overjoyed: jumping with both arms up.
    crouch = pose(s, pos=(0, -0.04, 0), B=(6, 0, 0), H=(-10, 0, 0), AL=(-15, 0, -150), EL=(-10, 0, 0),
                  AR=(-15, 0, 150), ER=(-10, 0, 0))
    top = pose(crouch, pos=(0, 0.3, 0), B=(-4, 0, 0), H=(-16, 0, 0), AL=(-5, 0, -165), AR=(-5, 0, 165),
               LL=(35, 0, 0), LR=(30, 0, 0))
    great = [(0, cheeks), (0.25, crouch)]
    for i in range(6):  # from her moved pose into six jumps, then arms up
        t = 0.25 + 0.7 * i
        great += [(t + 0.3, top), (t + 0.6, crouch), (t + 0.7, crouch)]
    great.append((4.6, pose(crouch, pos=(0, 0, 0), B=(0, 0, 0))))
    # Accepts: hands clasped at her chest, nodding happily.
    clasp = pose(s, AL=(0, 0, 55), EL=(-90, 0, 0), AR=(0, 0, -55), ER=(-90, 0, 0))
    success = [(0, cheeks), (0.3, pose(clasp, H=(-6, 0, 0), B=(0, 0, -4)))]
    for i in range(4):  # from her moved pose into happy nods
        t = 0.3 + 1.2 * i
        success += [(t + 0.3, pose(clasp, H=(18, 0, 0), pos=(0, 0.04, 0))), (t + 0.6, pose(clasp, H=(-6, 0, 0), B=(0, 0, 4))),
                    (t + 0.9, pose(clasp, H=(18, 0, 0), pos=(0, 0.04, 0))), (t + 1.2, pose(clasp, H=(-6, 0, 0), B=(0, 0, -4)))]
    # Refuses: turns away, arms crossed, shaking her head.
    crossed = pose(s, B=(0, 135, 0), H=(14, 0, 0), AL=(-70, 0, 40), EL=(-105, 0, 0), AR=(-62, 0, -40),
                   ER=(-100, 0, 0))
    fail = [(0, cheeks), (0.4, crossed)]
    for i in range(5):
        fail.append((0.6 + 0.2 * i, pose(crossed, H=(14, 22 if i % 2 == 0 else -22, 0))))
    fail.append((1.8, pose(crossed, H=(20, 10, 0))))
    w = 0.8
    walk_a = pose(s, AL=(18, 0, 8), EL=(-15, 0, 0), AR=(-18, 0, -8), ER=(-25, 0, 0), LL=(-22, 0, 0), LR=(18, 0, 0),
                  pos=(0, -0.01, 0), B=(0, 0, 2))
    walk_b = pose(walk_a, AL=(0, 0, 8), AR=(0, 0, -8), LL=(0, 0, 0), LR=(0, 0, 0), pos=(0, 0.02, 0), B=(0, 0, 0))
    walk_c = pose(walk_a, AL=(-18, 0, 8), EL=(-25, 0, 0), AR=(18, 0, -8), ER=(-15, 0, 0), LL=(18, 0, 0),
                  LR=(-22, 0, 0), B=(0, 0, -2))
    walk = [(0, walk_a), (w / 4, walk_b), (w / 2, walk_c), (3 * w / 4, walk_b), (w, walk_a)]
    return {"Idle": GIRL.clip(True, idle), "Walk": GIRL.clip(True, walk), "Propose": GIRL.clip(False, propose),
            "ProposeGreatSuccess": GIRL.clip(False, great), "ProposeSuccess": GIRL.clip(False, success),
            "ProposeFail": GIRL.clip(False, fail)}


def pose_overrides(clip, t):
    """The placement every track of `clip` gives its object at time t, for `posing.world_of`."""
    out = {}
    for tr in frozen(clip, t)["tracks"]:
        out.setdefault(tr["path"], {})["position" if tr["property"] == "position" else "rotation"] = tr["keys"][0][1:]
    return out


def bouquet_start_position():
    """Where the carried bouquet starts (before the run lowers it by 0.1): in the right fist as
    the run pose has it 0.2 s into the run, when the game hands the bouquet to the hand."""
    hand = point(world_of({"children": [runner_body([])]}, "Body/ArmR/Elbow/Hand",
                          pose_overrides(runner_clips()["Run"], 0.2)))
    grip = 0.12  # the fist holds the paper cone this far below the bouquet's origin
    return (round(hand[0], 3), round(hand[1] + grip + 0.1, 3), round(hand[2], 3))
