"""Writes the in-game HUD objects into assets/Scenes/MainGame.json: the children of "AppCanvas"
after "Debug" (the bouquet size labels and the result tap) and "BGCameraCanvas" under "BGRoot"
(gauges, present slots, heart gauge, grade, progress, result panel). Each object is one line,
replaced in place, so that the rest of the scene (the cameras) is left as it is.

Run: python3 tools/gen_textures/parts/hud_scene.py
"""
import json
import os

SCENE = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "Scenes", "MainGame.json")
ATL = "UI/HUD/Hud#"
OUT = [0.24, 0.13, 0.2, 1]

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))

def img(sprite, color=(1, 1, 1, 1), sliced=False, raycast=False):
    c = {"type": "Image", "sprite": ATL + sprite, "color": list(color), "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    return c

def text(s, size, color=(1, 1, 1, 1), align="MiddleCenter"):
    c = {"type": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align,
         "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": False}
    return c

def shadow(d=(4, -4), color=(0.24, 0.13, 0.2, 0.85)):
    return {"type": "Shadow", "effectColor": list(color), "effectDistance": list(d)}

def obj(name, comps, children=None, active=True, **kw):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(kw)
    o["components"] = comps
    if children:
        o["children"] = children
    return o

def bar(name, width, height, segment_height, extra=(), pos=(0, 0), active=True, back=(0.22, 0.12, 0.2, 0.6)):
    # Back plate, the chain of four segments from the left inner edge, then the outline over them.
    seg = None
    for k in (4, 3, 2, 1):
        first = k == 1
        comps = [rect((0, 0.5) if first else (1, 0.5), pivot=(0, 0.5), size=(0, segment_height)), img("White")]
        seg = obj("Segment%d" % k, comps, [seg] if seg else None)
    inner = (width - 426) / 2
    children = [
        obj("Back", [stretch(), img("BarBack", back, sliced=True)]),
        obj("GaugeRoot", [rect((0, 0.5), pivot=(0, 0.5), pos=(inner, 0), size=(426, segment_height))], [seg]),
        obj("Frame", [stretch(), img("BarFrame", sliced=True)]),
    ] + list(extra)
    return obj(name, [rect((0.5, 1), pos=pos, size=(width, height))], children, active=active)

def present_slot(i):
    plus = [obj(n, [stretch(), img(n)], active=False) for n in ("Ring_Diamond", "Ring_Ruby", "Ring_Sapphire", "Box")]
    minus = [obj(n, [stretch(), img(n)], active=False) for n in ("Bee", "Axe", "Bottle", "Chainsaw", "Pumpkin", "Shark", "Scissors")]
    item = obj("Present_001", [rect(size=(92, 92))], [
        obj("Plus", [stretch()], plus, active=False),
        obj("Minus", [stretch()], minus, active=False)])
    x = -260 + (i - 1) * 130
    return obj("PresentIcon%d" % i, [rect((0.5, 1), pos=(x, -430), size=(116, 116)), img("Disc")], [item], scale=[0, 0, 0])

def grade():
    def t(name, color, y, size, sh=False, rainbow=False):
        comps = [rect(pos=(4, y - 4) if sh else (0, y), size=(700, 140)), text("", size, color)]
        kids = [obj("Rainbow", [stretch(), {"type": "RawImage", "texture": "UI/HUD/Rainbow", "raycastTarget": False, "enabled": False}])] if rainbow else None
        return obj(name, comps, kids)
    return obj("Grade", [rect((0.5, 0.5), pos=(0, 260), size=(700, 400))], [
        t("Text_NumShadow", OUT, 80, 140, True), t("Text_Num", (1, 1, 1, 1), 80, 140, rainbow=True),
        t("Text_GradeShadow", OUT, -60, 90, True), t("Text_Grade", (1, 1, 1, 1), -60, 90, rainbow=True)], active=False)

def bg_canvas():
    gauge_effect = obj("GaugeEffect", [], [
        obj("Icon", [{"type": "MeshRenderer", "mesh": "UI/HUD/IconDisc", "material": "Materials/UI_FlyingIcon"}], layer=6)],
        active=False, layer=6, scale=[90, 90, 90])
    first_icons = []
    for k in range(1, 5):
        first_icons.append(obj("Flower_Icon%d" % k, [rect(pos=(0, 52), size=(64, 64)), {"type": "Image", "sprite": "UI/icon/icon_00%d" % k, "raycastTarget": False}],
                               [obj("Marker", [rect(pos=(0, -52), size=(0, 14)), img("White")])]))
    first = bar("FlowerGauge", 760, 60, 40, extra=first_icons + [gauge_effect], pos=(0, -620), active=False)
    model_icon = obj("Flower_Icon", [rect((0.5, 0.5), pos=(0, 66), size=(96, 96)), {"type": "Image", "sprite": "UI/icon/icon_001", "raycastTarget": False}])
    model = bar("FlowerGauge_Model", 470, 58, 34, extra=[model_icon], pos=(0, -150), active=False)
    live = bar("FlowerGauge2", 470, 72, 44, pos=(0, -290), active=False, extra=[])
    heart_slider = obj("Slider", [rect((0.5, 0.5), pos=(50, 0), size=(560, 70)),
                                  {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "Fill Area/Fill", "interactable": False}], [
        obj("Back", [stretch(), img("BarBack", (0.22, 0.12, 0.2, 0.6), sliced=True)]),
        obj("Fill Area", [rect((0, 0), (1, 1), size=(-24, -24))], [
            obj("Fill", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, 0)), img("BarBack", (1, 0.33, 0.47, 1), sliced=True)], [
                obj("Rainbow", [stretch(), {"type": "RawImage", "texture": "UI/HUD/Rainbow", "raycastTarget": False}], active=False)])]),
        obj("Frame", [stretch(), img("BarFrame", sliced=True)])])
    heart = obj("HeartGauge", [rect((0.5, 1), pos=(0, -640), size=(720, 150))], [
        heart_slider,
        obj("Icon", [rect((0.5, 0.5), pos=(-262, 6), size=(190, 190)), img("Heart")]),
        obj("Text", [rect((0.5, 0.5), pos=(50, 2), size=(400, 100)), text("", 64), shadow()])], active=False)
    # The result texts stand on the 3D scene: each group has a dark plate behind it, so that
    # white reads on a pink tree as on the sky. The plates come first and draw under the texts.
    plate = (0.16, 0.08, 0.16, 0.72)
    end = obj("Button_End", [rect((0.5, 0.5), pos=(0, 100), size=(800, 1240)), img("Panel", (0.16, 0.08, 0.16, 0.75), sliced=True)], [
        obj("Plate_Level", [rect(pos=(0, 440), size=(460, 420)), img("Panel", plate, sliced=True)], active=False),
        # The result word is the second line of its text ("\nCOMPLETE!"): its plate sits a line low.
        obj("Plate_Grade", [rect(pos=(0, -388), size=(620, 110)), img("Panel", plate, sliced=True)], active=False),
        obj("Plate_Result", [rect(pos=(0, -670), size=(720, 84)), img("Panel", plate, sliced=True)], [
            obj("Text_Result", [stretch(), text("", 46), shadow((3, -3))])], active=False),
        obj("Image_Clear", [rect(pos=(0, -40), size=(560, 560)), img("Heart")], [
            obj("Ring", [rect(pos=(0, 10), size=(250, 250)), img("Ring_Diamond")]),
            obj("Sparkle1", [rect(pos=(-250, 230), size=(110, 110)), img("Sparkle", (1, 0.95, 0.6, 1))], None, active=True),
            obj("Sparkle2", [rect(pos=(260, 190), size=(80, 80)), img("Sparkle", (1, 0.95, 0.6, 1))]),
            obj("Sparkle3", [rect(pos=(230, -210), size=(70, 70)), img("Sparkle", (1, 0.95, 0.6, 1))])], active=False),
        obj("Image_Failed", [rect(pos=(0, -40), size=(540, 540)), img("HeartBroken")], active=False),
        obj("Text_Title", [rect(pos=(0, 540), size=(700, 110)), text("LEVEL", 72), shadow()]),
        obj("Text_Title_Num", [rect(pos=(0, 340), size=(700, 240)), text("", 150), shadow()]),
        obj("Text_Title_Grade", [rect(pos=(0, -340), size=(700, 200)), text("", 96), shadow()]),
        obj("Button", [rect(pos=(0, -560), size=(400, 100))], [obj("Text", [stretch(), text("", 60)])])], active=False)
    progress = obj("StageProgress", [rect((0.5, 1), pos=(0, -60), size=(560, 80))], [
        obj("Slider", [rect((0.5, 0.5), pos=(0, -20), size=(520, 36)), {"type": "Slider", "fillRect": "Fill Area/Fill", "interactable": False}], [
            obj("Back", [stretch(), img("BarBack", (0.22, 0.12, 0.2, 0.6), sliced=True)]),
            obj("Fill Area", [rect((0, 0), (1, 1), size=(-12, -12))], [
                obj("Fill", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, 0)), img("BarBack", (0.55, 0.85, 0.4, 1), sliced=True)])])]),
        obj("Text", [rect((0.5, 0.5), pos=(0, 30), size=(400, 60)), text("LEVEL 1", 40), shadow((3, -3))])], active=False)
    children = [
        obj("Image_StBack", [rect((0.5, 1), pos=(0, -190), size=(1000, 620)), img("Glow", (1, 0.97, 0.9, 0.9)), ], []),
        obj("Image_BlackBack", [stretch(), img("White", (0, 0, 0, 0.55))], active=False),
        obj("Root", [stretch()], [obj("Image", [rect(size=(4, 2))])]),
        progress, first, model, live,
    ] + [present_slot(i) for i in range(1, 6)] + [heart, grade(), end]
    return obj("BGCameraCanvas", [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "camera": "BGCamera", "planeDistance": 10,
                                   "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "sortingOrder": 1}, rect()], children)

def app_children():
    # The bouquet size labels pop up under the gauges on the right, each with its word ("SIZE
    # UP!" or "SIZE DOWN", set by the game) on a dark plate below it.
    labels = []
    for name, sp in (("Image_Small", "Bouquet_S"), ("Image_Middle", "Bouquet_M"), ("Image_Large", "Bouquet_L"), ("Image_Huge", "Bouquet_XL")):
        labels.append(obj(name, [rect((0.5, 0.5), pos=(280, 520), size=(240, 240)), img(sp)], [
            obj("Plate", [rect(pos=(0, -150), size=(280, 80)), img("Panel", (0.16, 0.08, 0.16, 0.8), sliced=True)], active=False),
            obj("Text", [rect(pos=(0, -150), size=(280, 80)), text("", 48), shadow((3, -3))], active=False)]))
    tap = obj("Button_EndTap", [stretch(), img("White", (1, 1, 1, 0), raycast=True), {"type": "Button", "normalColor": [1, 1, 1, 1], "pressedColor": [1, 1, 1, 1]}], [
        obj("Icon", [rect((0.5, 0), pos=(0, 230), size=(190, 190)), img("Tap", (1, 1, 1, 0.95)), {"type": "CmnSetCosCarve", "m_UpdateTime": 1.2, "m_PosYAbsValue": 18}]),
        obj("Plate", [rect((0.5, 0), pos=(0, 100), size=(560, 84)), img("Panel", (0.16, 0.08, 0.16, 0.72), sliced=True)]),
        obj("Text", [rect((0.5, 0), pos=(0, 100), size=(800, 90)), text("TAP TO CONTINUE", 56), shadow()])], active=False)
    return labels + [tap]


def main():
    bg, app = bg_canvas(), app_children()
    with open(SCENE) as f:
        lines = f.read().split("\n")
    out = []
    for ln in lines:
        st = ln.strip()
        for o in [bg] + app:
            if st.startswith('{"name": "%s"' % o["name"]):
                ln = "        " + json.dumps(o, separators=(", ", ": ")) + ("," if st.endswith(",") else "")
        out.append(ln)
    text = "\n".join(out)
    json.loads(text)
    with open(SCENE, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
