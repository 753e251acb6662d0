#!/usr/bin/env python3
"""Writes the shadow and pieces modes' templates, scenes, data texts and playtests from the level designs
below. Run from anywhere after changing a design; the output is checked in, so the game needs no Python.

Coordinates are world units: the camera looks along +z from z = -10 with an orthographic size of 5, so a
720x1280 screen shows x in [-2.81, 2.81] and y in [-5, 5]. The HUD's title bar takes the top 1.3 units.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
with open(os.path.join(ROOT, "assets", "Art", "palette.json")) as f:
    PALETTE = json.load(f)["colors"]

# Shadow levels: (pictures, shadows, the idea). Pictures are laid out in a random order; every shadow
# sways its own way around one centre, so shadows overlap and part again.
SHADOW_LEVELS = [
    (["banana", "apple"], ["banana"], "one shadow, two pictures: the shape alone tells"),
    (["fish", "bird", "turtle"], ["turtle", "fish"], "two shadows at once"),
    (["cat_full", "dog_full", "horse", "cow"], ["horse"], "four animals of one build"),
    (["apple", "tomato", "cherries", "strawberry"], ["tomato", "cherries"], "round fruit look alike"),
    (["key", "old_key", "hammer", "wrench", "scissors"], ["old_key", "wrench"], "tools: the teeth tell"),
    (["sun", "star", "snowflake", "flower", "sunflower", "glowing_star"], ["snowflake", "sunflower", "star"],
     "rays and petals"),
    (["thumbs_up", "thumbs_down", "point_up", "point_right", "raised_hand", "ok_hand"],
     ["thumbs_down", "point_right"], "which way a hand points"),
    (["butterfly", "bee", "fly", "ladybug", "beetle", "spider"], ["spider", "fly", "bee"], "small crawlers"),
    (["dinosaur", "dragon", "snake", "crab", "octopus", "turtle"], ["dragon", "octopus", "crab"],
     "long bodies and many legs"),
    (["top_hat", "cap", "graduation_cap", "crown", "tshirt", "dress"], ["crown", "cap", "graduation_cap", "dress"],
     "four shadows tangled together"),
]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, active=None,
        layer=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale) if isinstance(scale, (list, tuple)) else scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sprite(path, order, color=None, size=None):
    c = {"type": "SpriteRenderer", "sprite": path, "order": order}
    if size:
        c.update({"drawMode": "SLICED", "size": list(size)})
    if color:
        c["color"] = color
    return c


def label(text_id, path, size, color="ink", order=20):
    return [{"type": "TextLabel", "text": "", "fontSize": size, "color": PALETTE[color], "order": order},
            {"type": "OstrilonGame.AutoLoadFont"},
            {"type": "OstrilonGame.AutoLoadLocalization", "String_ID": text_id, "UpdateText": path}]


def camera(color):
    return obj("Main Camera", position=[0, 0, -10], components=[
        {"type": "Camera", "orthographic": True, "orthographicSize": 5, "backgroundColor": PALETTE[color]}])


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_text(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---- shadows ---------------------------------------------------------------------------------------------

def shadow_templates():
    for name, card, picture in (("BigImage", 2.2, 1.15), ("SmallImage", 1.6, 0.8)):
        write_json(f"assets/Templates/Shadow/{name}.json", obj(name, components=[
            sprite("Art/ui/card", 3, size=[card, card]),
            {"type": "HitArea", "size": [card, card]},
            {"type": "Shadow.ImageItem", "img": "Picture", "background": "."}],
            children=[obj("Picture", position=[0, 0, 0], scale=[picture, picture, 1],
                          components=[sprite("Art/emoji/apple", 4)])]))
    write_json("assets/Templates/Shadow/Shadow.json", obj("Shadow", scale=[0.9, 0.9, 1], components=[
        sprite("Art/emoji/apple", 2, color="#000000"), {"type": "Shadow.ShadowItem", "content": "."}]))


def slots(name, points):
    return obj(name, children=[obj(f"Slot{i + 1}", position=[x, y, 0]) for i, (x, y) in enumerate(points)])


def shadow_scene():
    return {"name": "shadow", "objects": [
        camera("sky_top"),
        obj("Level", position=[0, 0, 0], components=[{
            "type": "Shadow.Level", "shadowPref": "Templates/Shadow/Shadow",
            "bigImagePref": "Templates/Shadow/BigImage", "smallImagePref": "Templates/Shadow/SmallImage",
            "shadowParent": "/Shadows", "itemParent": "/Pictures", "groupx2": "/Group2", "groupx3": "/Group3",
            "groupx6": "/Group6"}]),
        obj("Question", position=[0, 3.0, 0], components=label("SHADOW_QUESTION", "/Question", 34)),
        obj("Card", position=[0, 3.0, 0], components=[sprite("Art/ui/panel", 1, size=[5.4, 1.3])]),
        obj("Stage", position=[0, 0.75, 0], components=[
            sprite("Art/ui/panel_inset", 0, color=PALETTE["paper"] + "66", size=[5.4, 3.6])]),
        obj("Shadows", position=[0, 0.75, 0]),
        obj("Pictures", position=[0, 0, 0]),
        slots("Group2", [(-1.3, -2.5), (1.3, -2.5)]),
        slots("Group3", [(-1.8, -2.5), (0, -2.5), (1.8, -2.5)]),
        slots("Group6", [(-1.8, -1.9), (0, -1.9), (1.8, -1.9), (-1.8, -3.6), (0, -3.6), (1.8, -3.6)]),
    ]}


def shadow_playtests(n, pictures, shadows):
    name = f"Shadow_{n}"
    start = [{"waitFor": {"state": "RUN", "level": {"name": name}}, "timeout": 15},
             {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}, {"wait": 0.3}]
    win = start + [{"tap": f"/Pictures/{s}"} for s in shadows] + [
        {"waitFor": {"level": {"won": True}}, "timeout": 5}, {"dump": "solved"},
        {"waitFor": {"state": "RESULT"}, "timeout": 5}, {"quit": True}]
    decoy = next(p for p in pictures if p not in shadows)
    # Right answers first, then one picture without a shadow: the level is lost at once and starts again.
    lose = start + [{"tap": f"/Pictures/{s}"} for s in shadows[:-1]] + [
        {"tap": f"/Pictures/{decoy}"}, {"waitFor": {"state": "LOADING"}, "timeout": 5}, {"dump": "lost"},
        {"waitFor": {"state": "RUN", "level": {"name": name, "won": False}}, "timeout": 10}, {"quit": True}]
    write_text(f"tests/playtests/levels/{name}.json", json.dumps(win) + "\n")
    write_text(f"tests/playtests/levels/{name}_wrong.json", json.dumps(lose) + "\n")


def shadows():
    shadow_templates()
    write_json("assets/scenes/shadow.json", shadow_scene())
    entries = []
    for n, (pictures, shown, _idea) in enumerate(SHADOW_LEVELS, 1):
        write_text(f"assets/Levels/Shadow_{n}.txt", ",".join(pictures) + "\n" + ",".join(shown) + "\n")
        shadow_playtests(n, pictures, shown)
        entries.append({"name": f"Shadow_{n}", "scene": "shadow", "data": f"Levels/Shadow_{n}"})
    return entries


# Pieces levels: the figure (a picture cut into columns x rows cells), the slot labels (the cell's number
# unless given), the loose pieces' labels by cell, and decoys (picture, cell, label, value). A piece flies
# to a free slot of its value; one with no free slot of its value loses. Labels starting with "#" are text
# keys (numbers spelled out in the player's language).
PIECES_LEVELS = [
    dict(figure="apple", grid=(2, 1), labels=["1", "2"], decoys=[],
         idea="a tap sends a piece home"),
    dict(figure="pizza", grid=(2, 2), labels=["1", "2", "3", "4"], decoys=[("donut", 1, "5", 5)],
         idea="not every piece belongs: five has no slot"),
    dict(figure="watermelon", grid=(2, 2), labels=["0+1", "1+1", "5-2", "2+2"], decoys=[("orange", 2, "2+3", 5)],
         idea="the numbers hide in sums"),
    dict(figure="cat", grid=(2, 2), labels=["1", "2", "3", "4"], decoys=[("dog", 1, "2", 2)],
         idea="a right number on the wrong picture steals a slot"),
    dict(figure="rocket", grid=(2, 3), labels=["I", "II", "III", "IV", "V", "VI"], decoys=[("ufo", 3, "VII", 7)],
         idea="Roman numerals"),
    dict(figure="house", grid=(3, 2), labels=["\u2022", "\u2022\u2022", "\u2022\u2022\u2022", "\u2022\u2022\u2022\u2022",
                                             "\u2022\u2022\u2022\u2022\u2022", "\u2022\u2022\u2022\u2022\u2022\u2022"],
         decoys=[("tent", 4, "\u2022\u2022\u2022\u2022\u2022", 5)], idea="count the dots, and watch the picture"),
    dict(figure="turtle", grid=(3, 2), labels=["1\u00d71", "2\u00d71", "6\u00f72", "2\u00d72", "10\u00f72", "3\u00d72"],
         decoys=[("frog", 1, "3\u00d73", 9), ("frog", 3, "4\u00f72", 2)], idea="times and shares"),
    dict(figure="lion", grid=(3, 2), labels=["#NUMBER_1", "#NUMBER_2", "#NUMBER_3", "#NUMBER_4", "#NUMBER_5",
                                            "#NUMBER_6"],
         decoys=[("tiger", 2, "#NUMBER_7", 7), ("tiger", 4, "#NUMBER_3", 3)], idea="numbers spelled out"),
    dict(figure="earth", grid=(3, 3), labels=["1", "1+1", "III", "\u2022\u2022\u2022\u2022", "10\u00f72", "#NUMBER_6",
                                             "9-2", "2\u00d74", "IX"],
         decoys=[("full_moon", 4, "X", 10), ("full_moon", 0, "2+2", 4)], idea="every way of writing a number at once"),
    dict(figure="octopus", grid=(3, 3), slots=["3-2", "1+1", "6\u00f72", "2\u00d72", "9-4", "3+3", "14\u00f72", "2\u00d74",
                                              "3\u00d73"],
         labels=[str(i) for i in range(1, 10)], decoys=[("crab", 1, "4", 4), ("crab", 7, "8", 8)],
         idea="the sums sit on the slots now, and two crab pieces look for them too"),
]
FIGURE_SIZE = 3.2  # world units of the whole picture
FIGURE_Y = 0.75
LOOSE_SCALE = 0.72  # loose pieces lie smaller than their slots and grow on the way
PICTURE_PIXELS = 384  # the figures' size in the picture atlas, at 100 pixels a unit


def text_label(text, size, color, order):
    if text.startswith("#"):
        return [{"type": "TextLabel", "text": "", "fontSize": size, "color": PALETTE[color], "order": order},
                {"type": "OstrilonGame.AutoLoadFont"},
                {"type": "OstrilonGame.AutoLoadLocalization", "String_ID": text[1:], "UpdateText": "."}]
    return [{"type": "TextLabel", "text": text, "fontSize": size, "color": PALETTE[color], "order": order},
            {"type": "OstrilonGame.AutoLoadFont"}]


def tag(text, scale, offset, order, name="Tag"):
    width = 0.75 if len(text) <= 2 or text.startswith("#") else 0.55 + 0.16 * len(text)
    if text.startswith("#"):
        width = 1.25
    inv = 1.0 / scale
    return obj(name, position=[offset[0], offset[1], 0], scale=[inv, inv, 1], components=[
        sprite("Art/ui/piece_tag", order, size=[width, 0.5])],
        children=[obj("Label", position=[0, 0.02, 0], components=text_label(text, 26, "ink", order + 1))])


def piece_cut(picture, cols, rows, cell):
    return {"type": "Pieces.PictureCut", "picture": f"Art/emoji/figure_{picture}", "columns": cols, "rows": rows,
            "cell": cell}


def value_of(level, cell):
    return cell + 1


def pieces_scene(n, level, rng):
    cols, rows = level["grid"]
    scale = FIGURE_SIZE / (PICTURE_PIXELS / 100.0)
    cell_w, cell_h = FIGURE_SIZE / cols, FIGURE_SIZE / rows
    local_w, local_h = cell_w / scale, cell_h / scale
    slot_objects = []
    for cell in range(cols * rows):
        c, r = cell % cols, cell // cols
        x = (c - (cols - 1) / 2) * cell_w
        y = FIGURE_Y + ((rows - 1) / 2 - r) * cell_h
        slot_text = level.get("slots", [str(i + 1) for i in range(cols * rows)])[cell]
        slot_objects.append(obj(f"Slot{cell + 1}", position=[round(x, 3), round(y, 3), 0], scale=[scale, scale, 1],
                                components=[sprite("Art/emoji/apple", 2, color="#FFFFFF59"),
                                            piece_cut(level["figure"], cols, rows, cell),
                                            {"type": "Pieces.PieceItem", "ID": value_of(level, cell),
                                             "takenEvent": [{"target": f"/Figure/Slot{cell + 1}/Number",
                                                             "method": "GameObject.SetActive", "argument": False}]}],
                                children=[obj("Number", position=[0, 0, 0], scale=[1 / scale, 1 / scale, 1],
                                              components=text_label(slot_text, 34, "ink_soft", 3))]))
    loose = [(level["figure"], cell, level["labels"][cell], value_of(level, cell), True)
             for cell in range(cols * rows)]
    loose += [(pic, cell, text, value, False) for pic, cell, text, value in level["decoys"]]
    rng.shuffle(loose)
    count = len(loose)
    per_row = 2 if count <= 2 else 3 if count <= 6 else 4
    n_rows = (count + per_row - 1) // per_row
    spacing_x = min(1.7, 5.0 / per_row)
    spacing_y = min(1.6, 2.5 / max(1, n_rows - 1)) if n_rows > 1 else 0
    top = -1.8 if n_rows > 1 else -2.6
    loose_scale = scale * LOOSE_SCALE
    piece_objects = []
    for i, (pic, cell, text, value, _real) in enumerate(loose):
        row, col = i // per_row, i % per_row
        in_row = min(per_row, count - row * per_row)
        x = (col - (in_row - 1) / 2) * spacing_x + rng.uniform(-0.12, 0.12)
        y = top - row * spacing_y + rng.uniform(-0.1, 0.1)
        angle = rng.choice([-1, 1]) * rng.uniform(8, 28)
        name = f"P{i + 1}"
        piece_objects.append(obj(name, position=[round(x, 3), round(y, 3), 0], rotation=[0, 0, round(angle, 1)],
                                 scale=[round(loose_scale, 4), round(loose_scale, 4), 1], components=[
            sprite("Art/emoji/apple", 6), piece_cut(pic, cols, rows, cell),
            {"type": "HitArea", "size": [round(local_w, 3), round(local_h, 3)]},
            {"type": "Pieces.ActivePiece", "ID": value,
             "landedEvent": [{"target": f"/Pieces/{name}/Tag", "method": "GameObject.SetActive", "argument": False}]}],
            children=[tag(text, loose_scale, (round(local_w * 0.3, 3), round(-local_h * 0.4, 3)), 8)]))
    scene = {"name": f"pieces_{n}", "objects": [
        camera("sky_top"),
        obj("Level", position=[0, 0, 0], components=[{"type": "Pieces.Level", "targets": "/Figure"}]),
        obj("Question", position=[0, 3.05, 0], components=label("PIECES_QUESTION", "/Question", 32)),
        obj("Card", position=[0, 3.05, 0], components=[sprite("Art/ui/panel", 1, size=[5.4, 1.2])]),
        obj("Frame", position=[0, FIGURE_Y, 0], components=[
            sprite("Art/ui/panel_inset", 0, color=PALETTE["paper"] + "80", size=[FIGURE_SIZE + 0.5, FIGURE_SIZE + 0.5])]),
        obj("Figure", position=[0, 0, 0], children=slot_objects),
        obj("Pieces", position=[0, 0, 0], children=piece_objects),
    ]}
    return scene, loose


def pieces_playtests(n, loose):
    name = f"Pieces_{n}"
    start = [{"waitFor": {"state": "RUN", "level": {"name": name}}, "timeout": 15},
             {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}, {"wait": 0.3}]
    real = [f"/Pieces/P{i + 1}" for i, p in enumerate(loose) if p[4]]
    win = start + [{"tap": t} for t in real] + [
        {"waitFor": {"level": {"won": True}}, "timeout": 5}, {"dump": "solved"},
        {"waitFor": {"state": "RESULT"}, "timeout": 5}, {"quit": True}]
    write_text(f"tests/playtests/levels/{name}.json", json.dumps(win) + "\n")
    write_text(f"tests/playtests/levels/{name}.expect",
               f"solved level won = ON\nsolved pieces slots = {len(real)}\nsolved pieces taken = {len(real)}\n")
    decoys = [(i, p) for i, p in enumerate(loose) if not p[4]]
    if not decoys:
        return
    i, decoy = decoys[0]
    # The decoy, then (when its number has a slot) the real piece of that number, which finds none left.
    taps = [f"/Pieces/P{i + 1}"]
    twin = [j for j, p in enumerate(loose) if p[4] and p[3] == decoy[3]]
    taps += [f"/Pieces/P{j + 1}" for j in twin]
    lose = start + [{"tap": t} for t in taps] + [
        {"waitFor": {"state": "LOADING"}, "timeout": 5}, {"dump": "lost"},
        {"waitFor": {"state": "RUN", "level": {"name": name, "won": False}}, "timeout": 10}, {"quit": True}]
    write_text(f"tests/playtests/levels/{name}_wrong.json", json.dumps(lose) + "\n")
    write_text(f"tests/playtests/levels/{name}_wrong.expect", "lost game state = LOADING\n")


def pieces():
    import random
    rng = random.Random(20270103)
    entries = []
    for n, level in enumerate(PIECES_LEVELS, 1):
        scene, loose = pieces_scene(n, level, rng)
        write_json(f"assets/scenes/pieces_{n}.json", scene)
        pieces_playtests(n, loose)
        entries.append({"name": f"Pieces_{n}", "scene": f"pieces_{n}"})
    return entries


# Monkeys levels: (z on the branch, seconds after the start) per monkey, the bed's start z, and the idea.
# A monkey falls for FALL seconds, so the bed can leave one monkey for the next only after that; it slides
# along z within BED_RANGE.
MONKEY_LEVELS = [
    dict(monkeys=[(4.0, 2.5)], bed=0.5, idea="slide the bed under the monkey"),
    dict(monkeys=[(1.0, 2.5), (5.0, 4.5)], bed=3.0, idea="one, then the other"),
    dict(monkeys=[(0.5, 2.5), (3.0, 4.0), (5.5, 5.5)], bed=3.0, idea="a row, near to far"),
    dict(monkeys=[(5.5, 2.5), (3.0, 4.0), (0.5, 5.5)], bed=0.5, idea="a row the other way: start far away"),
    dict(monkeys=[(3.0, 2.5), (2.0, 4.0), (0.0, 5.5), (6.0, 7.5)], bed=0.0, idea="neighbours, then both ends"),
    dict(monkeys=[(5.5, 2.5), (0.5, 4.0), (4.5, 5.5), (1.5, 7.0)], bed=3.0, idea="zigzag from end to end"),
    dict(monkeys=[(1.0, 2.5), (5.0, 3.9), (2.0, 5.3), (4.0, 6.7), (3.0, 8.1)], bed=3.0,
         idea="a faster zigzag that closes in"),
    dict(monkeys=[(6.0, 2.5), (0.0, 4.0), (3.0, 5.5), (5.0, 7.0), (1.0, 8.5)], bed=3.0, idea="the whole branch"),
    dict(monkeys=[(2.0, 2.5), (3.0, 3.9), (4.0, 5.3), (5.0, 6.7), (6.0, 8.1), (0.0, 9.6)], bed=0.0,
         idea="a quick staircase, then all the way back"),
    dict(monkeys=[(3.0, 2.5), (0.0, 3.9), (6.0, 5.3), (4.0, 6.7), (1.0, 8.1), (5.0, 9.5), (2.0, 10.9)], bed=6.0,
         idea="seven monkeys, end to end and back"),
]
BRANCH_Y = 3.8
FALL = 0.9
BRANCH_X = 0.8
MATTRESS_TOP = 0.8
BED_RANGE = (-0.5, 6.5)
MONKEY_CAMERA = dict(position=[0, 17, -5], pitch=65, fov=38)
# The plane the touch ray hits: above the bed, so that every point of it is within the ray's 20 units.
TOUCH_Y = 3.0


def cube(name, position, size, color, collider=False, layer=None, trigger=False):
    comps = [{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": PALETTE[color], "lit": True}}]
    o = obj(name, position=position, scale=list(size), components=comps)
    if collider:
        comps.append({"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": trigger})
    if layer:
        o["layer"] = layer
    return o


def bed(z):
    w, l, hole = 2.4, 3.0, 1.2
    side = (w - hole) / 2
    end = (l - hole) / 2
    h = 0.5
    y = MATTRESS_TOP - h / 2
    parts = [
        cube("Base", [0, 0.15, 0], [w + 0.2, 0.3, l + 0.2], "orange_dark"),
        cube("Left", [-(hole + side) / 2, y, 0], [side, h, l], "paper", collider=True),
        cube("Right", [(hole + side) / 2, y, 0], [side, h, l], "paper", collider=True),
        cube("Front", [0, y, -(hole + end) / 2], [hole, h, end], "paper", collider=True),
        cube("Back", [0, y, (hole + end) / 2], [hole, h, end], "paper", collider=True),
        cube("Pillow", [0, MATTRESS_TOP + 0.1, l / 2 - 0.35], [w - 0.4, 0.2, 0.5], "blue_light"),
        obj("hole", position=[0, 0.45, 0], scale=[hole - 0.1, 0.3, hole - 0.1], components=[
            {"type": "MeshRenderer", "mesh": "Cube", "material": {"color": PALETTE["shadow"], "lit": False}},
            {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True}]),
    ]
    return obj("Bed", position=[0, 0, z], children=parts)


def monkey(i, z, t):
    return obj(f"Monkey{i + 1}", position=[0, BRANCH_Y + 0.45, z], components=[
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "constraints": 61},
        {"type": "SphereCollider", "radius": 0.32},
        {"type": "TrickyTest.Monkeys.Monkey", "meshRenderer": "Picture", "body": ".", "waitingTime": t,
         "missEvent": [{"target": "/Level", "method": "TrickyTest.Monkeys.Level.TriggerFail"}]}],
        children=[obj("Picture", position=[0, 0.1, 0], rotation=[MONKEY_CAMERA["pitch"], 0, 0],
                      scale=[0.52, 0.52, 1], components=[sprite("Art/emoji/monkey_face", 10)])])


def monkeys_scene(n, level):
    cam = MONKEY_CAMERA
    first, last = 0.0, 7.0
    return {"name": f"monkeys_{n}", "objects": [
        # The instruction card rides on the camera, 8 units in front of it and low on the screen, facing it.
        obj("Main Camera", position=cam["position"], rotation=[cam["pitch"], 0, 0], components=[
            {"type": "Camera", "orthographic": False, "fieldOfView": cam["fov"], "nearClipPlane": 0.3,
             "farClipPlane": 60, "backgroundColor": PALETTE["sky_top"]}],
            children=[obj("Card", position=[0, -1.3, 8], scale=[0.52, 0.52, 1],
                          components=[sprite("Art/ui/panel", 30, size=[5.4, 1.3])]),
                      obj("Question", position=[0, -1.3, 7.99], scale=[0.52, 0.52, 1],
                          components=label("MONKEYS_QUESTION", "/Main Camera/Question", 34, order=31))]),
        obj("Light", rotation=[50, -30, 0], components=[{"type": "Light", "intensity": 1.0}]),
        obj("Level", position=[0, 0, 0], components=[{
            "type": "TrickyTest.Monkeys.Level", "mainCamera": "/Main Camera", "bedTransfrom": "/Bed",
            "monkeysParent": "/Monkeys", "holeMat": "/Bed/hole", "monkeyCount": len(level["monkeys"]),
            "bedRange": list(BED_RANGE)}],
            children=[obj("TouchZone", position=[0, TOUCH_Y, 3], layer="TouchZone", components=[
                {"type": "BoxCollider", "size": [30, 0.1, 40], "isTrigger": True}])]),
        cube("Ground", [0, -0.5, 3], [9, 1, 16], "green", collider=True),
        cube("Path", [0, 0.01, 3], [3.2, 0.02, 9.5], "green_light"),
        bed(level["bed"]),
        # The branch runs beside the monkeys' line, so it hides neither them nor the hole.
        cube("Branch", [BRANCH_X, BRANCH_Y, 3], [0.22, 0.22, last - first + 1.2], "orange_dark"),
        cube("TrunkFar", [BRANCH_X, BRANCH_Y / 2, last + 0.6], [0.5, BRANCH_Y + 0.4, 0.5], "orange_dark"),
        obj("Leaves", position=[BRANCH_X + 0.4, BRANCH_Y + 0.7, last + 0.9], scale=[2.2, 1.4, 1.6], components=[
            {"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": PALETTE["green_dark"], "lit": True}}]),
        obj("Monkeys", children=[monkey(i, z, t) for i, (z, t) in enumerate(level["monkeys"])]),
    ]}


def ground_z_at(v):
    """The ground z that the viewport row v (0 bottom, 1 top) shows at the centre column."""
    import math
    cam = MONKEY_CAMERA
    pitch = math.radians(cam["pitch"])
    half = math.tan(math.radians(cam["fov"]) / 2)
    dy, dz = half * (2 * v - 1), 1.0
    # Pitching down about x: y' = y cos - z sin, z' = y sin + z cos.
    wy = dy * math.cos(pitch) - dz * math.sin(pitch)
    wz = dy * math.sin(pitch) + dz * math.cos(pitch)
    t = (TOUCH_Y + 0.05 - cam["position"][1]) / wy
    return cam["position"][2] + t * wz


def viewport_for_z(z):
    lo, hi = 0.0, 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if ground_z_at(mid) < z:
            lo = mid
        else:
            hi = mid
    return round((lo + hi) / 2, 4)


def monkeys_playtests(n, level):
    name = f"Monkeys_{n}"
    start = [{"waitFor": {"state": "RUN", "level": {"name": name}}, "timeout": 15},
             {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}]
    steps, bed_z, clock, landed = [], level["bed"], 0.0, 0.0
    # A slide of the bed takes DRAG s: drag from a point to the point that many units further in z.
    drag = 0.3
    for z, t in level["monkeys"]:
        leave = max(t - 0.2 - drag, landed)  # in place a little before the jump, after the last landing
        assert leave + drag + 2 / 60 <= t - 0.05, f"{name}: no time to reach the monkey at {z}"
        landed = t + FALL
        if abs(z - bed_z) > 0.01:
            if leave > clock:
                steps.append({"wait": round(leave - clock, 3)})
                clock = leave
            v0 = 0.45 if z > bed_z else 0.6
            z0 = ground_z_at(v0)
            steps.append({"drag": [[0.5, v0], [0.5, viewport_for_z(z0 + (z - bed_z))]], "duration": drag,
                          "space": "viewport"})
            clock += drag + 2 / 60
            bed_z = z
    win = start + steps + [{"waitFor": {"level": {"won": True}}, "timeout": 8}, {"dump": "solved"},
                           {"waitFor": {"state": "RESULT"}, "timeout": 5}, {"quit": True}]
    write_text(f"tests/playtests/levels/{name}.json", json.dumps(win) + "\n")
    count = len(level["monkeys"])
    write_text(f"tests/playtests/levels/{name}.expect",
               f"solved level won = ON\nsolved monkeys monkeys = {count}\nsolved monkeys inHole = {count}\n"
               "solved monkeys misses = 0\n")
    # Left where it stands, the bed catches nobody: every monkey misses, and after the second miss the
    # hint buttons are out; the level is neither won nor lost.
    miss = start + [{"wait": 6}, {"dump": "missed"}, {"quit": True}]
    if n == 2:
        write_text(f"tests/playtests/levels/{name}_wrong.json", json.dumps(miss) + "\n")
        write_text(f"tests/playtests/levels/{name}_wrong.expect",
                   "missed game state = RUN\nmissed level won = OFF\nmissed level hintActive = ON\n"
                   "missed monkeys inHole = 0\nmissed monkeys misses = 3\n")


def monkey_levels():
    entries = []
    for n, level in enumerate(MONKEY_LEVELS, 1):
        spots = sorted(z for z, _t in level["monkeys"])
        # Monkeys closer than this sit on each other and knock each other off the branch.
        assert all(b - a >= 0.9 for a, b in zip(spots, spots[1:])), f"monkeys_{n}: monkeys too close"
        write_json(f"assets/scenes/monkeys_{n}.json", monkeys_scene(n, level))
        monkeys_playtests(n, level)
        entries.append({"name": f"Monkeys_{n}", "scene": f"monkeys_{n}"})
    return entries


def mode_list_playtest():
    """tests/playtests/new_modes_from_mode_list.json: from the home screen's mode list, the first level of
    each new mode (its .data folder has sixteen riddles won, its .expect file checks the progress)."""
    def solution(name):
        with open(os.path.join(ROOT, f"tests/playtests/levels/{name}.json")) as f:
            steps = json.load(f)
        return [s for s in steps if "tap" in s or "drag" in s or ("wait" in s and steps.index(s) > 1)]
    home = [{"key": "Escape"}, {"waitFor": {"view": "UI/Views/Confirm", "layer": "OVERLAY"}, "timeout": 2},
            {"press": "*/Confirm/Panel/YesButton"},
            {"waitFor": {"view": "UI/Views/Home", "scene": "home", "emptyLayer": "OVERLAY"}, "timeout": 10}]

    def play(mode, steps, label):
        # The home view is still closing for a moment after the level starts; the level answers after it.
        return [{"press": f"/UI/FOREGROUND/Home/ModeView/ModesParent/{mode}/PlayButton"},
                {"waitFor": {"state": "RUN", "level": {"name": f"{mode}_1"}}, "timeout": 15},
                {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}] + steps + [
                {"waitFor": {"level": {"won": True}}, "timeout": 10},
                {"waitFor": {"view": "UI/Views/Home", "scene": "home"}, "timeout": 10}, {"dump": label},
                {"wait": 0.6}, {"press": "*/Home/ResultView/SkipButton"},
                {"waitFor": {"state": "RUN"}, "timeout": 15}]
    script = [{"waitFor": {"state": "RUN", "emptyLayer": "LOGO_LAYER"}, "timeout": 15}] + home + [{"dump": "home"}]
    script += play("Shadow", [{"wait": 0.5}, {"tap": "/Pictures/banana"}], "shadow") + home
    script += play("Pieces", [{"wait": 0.5}] + solution("Pieces_1"), "pieces") + home
    script += play("Monkeys", solution("Monkeys_1"), "monkeys") + [{"dump": "next"}, {"quit": True}]
    write_text("tests/playtests/new_modes_from_mode_list.json",
               "[\n" + ",\n".join("  " + json.dumps(s) for s in script) + "\n]\n")


def main():
    entries = shadows() + pieces() + monkey_levels()
    mode_list_playtest()
    print(json.dumps(entries))


if __name__ == "__main__":
    main()
