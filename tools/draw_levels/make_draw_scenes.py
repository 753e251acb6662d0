#!/usr/bin/env python3
"""Writes the draw puzzles' templates (assets/Templates/Draw/) and level scenes (assets/scenes/level_draw_N.json,
DrawCustom.json) from the layouts below. Run from the repository root after changing a layout; the output is
checked in, so the game needs no Python.

Coordinates are world units: the camera looks along +z from z = -10 with an orthographic size of 6, so a
720x1280 screen shows x in [-3.375, 3.375] and y in [-6, 6]. Scenery lies at z = 0 with a depth of 1.2; the
drawing surface is a thin trigger at z = 0 that only rays see.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The draw puzzles' colours, by the names of the game's palette (assets/Art/palette.json).
ROLES = {
    "sky": "sky_top", "hillFar": "green_light", "hillNear": "green", "cloud": "paper",
    "platform": "grey_dark", "grass": "green", "block": "purple", "blockTrim": "purple_dark", "ice": "blue_light",
    "pit": "shadow", "spike": "red", "ink": "ink", "body": "orange", "bodyDark": "orange_dark", "head": "gold",
    "feet": "ink", "hat": "blue", "pompom": "paper", "barBack": "counter", "barEmpty": "gold",
    "barFull": "green", "umbrella": "red", "stick": "ink", "spark": "orange_light",
    "springTop": "red", "springTrim": "red_dark", "springCoil": "grey_light", "springBase": "grey_dark",
    "bomb": "ink_soft", "bombCap": "grey_dark", "fuse": "cream_edge", "fuseSpark": "orange_light",
    "fanBase": "blue_dark", "fanHub": "grey_light", "fanBlade": "blue_light",
}


def load_palette():
    with open(os.path.join(ROOT, "assets", "Art", "palette.json")) as f:
        colors = json.load(f)["colors"]
    out = {role: colors[name] for role, name in ROLES.items()}
    out["hint"] = colors["paper"] + "B3"  # the solution stroke shown by the hint, see-through
    out["sparkEnd"] = colors["red"] + "00"
    out["wind"] = colors["paper"] + "59"  # the fan's column of air, faint
    return out


PALETTE = load_palette()
DEPTH = 1.2
CAMERA_SIZE = 6
TEMPLATES = "Templates/Draw/"


def obj(name, position=None, rotation=None, scale=None, layer=None, components=None, children=None,
        template=None, active=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position:
        o["position"] = list(position)
    if rotation:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale) if isinstance(scale, (list, tuple)) else scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(shape, color, lit=True):
    return {"type": "MeshRenderer", "mesh": shape, "material": {"color": PALETTE.get(color, color), "lit": lit}}


def visual(name, shape, color, position, scale, lit=True, rotation=None):
    return obj(name, position=position, scale=scale, rotation=rotation, components=[mesh(shape, color, lit)])


# ---------------------------------------------------------------------------------------------- templates

def platform_template(kind):
    """A unit platform whose inner "Shape" the level text stretches; the grass top stretches with it."""
    color = "block" if kind == "BlockArea" else "platform"
    top = "blockTrim" if kind == "BlockArea" else "grass"
    layer = "block" if kind == "BlockArea" else "Default"
    return obj(kind, layer=layer, components=[{"type": "DrawPuzzle3DGame." + kind, "platform": "Shape"}],
               children=[obj("Shape", layer=layer, scale=[1, 1, 1],
                             components=[{"type": "BoxCollider", "size": [1, 1, DEPTH], "friction": 0.6},
                                         mesh("Cube", color)],
                             children=[visual("Top", "Cube", top, [0, 0.44, 0], [1.02, 0.14, DEPTH * 1.02])])])


def spring_template(width=1.0):
    """A spring pad: the item's origin is its springy face, so what rests on it touches at or just under the
    origin. A kinematic body carries the colliders so their contacts reach the pad."""
    shape = obj("Shape", layer="Default", position=[0, -0.02, 0], scale=[width, 1, 1], components=[
        {"type": "BoxCollider", "size": [1, 0.36, DEPTH], "center": [0, -0.18, 0], "friction": 0.6}],
        children=[visual("Plate", "Cube", "springTop", [0, -0.06, 0], [1, 0.12, DEPTH]),
                  visual("Trim", "Cube", "springTrim", [0, -0.13, 0], [1.02, 0.03, DEPTH * 1.02]),
                  visual("Base", "Cube", "springBase", [0, -0.32, 0], [1, 0.08, DEPTH])] +
        [visual("Coil%d" % i, "Cylinder", "springCoil", [-0.3 + 0.3 * i, -0.22, 0], [0.1, 0.07, 0.5])
         for i in range(3)])
    return obj("BouncingPlatform", layer="Default", components=[
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False},
        {"type": "DrawPuzzle3DGame.BouncingPlatform", "platform": "Shape", "boucingForce": 0.5}],
        children=[shape])


def fan_template(height=4.0, wind=12.0):
    """A fan on a small base whose column of air (the trigger under "Column", stretched by the height) rises
    from the origin. A kinematic body carries the colliders so the column's notices reach the fan."""
    # The air is on a layer that strokes' rays pass through, so the player can draw across it.
    column = obj("Column", layer="Ghost", position=[0, 0, 0], scale=[1, height, 1], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.1, 1, DEPTH], "center": [0, 0.5, 0]}],
        children=[visual("Air%d" % i, "Quad", "wind", [x, 0.5, -0.62], [0.05, 0.96, 1], lit=False)
                  for i, x in enumerate((-0.36, -0.12, 0.12, 0.36))])
    return obj("PlatformFan", layer="Default", components=[
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False},
        {"type": "DrawPuzzle3DGame.PlatformFan", "platform": "Column", "windForce": wind}],
        children=[column,
                  obj("Housing", layer="Default", position=[0, -0.2, 0], components=[
                      {"type": "BoxCollider", "size": [1.3, 0.4, DEPTH]}, mesh("Cube", "fanBase")]),
                  visual("Hub", "Cylinder", "fanHub", [0, 0.02, 0], [0.22, 0.04, 0.22]),
                  visual("BladeA", "Cube", "fanBlade", [0, 0.03, 0], [1.05, 0.03, 0.16], rotation=[0, 30, 0]),
                  visual("BladeB", "Cube", "fanBlade", [0, 0.03, 0], [1.05, 0.03, 0.16], rotation=[0, -30, 0])])


def bomb_template():
    """A round bomb with a lit fuse; it hangs (kinematic) until the first stroke."""
    return obj("BombItem", layer="Obstacle", components=[
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "constraints": 4 | 8 | 16,
         "continuousCollision": True},
        {"type": "SphereCollider", "radius": 0.32, "friction": 0.5},
        {"type": "DrawPuzzle3DGame.BombItem", "radius": 5, "explodePower": 900}],
        children=[visual("Shell", "Sphere", "bomb", [0, 0, 0], [0.64, 0.64, 0.64]),
                  visual("Cap", "Cylinder", "bombCap", [0.13, 0.27, 0], [0.2, 0.06, 0.2], rotation=[0, 0, -25]),
                  visual("Fuse", "Cylinder", "fuse", [0.2, 0.38, 0], [0.04, 0.09, 0.04], rotation=[0, 0, -35]),
                  visual("Spark", "Sphere", "fuseSpark", [0.26, 0.47, 0], [0.1, 0.1, 0.1], lit=False)])


def dead_zone_template():
    """A pit of spikes, 1 unit wide (stretched by the scene's scale x) with its trigger above the spikes."""
    spikes = [visual("Spike%d" % i, "Cone", "spike", [-0.5 + (i + 0.5) / 6, 0.3, 0], [1 / 6 * 0.9, 0.6, 0.5])
              for i in range(6)]
    return obj("DeadZone", layer="Result", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 1.4, DEPTH], "center": [0, 0.7, 0]},
        {"type": "DrawPuzzle3DGame.DeadZone"}],
        children=[visual("Bed", "Cube", "pit", [0, -0.2, 0], [1, 0.4, DEPTH])] + spikes)


def drawn_body_template():
    return obj("DrawnBody", layer="Obstacle", components=[
        {"type": "MeshRenderer", "material": {"color": PALETTE["ink"], "lit": True}},
        {"type": "Rigidbody", "mass": 3, "drag": 0.2, "angularDrag": 1.0, "constraints": 4 | 8 | 16,
         "continuousCollision": True},
        {"type": "DrawPuzzle3DGame.MeshItem", "meshRenderer": "."}])


def templates():
    out = {kind: platform_template(kind) for kind in ("RectanglePlatform", "SquarePlatform", "BlockArea")}
    # The character (dressed from the shop's outfit), the portal, swing, alien, brain, thrower and decoration
    # templates are kept as files of their own in assets/Templates/Draw/; this script does not write them.
    out["DeadZone"] = dead_zone_template()
    out["BouncingPlatform"] = spring_template()
    out["BombItem"] = bomb_template()
    out["PlatformFan"] = fan_template()
    out["DrawnBody"] = drawn_body_template()
    out["StrokeCapsule"] = obj("Capsule", layer="Obstacle", components=[
        {"type": "CapsuleCollider", "radius": 0.05, "height": 1, "direction": "X", "friction": 0.7}])
    out["StrokeCap"] = visual("Cap", "Sphere", "ink", None, [0.106, 0.106, 0.106])
    out["Explosion"] = obj("Explosion", components=[
        {"type": "ParticleSystem", "burstCount": 28, "lifetime": 0.55, "startSpeed": 4.5, "coneAngle": 180,
         "gravity": 2, "startSize": 0.32, "endSize": 0, "startColor": PALETTE["spark"],
         "endColor": PALETTE["sparkEnd"], "playOnAwake": False, "maxParticles": 64, "seed": 7},
        {"type": "Base.ParticleSystemLifeCheck"}])
    return out


# ---------------------------------------------------------------------------------------------- scenes

def platform(name, left, right, top, bottom=-6.5, kind="RectanglePlatform", angle=0, friction=0.6, trim=None):
    """Scenery from x = left to right and y = bottom to top (before turning by `angle` about its centre)."""
    w, h = right - left, top - bottom
    layer = "block" if kind == "BlockArea" else "Default"
    color, default_trim = ("block", "blockTrim") if kind == "BlockArea" else ("platform", "grass")
    trim = trim or default_trim
    children = [obj("Shape", layer=layer, scale=[w, h, 1],
                    components=[{"type": "BoxCollider", "size": [1, 1, DEPTH], "friction": friction},
                                mesh("Cube", color)])]
    if kind != "BlockArea":
        children.append(visual("Top", "Cube", trim, [0, h / 2 - 0.06, 0], [w + 0.04, 0.14, DEPTH * 1.02]))
    else:
        children.append(visual("Trim", "Cube", trim, [0, -h / 2 + 0.08, 0], [w + 0.04, 0.16, DEPTH * 1.02]))
    return obj(name, layer=layer, position=[(left + right) / 2, (top + bottom) / 2, 0],
               rotation=[0, 0, angle] if angle else None,
               components=[{"type": "DrawPuzzle3DGame." + kind, "platform": "Shape"}], children=children)


def slope(name, x0, y0, x1, y1, thickness=0.5, friction=0.6, trim=None):
    """A plank whose top surface runs from (x0, y0) to (x1, y1)."""
    import math
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length  # upward normal of the top
    cx, cy = (x0 + x1) / 2 - nx * thickness / 2, (y0 + y1) / 2 - ny * thickness / 2
    p = platform(name, cx - length / 2, cx + length / 2, cy + thickness / 2, cy - thickness / 2, angle=angle,
                 friction=friction, trim=trim)
    return p


def spring(name, x, y, width=1.2, angle=0, force=0.5):
    """A spring pad whose face's centre is at (x, y), turned by `angle` degrees."""
    pad = dict(spring_template(width), name=name, position=[x, y, 0])
    if angle:
        pad["rotation"] = [0, 0, angle]
    pad["components"][1]["boucingForce"] = force
    return pad


def fan(name, x, y, height=4.0, wind=12.0, angle=0):
    """A fan whose air rises from (x, y) to y + height, turned by `angle` degrees (90 blows to the left)."""
    out = dict(fan_template(height, wind), name=name, position=[x, y, 0])
    if angle:
        out["rotation"] = [0, 0, angle]
    return out


def bomb(name, x, y):
    return obj(name, template=TEMPLATES + "BombItem", position=[x, y, 0])


def pit(name, left, right, bottom=-5.85):
    return obj(name, template=TEMPLATES + "DeadZone", position=[(left + right) / 2, bottom, 0],
               scale=[right - left, 1, 1])


def from_template(kind):
    """A copy of a template kept in assets/Templates/Draw/ (for items whose parts a level places)."""
    with open(os.path.join(ROOT, "assets", TEMPLATES + kind + ".json")) as f:
        return json.load(f)


def portal(name, a, b, angle_a=0, angle_b=0):
    """A portal pair: the blue mouth at a = (x, y) facing along its up turned by angle_a degrees, the orange
    one at b; a body entering one leaves the other along that one's up direction."""
    out = from_template("Portal")
    out["name"] = name
    for part, (x, y), angle in zip(out["children"], (a, b), (angle_a, angle_b)):
        part["position"] = [x, y, 0]
        if angle:
            part["rotation"] = [0, 0, angle]
        else:
            part.pop("rotation", None)
    return out


def swing(name, x, y, width=3.0):
    """A plank hinged at (x, y), tipping up to 35 degrees either way."""
    out = from_template("SwingItem")
    out["name"] = name
    out["position"] = [x, y, 0]
    for c in out["children"]:
        if c["name"] == "Plank":
            for cc in c.get("children", []):
                if cc["name"] == "Shape":
                    cc["scale"] = [width] + list(cc.get("scale", [1, 1, 1]))[1:]
    return out


def alien(name, x, y, beam_seconds=None):
    """A saucer at (x, y); beam_seconds sets how long its beam takes to come down (1 s in the template)."""
    if beam_seconds is None:
        return obj(name, template=TEMPLATES + "AlienSuck", position=[x, y, 0])
    out = from_template("AlienSuck")
    out["name"] = name
    out["position"] = [x, y, 0]
    for c in out["components"]:
        if c["type"] == "DrawPuzzle3DGame.AlienSuck":
            c["SUCK_TIMER"] = beam_seconds
    return out


def brain(name, x, y):
    return obj(name, template=TEMPLATES + "BrainItem", position=[x, y, 0])


def thrower(name, x, y, facing=1):
    """A thrower standing at (x, y), facing right (facing 1) or left (-1)."""
    return obj(name, template=TEMPLATES + "FootballPlayer", position=[x, y, 0], rotation=[0, 90 * facing, 0])


def cactus(name, x, y):
    return obj(name, template=TEMPLATES + "DecoItem", position=[x, y, 0])


def scenery():
    """Hills and clouds behind the play area; no colliders."""
    items = [
        visual("HillFar1", "Sphere", "hillFar", [-2.6, -5.2, 7], [6, 4.2, 1]),
        visual("HillFar2", "Sphere", "hillFar", [2.8, -5.6, 7], [7, 4.6, 1]),
        visual("HillNear", "Sphere", "hillNear", [0.2, -6.6, 6], [9, 3.4, 1]),
        visual("Cloud1a", "Sphere", "cloud", [-2.1, 4.6, 8], [1.6, 0.7, 0.5]),
        visual("Cloud1b", "Sphere", "cloud", [-1.5, 4.8, 8], [1.1, 0.8, 0.5]),
        visual("Cloud2a", "Sphere", "cloud", [2.2, 3.6, 8], [1.4, 0.6, 0.5]),
        visual("Cloud2b", "Sphere", "cloud", [2.7, 3.75, 8], [0.9, 0.6, 0.5]),
    ]
    return obj("Scenery", children=items)


def hint_objects(path):
    """The solution stroke as a faint line and a pointing marker at its start, shown by the hint."""
    line = obj("TutorialLine", position=[0, 0, -0.7], components=[
        {"type": "LineRenderer", "positions": [[x, y, 0] for x, y in path], "useWorldSpace": True,
         "width": 0.16, "color": PALETTE["hint"], "endColor": PALETTE["hint"], "order": 5}])
    hand = obj("TutorialHand", position=[0, 0, -0.8], components=[
        {"type": "Base.HandTutorialPath", "displayTransform": "Hand", "handDisplay": "Hand", "pointsRoot": "Path",
         "waitTime": 0.5, "baseSpeed": 0.6, "handSize": 0.8}], children=[
        obj("Path", children=[obj("P%d" % i, position=[x, y, 0]) for i, (x, y) in enumerate(path)]),
        obj("Hand", components=[{"type": "SpriteRenderer", "sprite": "Art/ui/hand", "order": 30}])])
    return [line, hand]


def level_scene(name, character, items, camera_size=CAMERA_SIZE, hint=None, presets=None, walls=(True, True),
                collect_brain=False):
    cx, cy = character
    level_children = [
        obj("TouchZone", layer="TouchZone",
            components=[{"type": "BoxCollider", "isTrigger": True, "size": [14, 24, 0.1]}]),
        obj("Line", components=[{"type": "LineRenderer", "useWorldSpace": False, "width": 0.106,
                                 "color": PALETTE["ink"], "endColor": PALETTE["ink"], "order": 10}]),
        obj("Drawn"),
        obj("Character", template=TEMPLATES + "Character", position=[cx, cy, 0]),
        obj("Floor", layer="Default", position=[0, -7.5, 0],
            components=[{"type": "BoxCollider", "size": [13, 1, DEPTH]}]),
    ]
    # Off-screen walls keep bodies in view (a level may leave one side open to the void).
    if walls[0]:
        level_children.append(platform("WallLeft", -4.6, -3.6, 9, -7, kind="BlockArea"))
    if walls[1]:
        level_children.append(platform("WallRight", 3.6, 4.6, 9, -7, kind="BlockArea"))
    level_children += items + (hint_objects(hint) if hint else [])
    level = {"type": "DrawPuzzle3DGame.Level",
             "cameraInfo": presets or [{"name": "Play", "position": [0, 0], "zoomSize": camera_size}],
             "mainCamera": "/Main Camera", "drawParent": "Drawn", "lineRenderer": "Line",
             "meshObj": TEMPLATES + "DrawnBody", "colliderObj": TEMPLATES + "StrokeCapsule",
             "capObj": TEMPLATES + "StrokeCap", "explosionObj": TEMPLATES + "Explosion",
             "mainCharacter": "Character"}
    if hint:
        level.update({"tutorialLine": "TutorialLine", "tutorialHand": "TutorialHand"})
    if collect_brain:
        level["IsCollectBrain"] = True
    return {"name": name, "objects": [
        obj("Main Camera", position=[0, 0, -10], components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": camera_size,
             "backgroundColor": PALETTE["sky"]}]),
        obj("Light", rotation=[50, -25, 0], components=[{"type": "Light", "intensity": 1.0}]),
        scenery(),
        obj("Level", components=[level], children=level_children),
    ]}


def levels():
    """The curated draw levels, easiest first. Each comment says the idea and the solution."""
    out = {}
    # 1. Bridge: a line from ledge to ledge carries the character over the gap.
    out[1] = level_scene("level_draw_1", (0, 2.0), [
        platform("LedgeLeft", -3.6, -1.3, -1.0),
        platform("LedgeRight", 1.3, 3.6, -1.0),
        pit("Pit", -1.3, 1.3),
    ], hint=[(-2.2, -0.85), (2.2, -0.85)])
    # 2. Under the wall: a wall hangs into the gap, so the bridge has to dip beneath it.
    out[2] = level_scene("level_draw_2", (1.0, 2.4), [
        platform("LedgeLeft", -3.6, -1.4, -1.0),
        platform("LedgeRight", 1.6, 3.6, -1.0),
        platform("Wall", -0.35, 0.35, 9, -1.5, kind="BlockArea"),
        pit("Pit", -1.4, 1.6),
    ], hint=[(-2.2, -0.85), (-0.8, -0.85), (-0.6, -2.2), (0.6, -2.2), (0.9, -0.85), (2.4, -0.85)])
    # 3. Cradle: the only ledges are above his feet; a line that hooks on both and hangs below him holds.
    out[3] = level_scene("level_draw_3", (0, 1.1), [
        platform("PillarLeft", -3.6, -1.5, 1.5),
        platform("PillarRight", 1.5, 3.6, 1.5),
        pit("Pit", -1.5, 1.5),
    ], hint=[(-2.4, 1.65), (-1.25, 1.65), (-1.0, -0.4), (1.0, -0.4), (1.25, 1.65), (2.4, 1.65)])
    # 4. Plug: he slides down a valley into the hole at its foot; a short line across the hole stops him.
    out[4] = level_scene("level_draw_4", (-2.3, 2.5), [
        slope("SlopeLeft", -3.6, 0.6, -0.45, -2.2),
        slope("SlopeRight", 0.45, -2.2, 3.6, 0.6),
        pit("Pit", -0.6, 0.6),
    ], hint=[(-0.9, -1.7), (0.9, -1.7)])
    # 5. Slide: he will not stay where he lands; the bridge belongs across the pit at the foot of the slope.
    out[5] = level_scene("level_draw_5", (-2.4, 3.2), [
        slope("Slope", -3.6, 1.6, -0.5, -1.0, friction=0, trim="ice"),
        platform("Lip", -0.7, 0.3, -1.0),
        platform("LedgeRight", 1.9, 3.6, -1.0),
        pit("Pit", 0.3, 1.9),
    ], hint=[(-0.1, -0.85), (2.5, -0.85)])
    # 6. Hook: a ramp down to the far ledge holds only if its top end hooks over the pillar.
    out[6] = level_scene("level_draw_6", (-1.0, 3.0), [
        platform("Shelf", -4.0, -2.1, 2.0, 1.3),
        platform("LedgeRight", 1.7, 3.6, -2.6),
        pit("Pit", -6.0, 1.7),
    ], hint=[(-3.0, 2.15), (-2.0, 2.15), (2.6, -2.45)], walls=(False, True))
    # 7. Counterweight: one post in a wide pit; he lands left of it, so the plank must reach far to the right.
    out[7] = level_scene("level_draw_7", (-1.0, 0.2), [
        platform("Post", -0.35, 0.35, -1.2),
        pit("Pit", -3.6, 3.6),
    ], hint=[(-1.7, -1.05), (3.2, -1.05)])
    # 8. Cradle under the wall: high ledges and a hanging wall; the cradle must pass beneath the wall too.
    out[8] = level_scene("level_draw_8", (-0.9, 1.2), [
        platform("PillarLeft", -3.6, -1.9, 1.6),
        platform("PillarRight", 1.9, 3.6, 1.6),
        platform("Wall", 0.35, 0.95, 9, -0.6, kind="BlockArea"),
        pit("Pit", -1.9, 1.9),
    ], hint=[(-2.6, 1.75), (-1.7, 1.75), (-1.5, -1.2), (1.3, -1.2), (1.7, 1.75), (2.6, 1.75)])
    # 9. Lid: a strong spring pad in a dip throws him into the spikes overhead; a line laid from ledge to
    # ledge covers the pad, and he lands on the line instead.
    out[9] = level_scene("level_draw_9", (0, -0.6), [
        platform("LedgeLeft", -3.6, -0.8, -3.0),
        platform("LedgeRight", 0.8, 3.6, -3.0),
        platform("Dip", -0.8, 0.8, -4.0),
        spring("Spring", 0, -3.62, width=1.5, force=1.2),
        obj("Spikes", template=TEMPLATES + "DeadZone", position=[0, 3.7, 0], rotation=[0, 0, 180],
            scale=[3.2, 1, 1]),
    ], hint=[(-1.6, -2.85), (1.6, -2.85)])
    # 10. Roof: a bomb hangs over him between two pillars; a roof laid across the pillars keeps it off,
    # while a line dropped on its own falls on his head.
    out[10] = level_scene("level_draw_10", (0, -2.1), [
        platform("Ground", -3.6, 3.6, -2.2),
        platform("PillarLeft", -2.4, -1.3, 0.6, -2.2),
        platform("PillarRight", 1.3, 2.4, 0.6, -2.2),
        bomb("Bomb", 0.2, 4.2),
    ], hint=[(-2.0, 0.75), (2.0, 0.75)])
    out.update(season_levels())
    return out


def season_levels():
    """Levels 11 on: each mechanism on its own first, then combined."""
    out = {}
    # 11. Lean-to: one wall and a bomb overhead; a plank from the wall's top to the ground beyond him is a
    # roof the bomb rolls off.
    out[11] = level_scene("level_draw_11", (0.7, -2.2), [
        platform("Ground", -3.6, 3.6, -2.2),
        platform("Wall", -3.6, -1.1, 1.2, -2.2),
        bomb("Bomb", 0.7, 4.2),
    ], hint=[(-1.0, 1.35), (2.8, -2.05)])
    # 12. Valley: two bombs roll down the valley's sides into him; a beam wedged across the valley above his
    # head stops both.
    out[12] = level_scene("level_draw_12", (0, -2.2), [
        slope("SlopeLeft", -3.6, 1.0, -0.7, -2.2),
        slope("SlopeRight", 0.7, -2.2, 3.6, 1.0),
        platform("Floor", -0.8, 0.8, -2.2),
        bomb("BombLeft", -2.9, 1.6),
        bomb("BombRight", 2.9, 1.6),
    ], hint=[(-2.4, 0.1), (2.4, 0.1)])
    # 13. Springboard: a tilted pad flings him over the spikes and past the ledge; a backstop on the ledge
    # catches him.
    out[13] = level_scene("level_draw_13", (-2.3, 1.0), [
        platform("Base", -3.6, -1.4, -3.2),
        spring("Spring", -2.3, -3.2, width=1.4, angle=-30, force=0.9),
        platform("Ledge", 0.9, 2.7, -2.0),
        pit("Pit", -1.4, 0.9, bottom=-4.2),
        pit("PitFar", 2.7, 3.6, bottom=-4.2),
    ], hint=[(2.35, -1.85), (2.35, 0.9)])
    # 14. Bridge and roof: he is over a pit with a bomb above; one stroke that runs under him, up past his
    # side and back over his head does both jobs.
    out[14] = level_scene("level_draw_14", (0, 0.2), [
        platform("LedgeLeft", -3.6, -1.3, -1.0),
        platform("LedgeRight", 1.3, 3.6, -1.0),
        pit("Pit", -1.3, 1.3, bottom=-4.2),
        bomb("Bomb", 0.3, 4.4),
    ], hint=[(-2.2, -0.85), (1.9, -0.85), (1.9, 2.2), (-1.6, 2.2)])
    # 16. Seesaw: he lands on one end of a hinged plank, which tips and slides him into the spikes; a tray
    # laid on the plank (a line with a rim at each end) keeps him aboard however it tips.
    out[16] = level_scene("level_draw_16", (1.3, 1.0), [
        swing("Seesaw", 0, -1.2, width=3.6),
        pit("Pit", -3.6, 3.6, bottom=-4.2),
    ], hint=[(-1.7, 0.0), (-1.7, -0.9), (1.7, -0.9), (1.7, 0.0)])
    # 15. Updraft: he slides down the ice and glides on into the fan's air, which lifts him into the spikes
    # overhead; a bump on the floor before the fan stops him.
    out[15] = level_scene("level_draw_15", (-2.9, 1.9), [
        slope("Ice", -3.6, 1.2, -0.8, -1.6, friction=0, trim="ice"),
        platform("Floor", -0.8, 3.6, -1.6),
        fan("Fan", 0.9, -1.6, height=5.3, wind=16),
        obj("Spikes", template=TEMPLATES + "DeadZone", position=[0.9, 4.3, 0], rotation=[0, 0, 180],
            scale=[2.2, 1, 1]),
    ], hint=[(-0.4, -1.45), (0.4, -0.9), (0.9, -1.45)])
    # 17. Portal: he drops into the blue mouth and shoots out of the orange one in the wall, over the
    # spikes; a bridge from his ledge to the step under the wall catches him.
    out[17] = level_scene("level_draw_17", (-2.8, 1.5), [
        platform("LedgeLeft", -3.6, -1.5, -2.0),
        platform("Wall", 2.9, 3.6, 3.2, -2.0),
        platform("Step", 2.1, 2.9, -2.0),
        portal("Portal", (-2.8, -1.95), (2.85, 0.6), angle_b=90),
        pit("Pit", -1.5, 2.1, bottom=-4.2),
    ], hint=[(-1.9, -1.85), (2.5, -1.85)])
    # 18. Back door: the bomb hangs harmlessly over the blue mouth, but the orange one above him lets it
    # through; a roof on the two posts keeps it off.
    out[18] = level_scene("level_draw_18", (1.6, -2.2), [
        platform("Ground", -3.6, 3.6, -2.2),
        platform("Stand", -3.6, -1.6, -0.6, -2.2),
        platform("PostLeft", 0.5, 0.9, -0.3, -2.2),
        platform("PostRight", 2.3, 2.7, -0.3, -2.2),
        portal("Portal", (-2.6, -0.55), (1.6, 3.4), angle_b=180),
        bomb("Bomb", -2.6, 2.6),
    ], hint=[(0.7, -0.15), (2.5, -0.15)])
    # 19. Decoy: a saucer over him lowers its beam to carry off the first thing it meets; a roof on the two
    # posts gives it something else to take.
    out[19] = level_scene("level_draw_19", (0, -2.2), [
        platform("Ground", -3.6, 3.6, -2.2),
        platform("PostLeft", -2.2, -1.4, -0.2, -2.2),
        platform("PostRight", 1.4, 2.2, -0.2, -2.2),
        alien("Alien", 0, 3.6),
    ], hint=[(-1.9, -0.05), (1.9, -0.05)])
    # 21. Shield: a thrower on the left ledge lobs a ball at him; an L standing on his ledge stops it.
    out[21] = level_scene("level_draw_21", (2.2, -1.0), [
        platform("LedgeLeft", -3.6, -1.6, -1.0),
        platform("LedgeRight", 1.0, 3.6, -1.0),
        thrower("Thrower", -2.6, -1.0, facing=1),
        pit("Pit", -1.6, 1.0, bottom=-4.2),
    ], hint=[(1.1, 0.8), (1.1, -0.85), (1.7, -0.85)])
    # 22. Return to sender: the bomb drops into the blue mouth and flies out of the orange one in the wall,
    # straight at him; a shield in its way stops it.
    out[22] = level_scene("level_draw_22", (-2.6, -2.0), [
        platform("Ground", -3.6, 2.9, -2.0),
        platform("Wall", 2.9, 3.6, 3.2, -2.0),
        platform("Shelf", 0.4, 2.0, 2.2, 1.7),
        portal("Portal", (1.2, 2.25), (2.85, 0.6), angle_b=90),
        bomb("Bomb", 1.2, 4.0),
    ], hint=[(-1.5, 0.2), (-1.5, -1.85), (-0.9, -1.85)])
    # 23. Deliver: the brain drops past the shelf into the pit; a slide from the shelf down to him brings it.
    out[23] = level_scene("level_draw_23", (2.2, -2.2), [
        platform("Ground", 0.6, 3.6, -2.2),
        platform("Shelf", -3.6, -1.6, 0.0),
        pit("Pit", -1.6, 0.6, bottom=-4.2),
        brain("Brain", -1.0, 2.4),
    ], hint=[(-2.9, 0.15), (-1.6, 0.15), (1.5, -2.05)], collect_brain=True)
    # 24. Special delivery: the brain drops into the blue mouth and flies out of the orange one in the wall,
    # over the spikes; a bridge from his ledge to the step lets it roll to him.
    out[24] = level_scene("level_draw_24", (-3.0, -2.0), [
        platform("LedgeLeft", -3.6, -2.3, -2.0),
        platform("Wall", 2.9, 3.6, 3.2, -2.0),
        platform("Step", 2.1, 2.9, -2.0),
        platform("Shelf", 0.4, 2.0, 2.2, 1.7),
        portal("Portal", (1.2, 2.25), (2.85, 0.6), angle_b=90),
        brain("Brain", 1.2, 4.0),
        pit("Pit", -2.3, 2.1, bottom=-4.2),
    ], hint=[(-2.7, -1.85), (2.5, -1.85)], collect_brain=True)
    # 25. Hot potato: a bomb falls toward him under a saucer; on a roof, the bomb is what the beam picks up,
    # and the saucer does not survive it.
    out[25] = level_scene("level_draw_25", (0, -2.2), [
        platform("Ground", -3.6, 3.6, -2.2),
        platform("PostLeft", -2.2, -1.4, -0.2, -2.2),
        platform("PostRight", 1.4, 2.2, -0.2, -2.2),
        bomb("Bomb", 0.3, 2.2),
        alien("Alien", 0, 4.2),
    ], hint=[(-1.9, -0.05), (1.9, -0.05)])
    # 26. Shield bridge: he hangs over the spikes and the thrower waits on the far ledge; one stroke that is a
    # bridge turned up at the thrower's end does both jobs.
    out[26] = level_scene("level_draw_26", (-0.3, 0.4), [
        platform("LedgeLeft", -3.6, -1.3, -1.0),
        platform("LedgeRight", 1.3, 3.6, -1.0),
        thrower("Thrower", 2.6, -1.0, facing=-1),
        pit("Pit", -1.3, 1.3, bottom=-4.2),
    ], hint=[(-2.0, -0.85), (1.6, -0.85), (1.6, 1.2)])
    # 27. Fling: a tilted pad throws the brain over his head toward the far spikes; a backstop behind him
    # drops it at his feet.
    out[27] = level_scene("level_draw_27", (1.5, -2.0), [
        platform("Base", -3.6, -1.4, -3.2),
        spring("Spring", -2.3, -3.2, width=1.4, angle=-30, force=0.9),
        platform("Ledge", 0.9, 2.7, -2.0),
        pit("Pit", -1.4, 0.9, bottom=-4.2),
        pit("PitFar", 2.7, 3.6, bottom=-4.2),
        brain("Brain", -2.3, 1.0),
    ], hint=[(2.45, -1.85), (2.45, 0.9)], collect_brain=True)
    # 28. Bounce house: the strong pad under him and a bomb over him; one stroke that lies over the pad, runs
    # up his side and back over his head is lid and roof at once.
    out[28] = level_scene("level_draw_28", (0, -0.6), [
        platform("LedgeLeft", -3.6, -0.8, -3.0),
        platform("LedgeRight", 0.8, 3.6, -3.0),
        platform("Dip", -0.8, 0.8, -4.0),
        spring("Spring", 0, -3.62, width=1.5, force=1.2),
        obj("Spikes", template=TEMPLATES + "DeadZone", position=[0, 3.7, 0], rotation=[0, 0, 180],
            scale=[3.2, 1, 1]),
        bomb("Bomb", 0.5, 2.6),
    ], hint=[(-1.6, -2.85), (1.6, -2.85), (1.6, 1.3), (-1.2, 1.3)])
    # 20. Two jobs, two strokes: he hangs over the spikes under a slow saucer. A bridge catches him, and a
    # roof on the posts, drawn before the beam comes down, is what the saucer takes instead.
    out[20] = level_scene("level_draw_20", (0, 0.4), [
        platform("LedgeLeft", -3.6, -1.3, -1.0),
        platform("LedgeRight", 1.3, 3.6, -1.0),
        platform("PostLeft", -2.7, -2.1, 1.8, -1.0),
        platform("PostRight", 2.1, 2.7, 1.8, -1.0),
        pit("Pit", -1.3, 1.3, bottom=-4.2),
        alien("Alien", 0, 4.2, beam_seconds=2.0),
    ], hint=[(-1.9, -0.85), (1.9, -0.85)])
    return out


def custom_scene():
    """The scene that plays the active level text: the same presets as the editor, no items of its own."""
    presets = [{"name": "Near", "position": [0, 0], "zoomSize": 5},
               {"name": "Normal", "position": [0, 0], "zoomSize": 6},
               {"name": "Far", "position": [0, 0], "zoomSize": 7.5}]
    scene = level_scene("DrawCustom", (0, 2), [], camera_size=6, presets=presets)
    return scene


def write(path, data):
    full = os.path.join(ROOT, "assets", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, data in templates().items():
        write(TEMPLATES + name + ".json", data)
    for number, data in levels().items():
        write("scenes/level_draw_%d.json" % number, data)
    write("scenes/DrawCustom.json", custom_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
