"""The presents a gate offers, and the two kinds of gate arch.

Every present is modelled about its own origin at one size (about 0.75 across, its middle at
the origin), so that all nine read alike when the gate shows one; the gate spins them about y.
Their front is -z (towards the runner); long objects lie along x, so that the front view shows
their profile.

The good arch is round with a heart, the bad one angular and jagged with a cross: the two
sides of a gate differ in shape as well as colour."""
import math

from .build import obj, part

PRESENT_HEIGHT = 1.5  # the presents' middle above the floor, in a gate half ("model")
PRESENT_SCALE = 1.3   # ... and their size there


def ring(name, gem):
    """An upright gold band with a big cut stone on top."""
    return obj(name, children=[
        part("Band", "Torus", "Gold", pos=(0, -0.1, 0), rot=(90, 0, 0), scale=(0.62, 0.5, 0.62)),
        part("Setting", "Cylinder", "Gold", pos=(0, 0.2, 0), scale=(0.14, 0.03, 0.14)),
        part("Prong_L", "Box", "Gold", pos=(-0.07, 0.25, 0), rot=(0, 0, 25), scale=(0.03, 0.1, 0.03)),
        part("Prong_R", "Box", "Gold", pos=(0.07, 0.25, 0), rot=(0, 0, -25), scale=(0.03, 0.1, 0.03)),
        part("Gem_Crown", "Cylinder", gem, pos=(0, 0.335, 0), scale=(0.3, 0.03, 0.3)),
        part("Gem_Top", "Cone", gem, pos=(0, 0.38, 0), scale=(0.3, 0.06, 0.3)),
        part("Gem_Bottom", "Cone", gem, pos=(0, 0.25, 0), rot=(180, 0, 0), scale=(0.3, 0.14, 0.3)),
        part("Glint", "LowSphere", "White", pos=(-0.06, 0.36, -0.12), scale=(0.05, 0.05, 0.02)),
    ])


def gift_box():
    """A wrapped box with a crossed ribbon and a bow on its lid."""
    return obj("Box", children=[
        part("Box", "Box", "Gift_Box", pos=(0, -0.08, 0), scale=(0.5, 0.44, 0.5)),
        part("Lid", "Box", "Gift_Box", pos=(0, 0.17, 0), scale=(0.56, 0.1, 0.56)),
        part("Ribbon_X", "Box", "Ribbon", pos=(0, 0.0, 0), scale=(0.1, 0.56, 0.58)),
        part("Ribbon_Z", "Box", "Ribbon", pos=(0, 0.0, 0), scale=(0.58, 0.56, 0.1)),
        part("Bow_L", "LowSphere", "Ribbon", pos=(-0.1, 0.28, 0), rot=(0, 0, 30), scale=(0.2, 0.12, 0.1)),
        part("Bow_R", "LowSphere", "Ribbon", pos=(0.1, 0.28, 0), rot=(0, 0, -30), scale=(0.2, 0.12, 0.1)),
        part("Knot", "LowSphere", "Ribbon", pos=(0, 0.26, 0), scale=(0.08, 0.08, 0.08)),
    ])


def bee():
    """A round bee in profile (head to the left): black stripes, wings up, a sting."""
    stripes = [part("Stripe%d" % i, "Cylinder", "Black", pos=(x, 0, 0), rot=(0, 0, 90), scale=(d, 0.035, d))
               for i, (x, d) in enumerate(((-0.04, 0.42), (0.1, 0.38), (0.22, 0.26)))]
    return obj("Bee", children=[
        part("Body", "LowSphere", "Bee_Yellow", pos=(0.06, -0.04, 0), scale=(0.52, 0.4, 0.4)),
        *stripes,
        part("Head", "LowSphere", "Black", pos=(-0.26, 0.0, 0), scale=(0.24, 0.24, 0.24)),
        part("Eye_L", "LowSphere", "White", pos=(-0.33, 0.04, -0.08), scale=(0.07, 0.08, 0.05)),
        part("Eye_R", "LowSphere", "White", pos=(-0.33, 0.04, 0.08), scale=(0.07, 0.08, 0.05)),
        part("Antenna_L", "Box", "Black", pos=(-0.32, 0.17, -0.05), rot=(0, 0, 30), scale=(0.02, 0.14, 0.02)),
        part("Antenna_R", "Box", "Black", pos=(-0.32, 0.17, 0.05), rot=(0, 0, 30), scale=(0.02, 0.14, 0.02)),
        part("Tip_L", "LowSphere", "Black", pos=(-0.36, 0.24, -0.05), scale=(0.04, 0.04, 0.04)),
        part("Tip_R", "LowSphere", "Black", pos=(-0.36, 0.24, 0.05), scale=(0.04, 0.04, 0.04)),
        part("Sting", "Cone", "Black", pos=(0.36, -0.06, 0), rot=(0, 0, -90), scale=(0.08, 0.12, 0.08)),
        part("Wing_L", "LowSphere", "Wing", pos=(0.04, 0.24, -0.1), rot=(20, 0, -25), scale=(0.26, 0.2, 0.03)),
        part("Wing_R", "LowSphere", "Wing", pos=(0.1, 0.24, 0.1), rot=(-20, 0, -25), scale=(0.26, 0.2, 0.03)),
    ])


def axe():
    """A woodcutter's axe standing up: a wooden handle and a steel head with a curved edge."""
    return obj("Axs", rot=(0, 0, 15), children=[
        part("Handle", "Box", "Wood", pos=(0, -0.06, 0), scale=(0.08, 0.74, 0.08)),
        part("Grip", "Box", "Black", pos=(0, -0.36, 0), scale=(0.095, 0.14, 0.095)),
        part("Head", "Box", "Metal", pos=(0.08, 0.2, 0), scale=(0.22, 0.17, 0.08)),
        part("Poll", "Box", "Metal", pos=(-0.07, 0.2, 0), scale=(0.12, 0.14, 0.09)),
        part("Cheek_Top", "Box", "Metal", pos=(0.22, 0.27, 0), rot=(0, 0, 32), scale=(0.2, 0.1, 0.065)),
        part("Cheek_Bottom", "Box", "Metal", pos=(0.22, 0.13, 0), rot=(0, 0, -32), scale=(0.2, 0.1, 0.065)),
        part("Blade", "Box", "Metal", pos=(0.27, 0.2, 0), scale=(0.12, 0.4, 0.055)),
        part("Edge", "Cylinder", "White", pos=(0.32, 0.2, 0), rot=(90, 0, 0), scale=(0.12, 0.035, 0.46)),
    ])


def bottle():
    """A green wine bottle with a cork and a label."""
    return obj("Bottle", children=[
        part("Body", "Cylinder", "Bottle_Green", pos=(0, -0.17, 0), scale=(0.28, 0.2, 0.28)),
        part("Shoulder", "LowSphere", "Bottle_Green", pos=(0, 0.03, 0), scale=(0.28, 0.18, 0.28)),
        part("Neck", "Cylinder", "Bottle_Green", pos=(0, 0.19, 0), scale=(0.1, 0.1, 0.1)),
        part("Foil", "Cylinder", "Sign_Red", pos=(0, 0.3, 0), scale=(0.11, 0.04, 0.11)),
        part("Cork", "Cylinder", "Cork", pos=(0, 0.36, 0), scale=(0.08, 0.03, 0.08)),
        part("Label", "Box", "White", pos=(0, -0.16, -0.135), scale=(0.2, 0.16, 0.02)),
        part("Label_Band", "Box", "Sign_Red", pos=(0, -0.12, -0.147), scale=(0.2, 0.035, 0.01)),
    ])


def chainsaw():
    """An orange chainsaw in profile: motor with a loop handle, and a long toothed bar."""
    teeth = []
    for i in range(6):
        x = -0.02 + 0.085 * i
        teeth.append(part("ToothTop%d" % i, "Box", "Black", pos=(x, 0.06, 0), rot=(0, 0, 45), scale=(0.04, 0.04, 0.03)))
        teeth.append(part("ToothBottom%d" % i, "Box", "Black", pos=(x, -0.06, 0), rot=(0, 0, 45), scale=(0.04, 0.04, 0.03)))
    return obj("Chainsaw", children=[
        part("Body", "Box", "Chainsaw_Orange", pos=(-0.24, 0, 0), scale=(0.3, 0.24, 0.2)),
        part("Handle", "Torus", "Black", pos=(-0.24, 0.13, 0), rot=(90, 0, 0), scale=(0.34, 0.2, 0.28)),
        part("Rear_Grip", "Box", "Black", pos=(-0.42, 0.02, 0), scale=(0.08, 0.16, 0.08)),
        part("Guard", "Box", "Black", pos=(-0.08, 0.0, 0), scale=(0.04, 0.26, 0.16)),
        part("Bar", "Box", "Metal", pos=(0.18, 0, 0), scale=(0.48, 0.11, 0.03)),
        part("Tip", "Cylinder", "Metal", pos=(0.42, 0, 0), rot=(90, 0, 0), scale=(0.11, 0.015, 0.11)),
        *teeth,
    ])


def pumpkin():
    """A jack-o'-lantern: ribbed orange body, a stem and leaf, a carved grin."""
    lobes = [part("Lobe%d" % i, "LowSphere", "Pumpkin", pos=(0.14 * math.sin(a), 0, 0.12 * math.cos(a)),
                  scale=(0.34, 0.44, 0.34)) for i, a in enumerate(math.radians(d) for d in range(0, 360, 60))]
    face = [
        part("Eye_L", "Cone", "Black", pos=(-0.1, 0.06, -0.255), rot=(-12, 0, 0), scale=(0.12, 0.1, 0.02)),
        part("Eye_R", "Cone", "Black", pos=(0.1, 0.06, -0.255), rot=(-12, 0, 0), scale=(0.12, 0.1, 0.02)),
        part("Nose", "Cone", "Black", pos=(0, -0.02, -0.27), rot=(-5, 0, 0), scale=(0.06, 0.05, 0.02)),
        part("Mouth", "Box", "Black", pos=(0, -0.1, -0.26), rot=(5, 0, 0), scale=(0.26, 0.06, 0.02)),
        part("Tooth_L", "Box", "Pumpkin", pos=(-0.05, -0.085, -0.27), scale=(0.04, 0.035, 0.02)),
        part("Tooth_R", "Box", "Pumpkin", pos=(0.05, -0.115, -0.27), scale=(0.04, 0.035, 0.02)),
    ]
    return obj("Pumpkin", scale=(1.15, 1.15, 1.15), children=[
        part("Core", "LowSphere", "Pumpkin", scale=(0.56, 0.44, 0.52)),
        *lobes,
        part("Stem", "Cylinder", "Stem", pos=(0.01, 0.25, 0), rot=(0, 0, 12), scale=(0.07, 0.06, 0.07)),
        part("Leaf", "Leaf", "Leaf", pos=(0.04, 0.25, 0), rot=(0, 30, -30), scale=(0.35, 0.35, 0.35)),
        *face,
    ])


def shark():
    """A shark in profile (nose to the left): grey back, white belly, fin, forked tail, teeth."""
    teeth = [part("Tooth%d" % i, "Cone", "White", pos=(-0.3 + 0.035 * i, -0.04, -0.085), rot=(180, 0, 0),
                  scale=(0.03, 0.045, 0.015)) for i in range(4)]
    return obj("Shark", children=[
        part("Body", "LowSphere", "Shark", pos=(-0.02, 0, 0), scale=(0.72, 0.28, 0.24)),
        part("Belly", "LowSphere", "White", pos=(-0.04, -0.05, 0), scale=(0.6, 0.18, 0.2)),
        part("Fin", "Cone", "Shark", pos=(0.02, 0.2, 0), rot=(0, 0, -25), scale=(0.2, 0.24, 0.04)),
        part("Tail_Top", "Cone", "Shark", pos=(0.38, 0.1, 0), rot=(0, 0, -35), scale=(0.12, 0.3, 0.04)),
        part("Tail_Bottom", "Cone", "Shark", pos=(0.37, -0.07, 0), rot=(0, 0, -145), scale=(0.1, 0.2, 0.04)),
        part("Flipper_L", "Cone", "Shark", pos=(-0.05, -0.1, -0.1), rot=(-40, 0, -120), scale=(0.1, 0.2, 0.03)),
        part("Flipper_R", "Cone", "Shark", pos=(-0.05, -0.1, 0.1), rot=(40, 0, -120), scale=(0.1, 0.2, 0.03)),
        part("Eye_L", "LowSphere", "Black", pos=(-0.24, 0.05, -0.1), scale=(0.04, 0.05, 0.03)),
        part("Eye_R", "LowSphere", "Black", pos=(-0.24, 0.05, 0.1), scale=(0.04, 0.05, 0.03)),
        part("Mouth", "Box", "Mouth", pos=(-0.27, -0.05, 0), rot=(0, 0, -12), scale=(0.14, 0.025, 0.19)),
        *teeth,
    ])


def scissors():
    """Open scissors, points up; "BladeA" and "BladeB" turn about the pin (the scissors
    gimmick snips them)."""
    def blade(name, sign):
        return obj(name, rot=(0, 0, 12 * sign), children=[
            part("Blade", "Cone", "Metal", pos=(0, 0.21, 0.012 * sign), scale=(0.09, 0.46, 0.02)),
            part("Shank", "Box", "Metal", pos=(0.02 * sign, -0.07, 0.012 * sign), rot=(0, 0, 20 * sign),
                 scale=(0.05, 0.14, 0.02)),
            part("Handle", "Torus", "Scissors_Handle", pos=(0.07 * sign, -0.2, 0), rot=(90, 0, 0), scale=(0.24, 0.3, 0.3)),
        ])
    return obj("Scissors", children=[blade("BladeA", 1), blade("BladeB", -1),
                                      part("Pin", "Cylinder", "Black", rot=(90, 0, 0), scale=(0.05, 0.03, 0.05))])


BUILDERS = {
    "Ring_Diamond": lambda: ring("Ring_Diamond", "Diamond"), "Ring_Ruby": lambda: ring("Ring_Ruby", "Ruby"),
    "Ring_Sapphire": lambda: ring("Ring_Sapphire", "Sapphire"), "Box": gift_box, "Bee": bee, "Axs": axe,
    "Bottle": bottle, "Chainsaw": chainsaw, "Pumpkin": pumpkin, "Shark": shark, "Scissors": scissors,
}


# --------------------------------------------------------------------------- arches

POST_X = 1.12


def heart(name, pos, s, mat="Heart"):
    return obj(name, pos=pos, scale=(s, s, s), children=[
        part("Lobe_L", "LowSphere", mat, pos=(-0.17, 0.1, 0), scale=(0.42, 0.42, 0.25)),
        part("Lobe_R", "LowSphere", mat, pos=(0.17, 0.1, 0), scale=(0.42, 0.42, 0.25)),
        part("Point", "Box", mat, pos=(0, -0.07, 0), rot=(0, 0, 45), scale=(0.42, 0.42, 0.24)),
    ])


def good_arch(name, x, mat, panel):
    """Round posts and a semicircular arch, a heart on a round badge at its crown."""
    spring = 1.95
    arc = [part("Arc", "ArchTube", mat, pos=(0, spring, 0), scale=(POST_X, POST_X, POST_X * 1.1)),
           part("Arc_Inner", "ArchTube", "Gate_Post", pos=(0, spring, 0.0), scale=(POST_X - 0.17, POST_X - 0.17, 0.9))]
    return obj(name, pos=(x, 0, 0), children=[
        part("Post_L", "Cylinder", "Gate_Post", pos=(-POST_X, spring / 2, 0), scale=(0.2, spring / 2, 0.2)),
        part("Post_R", "Cylinder", "Gate_Post", pos=(POST_X, spring / 2, 0), scale=(0.2, spring / 2, 0.2)),
        part("Knob_L", "LowSphere", mat, pos=(-POST_X, spring, 0), scale=(0.3, 0.3, 0.3)),
        part("Knob_R", "LowSphere", mat, pos=(POST_X, spring, 0), scale=(0.3, 0.3, 0.3)),
        *arc,
        part("Panel", "Box", panel, pos=(0, 1.2, 0), scale=(2.1, 2.2, 0.02)),
        part("Badge", "Cylinder", "White", pos=(0, spring + POST_X, 0.14), rot=(90, 0, 0), scale=(0.62, 0.04, 0.62)),
        part("Badge_Ring", "Torus", mat, pos=(0, spring + POST_X, 0.14), rot=(90, 0, 0), scale=(0.7, 0.5, 0.7)),
        heart("Sign", (0, spring + POST_X - 0.01, 0.19), 0.75),
    ])


def bad_arch(name, x, mat, panel):
    """Square posts and a flat beam with a jagged saw-tooth crest, a cross on a diamond sign."""
    beam_y = 2.35
    teeth = [part("Tooth%d" % i, "Box", mat, pos=(-1.0 + 0.4 * i, beam_y + 0.1, 0), rot=(0, 0, 45),
                  scale=(0.26, 0.26, 0.18)) for i in range(6)]
    return obj(name, pos=(x, 0, 0), children=[
        part("Post_L", "Box", "Gate_Post", pos=(-POST_X, beam_y / 2, 0), rot=(0, 45, 0), scale=(0.26, beam_y, 0.26)),
        part("Post_R", "Box", "Gate_Post", pos=(POST_X, beam_y / 2, 0), rot=(0, 45, 0), scale=(0.26, beam_y, 0.26)),
        part("Beam", "Box", mat, pos=(0, beam_y, 0), scale=(2.5, 0.22, 0.22)),
        *teeth,
        part("Panel", "Box", panel, pos=(0, 1.2, 0), scale=(2.1, 2.2, 0.02)),
        part("Sign", "Box", "White", pos=(0, beam_y + 0.5, 0.12), rot=(0, 0, 45), scale=(0.6, 0.6, 0.05)),
        part("Sign_Edge", "Box", mat, pos=(0, beam_y + 0.5, 0.1), rot=(0, 0, 45), scale=(0.72, 0.72, 0.04)),
        part("Cross_A", "Box", mat, pos=(0, beam_y + 0.5, 0.16), rot=(0, 0, 45), scale=(0.5, 0.11, 0.03)),
        part("Cross_B", "Box", mat, pos=(0, beam_y + 0.5, 0.16), rot=(0, 0, -45), scale=(0.5, 0.11, 0.03)),
    ])
