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


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, active=None):
    o = {"name": name}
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


def main():
    entries = shadows()
    print(json.dumps(entries))


if __name__ == "__main__":
    main()
