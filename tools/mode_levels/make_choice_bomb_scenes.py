#!/usr/bin/env python3
"""Writes the scenes and data texts of the multiple-choice and numbered-bomb levels.

Each level below is one idea; the comment says what it asks and why the answer is fair. The texts (question,
answers keyed _A to _D with _A the right one, hints; a bomb level's rule) live in assets/Localizations/*.txt
under the level's name in upper case. A plain question has a scene of its own (choice_N, with its pictures);
the zoom questions share the scene "choice_zoom" and the bomb levels the scene "bomb", each level being its
data text, so the game checks that text when it builds the level lists. Run from the repository root:
python3 tools/mode_levels/make_choice_bomb_scenes.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
LEVELS = os.path.join(ROOT, "assets", "Levels")

INK = "#26304F"

# Multiple choice: (number, background, zoom data or None, decorations [(sprite, x, y, scale, flipX)]).
# A zoom level shows a close-up of a picture: data "NAME SCALE OFFSET_X OFFSET_Y" in the picture's own
# texture coordinates (0..1 from the bottom-left). The zoom levels share one scene and its background.
ZOOM_BACKGROUND = "#FFE8CC"
CHOICE = [
    # 1. How many months have 28 days? All twelve: every month has at least 28.
    (1, "#E6DEFF", None, [("Art/emoji/calendar", 0, 0.55, 1.3, False)]),
    # 2. A close-up of red skin with pale seeds: the strawberry (its seeds sit outside; a watermelon's inside).
    (2, "#FFE1E1", "strawberry 0.3 0.36 0.3", []),
    # 3. 17 sheep, all but 9 run away: 9 are left (the sum 17 - 9 is the trap).
    (3, "#DFF5D8", None, [("Art/emoji/sheep", -1.2, 0.45, 1.0, False), ("Art/emoji/sheep", 0, 0.75, 0.8, True),
                          ("Art/emoji/sheep", 1.2, 0.35, 1.0, True)]),
    # 4. A kilo of iron or a kilo of feathers: a kilo is a kilo.
    (4, "#FFF1D6", None, [("Art/emoji/nut_and_bolt", -1.25, 0.55, 1.0, False),
                          ("Art/emoji/balance_scale", 0, 0.55, 1.1, False),
                          ("Art/emoji/feather", 1.25, 0.55, 1.0, False)]),
    # 5. A close-up of yellow skin with orange diamonds and a tip of green leaf: the pineapple, not a waffle
    # or a honeycomb.
    (5, "#FFF6C8", "pineapple 0.3 0.42 0.32", []),
    # 6. Overtake the runner in second place: you take second place, not first.
    (6, "#D9F0FF", None, [("Art/emoji/runner", -0.9, 0.5, 1.1, True), ("Art/emoji/runner", 0.9, 0.5, 1.1, True),
                          ("Art/emoji/second_place", 0, -0.35, 0.6, False)]),
    # 7. 2, 6, 12, 20, ?, 42: the gaps grow by two (4, 6, 8, 10, 12), so 30.
    (7, "#E2F7EE", None, [("Art/emoji/thinking", 0, 0.5, 1.2, False)]),
    # 8. A close-up of yellow fur, a black stripe and a dark eye: the tiger (a bee's stripes have no eye
    # beside them, a basketball's lines are thin and black on orange).
    (8, "#FFE8CC", "tiger 0.33 0.08 0.4", []),
    # 9. Mary's father has five daughters: Nana, Nene, Nini, Nono and ... Mary, named in the question.
    (9, "#FCE3F1", None, [("Art/emoji/girl", -1.6, 0.45, 0.8, False), ("Art/emoji/girl", -0.55, 0.45, 0.8, False),
                          ("Art/emoji/girl", 0.55, 0.45, 0.8, False), ("Art/emoji/girl", 1.6, 0.45, 0.8, False)]),
    # 10. A bat and a ball cost 1.10; the bat costs 1.00 more: the ball is 0.05 (0.10 would make 1.20).
    (10, "#E8E4F5", None, [("Art/emoji/baseball", -0.7, 0.5, 0.9, False), ("Art/emoji/coin", 0.7, 0.5, 0.9, False)]),
]

# Numbered bombs: (number, labels in tap order). The card says the rule.
BOMB_BACKGROUND = "#D6ECFF"
BOMBS = [
    # 1. Three bombs, 1 2 3: learn the mode.
    (1, "1 2 3"),
    # 2. Six bombs in a drifting crowd: keep track of them.
    (2, "1 2 3 4 5 6"),
    # 3. Count down: the largest first.
    (3, "5 4 3 2 1"),
    # 4. Below zero: -2 comes before -1, and 0 sits in the middle.
    (4, "-2 -1 0 1 2"),
    # 5. Sums and products: work each out first (2 3 4 5 6).
    (5, "1+1 4−1 2×2 10÷2 3+3"),
    # 6. The hours of a day from morning to night, on the 24-hour clock.
    (6, "7:00 10:00 13:00 16:00 19:00 22:00"),
    # 7. Fractions from the smallest: the bigger the number below, the smaller the piece.
    (7, "1/8 1/4 1/2 1"),
    # 8. Count down through zero, seven bombs.
    (8, "3 2 1 0 -1 -2 -3"),
    # 9. Roman numerals from the smallest: IV before V, IX before X.
    (9, "I II III IV V VI VII VIII IX"),
    # 10. Ten bombs, smallest to largest, and every pop pushes the rest around.
    (10, "1 2 3 4 5 6 7 8 9 10"),
]

PLACES = [(-1.35, -1.45), (1.35, -1.45), (-1.35, -2.65), (1.35, -2.65)]
BOMB_COLORS = ["#FF5A5F", "#3F8CFF", "#58D26B", "#9B6BFF", "#FFA62B", "#FF4F6D", "#2E9E49", "#2358C7"]


def camera(color):
    return {"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5,
                            "backgroundColor": color}]}


def sprite(name, sprite_path, pos, order, scale=None, flip=False, extra=None):
    comp = {"type": "SpriteRenderer", "sprite": sprite_path, "order": order}
    if flip:
        comp["flipX"] = True
    comp.update(extra or {})
    obj = {"name": name, "position": [pos[0], pos[1], 0], "components": [comp]}
    if scale is not None:
        obj["scale"] = scale
    return obj


def question(size, y=2.75):
    return [
        {"name": "Question", "position": [0, y, 0],
         "components": [{"type": "TextLabel", "text": "", "fontSize": size, "color": INK, "order": 20},
                        {"type": "OstrilonGame.AutoLoadFont"}]},
        sprite("Card", "Art/ui/panel", (0, y), 1, extra={"drawMode": "SLICED", "size": [5.5, 2.1]}),
    ]


# Long riddles that need four lines on the card take a smaller size.
QUESTION_SIZE = {10: 30}


def choice_scene(n, color, zoom, decorations):
    name = "choice_zoom" if zoom else f"choice_{n}"
    level = {"type": "MultipleChoice.ZoomLevel" if zoom else "MultipleChoice.Level",
             "positions": [f"/Places/P{i}" for i in range(4)], "question": "/Question",
             "optionTemplate": "Templates/MultipleChoice/Option"}
    if zoom:
        level["item"] = "/Picture"
    objects = [camera(color), {"name": "Level", "components": [level]}]
    objects += question(QUESTION_SIZE.get(n, 34))
    objects.append(sprite("Board", "Art/ui/panel_inset", (0, -0.55), 0,
                          extra={"drawMode": "SLICED", "size": [5.5, 5.2], "color": "#FFFFFF4D"}))
    objects.append({"name": "Places", "children": [
        {"name": f"P{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(PLACES)]})
    if zoom:
        objects.append(sprite("Frame", "Art/ui/card", (0, 0.3), 2,
                              extra={"drawMode": "SLICED", "size": [2.6, 2.6]}))
        objects.append({"name": "Picture", "position": [0, 0.32, 0], "scale": [2.2, 2.2, 1],
                        "components": [{"type": "MeshRenderer", "mesh": "Quad",
                                        "material": {"lit": False, "renderQueue": 3000}, "order": 3},
                                       {"type": "MultipleChoice.ZoomItem", "meshRenderer": "."}]})
    deco = []
    for i, (path, x, y, s, flip) in enumerate(decorations):
        deco.append(sprite(f"Picture{i}", path, (x, y), 3, [s, s, 1], flip))
    if deco:
        objects.append({"name": "Decorations", "children": deco})
    return name, {"name": name, "objects": objects}


def bomb_scene(color):
    name = "bomb"
    walls = []
    # The field the bombs drift in: walls just outside the board so no bomb leaves the screen.
    for wall, pos, size in [("Left", (-2.95, -0.6), (0.4, 6.4)), ("Right", (2.95, -0.6), (0.4, 6.4)),
                            ("Bottom", (0, -3.55), (6.3, 0.4)), ("Top", (0, 1.95), (6.3, 0.4))]:
        walls.append({"name": wall, "position": [pos[0], pos[1], 0],
                      "components": [{"type": "BoxCollider2D", "size": list(size)}]})
    objects = [camera(color),
               {"name": "Level", "components": [{
                   "type": "BombNumber.Level", "colorsList": BOMB_COLORS, "bombParent": "/Bombs", "question": "/Question",
                   "bombPrefs": ["Templates/BombNumber/Bomb"], "explodePref": "Templates/BombNumber/Explosion"}]}]
    objects += [
        {"name": "Question", "position": [0, 3.05, 0],
         "components": [{"type": "TextLabel", "text": "", "fontSize": 34, "color": INK, "order": 20},
                        {"type": "OstrilonGame.AutoLoadFont"}]},
        sprite("Card", "Art/ui/panel", (0, 3.05), 1, extra={"drawMode": "SLICED", "size": [5.5, 1.4]}),
        sprite("Board", "Art/ui/panel_inset", (0, -0.8), 0,
               extra={"drawMode": "SLICED", "size": [5.5, 5.1], "color": "#FFFFFF4D"}),
        {"name": "Walls", "children": walls},
        # Bombs spawn in a disc of radius 4 (local) around the board's middle: half scale keeps it inside.
        {"name": "Bombs", "position": [0, -0.8, 0], "scale": [0.5, 0.5, 1]},
    ]
    return name, {"name": name, "objects": objects}


def write(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    os.makedirs(LEVELS, exist_ok=True)
    for n, color, zoom, decorations in CHOICE:
        if zoom:
            color = ZOOM_BACKGROUND
        name, scene = choice_scene(n, color, zoom, decorations)
        write(os.path.join(SCENES, name + ".json"), scene)
        if zoom:
            with open(os.path.join(LEVELS, f"Choice_{n}.txt"), "w", encoding="utf-8") as out:
                out.write(zoom + "\n")
    name, scene = bomb_scene(BOMB_BACKGROUND)
    write(os.path.join(SCENES, name + ".json"), scene)
    for n, labels in BOMBS:
        with open(os.path.join(LEVELS, f"Bomb_{n}.txt"), "w", encoding="utf-8") as out:
            out.write(labels + "\n")


if __name__ == "__main__":
    main()
