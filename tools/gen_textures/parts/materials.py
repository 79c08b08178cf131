"""The shared materials. Colours are one cheerful palette; shared materials keep batches few."""


def rgb(r, g, b, a=1.0):
    return [round(r, 3), round(g, 3), round(b, 3), a]


LIT = {
    # course
    # The floor is a dusty rose under white lane lines and a white kerb; the hedges are a deep
    # myrtle green with blossom on top, darker than the meadow and the floor alike.
    "Floor_Edge": rgb(1.0, 0.98, 0.95), "Floor_Soil": rgb(0.62, 0.4, 0.32), "Lane_Line": rgb(1, 1, 1),
    "Hedge": rgb(0.12, 0.42, 0.3), "Hedge_Top": rgb(1.0, 0.72, 0.84), "Stone": rgb(0.96, 0.93, 0.88),
    "Pit": rgb(0.3, 0.2, 0.2), "Pit_Wall": rgb(0.5, 0.33, 0.27),
    # flowers: each course kind in its colour group's display colour (red, blue, orange and
    # light pink), as the bouquet and the gauges show it
    "Flower_Dahlia_Pink": rgb(1.0, 0.62, 0.8),  # the girl's hair flower
    "Flower_Dahlia_Red": rgb(1.0, 0.33, 0.35), "Flower_Dahlia_Blue": rgb(0.35, 0.44, 1.0),
    "Flower_Dahlia_Orange": rgb(1.0, 0.65, 0.3), "Flower_Gerbera_LightPink": rgb(1.0, 0.76, 1.0),
    "Flower_Center": rgb(1.0, 0.8, 0.22), "Flower_Center_Dark": rgb(0.42, 0.26, 0.14),
    "Stem": rgb(0.34, 0.68, 0.3), "Leaf": rgb(0.42, 0.78, 0.34),
    "Pot": rgb(0.9, 0.5, 0.34), "Pot_Rim": rgb(1.0, 0.66, 0.46), "Soil": rgb(0.45, 0.3, 0.2),
    "Bouquet_Head": rgb(1, 1, 1), "Ribbon": rgb(1.0, 0.88, 0.3),
    # gates and presents
    "Gate_Plus": rgb(0.35, 0.72, 1.0), "Gate_Minus": rgb(1.0, 0.4, 0.42), "Gate_Post": rgb(0.98, 0.98, 1.0),
    "Gold": rgb(1.0, 0.8, 0.25), "Ruby": rgb(0.92, 0.1, 0.28), "Sapphire": rgb(0.15, 0.38, 0.98),
    "Gift_Box": rgb(1.0, 0.42, 0.58),
    "Bee_Yellow": rgb(1.0, 0.82, 0.12), "Black": rgb(0.13, 0.13, 0.16), "Metal": rgb(0.76, 0.8, 0.85),
    "Wood": rgb(0.64, 0.42, 0.24), "Cork": rgb(0.8, 0.62, 0.42), "White": rgb(0.97, 0.97, 0.97),
    "Chainsaw_Orange": rgb(1.0, 0.5, 0.1), "Pumpkin": rgb(1.0, 0.56, 0.1), "Shark": rgb(0.5, 0.62, 0.74),
    "Scissors_Handle": rgb(0.92, 0.22, 0.28),
    # gimmicks
    "Sign_Red": rgb(0.93, 0.2, 0.22), "Sign_Yellow": rgb(1.0, 0.84, 0.2), "Sign_Leg": rgb(0.3, 0.32, 0.4),
    "Gimmick_Pink": rgb(1.0, 0.55, 0.76), "Gimmick_Green": rgb(0.45, 0.85, 0.55), "Gimmick_Purple": rgb(0.66, 0.5, 0.95),
    "Jump_Ramp": rgb(0.16, 0.7, 0.86), "Jump_Foot": rgb(0.2, 0.3, 0.5),
    # characters
    "Skin": rgb(1.0, 0.85, 0.72), "Hair_Boy": rgb(0.36, 0.23, 0.15), "Shirt": rgb(0.36, 0.62, 0.96),
    "Pants": rgb(0.24, 0.28, 0.46), "Shoe": rgb(0.96, 0.96, 0.96), "Eye": rgb(0.12, 0.1, 0.12),
    "Mouth": rgb(0.86, 0.3, 0.36), "Blush": rgb(1.0, 0.62, 0.64), "Tear": rgb(0.5, 0.78, 1.0),
    "Hair_Girl": rgb(0.62, 0.34, 0.2), "Dress": rgb(1.0, 0.56, 0.74), "Dress_Light": rgb(1.0, 0.84, 0.9),
    # goal
    "Goal_Arch": rgb(1.0, 0.78, 0.86), "Heart": rgb(1.0, 0.3, 0.46), "Carpet": rgb(0.92, 0.3, 0.4),
    # scenery beside the course and the chapel behind the goal
    "Tree_Leaves": rgb(0.3, 0.62, 0.36), "Tree_Blossom": rgb(1.0, 0.7, 0.82), "Trunk": rgb(0.55, 0.38, 0.28),
    "Fence": rgb(1.0, 1.0, 0.98), "Chapel_Wall": rgb(1.0, 0.96, 0.92), "Chapel_Roof": rgb(0.62, 0.5, 0.82),
    "Chapel_Window": rgb(0.55, 0.75, 1.0), "Hill": rgb(0.55, 0.78, 0.5),
}

TRANSPARENT = {
    "Diamond": rgb(0.86, 0.97, 1.0, 0.82), "Wing": rgb(1, 1, 1, 0.55), "Bottle_Green": rgb(0.28, 0.7, 0.38, 0.82),
    "Gate_Panel_Plus": rgb(0.45, 0.78, 1.0, 0.28), "Gate_Panel_Minus": rgb(1.0, 0.45, 0.48, 0.28),
}

UNLIT = {"Lamp_Red": rgb(1.0, 0.25, 0.2), "Lamp_Off": rgb(0.35, 0.12, 0.12)}

# Blob shadows: a soft dark disc laid flat under whatever stands on the floor.
SHADOW = {"Blob_Shadow": ("Textures/Blob_Shadow", rgb(0.2, 0.1, 0.16, 0.55))}

PARTICLES = {
    "Particle_Confetti": None, "Particle_Soft": "Textures/Particle_Soft", "Particle_Petal": "Textures/Particle_Petal",
    "Particle_Star": "Textures/Particle_Star", "Particle_Heart": "Textures/Particle_Heart",
}


def all_materials():
    out = {}
    for name, color in LIT.items():
        out["Materials/" + name] = {"shader": "Lit", "color": color}
    for name, color in TRANSPARENT.items():
        out["Materials/" + name] = {"shader": "Transparent", "color": color}
    for name, color in UNLIT.items():
        out["Materials/" + name] = {"shader": "Unlit", "color": color}
    for name, (tex, color) in SHADOW.items():
        out["Materials/" + name] = {"shader": "UnlitTransparent", "color": color, "texture": tex}
    for name, tex in PARTICLES.items():
        m = {"shader": "Particle", "color": rgb(1, 1, 1)}
        if tex:
            m["texture"] = tex
        out["Materials/" + name] = m
    out["Materials/Grass_Field"] = {"shader": "Lit", "color": rgb(1, 1, 1), "texture": "Textures/Grass_Field",
                                    "textureScale": [20, 40]}
    # The wrapping of the bouquets: its four colour bands are set per bouquet by the game;
    # the band limits start far to the left, so a fresh wrapping shows its own paper colour.
    out["Materials/Bouquet_Wrap"] = {
        "shader": "BouquetWrap", "color": rgb(1.0, 0.9, 0.93),
        "colors": {"_AddColor1": rgb(1.0, 0.33, 0.35), "_AddColor2": rgb(0.35, 0.44, 1.0),
                   "_AddColor3": rgb(1.0, 0.65, 0.3), "_AddColor4": rgb(1.0, 0.76, 1.0)},
        "floats": {"_NotColorPos1": -1000, "_NotColorPos2": -1000, "_NotColorPos3": -1000, "_NotColorPos4": -1000},
    }
    # The floor materials: the course floor samples u = 0 and repeats v along its length.
    for digit, tint in (("1", rgb(1.0, 1.0, 1.0)), ("2", rgb(0.88, 1.0, 0.94)), ("3", rgb(0.94, 0.92, 1.0))):
        out["Prefab/Stage/Mat_Stage_Change_00" + digit] = {"shader": "Lit", "color": tint,
                                                            "texture": "Textures/Floor_Bands"}
    return out
