"""Every template the game loads, built from primitives. Front = the side the runner sees
(-z) unless a comment says otherwise."""
from .build import obj, part, renderer, box_collider
from . import characters, presents

# Flower kinds 0 to 3 (the kinds the stages use), in kind order. The names are the game's;
# each head is painted in its colour group's display colour (red, blue, orange, light pink),
# so the course shows what the gauges and the bouquet will.
FLOWER_KINDS = [
    ("Dahlia_Red", "DahliaHead_Front", "Flower_Dahlia_Red", "Flower_Center"),
    ("Dahlia_Pink", "DahliaHead_Front", "Flower_Dahlia_Blue", "Flower_Center"),
    ("Dahlia_Yellow", "DahliaHead_Front", "Flower_Dahlia_Orange", "Flower_Center_Dark"),
    ("Gerbera_Pink", "GerberaHead_Front", "Flower_Gerbera_LightPink", "Flower_Center_Dark"),
]

PLUS_PRESENTS = ["Ring_Diamond", "Ring_Ruby", "Ring_Sapphire", "Box"]
MINUS_PRESENTS = ["Bee", "Axs", "Bottle", "Chainsaw", "Pumpkin", "Shark", "Scissors"]

EFFECTS = [
    "Confetti_001", "Confetti_003", "Glitter_003", "Smoke_004", "Confetti_Teap_001", "GetFlower_001",
    "ScatterPetal_Red_001", "ScatterPetal_Blue_001", "ScatterPetal_Yellow_001", "ScatterPetal_Magenta_001",
    "GateMinus_001", "GatePlus_001", "GateInMinus_001", "GateInPlus_001", "BouquetGauge_001",
    "BouquetGauge_002", "BouquetGauge_003", "ChangeSmoke_Up_001", "ChangeSmoke_Down_001", "Bouquet_Glitter_001",
]


# --------------------------------------------------------------------------- shadows

SHADOW_Y = 0.015  # above the floor top, below the lane lines


def blob_shadow(width, depth=None, pos=(0, 0), name="Shadow", comps=()):
    """A soft dark disc laid flat on the floor (a quad turned face up) under something that
    stands there; pos is its (x, z) in the owner's frame."""
    return part(name, "Quad", "Blob_Shadow", pos=(pos[0], SHADOW_Y, pos[1]), rot=(90, 0, 0),
                scale=(width, depth if depth is not None else width, 1), comps=comps)


# --------------------------------------------------------------------------- flowers

def flower_model(kind):
    """One flower of a kind: the head (its renderer carries the kind's material), its centre,
    a stem and two leaves. It faces +z; the course turns flowers round to face the runner."""
    name, head_mesh, mat, centre = kind
    gerbera = head_mesh.startswith("Gerbera")
    s = 0.62  # head size; the children are in head units
    children = [
        part("Center", "LowSphere", centre, pos=(0, 0.03, 0.06), rot=(-70, 0, 0),
             scale=(0.38 if gerbera else 0.24, 0.12, 0.38 if gerbera else 0.24)),
        part("Stem", "Box", "Stem", pos=(0, -0.75, -0.05), scale=(0.07, 1.3, 0.07)),
        part("Leaf_L", "Leaf", "Leaf", pos=(-0.03, -0.95, -0.05), rot=(-25, -90, 0), scale=(0.55, 0.55, 0.55)),
        part("Leaf_R", "Leaf", "Leaf", pos=(0.03, -1.1, -0.05), rot=(-25, 90, 0), scale=(0.5, 0.5, 0.5)),
    ]
    if gerbera:
        children.insert(1, part("Center_Ring", "LowSphere", "Flower_Center", pos=(0, 0.025, 0.045),
                                rot=(-70, 0, 0), scale=(0.48, 0.08, 0.48)))
    return part("Flower_" + name, head_mesh, mat, pos=(0, 0.86, 0), scale=(s, s, s), children=children)


def set_flower(name, potted):
    """A course flower: "model" holds one model per kind (only the first shown in the
    template), "HitCheck" is the pickup trigger one level below the flower object, and "Base"
    what it stands in (a pot or a tuft of grass), which the course hides over a jump hole."""
    models = [obj(str(i), template="Prefab/Flower/Model/Flower_" + k[0], active=(i == 0))
              for i, k in enumerate(FLOWER_KINDS)]
    if potted:
        base = [
            part("Pot", "Cylinder", "Pot", pos=(0, 0.16, 0), scale=(0.42, 0.16, 0.42)),
            part("Pot_Rim", "Cylinder", "Pot_Rim", pos=(0, 0.33, 0), scale=(0.48, 0.04, 0.48)),
            part("Soil", "Cylinder", "Soil", pos=(0, 0.37, 0), scale=(0.4, 0.01, 0.4)),
            part("Ribbon", "Box", "Ribbon", pos=(0, 0.17, 0), scale=(0.44, 0.06, 0.44), rot=(0, 45, 0)),
        ]
    else:
        base = [part("Grass", "Cone", "Leaf", pos=(0, 0.06, 0), scale=(0.36, 0.14, 0.36))]
    children = [
        obj("model", children=models, pos=(0, 0.26 if potted else 0, 0)),
        obj("HitCheck", tag="Item", comps=[box_collider((1.0, 1.4, 0.8), (0, 0.7, 0))]),
        obj("Base", children=base),
    ]
    return obj(name, children=children)


def bouquet():
    """The bouquet: "Flower" holds the one flower slot the game copies (its first child carries
    the head's renderer); "bouquet" is the paper wrapping with its edge markers. Both bouquets
    of the game are shown turned round (yaw 180: the start bouquet faces the background camera,
    the carried one is held that way), so "Left" sits at +x here and lands on the viewer's
    left; the colour bands are laid out in world x from it."""
    # The heads face up, tipped towards the viewer (+z here); the game lowers "Flower" by
    # 0.125 while the bouquet is small and raises it as flowers come in.
    slot = obj("FlowerSlot", pos=(0, 0.2, 0), scale=(0.01, 0.01, 0.01),
               children=[part("Head", "DahliaHead", "Bouquet_Head", rot=(40, 0, 0), scale=(12, 12, 12))])
    wrap = part("bouquet", "BouquetWrap", "Bouquet_Wrap", children=[
        obj("Left", pos=(0.15, 0.06, 0)),
        obj("Right", pos=(-0.15, 0.06, 0)),
        part("Ribbon", "Torus", "Ribbon", pos=(0, -0.07, 0), scale=(0.13, 0.25, 0.13)),
        part("Bow_L", "LowSphere", "Ribbon", pos=(-0.04, -0.07, -0.06), rot=(0, 0, 30), scale=(0.06, 0.03, 0.02)),
        part("Bow_R", "LowSphere", "Ribbon", pos=(0.04, -0.07, -0.06), rot=(0, 0, -30), scale=(0.06, 0.03, 0.02)),
    ])
    return obj("Bouquet_001", children=[obj("Flower", children=[slot]), wrap])


def carried_bouquet(**kw):
    """The bouquet in the runner's hand: the bouquet template, turned round, with the
    behaviour that grows it."""
    return obj("Bouquet_001", template="Prefab/Flower/Bouquet_001", rot=(0, 180, 0),
               comps=[{"type": "GmBouquetCtrl2"}], **kw)


def mini_bouquet(name, **kw):
    """A static little bouquet for hands (no game logic reads it)."""
    heads = [part("Head%d" % i, "LowSphere", k[2], pos=p, scale=(0.1, 0.08, 0.1))
             for i, (k, p) in enumerate(zip(FLOWER_KINDS, [(-0.05, 0.13, 0), (0.05, 0.13, 0.02), (0, 0.16, -0.04), (0, 0.12, 0.06)]))]
    return obj(name, children=[part("Wrap", "Cone", "Dress_Light", pos=(0, 0.02, 0), rot=(180, 0, 0),
                                    scale=(0.14, 0.22, 0.14)), *heads], **kw)


# --------------------------------------------------------------------------- course

PIT_LENGTH = 16  # longer than any hole; the part under the floor before it is never seen


def floor_section():
    """A floor section: "Floor1" is stretched along z to the section's length (its children
    stretch with it), "Floor_FrontSide" closes its front edge."""
    floor = part("Floor1", "Box", "Prefab/Stage/Mat_Stage_Change_001", pos=(0, -0.5, 15), scale=(4.8, 1, 30),
                 comps=[box_collider((1, 1, 1), trigger=False)], children=[
                     part("Edge_L", "Box", "Floor_Edge", pos=(-0.49, 0.51, 0), scale=(0.03, 0.04, 1)),
                     part("Edge_R", "Box", "Floor_Edge", pos=(0.49, 0.51, 0), scale=(0.03, 0.04, 1)),
                     part("Line_L", "Box", "Lane_Line", pos=(-0.8 / 4.8, 0.504, 0), scale=(0.018, 0.008, 1)),
                     part("Line_R", "Box", "Lane_Line", pos=(0.8 / 4.8, 0.504, 0), scale=(0.018, 0.008, 1)),
                 ])
    # A section starts either at the run-up or at the far edge of a hole. Its front closes the
    # hole with a wall of soil, and a pit reaches back under the section before it (hidden
    # there by that floor), so a hole shows a dark pit with earthen walls, not the sky.
    front = obj("Floor_FrontSide", pos=(0, 0, 0), children=[
        part("Soil", "Box", "Floor_Soil", pos=(0, -1.1, -0.02), scale=(4.84, 2.22, 0.05)),
        part("Trim", "Box", "Floor_Edge", pos=(0, 0.0, -0.03), scale=(4.9, 0.06, 0.08)),
        obj("Pit", children=[
            part("Bottom", "Box", "Pit", pos=(0, -2.25, -PIT_LENGTH / 2), scale=(4.8, 0.1, PIT_LENGTH)),
            part("Wall_L", "Box", "Pit_Wall", pos=(-2.36, -1.1, -PIT_LENGTH / 2), scale=(0.08, 2.2, PIT_LENGTH)),
            part("Wall_R", "Box", "Pit_Wall", pos=(2.36, -1.1, -PIT_LENGTH / 2), scale=(0.08, 2.2, PIT_LENGTH)),
        ]),
    ])
    return obj("StageTest_001", children=[floor, front, obj("ItemRoot"), obj("GimmickRoot")])


def stage_out():
    """A scenery strip of meadow. The builder mirrors the left strip (x scale -50); the two
    one-sided planes face up for either sign, so one of them always shows."""
    return obj("StageOut_001", pos=(27.4, -0.06, 30), scale=(50, 1, 100), children=[
        part("Ground", "Plane", "Grass_Field", scale=(0.1, 1, 0.1)),
        part("Ground_Mirror", "Plane", "Grass_Field", scale=(-0.1, 1, 0.1)),
    ])


SIDE_BLOCK_LENGTH = 24  # the builder repeats a side block this often along the course


def stage_side():
    """The scenery beside the course on the right (the builder turns copies round for the
    left): a white fence along the meadow's edge with a post every 3 units, and trees and
    flowering bushes behind it, one block of SIDE_BLOCK_LENGTH from z = 0. The posts passing
    by are what shows the runner's speed."""
    n = SIDE_BLOCK_LENGTH // 3
    posts = [part("Post%d" % i, "Box", "Fence", pos=(3.3, 0.3, 1.5 + 3 * i), scale=(0.1, 0.6, 0.1)) for i in range(n)]
    trees = [tree("Tree%d" % i, (x, 0, z), blossom=b, s=sc)
             for i, (x, z, b, sc) in enumerate(((6.0, 3, False, 1.2), (9.5, 11, True, 1.5), (6.6, 18, True, 1.0)))]
    bushes = [part("Bush%d" % i, "LowSphere", m, pos=(x, 0.25, z), scale=(1.1, 0.7, 1.1))
              for i, (x, z, m) in enumerate(((4.3, 8, "Tree_Blossom"), (4.5, 14, "Tree_Leaves"), (4.2, 22, "Gimmick_Pink")))]
    return obj("StageSide_001", children=[
        part("Rail_Top", "Box", "Fence", pos=(3.3, 0.5, SIDE_BLOCK_LENGTH / 2), scale=(0.06, 0.06, SIDE_BLOCK_LENGTH)),
        part("Rail_Low", "Box", "Fence", pos=(3.3, 0.28, SIDE_BLOCK_LENGTH / 2), scale=(0.06, 0.06, SIDE_BLOCK_LENGTH)),
        *posts, *trees, *bushes,
    ])


def wall():
    """A low hedge on a line between lanes; the builder stretches it along z (scale z + 1 per
    cell), so every part is a box that stretches cleanly."""
    return obj("Prefab_Wall_001", tag="Wall", scale=(1, 1, 0.2), comps=[box_collider((0.36, 1.2, 1), (0, 0.6, 0))],
               children=[
                   part("Base", "Box", "Stone", pos=(0, 0.07, 0), scale=(0.4, 0.14, 1.0)),
                   part("Hedge", "Box", "Hedge", pos=(0, 0.5, 0), scale=(0.32, 0.76, 0.98)),
                   part("Top", "Box", "Hedge_Top", pos=(0, 0.91, 0), scale=(0.34, 0.08, 0.96)),
               ])


def signboard():
    """Road-closed barrier: a striped board on two legs with a no-entry sign above."""
    stripes = [part("Stripe%d" % i, "Box", "Sign_Red", pos=(x, 0.72, -0.045), rot=(0, 0, 35),
                    scale=(0.1, 0.42, 0.02)) for i, x in enumerate((-0.5, -0.17, 0.17, 0.5))]
    return obj("Gimmick_Signboard", tag="Gimmick", comps=[box_collider((1.3, 1.5, 0.4), (0, 0.75, 0))], children=[
        part("Leg_L", "Box", "Sign_Leg", pos=(-0.55, 0.36, 0), scale=(0.08, 0.72, 0.3)),
        part("Leg_R", "Box", "Sign_Leg", pos=(0.55, 0.36, 0), scale=(0.08, 0.72, 0.3)),
        part("Foot_L", "Box", "Sign_Red", pos=(-0.55, 0.03, 0), scale=(0.14, 0.06, 0.5)),
        part("Foot_R", "Box", "Sign_Red", pos=(0.55, 0.03, 0), scale=(0.14, 0.06, 0.5)),
        part("Board", "Box", "White", pos=(0, 0.72, 0), scale=(1.4, 0.38, 0.07)),
        *stripes,
        part("Post", "Box", "Metal", pos=(0, 1.05, 0.02), scale=(0.05, 0.3, 0.05)),
        part("Sign", "Cylinder", "Sign_Red", pos=(0, 1.38, 0), rot=(90, 0, 0), scale=(0.46, 0.02, 0.46)),
        part("Sign_Bar", "Box", "White", pos=(0, 1.38, -0.03), scale=(0.3, 0.07, 0.02)),
        blob_shadow(1.9, 0.9),
    ])


def turntable(name, mat):
    """Gimmick 1: a round platform whose bar sweeps round; the bar is the obstacle."""
    return obj(name, children=[
        part("Base", "Cylinder", mat, pos=(0, 0.05, 0), scale=(1.5, 0.05, 1.5)),
        part("Pole", "Cylinder", "White", pos=(0, 0.3, 0), scale=(0.16, 0.25, 0.16)),
        part("Bar", "Box", "White", pos=(0, 0.55, 0), scale=(2.8, 0.16, 0.2), tag="Gimmick",
             comps=[box_collider((1, 3, 2))], children=[
                 part("End_L", "LowSphere", mat, pos=(-0.5, 0, 0), scale=(0.12, 2.2, 1.6)),
                 part("End_R", "LowSphere", mat, pos=(0.5, 0, 0), scale=(0.12, 2.2, 1.6)),
             ]),
    ])


def pinwheel(name, x):
    blades = [part("Blade%d" % i, "Box", m, rot=(0, 0, a), pos=(0, 0, 0), scale=(0.56, 0.12, 0.03))
              for i, (a, m) in enumerate(((0, "Gimmick_Pink"), (60, "Sign_Yellow"), (120, "Gate_Plus")))]
    return obj(name, pos=(x, 0.75, -0.32), children=[*blades, part("Hub", "LowSphere", "White", scale=(0.1, 0.1, 0.08))])


def shuttle():
    """Gimmick 2: a little cart that runs across the course; its two pinwheels (children 0
    and 1 of "Model") spin."""
    model = obj("Model", tag="Gimmick", comps=[box_collider((1.0, 1.1, 0.7), (0, 0.55, 0))], children=[
        pinwheel("Wheel_L", -0.28), pinwheel("Wheel_R", 0.28),
        part("Cart", "Box", "Gimmick_Purple", pos=(0, 0.32, 0), scale=(0.9, 0.36, 0.56)),
        part("Roof", "Box", "White", pos=(0, 0.53, 0), scale=(0.94, 0.06, 0.6)),
        part("Pole_L", "Box", "White", pos=(-0.28, 0.62, -0.3), scale=(0.04, 0.26, 0.04)),
        part("Pole_R", "Box", "White", pos=(0.28, 0.62, -0.3), scale=(0.04, 0.26, 0.04)),
        *[part("Tyre%d" % i, "Cylinder", "Black", pos=(x, 0.11, z), rot=(0, 0, 90), scale=(0.2, 0.04, 0.2))
          for i, (x, z) in enumerate(((-0.46, -0.18), (0.46, -0.18), (-0.46, 0.18), (0.46, 0.18)))],
    ])
    return obj("Gimmick_002", children=[model])


def scissors_gimmick():
    """Shuttling scissors: "Model" carries the animator that snips the blades."""
    model = obj("Model", tag="Gimmick", comps=[box_collider((1.2, 1.2, 0.5), (0, 0.7, 0)),
                                               {"type": "Animator", "controller": "Animations/Gimmick_Scissors"}],
                children=[obj("Scissors", pos=(0, 0.75, 0), scale=(1.45, 1.45, 1.45), rot=(0, 0, 90),
                              template="Prefab/Gimmick/Present/Scissors")])
    return obj("Gimmick_003", children=[model])


def spikes():
    """Gimmick 4: a plate with holes; "parts01" (the spikes) rises out of it and sinks back."""
    cones = [part("Spike%d" % i, "Cone", "Metal", pos=(x, 0.28, z), scale=(0.26, 0.56, 0.26))
             for i, (x, z) in enumerate(((-0.42, -0.25), (0, -0.25), (0.42, -0.25), (-0.42, 0.25), (0, 0.25), (0.42, 0.25)))]
    holes = [part("Hole%d" % i, "Cylinder", "Black", pos=(x, 0.045, z), scale=(0.26, 0.005, 0.26))
             for i, (x, z) in enumerate(((-0.42, -0.25), (0, -0.25), (0.42, -0.25), (-0.42, 0.25), (0, 0.25), (0.42, 0.25)))]
    return obj("Gimmick_004", children=[
        part("Base", "Box", "Sign_Yellow", pos=(0, 0.02, 0), scale=(1.4, 0.04, 1.0)),
        *holes,
        obj("parts01", tag="Gimmick", comps=[box_collider((1.3, 0.56, 0.9), (0, 0.28, 0))], children=cones),
    ])


def jump_stand(i, x):
    """One stand: a springboard ramp ("Jump" trigger) with a little crossing signal whose
    barrier lifts and lamps blink in the "Railroadcrossing" state."""
    crossing = obj("Crossing", pos=(0.68, 0, -0.2), children=[
        part("Post", "Box", "White", pos=(0, 0.5, 0), scale=(0.06, 1.0, 0.06)),
        part("Cross_A", "Box", "Sign_Yellow", pos=(0, 0.95, -0.04), rot=(0, 0, 35), scale=(0.34, 0.07, 0.02)),
        part("Cross_B", "Box", "Sign_Yellow", pos=(0, 0.95, -0.04), rot=(0, 0, -35), scale=(0.34, 0.07, 0.02)),
        part("LampL", "LowSphere", "Lamp_Red", pos=(-0.09, 0.78, -0.05), scale=(0.09, 0.09, 0.05)),
        part("LampR", "LowSphere", "Lamp_Red", pos=(0.09, 0.78, -0.05), scale=(0.09, 0.09, 0.05)),
        obj("Arm", pos=(0, 0.55, -0.06), children=[
            part("Bar_Y", "Box", "Sign_Yellow", pos=(-0.3, 0, 0), scale=(0.2, 0.05, 0.03)),
            part("Bar_B", "Box", "Black", pos=(-0.5, 0, 0), scale=(0.2, 0.05, 0.03)),
            part("Bar_Y2", "Box", "Sign_Yellow", pos=(-0.7, 0, 0), scale=(0.2, 0.05, 0.03)),
            part("Bar_B2", "Box", "Black", pos=(-0.9, 0, 0), scale=(0.2, 0.05, 0.03)),
        ]),
    ])
    return obj("JumpSet_%d" % i, tag="Jump", pos=(x, 0, 0),
               comps=[box_collider((1.3, 0.6, 0.6), (0, 0.3, 0)),
                      {"type": "Animator", "controller": "Animations/JumpStand"}],
               children=[
                   part("Ramp", "Box", "Jump_Ramp", pos=(0, 0.16, 0), rot=(-14, 0, 0), scale=(1.2, 0.08, 1.0)),
                   part("Stripe", "Box", "White", pos=(0, 0.205, 0), rot=(-14, 0, 0), scale=(0.9, 0.01, 0.12)),
                   part("Spring_L", "Cylinder", "Metal", pos=(-0.45, 0.12, 0.3), scale=(0.12, 0.1, 0.12)),
                   part("Spring_R", "Cylinder", "Metal", pos=(0.45, 0.12, 0.3), scale=(0.12, 0.1, 0.12)),
                   part("Foot", "Box", "Jump_Foot", pos=(0, 0.03, -0.05), scale=(1.2, 0.06, 1.0)),
                   crossing,
                   blob_shadow(1.7, 1.5, pos=(0, -0.05)),
               ])


def jump_set():
    """The three stands of a row and, just past the edge of the hole that follows (one row
    ahead), a "FallCheck" trigger at floor level that a runner who did not jump runs into."""
    return obj("Gimmick_Jump_001", children=[
        jump_stand(0, -1.6), jump_stand(1, 0.0), jump_stand(2, 1.6),
        obj("FallCheck", tag="FallCheck", comps=[box_collider((4.8, 1.6, 1.6), (0, -0.85, 2.1))]),
    ])


def block():
    """A stack of crates that can burst: each crate is a kinematic rigid body until then."""
    crates = []
    for i, (x, y, m) in enumerate(((-0.32, 0.3, "Gift_Box"), (0.32, 0.3, "Sign_Yellow"), (0, 0.9, "Gimmick_Purple"))):
        crates.append(part("Crate%d" % i, "Box", m, pos=(x, y, 0), scale=(0.6, 0.6, 0.6),
                           comps=[box_collider((1, 1, 1), trigger=False),
                                  {"type": "Rigidbody", "isKinematic": True, "mass": 1}],
                           children=[part("Band", "Box", "White", scale=(1.02, 0.2, 1.02))]))
    return obj("Block_001", tag="Gimmick", comps=[box_collider((1.3, 1.3, 0.7), (0, 0.65, 0))], children=crates)


# --------------------------------------------------------------------------- presents

PRESENT_BUILDERS = presents.BUILDERS


def present_path(name):
    return "Prefab/Gimmick/Present/" + name


# --------------------------------------------------------------------------- gate

def gate_half(name, x):
    plus = [obj(n, template=present_path(n), active=False) for n in PLUS_PRESENTS]
    minus = [obj(n, template=present_path(n), active=False) for n in MINUS_PRESENTS]
    return obj(name, pos=(x, 0, 0), children=[
        obj("model", pos=(0, presents.PRESENT_HEIGHT, 0), scale=(presents.PRESENT_SCALE,) * 3, children=[obj("Plus", children=plus), obj("Minus", children=minus)]),
        obj("HitCheck", tag="PresentGate", comps=[box_collider((2.3, 2.4, 0.5), (0, 1.2, 0))]),
        blob_shadow(1.3, 0.9),
    ])


def gate():
    """A present gate: "Arch" (turned round) with the good half "arch_R" and the bad half
    "arch_L"; "Gate1" (left) and "Gate2" (right) hold the presents and hit checks."""
    arch = obj("Arch", rot=(0, 180, 0), children=[
        presents.good_arch("arch_R", -1.2, "Gate_Plus", "Gate_Panel_Plus"),
        presents.bad_arch("arch_L", 1.2, "Gate_Minus", "Gate_Panel_Minus"),
    ])
    return obj("Gate_001", children=[arch, gate_half("Gate1", -1.2), gate_half("Gate2", 1.2)])


# --------------------------------------------------------------------------- characters

def runner():
    """The runner, a young man facing +z, about 1.6 tall."""
    body = characters.runner_body(hand_children=[mini_bouquet("DummyBouquet")],
                                  hand_comps=[{"type": "GmGetHand"}], head_comps=[{"type": "GmGetHeadCtrl"}])
    spot = obj("SpotLight_Bad", active=False, pos=(0, 4.5, -1.0), children=[
        obj("Spot Light", rot=(75, 0, 0), comps=[{"type": "Light", "lightType": "Spot", "color": [0.6, 0.65, 1.0],
                                                  "intensity": 5, "range": 10, "spotAngle": 35}])])
    # The goal shots face him, against the sun: a warm spot before him and above, aimed back
    # at his chest and switched on at the goal, keeps his front and the bouquet in their
    # colours (the girl behind it, lit by the sun, stays out of its cone).
    goal_light = obj("GoalLight", active=False, pos=(0.2, 1.8, 1.8), rot=(24, 180, 0), comps=[
        {"type": "Light", "lightType": "Spot", "color": [1.0, 0.96, 0.9], "intensity": 2.2, "range": 4.5,
         "spotAngle": 70}])
    return obj("Human_Boy_001", comps=[
        {"type": "Rigidbody", "useGravity": False, "constraints": "FreezeRotation", "collisionDetection": "Continuous"},
        box_collider((0.5, 1.3, 0.4), (0, 0.8, 0), trigger=False),
        {"type": "Animator", "controller": "Animations/Human_Boy_001"},
    ], children=[
        body,
        carried_bouquet(pos=characters.bouquet_start_position(), scale=(1.334, 1.334, 1.334)),
        obj("PlHitCheck", tag="PlHitCheck", comps=[box_collider((0.6, 1.5, 0.6), (0, 0.6, 0))]),
        spot,
        goal_light,
        blob_shadow(0.95, 0.8, comps=[{"type": "GmBlobShadow"}]),
    ])


def girl():
    """The girl waiting at the goal, facing +z in her own frame (the goal turns her round)."""
    body = characters.girl_body()
    return obj("Girl", comps=[{"type": "Animator", "controller": "Animations/Girl_001"}, {"type": "GmGirlCtrl"}],
               children=[body, blob_shadow(1.1, 1.0)])


def heart(name, pos, s):
    return obj(name, pos=pos, scale=(s, s, s), children=[
        part("Lobe_L", "LowSphere", "Heart", pos=(-0.17, 0.1, 0), scale=(0.42, 0.42, 0.25)),
        part("Lobe_R", "LowSphere", "Heart", pos=(0.17, 0.1, 0), scale=(0.42, 0.42, 0.25)),
        part("Point", "Box", "Heart", pos=(0, -0.07, 0), rot=(0, 0, 45), scale=(0.42, 0.42, 0.24)),
    ])


def tree(name, pos, blossom=False, s=1.0):
    """A round little tree: a trunk under two crowns, green or in pink blossom."""
    crown = "Tree_Blossom" if blossom else "Tree_Leaves"
    return obj(name, pos=pos, scale=(s, s, s), children=[
        part("Trunk", "Cylinder", "Trunk", pos=(0, 0.6, 0), scale=(0.22, 0.6, 0.22)),
        part("Crown", "LowSphere", crown, pos=(0, 1.7, 0), scale=(1.5, 1.3, 1.5)),
        part("Crown_Top", "LowSphere", crown, pos=(0.15, 2.35, -0.1), scale=(0.95, 0.85, 0.95)),
    ])


def chapel(pos):
    """The little white chapel the course leads to, seen behind the goal arch."""
    roof_l = part("Roof_L", "Box", "Chapel_Roof", pos=(-0.95, 3.35, 0), rot=(0, 0, 35), scale=(2.3, 0.16, 4.0))
    roof_r = part("Roof_R", "Box", "Chapel_Roof", pos=(0.95, 3.35, 0), rot=(0, 0, -35), scale=(2.3, 0.16, 4.0))
    return obj("Chapel", pos=pos, children=[
        part("Hall", "Box", "Chapel_Wall", pos=(0, 1.4, 0), scale=(3.2, 2.8, 3.6)),
        part("Gable", "Box", "Chapel_Wall", pos=(0, 2.9, 0), rot=(0, 0, 45), scale=(1.9, 1.9, 3.5)),
        roof_l, roof_r,
        part("Door", "Box", "Wood", pos=(0, 0.75, -1.81), scale=(0.9, 1.5, 0.04)),
        part("Window", "Cylinder", "Chapel_Window", pos=(0, 2.25, -1.82), rot=(90, 0, 0), scale=(0.7, 0.03, 0.7)),
        part("Tower", "Box", "Chapel_Wall", pos=(0, 4.3, -0.9), scale=(0.9, 1.8, 0.9)),
        part("Spire", "Cone", "Chapel_Roof", pos=(0, 5.85, -0.9), scale=(1.0, 1.3, 1.0)),
        part("Bell", "Cylinder", "Gold", pos=(0, 4.5, -1.36), rot=(90, 0, 0), scale=(0.36, 0.03, 0.36)),
        heart("Chapel_Heart", (0, 6.8, -0.9), 0.9),
    ])


def goal_backdrop():
    """What stands behind the goal, where the floor ends: a lawn closing the gap between the
    meadows, the chapel, trees either side of it and a line of low hills on the horizon."""
    hills = [part("Hill%d" % i, "LowSphere", "Hill", pos=(x, -2.0, z), scale=(w, h, 14))
             for i, (x, z, w, h) in enumerate(((-34, 46, 30, 9), (-10, 52, 26, 11), (14, 48, 30, 8), (38, 54, 28, 10)))]
    trees = [tree("Tree%d" % i, (x, 0, z), blossom=b, s=sc)
             for i, (x, z, b, sc) in enumerate(((-4.2, 7, True, 1.1), (4.4, 8, False, 1.2), (-5.6, 13, False, 1.3),
                                                (5.4, 14, True, 1.0), (-9, 20, True, 1.4), (9.5, 21, False, 1.4)))]
    return obj("Backdrop", children=[
        part("Lawn", "Box", "Hill", pos=(0, -0.08, 26.5), scale=(6.2, 0.04, 53)),
        part("Path", "Box", "Stone", pos=(0, -0.05, 4.5), scale=(1.4, 0.04, 9)),
        chapel((0, 0, 11)),
        *trees,
        *hills,
    ])


def goal():
    """The goal at the end of the course: a carpet, a flower arch with a heart, the girl (turned
    to face the runner) and the "GoalCheck" trigger one level below the goal object."""
    flowers = []
    for i, (x, y) in enumerate(((-2.0, 0.8), (-2.0, 1.6), (-2.0, 2.4), (2.0, 0.8), (2.0, 1.6), (2.0, 2.4),
                                (-1.3, 3.05), (-0.6, 3.1), (0.6, 3.1), (1.3, 3.05))):
        kind = FLOWER_KINDS[i % 4]
        flowers.append(part("ArchFlower%d" % i, kind[1], kind[2], pos=(x, y, -0.16), rot=(0, 180, 0), scale=(0.45, 0.45, 0.45)))
    return obj("Goal_001", children=[
        obj("GoalCheck", tag="Goal", pos=(0, 0, -5.0), comps=[box_collider((4.8, 2.0, 0.6), (0, 1.0, 0))]),
        obj("Girl", template="Prefab/Goal/Girl_001", pos=(0, 0, -0.8), rot=(0, 180, 0)),
        part("Carpet", "Box", "Carpet", pos=(0, 0.012, -3.2), scale=(1.4, 0.02, 5.6)),
        part("GoalLine", "Box", "White", pos=(0, 0.01, -5.0), scale=(4.7, 0.02, 0.25)),
        part("Post_L", "Cylinder", "Goal_Arch", pos=(-2.0, 1.5, 0), scale=(0.22, 1.5, 0.22)),
        part("Post_R", "Cylinder", "Goal_Arch", pos=(2.0, 1.5, 0), scale=(0.22, 1.5, 0.22)),
        part("Beam", "Box", "Goal_Arch", pos=(0, 3.0, 0), scale=(4.3, 0.26, 0.26)),
        *flowers,
        heart("Heart", (0, 3.55, -0.1), 1.6),
        goal_backdrop(),
    ])


# --------------------------------------------------------------------------- effects

def effect(name, children=(), rot=None, **fields):
    comp = {"type": "ParticleEffect", **fields}
    return obj("Effect_Particle_" + name, rot=rot, comps=[comp], children=children)


UP = (-90, 0, 0)     # turns an effect's +z (cone / box emission direction) up
DOWN = (90, 0, 0)    # ... or down
CONFETTI_COLOURS = [[1.0, 0.45, 0.6, 1], [0.4, 0.72, 1.0, 1], [1.0, 0.86, 0.3, 1], [0.55, 0.9, 0.55, 1], [0.85, 0.6, 1.0, 1]]


def confetti_layers(count, **fields):
    """One child effect per colour, so the confetti is several clean colours, not blends."""
    return [obj("Colour%d" % i, comps=[{"type": "ParticleEffect", "startColor": c, **fields,
                                        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}}])
            for i, c in enumerate(CONFETTI_COLOURS)]


def effects():
    square = "Materials/Particle_Confetti"
    soft = "Materials/Particle_Soft"
    petal = "Materials/Particle_Petal"
    star = "Materials/Particle_Star"
    heart_m = "Materials/Particle_Heart"
    once = {"looping": False, "playOnAwake": True}
    confetti = dict(once, duration=0.5, startLifetime=[1.6, 2.6], startSpeed=[4, 7], startSize=[0.08, 0.14],
                    startRotation=[0, 360], rotationSpeed=[-400, 400], gravityModifier=0.45, material=square,
                    shape={"type": "Cone", "radius": 0.2, "angle": 35}, simulationSpace="World",
                    colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]])
    out = {}

    def put(name, **kw):
        out[name] = effect(name, **kw)

    put("Confetti_001", rot=UP, children=confetti_layers(16, **confetti), **dict(confetti, emission={"rateOverTime": 0}))
    rain = dict(looping=False, playOnAwake=True, duration=4, startLifetime=[2.5, 3.5], startSpeed=[1, 2],
                startSize=[0.1, 0.16], startRotation=[0, 360], rotationSpeed=[-300, 300], gravityModifier=0.05,
                material=square, shape={"type": "Box", "size": [8, 3, 0.1]}, simulationSpace="World")
    put("Confetti_003", rot=DOWN, children=[obj("Colour%d" % i, comps=[{"type": "ParticleEffect", "startColor": c, **rain,
                                                                         "emission": {"rateOverTime": 14}}])
                                            for i, c in enumerate(CONFETTI_COLOURS)],
        **dict(rain, emission={"rateOverTime": 0}))
    put("Glitter_003", **once, duration=0.3, startLifetime=[0.5, 0.9], startSpeed=[0.5, 1.6], startSize=[0.12, 0.28],
        startColor=[[1, 0.95, 0.6, 1], [1, 1, 1, 1]], material=star, shape={"type": "Sphere", "radius": 0.6},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]}, sizeOverLifetime=[1, 0])
    put("Smoke_004", **once, duration=0.3, startLifetime=[0.6, 1.0], startSpeed=[0.4, 1.0], startSize=[0.4, 0.7],
        startColor=[0.95, 0.95, 0.98, 0.8], material=soft, shape={"type": "Sphere", "radius": 0.4},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}, sizeOverLifetime=[0.6, 1.6],
        colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]])
    tape = dict(confetti, startSpeed=[6, 9], startSize=[0.12, 0.22], startLifetime=[2.2, 3.2], gravityModifier=0.35,
                shape={"type": "Cone", "radius": 0.4, "angle": 50})
    put("Confetti_Teap_001", rot=UP, children=confetti_layers(24, **tape) + [
        obj("Gold", comps=[{"type": "ParticleEffect", **tape, "startColor": [1, 0.85, 0.35, 1], "material": star,
                            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]}}])],
        **dict(tape, emission={"rateOverTime": 0}))
    put("GetFlower_001", **once, duration=0.2, startLifetime=[0.35, 0.6], startSpeed=[1.2, 2.4], startSize=[0.1, 0.22],
        startColor=[[1, 0.75, 0.9, 1], [1, 1, 0.85, 1]], material=star, shape={"type": "Sphere", "radius": 0.25},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}, sizeOverLifetime=[1, 0.2],
        children=[obj("Hearts", comps=[{"type": "ParticleEffect", **once, "duration": 0.2, "startLifetime": [0.5, 0.7],
                                        "startSpeed": [0.6, 1.2], "startSize": [0.12, 0.18],
                                        "startColor": [1, 0.45, 0.65, 1], "material": heart_m,
                                        "shape": {"type": "Sphere", "radius": 0.2}, "gravityModifier": -0.1,
                                        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 4}]},
                                        "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]]}])])
    for name, colour in (("Red", [1, 0.33, 0.36, 1]), ("Blue", [0.36, 0.46, 1, 1]),
                         ("Yellow", [1, 0.66, 0.3, 1]), ("Magenta", [1, 0.62, 0.95, 1])):
        put("ScatterPetal_%s_001" % name, **once, duration=0.2, startLifetime=[0.8, 1.2], startSpeed=[2, 4],
            startSize=[0.14, 0.24], startRotation=[0, 360], rotationSpeed=[-300, 300], gravityModifier=0.6,
            startColor=colour, material=petal, shape={"type": "Sphere", "radius": 0.3}, simulationSpace="World",
            emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
            colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]])
    aura = dict(looping=True, playOnAwake=True, duration=2, startLifetime=[1.0, 1.6], startSpeed=[0.4, 0.9],
                startSize=[0.08, 0.16], shape={"type": "Box", "size": [2.1, 0.3, 0.1]},
                emission={"rateOverTime": 14}, sizeOverLifetime=[1, 0.3])
    put("GateMinus_001", rot=UP, startColor=[[1, 0.3, 0.3, 0.9], [0.5, 0.15, 0.25, 0.9]], material=soft, **aura)
    put("GatePlus_001", rot=UP, startColor=[[0.5, 0.8, 1, 1], [1, 1, 1, 1]], material=star, **aura)
    put("GateInMinus_001", **once, duration=0.2, startLifetime=[0.5, 0.9], startSpeed=[1, 2.2], startSize=[0.25, 0.45],
        startColor=[[0.45, 0.2, 0.3, 0.85], [0.75, 0.25, 0.3, 0.85]], material=soft, shape={"type": "Sphere", "radius": 0.35},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]}, sizeOverLifetime=[0.7, 1.4],
        colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]])
    put("GateInPlus_001", **once, duration=0.2, startLifetime=[0.6, 1.0], startSpeed=[1.2, 2.6], startSize=[0.14, 0.3],
        startColor=[[0.55, 0.85, 1, 1], [1, 1, 1, 1]], material=star, shape={"type": "Sphere", "radius": 0.35},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 22}]}, sizeOverLifetime=[1, 0],
        children=[obj("Hearts", comps=[{"type": "ParticleEffect", **once, "duration": 0.2, "startLifetime": [0.8, 1.1],
                                        "startSpeed": [0.8, 1.4], "startSize": [0.16, 0.24], "gravityModifier": -0.15,
                                        "startColor": [1, 0.45, 0.65, 1], "material": heart_m,
                                        "shape": {"type": "Sphere", "radius": 0.3},
                                        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 6}]},
                                        "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]]}])])
    for digit, colour in (("1", [0.6, 0.6, 0.7, 0.8]), ("2", [0.5, 0.8, 1, 1]), ("3", [1, 0.85, 0.35, 1])):
        put("BouquetGauge_00" + digit, **once, duration=0.3, startLifetime=[0.5, 0.8], startSpeed=[0.6, 1.4],
            startSize=[0.12, 0.26], startColor=colour, material=star, shape={"type": "Sphere", "radius": 0.5},
            emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 8 + 6 * int(digit)}]}, sizeOverLifetime=[1, 0])
    put("ChangeSmoke_Up_001", **once, duration=0.3, startLifetime=[0.5, 0.8], startSpeed=[0.8, 1.5], startSize=[0.35, 0.6],
        startColor=[[1, 0.85, 0.92, 0.9], [1, 1, 1, 0.9]], material=soft, shape={"type": "Sphere", "radius": 0.35},
        emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]}, sizeOverLifetime=[0.6, 1.5],
        colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]],
        children=[obj("Sparkles", rot=UP, comps=[{"type": "ParticleEffect", **once, "duration": 0.3,
                                                  "startLifetime": [0.6, 0.9], "startSpeed": [2, 3.5],
                                                  "startSize": [0.1, 0.2], "startColor": [1, 0.9, 0.4, 1],
                                                  "material": star, "shape": {"type": "Cone", "radius": 0.3, "angle": 20},
                                                  "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
                                                  "sizeOverLifetime": [1, 0]}])])
    put("ChangeSmoke_Down_001", **once, duration=0.3, startLifetime=[0.6, 1.0], startSpeed=[0.5, 1.2], startSize=[0.35, 0.6],
        startColor=[[0.62, 0.66, 0.78, 0.85], [0.45, 0.48, 0.6, 0.85]], material=soft, gravityModifier=0.08,
        shape={"type": "Sphere", "radius": 0.35}, emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
        sizeOverLifetime=[0.6, 1.4], colorOverLifetime=[[1, 1, 1, 1], [1, 1, 1, 0]])
    # Put under a gate at scale 6 and on HUD icons: small in its own units.
    put("Bouquet_Glitter_001", looping=True, playOnAwake=True, duration=1, startLifetime=[0.5, 0.9],
        startSpeed=[0.02, 0.08], startSize=[0.03, 0.07], startRotation=[0, 90], startColor=[[1, 1, 0.8, 1], [1, 0.85, 0.4, 1]],
        material=star, shape={"type": "Sphere", "radius": 0.2}, emission={"rateOverTime": 8}, sizeOverLifetime=[0.2, 1])
    return {"Prefab/Effect/Effect_Particle_" + k: v for k, v in out.items()}


# --------------------------------------------------------------------------- all

def all_prefabs():
    out = {}
    for kind in FLOWER_KINDS:
        out["Prefab/Flower/Model/Flower_" + kind[0]] = flower_model(kind)
    for name, build in PRESENT_BUILDERS.items():
        out[present_path(name)] = build()
    out["Prefab/Flower/SetFlower_001"] = set_flower("SetFlower_001", potted=False)
    out["Prefab/Flower/SetFlower_002"] = set_flower("SetFlower_002", potted=True)
    out["Prefab/Flower/Bouquet_001"] = bouquet()
    out["Prefab/Stage/StageTest_001"] = floor_section()
    out["Prefab/Stage/StageOut_001"] = stage_out()
    out["Prefab/Stage/StageSide_001"] = stage_side()
    out["Prefab/Gimmick/Prefab_Wall_001"] = wall()
    out["Prefab/Gimmick/Gimmick_Signboard"] = signboard()
    out["Prefab/Gimmick/Gimmick_001_Pink"] = turntable("Gimmick_001_Pink", "Gimmick_Pink")
    out["Prefab/Gimmick/Gimmick_001_Green"] = turntable("Gimmick_001_Green", "Gimmick_Green")
    out["Prefab/Gimmick/Gimmick_002"] = shuttle()
    out["Prefab/Gimmick/Gimmick_003"] = scissors_gimmick()
    out["Prefab/Gimmick/Gimmick_004"] = spikes()
    out["Prefab/Gimmick/Gimmick_Jump_001"] = jump_set()
    out["Prefab/Gimmick/Block_001"] = block()
    out["Prefab/Gimmick/Gate_001"] = gate()
    out["Prefab/Human/Human_Boy_001"] = runner()
    out["Prefab/Goal/Girl_001"] = girl()
    out["Prefab/Goal/Goal_001"] = goal()
    out.update(effects())
    return out


def gallery_paths():
    return list(all_prefabs().keys())
