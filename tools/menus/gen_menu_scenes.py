#!/usr/bin/env python3
"""Writes the menu scenes (assets/Scenes/): the title, the title overlay, the debug main menu,
the debug settings screen, the save/load test and the splash screen.

Run from anywhere: python3 tools/menus/gen_menu_scenes.py
The canvases are laid out at 1080x1920 and matched to the screen height. Shapes come from the
generated sheet Textures/UI_Menu (tools/gen_textures/parts/ui_sprites.py), tinted here.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes")
BOLD = "bold"  # the system's bold face (DejaVu Sans Bold); data never names a system path
ROUND = "Textures/UI_Menu#Round"
CIRCLE = "Textures/UI_Menu#Circle"
RING = "Textures/UI_Menu#Ring"

ROSE = [0.91, 0.33, 0.52, 1]
DEEP = [0.45, 0.1, 0.25, 1]
NAVY = [0.2, 0.24, 0.45, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.36, 0.74, 0.45, 1]
GREY = [0.55, 0.55, 0.6, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), anchor_max=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(color, sprite=ROUND, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sprite == ROUND:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(s, size, color=WHITE, align="MiddleCenter", bold=True):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
         "horizontalOverflow": "Overflow"}
    if bold:
        c["font"] = BOLD
    return c


def shadow(color=(0.3, 0.05, 0.15, 0.7), d=(5, -5)):
    return {"type": "Shadow", "effectColor": list(color), "effectDistance": list(d)}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(s, size, color=WHITE, name="Text", align="MiddleCenter", pos=(0, 0)):
    return obj(name, [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                       "anchoredPosition": list(pos)}, text(s, size, color, align)])


def button(name, s, anchor, size, pos=(0, 0), color=ROSE, text_color=WHITE, font=54, children=None):
    kids = [label(s, font, text_color)] + (children or [])
    return obj(name, [rect(anchor, size, pos), image(color, raycast=True), {"type": "Button"}], kids)


def switch_row(name, caption, off_name, y):
    # The state pill on the right: green "ON", covered by the grey "OFF" mark while off.
    state = [
        obj("Image_On", [rect((1, 0.5), (190, 86), (-120, 0)), image(GREEN)], [label("ON", 46)]),
        obj(off_name, [rect((1, 0.5), (190, 86), (-120, 0)), image(GREY)], [label("OFF", 46)]),
    ]
    kids = [label(caption, 50, DEEP, align="MiddleLeft", pos=(50, 0))] + state
    return obj(name, [rect((0.5, 1), (760, 130), (0, y)), image([1, 0.9, 0.93, 1], raycast=True), {"type": "Button"}], kids)


def name_plate(anchor_y, scale_text=1.0):
    return obj("Title_Name", [rect((0.5, anchor_y), (900, 250)), image([1, 1, 1, 0.88])], [
        obj("Text_GameName", [full(), text("Petalway", int(170 * scale_text), ROSE), shadow((0.45, 0.1, 0.25, 0.6), (6, -6))]),
    ])


def tap_prompt():
    return obj("TapToStart", [rect((0.5, 0.12), (780, 130)), image([0.2, 0.24, 0.45, 0.82]),
                              {"type": "TitleTextPulse", "period": 1.2, "scale": 0.08, "minAlpha": 0.6}], [
        obj("Text_TapToStart", [full(), text("TAP TO START", 70), shadow((0, 0, 0, 0.5), (4, -4))]),
    ])


def close_button(name):
    """A round cross in a dialog's top right corner; it closes the dialog as a tap outside does."""
    return obj(name, [rect((1, 1), (120, 120), (-75, -75)), image(ROSE, sprite=CIRCLE, raycast=True), {"type": "Button"}],
               [label("\u00d7", 96)])


def option_ui(with_debug_entry):
    """The option button, the dimmed back button, the panel, the credits and the error dialog."""
    rows = [
        switch_row("Button_Music", "MUSIC", "Image_MusicOff", -190),
        switch_row("Button_Se", "SOUND EFFECTS", "Image_SeOff", -340),
        switch_row("Button_VibrationOn", "VIBRATION", "Image_VibrationOff", -490),
        button("Button_Credit", "CREDITS", (0.5, 1), (760, 110), (0, -650), NAVY, font=48),
        button("Button_TermsOfUse", "TERMS OF USE", (0.5, 1), (760, 110), (0, -780), NAVY, font=48),
        button("Button_PrivacyPolicy", "PRIVACY POLICY", (0.5, 1), (760, 110), (0, -910), NAVY, font=48),
    ]
    if with_debug_entry:
        rows.append(button("Button_Debug", "DEBUG MENU", (0.5, 1), (760, 100), (0, -1040), GREY, font=44))
    panel = obj("Option", [rect((0.5, 0.5), (880, 1160))], [
        obj("OptionPanel", [full(), image(WHITE, raycast=True)], [
            obj("Text_OptionTitle", [rect((0.5, 1), (800, 120), (0, -80)), text("OPTIONS", 72, ROSE)]),
        ] + rows + [close_button("Button_OptionClose")]),
    ])
    credit = obj("Daialog_Credit", [rect((0.5, 0.5), (880, 900)), image(WHITE, raycast=True)], [
        obj("Text_CreditTitle", [rect((0.5, 1), (800, 120), (0, -90)), text("CREDITS", 72, ROSE)]),
        obj("Text_Credit", [rect((0.5, 0.5), (800, 560), (0, -20)),
                            text("Petalway\n\nGame, art and sound\nmade in-house\non our own engine\n\nThank you for playing!", 46,
                                 DEEP, bold=False)]),
        button("Button_CreditClose", "CLOSE", (0.5, 0), (420, 110), (0, 100), NAVY, font=48),
    ])
    error = obj("ConnectionError", [rect((0.5, 0.5), (820, 420)), image(WHITE, raycast=True)], [
        obj("Text_Error", [full(), text("No connection.\nPlease try again later.", 48, DEEP)]),
    ])
    return [
        button("Button_Option", "OPTIONS", (1, 1), (300, 110), (-190, -90), [1, 1, 1, 0.92], ROSE, 46),
        obj("Button_OptionBack", [full(), image([0, 0, 0, 0.55], sprite=None, raycast=True), {"type": "Button"}]),
        panel,
        credit,
        error,
        obj("Debug", [rect((0, 0), (10, 10))]),
        obj("DebugStageSelect", [rect((0.5, 0.5), (10, 10))], [label("01", 40), obj("StageSelectContent", [full()])]),
    ]


def canvas(name, order, components=None, children=None):
    comps = [full(), {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order,
                      "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}]
    return obj(name, comps + (components or []), children)


def write(name, note, objects):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump({"_note": note + " Written by tools/menus/gen_menu_scenes.py.", "name": name, "objects": objects}, f,
                  indent=1, ensure_ascii=False)
        f.write("\n")


def fix_none_sprites(o):
    if isinstance(o, dict):
        if o.get("type") == "Image" and o.get("sprite") is None:
            o.pop("sprite")
            o.pop("imageType", None)
        for v in o.values():
            fix_none_sprites(v)
    elif isinstance(o, list):
        for v in o:
            fix_none_sprites(v)


def camera(pos=(0, 0, -10), rot=(0, 0, 0), bg=(1, 0.9, 0.93, 1), ortho=True):
    cam = {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": list(bg)}
    if ortho:
        cam.update({"orthographic": True, "orthographicSize": 5})
    else:
        cam.update({"fieldOfView": 50, "farClip": 200})
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot), "components": [cam]}


def title_set():
    """The 3D set: a lawn, the runner (running on the spot) and the girl (waiting) among flowers."""
    def flower(kind, x, z, yaw, spin=0):
        o = {"name": "Flower_" + kind + "_" + str(x), "template": "Prefab/Flower/Model/Flower_" + kind,
             "position": [x, 0.86, z], "rotation": [0, yaw, 0]}
        if spin:
            o["components"] = [{"type": "TitleSetActor", "spin": spin}]
        return o
    return {"name": "Root", "children": [
        {"name": "Lawn", "template": "Prefab/Stage/StageOut_001", "position": [0, 0, 10], "scale": [40, 1, 40]},
        {"name": "Runner", "template": "Prefab/Human/Human_Boy_001", "position": [-0.75, 0, 0], "rotation": [0, 160, 0],
         "components": [{"type": "TitleSetActor", "bools": ["isRun"]}]},
        {"name": "Girl", "template": "Prefab/Goal/Girl_001", "position": [0.75, 0, 0.2], "rotation": [0, 200, 0]},
        flower("Dahlia_Red", -1.55, 1.4, 170, 20), flower("Dahlia_Yellow", 1.6, 1.6, 190, -25),
        flower("Gerbera_Pink", -0.1, 3.0, 180, 25), flower("Dahlia_Pink", 2.0, 3.4, 200, -20),
        flower("Dahlia_Red", -2.1, 3.6, 180, 15),
        {"name": "SetFlower_Left", "template": "Prefab/Flower/SetFlower_001", "position": [-2.4, 0, 5.5], "rotation": [0, 180, 0]},
        {"name": "SetFlower_Right", "template": "Prefab/Flower/SetFlower_002", "position": [2.4, 0, 5.5], "rotation": [0, 180, 0]},
    ]}


def menu_title():
    objects = [
        camera((0, 2.0, -5.2), (9, 0, 0), (0.62, 0.8, 0.98, 1), ortho=False),
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [1, 0.96, 0.9], "intensity": 1.0}]},
        {"name": "AppControl", "components": [{"type": "MenuTitle"}, {"type": "TitleOperator"}]},
        canvas("AppCanvas", 2, children=[name_plate(0.8), tap_prompt()] + option_ui(True)),
        canvas("LowCanvas", -1),
        canvas("BackGroundCanvas", -2),
        title_set(),
    ]
    write("MenuTitle", "The title: its 3D set (the runner and the girl among flowers), the game's name, the tap prompt "
          "and the option panel; its script preloads the main game and hands over to it. It stays open under the "
          "main game for the whole run.", objects)


FINGER = "Textures/UI_Menu#Finger"


def first_play_hint():
    """The first play's hint over the course: a line under the recipe bar, and a finger that
    sways left and right over "DRAG TO STEER" until the first drag. A canvas of its own beside
    the overlay's (not named "...Canvas", so the title's hiding leaves it alone)."""
    mix = obj("MixLine", [rect((0.5, 1), (760, 110), (0, -400)), image([0.2, 0.24, 0.45, 0.85])], [
        obj("Text_MixLine", [full(), text("\u25b2 THE MIX TO COLLECT \u25b2", 54), shadow((0, 0, 0, 0.5), (3, -3))]),
    ], active=False)
    finger = obj("Steer", [rect((0.5, 0.2), (760, 360))], [
        obj("Text_DragToSteer", [rect((0.5, 0), (680, 110), (0, 55)), image([0.2, 0.24, 0.45, 0.85])], [
            obj("Text", [full(), text("\u25c0 DRAG TO STEER \u25b6", 60), shadow((0, 0, 0, 0.5), (3, -3))]),
        ]),
        obj("Image_Finger", [rect((0.5, 1), (190, 190), (0, -110)), image(WHITE, sprite=FINGER)]),
    ], active=False)
    return obj("FirstPlayHint", [full(), {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 9,
                                          "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
                                 {"type": "FirstPlayHint"}], [mix, finger])


def overlay():
    # The stage number's texts sit straight under the canvas (the game flow reads "Text_StageNo"
    # there), over a backing plate of their own, close under the name, so that it ends above
    # the runner's hair in the close view.
    level_y = 0.698
    plate = obj("LevelPlate", [rect((0.5, level_y), (520, 116)), image([1, 1, 1, 0.85])])
    level = [plate,
             obj("Text_Level", [rect((0.5, level_y), (300, 110), (-66, 0)), text("LEVEL", 68, DEEP)]),
             obj("Text_StageNo", [rect((0.5, level_y), (160, 110), (136, 0)), text("01", 76, ROSE)])]
    objects = [canvas("AppCanvas", 10, [{"type": "MenuTitleOverRay"}],
                      [name_plate(0.8)] + level + [tap_prompt()] + option_ui(True)),
               first_play_hint()]
    write("MenuTitle_OverRay", "The title overlay over the stage before play: the game's name, the stage number, the "
          "option panel and a tap anywhere to start.", objects)


def debug_bg():
    return obj("Backing", [full(), image([0.16, 0.2, 0.36, 1], sprite=None)])


def dbg_main_menu():
    objects = [
        camera(bg=(0.1, 0.15, 0.35, 1)),
        {"name": "AppControl", "components": [{"type": "DbgMainMenu"}]},
        canvas("AppCanvas", 2, children=[
            debug_bg(),
            obj("Text_MenuName", [rect((0.5, 0.85), (1000, 160)), text("DEBUG MENU", 96)]),
            obj("Text_MenuNameJa", [rect((0.5, 0.78), (1000, 100)), text("デバッグメニュー", 56, [0.8, 0.85, 1, 1], bold=False)]),
            button("Button_Game_Start", "GAME START", (0.5, 0.6), (760, 150), font=60),
            button("Button_MenuTitle", "TITLE", (0.5, 0.48), (760, 150), font=60),
            button("Button_TestSaveLoad", "SAVE / LOAD TEST", (0.5, 0.36), (760, 150), color=NAVY, font=60),
        ]),
    ]
    write("DbgMainMenu", "The debug main menu: the splash (and from there the debug settings), the title, the "
          "save/load test.", objects)


def pair(name, caption, on, off, y):
    return obj(name, [rect((0.5, 1), (960, 130), (0, y))], [
        obj("Text_Caption", [rect((0, 0.5), (420, 120), (230, 0)), text(caption, 46, WHITE, "MiddleLeft")]),
        button("endOn", on, (1, 0.5), (230, 110), (-390, 0), WHITE, NAVY, 44),
        button("endOff", off, (1, 0.5), (230, 110), (-140, 0), WHITE, NAVY, 44),
    ])


def test_setting():
    force = obj("Debug_ForceCheck", [rect((0.5, 1), (1000, 800), (0, -900))], [
        pair("ReseltText", "RESULT TEXT", "ON", "OFF", -60),
        pair("Player", "PLAYER", "GIRL", "BOY", -210),
        pair("DebugStage", "DEBUG STAGE", "ON", "OFF", -360),
        obj("RandomSeed", [rect((0.5, 1), (960, 130), (0, -510))], [
            button("Button_RandomSeed", "LOCK SEED", (0, 0.5), (420, 110), (230, 0), NAVY, font=44),
        ]),
    ])
    picker = obj("DebugStageSelect", [rect((0.5, 0.5), (1000, 1300)), image(WHITE, raycast=True)], [
        obj("Text", [rect((0.5, 1), (900, 120), (0, -80)), text("01", 80, ROSE)]),
        obj("StageSelectContent", [rect((0.5, 1), (920, 1000), (0, -640))]),
        button("StageNoButton", "0", (0.5, 1), (130, 110), (0, -200), ROSE, font=48),
        button("Button_PickerClose", "CLOSE", (0.5, 0), (400, 100), (0, 70), NAVY, font=44),
    ])
    objects = [
        camera(bg=(0.1, 0.15, 0.35, 1)),
        {"name": "AppControl", "components": [{"type": "DebugSet"}]},
        canvas("AppCanvas", 2, children=[
            debug_bg(),
            obj("Text_MenuName", [rect((0.5, 1), (1000, 140), (0, -110)), text("DEBUG SETTINGS", 84)]),
            button("Button_DebugStageSelect", "PICK STAGE", (0.5, 1), (760, 130), (0, -300), ROSE, font=56),
            force,
            button("SaveDataDelete", "DELETE SAVE DATA", (0.5, 0), (760, 120), (0, 560), [0.85, 0.3, 0.3, 1], font=48),
            button("Button_Start", "START", (0.5, 0), (520, 150), (-270, 300), GREEN, font=60),
            button("Button_TestStageStart", "TEST STAGE", (0.5, 0), (520, 150), (270, 300), NAVY, font=56),
            picker,
        ]),
    ]
    write("TestSetting", "The debug settings screen: the stage picker, the debug switches, the save data reset, and "
          "the start into the title.", objects)


def test_save_load():
    def panel(name, s, y):
        return obj(name, [rect((0.5, 0.5), (760, 120), (0, y)), image([1, 1, 1, 0.15])], [label(s, 50)])
    objects = [
        camera(bg=(0.1, 0.15, 0.35, 1)),
        {"name": "AppControl", "components": [{"type": "TestSaveLoad"}]},
        canvas("AppCanvas", 2, children=[
            debug_bg(),
            obj("Text_MenuName", [rect((0.5, 0.85), (1000, 140)), text("SAVE / LOAD TEST", 80)]),
            panel("Panel_Exist", "SAVE DATA", 420),
            panel("Button_Rank", "RANK", 280),
            panel("Button_Exp", "EXP", 140),
            button("Button_Save", "SAVE", (0.5, 0.5), (500, 130), (0, -60), GREEN, font=56),
            button("Button_Load", "LOAD", (0.5, 0.5), (500, 130), (0, -220), NAVY, font=56),
            button("Button_Delete", "DELETE", (0.5, 0.5), (500, 130), (0, -380), [0.85, 0.3, 0.3, 1], font=56),
            button("Button_Back", "BACK", (0.5, 0.5), (500, 130), (0, -600), GREY, font=56),
        ]),
    ]
    write("TestSaveLoad", "The save/load test: save, load and delete the save file by hand.", objects)


def splash():
    objects = [
        camera(bg=(1, 0.9, 0.93, 1)),
        {"name": "AppControl", "components": [{"type": "SplashScreen"}]},
        canvas("AppCanvas", 2, children=[
            name_plate(0.55),
            obj("Text_Loading", [rect((0.5, 0.2), (600, 100)), text("Loading", 56, ROSE), {"type": "TestLoadingText"}]),
            obj("Image_LoadingRing", [rect((0.5, 0.3), (160, 160)),
                                      image(ROSE, sprite=RING, imageType="Filled", fillMethod="Radial360", fillAmount=0),
                                      {"type": "TestLoadingImage"}]),
        ]),
    ]
    write("SplashScreen", "The splash the debug main menu opens first: the game's name and the loading animations, then "
          "the debug settings.", objects)


def main():
    global write
    plain_write = write

    def checked_write(name, note, objects):
        fix_none_sprites(objects)
        plain_write(name, note, objects)
    write = checked_write
    menu_title()
    overlay()
    dbg_main_menu()
    test_setting()
    test_save_load()
    splash()


if __name__ == "__main__":
    main()
