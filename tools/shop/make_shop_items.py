#!/usr/bin/env python3
"""Writes the shop's catalogue and the models it dresses the characters in.

Every outfit, hat and pair of glasses is described below as a few flat-shaded primitives in palette
colours; this script writes one template per item under assets/Templates/Shop/ and the catalogue file
assets/Data/shop_items. The card pictures are drawn from these templates by the build
(tools/shop_icons). Run it again after changing an item: python3 tools/shop/make_shop_items.py

Units are those of the draw levels' character: feet at y = 0, head centre at y = 1.12 (radius 0.37),
facing -z. Hats and glasses are placed relative to the head centre (the outfit's HatPoint and
GlassesPoint).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")

# Palette colours (assets/Art/palette.json) the models use.
P = json.load(open(os.path.join(ASSETS, "Art", "palette.json")))["colors"]
INK, WHITE, CREAM = P["ink"], P["paper"], P["cream"]
SKIN = P["gold"]
HEAD_Y, HEAD_R = 1.12, 0.37


def part(name, mesh, pos, scale, color, rot=None):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": color, "lit": True}}]}
    if rot:
        o["rotation"] = list(rot)
    return o


def mirrored(name, mesh, pos, scale, color, rot=None):
    """A left and right copy of a part, mirrored across x = 0."""
    x, y, z = pos
    right_rot = None if rot is None else [rot[0], -rot[1], -rot[2]]
    return [part(name + "L", mesh, (-x, y, z), scale, color, rot),
            part(name + "R", mesh, (x, y, z), scale, color, right_rot)]


def outfit(name, parts, feet=INK, hands=SKIN):
    """The shared body (head, face, feet, shadow, the hat and glasses points) around an outfit's parts."""
    children = [
        {"name": "Shadow", "position": [0, 0.01, 0], "scale": [0.8, 0.01, 0.5],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                         "material": {"color": P["shadow"] + "33", "lit": False}}]},
        part("FootL", "Cube", (-0.16, 0.06, 0), (0.22, 0.12, 0.36), feet),
        part("FootR", "Cube", (0.16, 0.06, 0), (0.22, 0.12, 0.36), feet),
    ] + parts + [
        part("HandL", "Sphere", (-0.4, 0.5, -0.05), (0.16, 0.16, 0.16), hands),
        part("HandR", "Sphere", (0.4, 0.5, -0.05), (0.16, 0.16, 0.16), hands),
        part("Head", "Sphere", (0, HEAD_Y, 0), (0.74, 0.74, 0.74), SKIN),
        {"name": "Face", "position": [0, HEAD_Y, -0.38], "scale": [0.44, 0.44, 1],
         "components": [{"type": "SpriteRenderer", "sprite": "Art/emoji/smile", "order": 20}]},
        {"name": "HoldPoint", "position": [0, 2.3, 0]},
        {"name": "HatPoint", "position": [0, HEAD_Y, 0],
         "components": [{"type": "OstrilonGame.ItemLoader", "category": "hat"}]},
        {"name": "GlassesPoint", "position": [0, HEAD_Y, 0],
         "components": [{"type": "OstrilonGame.ItemLoader", "category": "glasses"}]},
    ]
    return {"name": name, "components": [{"type": "DrawPuzzle3DGame.Model", "LeftHandPoint": "HoldPoint",
                                          "shadowGroup": "Shadow", "face": "Face"}],
            "children": children}


def torso(color, belt=None, height=0.36):
    parts = [part("Torso", "Capsule", (0, 0.46, 0), (0.72, height, 0.72), color)]
    if belt:
        parts.append(part("Belt", "Cylinder", (0, 0.36, 0), (0.74, 0.04, 0.74), belt))
    return parts


def buttons(color, ys=(0.62, 0.5, 0.38), z=-0.35):
    return [part("Button%d" % i, "Sphere", (0, y, z), (0.06, 0.06, 0.04), color) for i, y in enumerate(ys)]


OUTFITS = [
    # name, cost, parts, feet
    ("Classic", 0, torso(P["orange"], P["orange_dark"]), INK),
    ("Sailor", 300, torso(WHITE, P["blue_dark"]) + [
        part("Collar", "Cylinder", (0, 0.78, 0.02), (0.62, 0.05, 0.62), P["blue"]),
        part("Knot", "Sphere", (0, 0.7, -0.33), (0.12, 0.1, 0.06), P["red"]),
        part("TieL", "Cube", (-0.05, 0.6, -0.34), (0.06, 0.14, 0.02), P["red"], (0, 0, -15)),
        part("TieR", "Cube", (0.05, 0.6, -0.34), (0.06, 0.14, 0.02), P["red"], (0, 0, 15)),
        part("Stripe", "Cylinder", (0, 0.5, 0), (0.735, 0.02, 0.735), P["blue"])], P["blue_dark"]),
    ("Footballer", 350, torso(P["green"], WHITE) + [
        part("Number", "Cube", (0, 0.56, -0.34), (0.08, 0.2, 0.02), WHITE),
        part("NumberTop", "Cube", (-0.03, 0.64, -0.34), (0.06, 0.04, 0.02), WHITE, (0, 0, 30)),
        part("Sock", "Cylinder", (0, 0.2, 0), (0.5, 0.06, 0.5), P["green_dark"])], WHITE),
    ("Chef", 400, torso(WHITE, P["grey_light"]) + buttons(P["grey_dark"]) + [
        part("Neckerchief", "Cone", (0, 0.7, -0.3), (0.24, 0.14, 0.1), P["red"], (180, 0, 0))], INK),
    ("Doctor", 450, torso(WHITE, None, 0.42) + [
        part("Shirt", "Cube", (0, 0.62, -0.32), (0.16, 0.22, 0.04), P["blue_light"]),
        part("Pocket", "Cube", (0.18, 0.56, -0.31), (0.12, 0.1, 0.04), P["grey_light"], (0, -20, 0)),
        part("Pen", "Cylinder", (0.16, 0.63, -0.33), (0.025, 0.05, 0.025), P["blue"]),
        part("Tube", "Capsule", (-0.14, 0.56, -0.33), (0.04, 0.1, 0.04), INK, (0, 0, 20)),
        part("Scope", "Cylinder", (-0.1, 0.45, -0.36), (0.08, 0.015, 0.08), P["grey"], (90, 0, 0))],
     P["grey_dark"]),
    ("Ninja", 500, torso(INK, P["red"]) + [
        part("Sash", "Cube", (0.22, 0.3, -0.26), (0.08, 0.18, 0.03), P["red"], (0, 20, 15)),
        part("Wrap", "Cylinder", (0, 0.68, 0), (0.66, 0.04, 0.66), P["ink_soft"])], INK),
    ("Pirate", 600, torso(WHITE, P["orange_dark"]) + [
        part("Stripe%d" % i, "Cylinder", (0, y, 0), (0.737, 0.035, 0.737), P["red"])
        for i, y in enumerate((0.64, 0.52, 0.44))] + [
        part("Buckle", "Cube", (0, 0.36, -0.37), (0.12, 0.08, 0.02), P["gold"]),
        part("Sash", "Cube", (-0.2, 0.3, -0.3), (0.08, 0.2, 0.03), P["red"], (0, -20, -15))], P["orange_dark"]),
    ("Astronaut", 750, torso(WHITE, P["grey"]) + [
        part("Panel", "Cube", (0, 0.56, -0.34), (0.24, 0.16, 0.04), P["blue_dark"]),
        part("LightA", "Sphere", (-0.06, 0.58, -0.37), (0.05, 0.05, 0.03), P["red"]),
        part("LightB", "Sphere", (0.06, 0.58, -0.37), (0.05, 0.05, 0.03), P["green"]),
        part("Backpack", "Cube", (0, 0.55, 0.34), (0.5, 0.5, 0.2), P["grey_light"]),
        part("Ring", "Cylinder", (0, 0.8, 0), (0.6, 0.05, 0.6), P["grey"])], P["grey_light"]),
    ("Superhero", 900, torso(P["red"], P["gold"]) + [
        part("Emblem", "Cylinder", (0, 0.58, -0.34), (0.22, 0.015, 0.22), P["gold"], (90, 0, 0)),
        part("Bolt", "Cube", (0, 0.58, -0.36), (0.05, 0.16, 0.02), P["red_dark"], (0, 0, 25)),
        part("Cape", "Cube", (0, 0.46, 0.38), (0.7, 0.66, 0.04), P["blue"], (-8, 0, 0))], P["red_dark"], P["red"]),
    ("Bee", 950, torso(P["gold"], None) + [
        part("Stripe%d" % i, "Cylinder", (0, y, 0), (0.738, 0.05, 0.738), INK)
        for i, y in enumerate((0.62, 0.46, 0.3))] + mirrored(
        "Wing", "Sphere", (0.28, 0.66, 0.34), (0.34, 0.22, 0.04), P["blue_light"], (0, 30, 20)), INK, INK),
    ("Knight", 1200, torso(P["grey_light"], P["grey_dark"]) + [
        part("Tabard", "Cube", (0, 0.5, -0.33), (0.3, 0.36, 0.04), P["blue"]),
        part("CrossV", "Cube", (0, 0.52, -0.355), (0.06, 0.24, 0.02), P["gold"]),
        part("CrossH", "Cube", (0, 0.56, -0.355), (0.18, 0.06, 0.02), P["gold"])] + mirrored(
        "Pauldron", "Sphere", (0.34, 0.74, 0), (0.26, 0.2, 0.3), P["grey"]), P["grey_dark"], P["grey"]),
    ("Royal", 1500, [
        part("Robe", "Cone", (0, 0.42, 0), (0.9, 0.78, 0.9), P["purple"]),
        part("Torso", "Capsule", (0, 0.58, 0), (0.6, 0.26, 0.6), P["purple_dark"]),
        part("Fur", "Cylinder", (0, 0.78, 0), (0.68, 0.07, 0.68), WHITE),
        part("Hem", "Cylinder", (0, 0.05, 0), (0.92, 0.04, 0.92), WHITE),
        part("Chain", "Sphere", (0, 0.66, -0.3), (0.12, 0.12, 0.05), P["gold"])], P["purple_dark"]),
]


def accessory(name, parts):
    return {"name": name, "children": parts}


R = HEAD_R
HATS = [
    ("Bobble", 0, [part("Cone", "Cone", (0, 0.44, 0), (0.56, 0.36, 0.56), P["blue"]),
                   part("Pompom", "Sphere", (0, 0.64, 0), (0.14, 0.14, 0.14), WHITE)]),
    ("NoHat", 0, None),
    ("Cap", 150, [part("Dome", "Sphere", (0, 0.2, 0.02), (0.78, 0.56, 0.78), P["red"]),
                  part("Visor", "Cylinder", (0, 0.2, -0.32), (0.46, 0.02, 0.34), P["red_dark"]),
                  part("Button", "Sphere", (0, 0.48, 0.02), (0.08, 0.05, 0.08), P["red_dark"])]),
    ("Beanie", 200, [part("Dome", "Sphere", (0, 0.2, 0), (0.8, 0.6, 0.8), P["green"]),
                     part("Fold", "Cylinder", (0, 0.17, 0), (0.8, 0.07, 0.8), P["green_dark"]),
                     part("Pompom", "Sphere", (0, 0.52, 0), (0.18, 0.18, 0.18), CREAM)]),
    ("Toque", 300, [part("Band", "Cylinder", (0, 0.34, 0), (0.62, 0.08, 0.62), WHITE),
                    part("PuffC", "Sphere", (0, 0.6, 0), (0.5, 0.36, 0.5), WHITE),
                    part("PuffL", "Sphere", (-0.16, 0.56, 0), (0.34, 0.3, 0.34), CREAM),
                    part("PuffR", "Sphere", (0.16, 0.56, 0), (0.34, 0.3, 0.34), CREAM)]),
    ("TopHat", 400, [part("Brim", "Cylinder", (0, 0.3, 0), (0.86, 0.02, 0.86), INK),
                     part("Crown", "Cylinder", (0, 0.5, 0), (0.52, 0.2, 0.52), INK),
                     part("Band", "Cylinder", (0, 0.36, 0), (0.53, 0.04, 0.53), P["red"])]),
    ("Cowboy", 450, [part("Brim", "Sphere", (0, 0.28, 0), (1.1, 0.08, 1.0), P["orange_dark"]),
                     part("Crown", "Capsule", (0, 0.42, 0), (0.52, 0.16, 0.46), P["orange_dark"]),
                     part("Band", "Cylinder", (0, 0.35, 0), (0.53, 0.03, 0.47), INK)]),
    ("Viking", 550, [part("Dome", "Sphere", (0, 0.16, 0), (0.8, 0.64, 0.8), P["grey"]),
                     part("Rim", "Cylinder", (0, 0.14, 0), (0.8, 0.04, 0.8), P["gold_dark"])] + mirrored(
        "Horn", "Cone", (0.4, 0.38, 0), (0.14, 0.34, 0.14), CREAM, (0, 0, -35))),
    ("Propeller", 600, [part("Dome", "Sphere", (0, 0.2, 0), (0.78, 0.56, 0.78), P["blue"]),
                        part("Visor", "Cylinder", (0, 0.2, -0.32), (0.46, 0.02, 0.34), P["gold"]),
                        part("Stem", "Cylinder", (0, 0.52, 0), (0.04, 0.06, 0.04), INK),
                        part("BladeA", "Cube", (0, 0.58, 0), (0.6, 0.02, 0.1), P["red"], (0, 20, 0)),
                        part("BladeB", "Cube", (0, 0.585, 0), (0.6, 0.02, 0.1), P["green"], (0, 110, 0))]),
    ("Wizard", 700, [part("Brim", "Cylinder", (0, 0.28, 0), (0.9, 0.02, 0.9), P["purple_dark"]),
                     part("Cone", "Cone", (0, 0.66, 0), (0.62, 0.76, 0.62), P["purple"], (0, 0, -6)),
                     part("StarA", "Sphere", (0.08, 0.62, -0.2), (0.09, 0.09, 0.04), P["gold"]),
                     part("StarB", "Sphere", (-0.1, 0.44, -0.26), (0.07, 0.07, 0.04), P["gold_light"])]),
    ("Flowers", 750, [part("Band", "Cylinder", (0, 0.26, 0), (0.74, 0.04, 0.74), P["green_dark"])] + [
        part("Flower%d" % i, "Sphere", (x, 0.3, z), (0.14, 0.14, 0.14), c)
        for i, (x, z, c) in enumerate([(0, -0.35, P["heart"]), (-0.25, -0.25, P["gold"]), (0.25, -0.25, P["purple_light"]),
                                       (-0.35, 0, P["red_light"]), (0.35, 0, P["gold"])])]),
    ("Crown", 1000, [part("Band", "Cylinder", (0, 0.36, 0), (0.56, 0.08, 0.56), P["gold"]),
                     part("Gem", "Sphere", (0, 0.36, -0.28), (0.09, 0.09, 0.04), P["red"])] + [
        part("Spike%d" % i, "Cone", (x, 0.52, z), (0.14, 0.18, 0.14), P["gold"])
        for i, (x, z) in enumerate([(0, -0.24), (-0.22, -0.1), (0.22, -0.1), (-0.16, 0.18), (0.16, 0.18)])]),
]

LENS_ROT = (90, 0, 0)  # a flattened cylinder turned to face the camera


def lens_pair(frame, lens, radius=0.1, y=0.05, x=0.11, z=-0.4, thickness=0.012):
    d = radius * 2
    return mirrored("Frame", "Cylinder", (x, y, z), (d + 0.04, thickness, d + 0.04), frame, LENS_ROT) + mirrored(
        "Lens", "Cylinder", (x, y, z - 0.013), (d, thickness, d), lens, LENS_ROT) + [
        part("Bridge", "Cube", (0, y + 0.02, z), (0.06, 0.02, 0.02), frame)] + mirrored(
        "Arm", "Cube", (0.3, y + 0.02, -0.2), (0.02, 0.02, 0.36), frame, (0, -30, 0))


def pupils(x=0.11, y=0.05, z=-0.43, radius=0.035):
    """Cartoon eyes drawn on clear lenses, so the face keeps its look behind them."""
    return mirrored("Pupil", "Sphere", (x, y, z), (radius * 2, radius * 2, 0.02), INK)


GLASSES = [
    ("NoGlasses", 0, None),
    ("Round", 150, lens_pair(INK, P["blue_light"]) + pupils()),
    ("Sunglasses", 250, lens_pair(INK, P["ink_soft"], radius=0.115)),
    ("Heart", 300, lens_pair(P["heart_dark"], P["heart"], radius=0.11) + mirrored(
        "Point", "Cube", (0.11, 0.0, -0.415), (0.1, 0.1, 0.012), P["heart"], (0, 0, 45))),
    ("Nerd", 350, mirrored("Frame", "Cube", (0.12, 0.05, -0.4), (0.2, 0.16, 0.02), INK) + mirrored(
        "Lens", "Cube", (0.12, 0.05, -0.412), (0.15, 0.11, 0.01), P["blue_light"]) + [
        part("Bridge", "Cube", (0, 0.08, -0.4), (0.06, 0.03, 0.02), INK)] + mirrored(
        "Arm", "Cube", (0.3, 0.08, -0.2), (0.025, 0.025, 0.36), INK, (0, -30, 0)) + pupils(0.12, 0.05, -0.42)),
    ("Glasses3D", 400, mirrored("Frame", "Cube", (0.12, 0.05, -0.4), (0.21, 0.15, 0.02), WHITE) + [
        part("LensL", "Cube", (-0.12, 0.05, -0.412), (0.16, 0.1, 0.01), P["red"]),
        part("LensR", "Cube", (0.12, 0.05, -0.412), (0.16, 0.1, 0.01), P["blue"]),
        part("Bridge", "Cube", (0, 0.07, -0.4), (0.06, 0.04, 0.02), WHITE)]),
    ("Aviator", 500, mirrored("Frame", "Sphere", (0.12, 0.03, -0.4), (0.24, 0.2, 0.02), P["gold_dark"], (0, 0, -10)) +
     mirrored("Lens", "Sphere", (0.12, 0.03, -0.41), (0.2, 0.16, 0.02), P["green_dark"], (0, 0, -10)) + [
        part("Bridge", "Cube", (0, 0.1, -0.4), (0.08, 0.015, 0.02), P["gold_dark"])]),
    ("Monocle", 550, [part("Ring", "Cylinder", (0.12, 0.05, -0.4), (0.22, 0.012, 0.22), P["gold"], LENS_ROT),
                      part("Glass", "Cylinder", (0.12, 0.05, -0.413), (0.17, 0.012, 0.17), P["bulb_light"], LENS_ROT),
                      part("Pupil", "Sphere", (0.12, 0.05, -0.425), (0.07, 0.07, 0.02), INK),
                      part("Chain", "Capsule", (0.2, -0.1, -0.36), (0.015, 0.12, 0.015), P["gold_dark"], (0, 0, 15))]),
    ("Goggles", 650, [part("Strap", "Cylinder", (0, 0.05, 0), (0.78, 0.07, 0.78), P["ink_soft"])] + mirrored(
        "Rim", "Cylinder", (0.12, 0.05, -0.39), (0.24, 0.06, 0.24), P["orange"], LENS_ROT) + mirrored(
        "Lens", "Cylinder", (0.12, 0.05, -0.425), (0.18, 0.012, 0.18), P["sky_top"], LENS_ROT) +
     pupils(0.12, 0.05, -0.44)),
]

CATEGORY_FOLDERS = {"main": "Outfits", "hat": "Hats", "glasses": "Glasses"}


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    lines = ["# The shop's items, one section per item (the section name is the item's name). Written by",
             "# tools/shop/make_shop_items.py together with the models under Templates/Shop; edit it there.",
             "# cost is cash; isStartItem items are owned from the start, the first one of a category is",
             "# worn by default; an item without modelPath wears nothing (it takes the hat or glasses off).", ""]
    groups = [("main", [(n, c, outfit(n, p, f) if len(rest) == 0 else outfit(n, p, f, rest[0]))
                        for n, c, p, f, *rest in OUTFITS]),
              ("hat", [(n, c, accessory(n, p) if p else None) for n, c, p in HATS]),
              ("glasses", [(n, c, accessory(n, p) if p else None) for n, c, p in GLASSES])]
    for category, items in groups:
        folder = CATEGORY_FOLDERS[category]
        for name, cost, model in items:
            item = name if category == "main" else name
            lines.append("{%s}" % item)
            lines.append("category = %s" % category)
            lines.append("currency = cash")
            lines.append("cost = %d" % cost)
            lines.append("iconPath = Art/shop/%s_%s" % (category, name.lower()))
            if model:
                rel = "Templates/Shop/%s/%s" % (folder, name)
                write(os.path.join(ASSETS, rel + ".json"), model)
                lines.append("modelPath = %s" % rel)
            lines.append("isStartItem = %d" % (1 if cost == 0 else 0))
            lines.append("")
    with open(os.path.join(ASSETS, "Data", "shop_items"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
