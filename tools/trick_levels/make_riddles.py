#!/usr/bin/env python3
"""Writes the scenes of the riddles that move (assets/scenes/tricky_31.json and on).

Each riddle below is one function returning its objects; the question card, the board, the marks and the
level object are the same for every riddle and are added here. Run it from anywhere:
    python3 tools/trick_levels/make_riddles.py
then look at each riddle with --screenshot before keeping it (docs/checklists.md)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
INK = "#26304F"


def ev(target, method, argument=None):
    call = {"target": target, "method": method}
    if argument is not None:
        call["argument"] = argument
    return call


WIN = ev("/Level", "TrickyTest.Level.TriggerWin")
ADD_ITEMS = ev("/Level", "TrickyTest.Level.AddActiveItems")


def show(path, on=True):
    return ev(path, "GameObject.SetActive", on)


def obj(name, pos, components=(), scale=None, children=(), active=True, euler=None):
    o = {"name": name, "position": list(pos) if len(pos) == 3 else [pos[0], pos[1], 0]}
    if scale is not None:
        o["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else list(scale)
    if euler is not None:
        o["rotation"] = list(euler)
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, order=5, **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "order": order}
    c.update(extra)
    return c


def hit(w, h=None):
    return {"type": "HitArea", "size": [w, h if h is not None else w]}


def item(kind, **fields):
    c = {"type": kind if "." in kind else "TrickyTest." + kind}
    c.update(fields)
    return c


def body(gravity=0, mass=None):
    c = {"type": "Rigidbody2D", "bodyType": "DYNAMIC", "gravityScale": gravity}
    if mass is not None:
        c["mass"] = mass
    return c


def box(w, h, trigger=False, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if trigger:
        c["isTrigger"] = True
    if offset:
        c["offset"] = list(offset)
    return c


def circle(r, trigger=False):
    c = {"type": "CircleCollider2D", "radius": r}
    if trigger:
        c["isTrigger"] = True
    return c


def emoji(name, pos, scale=1.0, kind=None, order=5, size=1.4, active=True, extra=(), **fields):
    comps = [sprite("Art/emoji/" + name, order), hit(size)]
    if kind:
        comps.append(item(kind, **fields))
    comps.extend(extra)
    return obj(name.title().replace("_", ""), pos, comps, scale=scale, active=active)


def label(name, pos, text, size=64, order=21, color=INK):
    return obj(name, pos, [{"type": "TextLabel", "text": text, "fontSize": size, "color": color, "order": order},
                           {"type": "OstrilonGame.AutoLoadFont"}])


def scene(number, background, objects, listener=False, level_type="TrickyTest.Level", level_fields=None):
    key = "TRICKY_%d" % number
    level = {"type": level_type, "xAnimator": "/Marks/Cross", "vAnimator": "/Marks/Tick"}
    if listener:
        level["listener"] = "/Listener"
    level.update(level_fields or {})
    marks = obj("Marks", (0, 0), [], children=[
        obj("Tick", (0, -20), [sprite("Art/ui/tick", 60, color="#FFFFFF00"),
                               {"type": "Animator", "controller": "Anim/TrickMark"}], scale=0.9),
        obj("Cross", (0, -20), [sprite("Art/ui/cross", 60, color="#FFFFFF00"),
                                {"type": "Animator", "controller": "Anim/TrickMark"}], scale=0.9)])
    head = [
        obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographic": True, "orthographicSize": 5,
                                          "backgroundColor": background}]),
        obj("Level", (0, 0), [level]),
        obj("Question", (0, 3.05), [
            {"type": "TextLabel", "text": "", "fontSize": 40, "color": INK, "order": 20},
            {"type": "OstrilonGame.AutoLoadFont"},
            {"type": "OstrilonGame.AutoLoadLocalization", "String_ID": key, "UpdateText": "/Question"}]),
        obj("Card", (0, 3.05), [sprite("Art/ui/panel", 1, drawMode="SLICED", size=[5.5, 1.4])]),
        obj("Board", (0, -0.5), [sprite("Art/ui/panel_inset", 0, drawMode="SLICED", size=[5.5, 6.1],
                                        color="#FFFFFF4D")]),
    ]
    tail = [marks]
    if listener:
        tail.append(obj("Listener", (0, 0), [item("HintListener")]))
    return {"name": "tricky_%d" % number, "objects": head + list(objects) + tail}


RIDDLES = {}


def riddle(number):
    def wrap(f):
        RIDDLES[number] = f
        return f
    return wrap


@riddle(31)
def bee_to_flower():
    """Drag: the bee is hungry; carry it onto the flower (tapping the flower does nothing for the bee)."""
    return [
        emoji("sunflower", (1.3, -1.9), 1.7, "FailItem", order=4),
        emoji("leaf", (-1.6, -2.4), 0.9, "FailItem"),
        obj("FlowerTarget", (1.3, -1.35), [box(1.2, 1.2, trigger=True),
                                          item("DragResult", resultItemName="Bee",
                                               ReachDestinationCallbackEvent=[WIN])], scale=0.8),
        obj("Bee", (-1.3, 1.3, -0.1), [sprite("Art/emoji/bee", 6), hit(1.3), body(), box(0.8, 0.8),
                                       item("DragItem")], scale=1.0),
    ]


@riddle(32)
def frog_hops():
    """Pose hopper: the frog jumps away from every tap; the fourth tap finds it too tired to jump."""
    poses = [[-1.4, -2.2, -0.1], [1.5, -0.6, -0.1], [-1.2, 0.9, -0.1]]
    return [
        obj("Pond", (0, -0.7), [sprite("Art/ui/river", 1, drawMode="SLICED", size=[4.9, 4.6])]),
        emoji("fly", (1.7, 1.8), 0.6, "FailItem", order=6),
        emoji("flower", (1.9, -2.7), 0.7, "FailItem", order=4),
        obj("Frog", tuple(poses[0]), [sprite("Art/emoji/frog", 6), hit(1.2),
                                      item("PositionChangeItem", positionList=poses,
                                           eulerList=[[0, 0, 0], [0, 0, 0], [0, 0, 0]],
                                           scaleList=[[1, 1, 1]] * 3,
                                           finishAllCallback=[show("/Zzz"), WIN])], scale=1.0),
        obj("Zzz", (-0.6, 1.5), [sprite("Art/emoji/zzz", 7)], scale=0.6, active=False),
    ]


@riddle(33)
def egg_hold():
    """Hold: an egg hatches when it is kept warm, so the finger stays on it for two seconds."""
    return [
        emoji("sun", (1.7, 1.7), 0.9, "FailItem"),
        emoji("chicken", (-1.6, -2.1), 1.2, "FailItem"),
        obj("Nest", (0.6, -1.35), [sprite("Art/emoji/basket", 3)], scale=1.6),
        obj("Egg", (0.6, -0.95), [sprite("Art/emoji/egg", 5), hit(1.1),
                                  item("HoldItem", holdTimer=2.0,
                                       EndTimerEvent=[show("/Egg", False), show("/Chick"), WIN])], scale=1.0),
        obj("Chick", (0.6, -0.95), [sprite("Art/emoji/hatching_chick", 5)], scale=1.1, active=False),
    ]


@riddle(34)
def ant_pinch():
    """Pinch: the ant wants to be as big as the elephant; spreading two fingers makes it grow."""
    return [
        emoji("elephant", (-1.0, 0.4), 2.2, "FailItem", order=4),
        emoji("leaf", (1.8, 1.6), 0.7, "FailItem"),
        obj("Ant", (1.1, -1.7), [sprite("Art/emoji/ant", 6),
                                 item("PinScaleItem", minScale=0.35, maxScale=1.8, maxScaleWin=True,
                                      minScaleWin=False, scaleSpeed=0.5, finishEvent=[WIN])], scale=0.45),
    ]


def number_tile(name, pos, number, maximum=9, kind="IncreasementItem", **fields):
    comps = [sprite("Art/ui/tile", 4, drawMode="SLICED", size=[1.2, 1.2]), hit(1.2)]
    if kind == "IncreasementItem":
        comps.append(item(kind, startNumber=number, maximumNumber=maximum, maxZoom=1.3,
                          content=name_path(name) + "/Text", tapSFX="SFX_POP_BUBBLE", **fields))
    elif kind:
        comps.append(item(kind, **fields))
    return obj(name, pos, comps, children=[label("Text", (0, -0.02), str(number))])


_PARENTS = {}


def name_path(name):
    return _PARENTS.get(name, "") + "/" + name


@riddle(35)
def make_ten():
    """Counting tiles: a tap adds one to a tile; the three tiles merge when they add up to 10. The ready-made
    10 on the right is the tempting wrong answer."""
    _PARENTS.update({"TileA": "/Sum", "TileB": "/Sum", "TileC": "/Sum"})
    sum_children = [number_tile("TileA", (-1.6, 0.6), 1), number_tile("TileB", (0, 0.6), 2),
                    number_tile("TileC", (1.6, 0.6), 3)]
    return [
        obj("Sum", (0, -0.6), [item("TotalCount", totalResult=10, maxScale=1.8)], children=sum_children),
        obj("Plus1", (-0.8, 0), [{"type": "TextLabel", "text": "+", "fontSize": 56, "color": INK, "order": 21},
                                 {"type": "OstrilonGame.AutoLoadFont"}]),
        obj("Plus2", (0.8, 0), [{"type": "TextLabel", "text": "+", "fontSize": 56, "color": INK, "order": 21},
                                {"type": "OstrilonGame.AutoLoadFont"}]),
        number_tile("Ten", (0, -2.2), 10, kind="FailItem"),
        obj("Equals", (0, -1.25), [{"type": "TextLabel", "text": "=", "fontSize": 56, "color": INK, "order": 21},
                                   {"type": "OstrilonGame.AutoLoadFont"}]),
    ]


@riddle(36)
def fish_turn():
    """Rotate: the lost fish faces away from its school; a sideways swipe turns it round and it swims home."""
    return [
        emoji("tropical_fish", (-1.6, 1.0), 0.9, "FailItem", order=4),
        obj("TropicalFish2", (-2.0, 0.1), [sprite("Art/emoji/tropical_fish", 4), hit(1.3), item("FailItem")],
            scale=0.8),
        obj("TropicalFish3", (-1.3, -0.6), [sprite("Art/emoji/tropical_fish", 4), hit(1.3), item("FailItem")],
            scale=0.85),
        obj("Lost", (1.4, -1.8), [item("RunToItem")], scale=1.0,
            children=[obj("Picture", (0, 0), [sprite("Art/emoji/tropical_fish", 5), hit(1.3), item("FailItem")],
                          euler=[0, 180, 0])]),
        obj("Home", (-0.6, 0.3), []),
        obj("Swipe", (0, 0), [item("RotateItem", rotateObj="/Lost", winAngle=180, finishValue=0.5, Speed=0.25,
                                   finishEvent=[ev("/Lost", "TrickyTest.RunToItem.GotoTransform", "/Home"),
                                                WIN])]),
    ]


@riddle(37)
def bridge_for_the_runner():
    """Drag and runner: the runner cannot cross the river until the plank lies over it; then he runs to the
    flag by himself. Tapping him only says he cannot swim."""
    return [
        obj("BankLeft", (-1.85, -1.9), [sprite("Art/ui/panel", 2, drawMode="SLICED", size=[1.7, 1.2],
                                               color="#7BC96FFF")]),
        obj("BankRight", (1.85, -1.9), [sprite("Art/ui/panel", 2, drawMode="SLICED", size=[1.7, 1.2],
                                              color="#7BC96FFF")]),
        obj("River", (0, -2.1), [sprite("Art/ui/river", 1, drawMode="SLICED", size=[2.2, 1.3])]),
        obj("Runner", (-2.0, -0.85), [hit(1.2), body(), box(0.6, 0.9, trigger=True), item("FailItem"),
                                      item("RunToItem"), item("RunnerItem", goalName="Flag", winEvent=[WIN])],
            children=[obj("Picture", (0, 0), [sprite("Art/emoji/runner", 6)], euler=[0, 180, 0])]),
        obj("Flag", (2.0, -0.85), [sprite("Art/emoji/chequered_flag", 5), hit(1.2), box(0.6, 1.0),
                                   item("FailItem")], scale=1.0),
        obj("Gap", (0, -1.5), [box(1.6, 1.0, trigger=True),
                               item("DragResult", resultItemName="Log",
                                    ReachDestinationCallbackEvent=[
                                        ev("/Runner", "TrickyTest.RunToItem.GotoTransform", "/Goal")])],
            euler=[0, 0, 90], scale=(1.25, 1.25, 1)),
        obj("Goal", (2.0, -0.85), []),
        obj("Log", (1.0, 1.2, -0.1), [sprite("Art/emoji/wood", 6), hit(1.4), body(), box(1.0, 0.6),
                                      item("DragItem")], scale=1.0),
        emoji("cloud", (-1.5, 1.8), 1.0, "FailItem", order=3),
    ]


@riddle(38)
def snow_globe():
    """Shake: the little town is a snow globe; shaking the phone makes it snow."""
    flakes = [obj("Flake%d" % i, p, [sprite("Art/emoji/snowflake", 7)], scale=0.45, active=False)
              for i, p in enumerate([(-1.4, 0.9), (-0.5, 1.6), (1.1, 0.6), (1.5, 1.5), (-1.3, -0.1), (0.4, 0.3)])]
    return [
        obj("Globe", (0, -0.4), [sprite("Art/ui/snow_globe", 1)], scale=1.15),
        emoji("house", (-0.55, -0.9), 1.3, "FailItem", order=4),
        emoji("pine_tree", (1.05, -0.85), 1.1, "FailItem", order=4),
        emoji("cloud", (0.2, 1.3), 0.9, "FailItem", order=4),
        obj("Sensors", (0, 0), [item("GyroscopeDispatcher",
                                     ShakingEvent=[show("/Flake%d" % i) for i in range(6)] + [WIN])]),
    ] + flakes


@riddle(39)
def ball_in_the_hole():
    """Ball and hole: no flick reaches the far hole, but the hole itself can be dragged next to the ball."""
    walls = [obj("WallL", (-2.75, -0.5), [box(0.2, 6.1)]), obj("WallR", (2.75, -0.5), [box(0.2, 6.1)]),
             obj("WallT", (0, 2.55), [box(5.5, 0.2)]), obj("WallB", (0, -3.55), [box(5.5, 0.2)])]
    dots = [obj("Dot%d" % i, (0, -20), [sprite("Art/ui/dot", 8, color="#26304FB3")], scale=0.35, active=False)
            for i in range(4)]
    objects = walls + dots + [
        obj("Hole", (1.6, 1.6), [sprite("Art/emoji/hole", 3), hit(1.0), body(), circle(0.3, trigger=True),
                                 item("HoleItem")], scale=0.9),
        emoji("rock", (0.1, -0.2), 1.1, "FailItem", order=4, extra=[box(0.8, 0.7)]),
        obj("Ball", (-1.5, -2.3), [sprite("Art/emoji/ball", 6), body(mass=3), circle(0.3),
                                   item("BallItem", body="/Ball")], scale=0.7),
    ]
    return objects, {"level_type": "TrickyTest.BallLevel",
                     "level_fields": {"ballItem": "/Ball", "holeItem": "/Hole", "forceFactor": 5,
                                      "path": ["/Dot%d" % i for i in range(4)]}}


@riddle(40)
def chicken_crossing():
    """Cars and a stop sign: the chicken cannot get across while the cars drive; the stop sign stops them, and
    then the chicken can be carried over. Touching a car is a wrong move."""
    def car(name, sprite_name, y, delay, direction, x0):
        return obj(name, (x0, y, -0.05), [sprite("Art/emoji/" + sprite_name, 6), hit(1.1),
                                          item("VehicleItem", display="/" + name, Distance=6.4, RunTimer=1.6,
                                               delayRetry=0.4, delaySpawn=delay, direction=direction)],
                   scale=(0.9 if direction == "RIGHT" else -0.9, 0.9, 1))
    return [
        obj("Road", (0, -0.9), [sprite("Art/ui/panel_dark", 1, drawMode="SLICED", size=[5.5, 2.2])]),
        car("Car", "car", -0.4, 0.0, "RIGHT", -3.2),
        car("Taxi", "taxi", -1.4, 0.7, "LEFT", 3.2),
        obj("Sign", (1.9, 1.4), [sprite("Art/emoji/stop_sign", 5), hit(1.2),
                                 item("ButtonItem", pressedID="SFX_SUCCESS",
                                      buttonUpEvent=[ev("/Car", "TrickyTest.VehicleItem.StopTraffic"),
                                                     ev("/Taxi", "TrickyTest.VehicleItem.StopTraffic"),
                                                     show("/Farm")])], scale=0.9),
        obj("Farm", (0, 1.1), [box(5.0, 1.4, trigger=True),
                               item("DragResult", resultItemName="Chicken", ReachDestinationCallbackEvent=[WIN])],
            active=False),
        obj("Barn", (-1.2, 1.5), [sprite("Art/emoji/house", 4)], scale=1.2),
        obj("Chicken", (-0.2, -2.75, -0.1), [sprite("Art/emoji/chicken", 7), hit(1.1), body(), box(0.7, 0.7),
                                             item("DragItem", lockedDown=True)], scale=0.9),
    ]


@riddle(41)
def sleepy_bat():
    """Upside down: bats sleep hanging upside down, so the phone is turned over."""
    return [
        emoji("moon", (1.8, 1.9), 0.7, "FailItem"),
        obj("Branch", (-0.4, 0.7), [sprite("Art/ui/branch", 3)], scale=0.8),
        emoji("bat", (0, -0.4), 1.6, "FailItem", order=5),
        emoji("bed", (-1.4, -2.3), 1.0, "FailItem", order=4),
        obj("Zzz", (1.0, 0.2), [sprite("Art/emoji/zzz", 7)], scale=0.7, active=False),
        obj("Sensors", (0, 0), [item("GyroscopeDispatcher", UpSidedownCallback=[show("/Zzz"), WIN])]),
    ]


@riddle(42)
def sunrise():
    """Slider: it is night, and a sideways swipe scrubs the sky from night to morning."""
    return [
        obj("Sky", (0, -0.5, 0.1), [hit(5.4, 6.0), item("AnimSlider", animator="/Sky", animationName="Rise",
                                                    finishValue=0.6, SPEED=0.25),
                               {"type": "Animator", "controller": "Anim/Sunrise"}],
            children=[
                obj("Sun", (-1.7, -2.6), [sprite("Art/emoji/sun", 3)], scale=1.0),
                obj("Moon", (1.4, 1.5), [sprite("Art/emoji/moon", 3)], scale=0.8),
                obj("Night", (0, 0), [sprite("Art/ui/panel_inset", 6, drawMode="SLICED", size=[5.5, 6.1],
                                             color="#101840BF")]),
            ]),
        obj("Hills", (0, -2.75, -0.05), [sprite("Art/ui/panel", 7, drawMode="SLICED", size=[5.5, 1.6],
                                                 color="#58D26BFF")]),
        emoji("house", (-1.2, -1.9), 1.1, "FailItem", order=8, extra=[]),
        emoji("rooster", (1.3, -2.0), 0.9, "FailItem", order=8),
    ]


@riddle(43)
def duck_and_bread():
    """Duck: the bread is on a high shelf; holding the duck stretches its neck up to it."""
    return [
        obj("Shelf", (0.0, 1.45), [sprite("Art/ui/panel", 3, drawMode="SLICED", size=[2.2, 0.4],
                                          color="#B5774AFF")]),
        obj("Bread", (0.0, 1.9), [sprite("Art/emoji/bread", 4), hit(1.1), item("FailItem")], scale=0.8),
        obj("Duck", (0.4, -1.9), [hit(1.4, 1.2), {"type": "Animator", "controller": "Anim/DuckNeck"},
                                  item("StretchyDuck", animator="/Duck",
                                       releaseDuckNeckEvent=[show("/Bread", False), WIN])],
            children=[
                obj("Body", (0, 0), [sprite("Art/emoji/duck", 5)], scale=1.3),
                obj("Neck", (-0.48, 0.75), [sprite("Art/ui/panel", 4, drawMode="SLICED", size=[0.5, 0.5],
                                                   color="#3E7A2EFF")], scale=(0.5, 0.5, 1)),
                obj("Head", (-0.48, 0.7), [sprite("Art/ui/dot", 6, color="#3E7A2EFF")], scale=2.2),
            ]),
        emoji("chair", (-1.7, -2.0), 1.0, "FailItem", order=4),
        emoji("basket", (-1.8, 0.4), 0.9, "FailItem", order=4),
    ]


@riddle(44)
def paint_the_heart():
    """Colour fade: the heart has lost its colour; the paintbrush carried onto it paints it red."""
    return [
        obj("Heart", (0.4, 0.3), [sprite("Art/emoji/white_heart", 4), hit(1.3), item("FailItem"),
                                  item("ColorSwitchItem", mainSR="/Heart", desinationColor="#FF4F6D",
                                       switchColorTimer=0.6, doneSwitchingEvent=[WIN])], scale=1.7),
        obj("HeartTarget", (0.4, 0.3), [box(1.4, 1.4, trigger=True),
                                        item("DragResult", resultItemName="Paintbrush",
                                             ReachDestinationCallbackEvent=[
                                                 ev("/Heart", "TrickyTest.ColorSwitchItem.TriggerSwitch"),
                                                 show("/Paintbrush", False)])]),
        obj("Paintbrush", (-1.6, -2.3, -0.1), [sprite("Art/emoji/paintbrush", 6), hit(1.2), body(),
                                               box(0.8, 0.8), item("DragItem")], scale=1.0),
        emoji("heart", (1.9, -2.3), 0.6, "FailItem", order=4),
        emoji("scissors", (-1.8, 1.7), 0.8, "FailItem", order=4),
    ]


@riddle(45)
def tiny_sign():
    """Pinch to read: the number on the sign is far too small to read until it is zoomed in."""
    tiles = []
    for i, (number, kind) in enumerate([("1", "FailItem"), ("7", "WinItem"), ("4", "FailItem"), ("9", "FailItem")]):
        tiles.append(obj("Tile" + number, (-2.0 + i * 1.33, -2.5), [
            sprite("Art/ui/tile", 4, drawMode="SLICED", size=[1.1, 1.1]), hit(1.1), item(kind)],
            children=[label("Text", (0, -0.02), number, size=60)]))
    return [
        obj("Post", (0.3, -0.3), [sprite("Art/ui/panel_dark", 2, drawMode="SLICED", size=[0.16, 1.6])]),
        obj("Sign", (0.3, 0.55), [item("PinScaleItem", minScale=0.05, maxScale=1.0, maxScaleWin=False,
                                       minScaleWin=False, scaleSpeed=0.35)],
            scale=0.05, children=[
                obj("Plate", (0, 0), [sprite("Art/ui/tile_done", 5)], scale=1.6),
                label("Number", (0, -0.05), "7", size=150, order=22),
            ]),
        emoji("magnifier", (-1.8, 1.6), 0.8, "FailItem", order=4),
    ] + tiles


@riddle(46)
def salt_the_fries():
    """Shake to salt: a salt shaker works by shaking, so the phone is shaken over the fries."""
    grains = [obj("Grain%d" % i, p, [sprite("Art/ui/dot", 7, color="#FFFFFFFF")], scale=0.5, active=False)
              for i, p in enumerate([(-0.3, -0.9), (0.1, -0.7), (0.4, -1.0), (-0.1, -1.2), (0.3, -0.6)])]
    return [
        emoji("fries", (0.1, -1.6), 1.6, "FailItem", order=4),
        emoji("salt", (0.2, 1.2), 1.1, "FailItem", order=5),
        emoji("hotdog", (-1.8, -2.5), 0.8, "FailItem", order=4),
        obj("Sensors", (0, 0), [item("GyroscopeDispatcher",
                                     ShakingEvent=[show("/Grain%d" % i) for i in range(5)] + [WIN])]),
    ] + grains


@riddle(47)
def pour_the_milk():
    """Turn over to pour: the milk can only leave its glass if the glass is tipped over."""
    return [
        obj("Shelf", (0.9, 1.1), [sprite("Art/ui/panel", 3, drawMode="SLICED", size=[2.0, 0.35],
                                         color="#B5774AFF")]),
        emoji("milk", (0.9, 1.7), 0.9, "FailItem", order=4),
        emoji("cat_full", (-1.2, -2.0), 1.2, "FailItem", order=4),
        obj("Bowl", (0.6, -2.6), [sprite("Art/ui/panel", 3, drawMode="SLICED", size=[1.3, 0.5],
                                         color="#3F8CFFFF")]),
        obj("MilkInBowl", (0.6, -2.45), [sprite("Art/ui/panel", 4, drawMode="SLICED", size=[1.1, 0.3],
                                                color="#FFFFFFFF")], active=False),
        obj("Sensors", (0, 0), [item("GyroscopeDispatcher",
                                     UpSidedownCallback=[show("/MilkInBowl"), show("/Milk", False), WIN])]),
    ]


@riddle(48)
def blow_up_the_balloon():
    """Hold to inflate: a balloon needs a long breath, so the finger stays on it until it is full."""
    return [
        obj("Balloon", (0.2, -1.2), [sprite("Art/emoji/balloon", 5), hit(1.2),
                                     item("HoldItem", holdTimer=1.5,
                                          EndTimerEvent=[show("/Balloon", False), show("/BigBalloon"), WIN])],
            scale=0.6),
        obj("BigBalloon", (0.2, 0.2), [sprite("Art/emoji/balloon", 5)], scale=2.2, active=False),
        emoji("party_popper", (-1.8, 1.6), 0.8, "FailItem", order=4),
        emoji("gift", (1.8, -2.5), 0.8, "FailItem", order=4),
    ]


@riddle(49)
def hide_the_mouse():
    """Drag to hide: the mouse is safe from the cat only in its hole."""
    return [
        emoji("cat_full", (1.2, 0.6), 1.6, "FailItem", order=4),
        obj("Hole", (-1.6, -2.6), [sprite("Art/emoji/hole", 3), box(0.9, 0.6, trigger=True),
                                   item("DragResult", resultItemName="Mouse",
                                        ReachDestinationCallbackEvent=[show("/Mouse", False), WIN])],
            scale=1.0),
        emoji("cheese", (1.9, -2.5), 0.7, "FailItem", order=4),
        obj("Mouse", (0.4, -1.6, -0.1), [sprite("Art/emoji/mouse", 6), hit(1.1), body(), box(0.7, 0.6),
                                         item("DragItem")], scale=0.8),
    ]


@riddle(50)
def key_in_the_drawer():
    """A locked drag: the drawer only slides out sideways, and the key lies inside it."""
    return [
        obj("Cabinet", (-0.6, -1.3), [sprite("Art/ui/panel", 2, drawMode="SLICED", size=[3.0, 2.4],
                                             color="#7A4A2AFF")]),
        obj("Key", (-0.6, -1.35), [sprite("Art/emoji/old_key", 3), hit(0.9), item("WinItem")], scale=0.6),
        obj("Drawer", (-0.6, -1.35, -0.1), [sprite("Art/ui/panel", 4, drawMode="SLICED", size=[2.6, 1.2],
                                                   color="#B5774AFF"), hit(2.6, 1.2),
                                            item("DragItem", lockedLeft=True, lockedUp=True, lockedDown=True,
                                                 isLimitRange=True, horizontalRange=1.9, verticalRange=0,
                                                 BackToDestination=False)],
            children=[obj("Knob", (0, 0), [sprite("Art/ui/dot", 5, color="#26304FFF")], scale=1.6)]),
        emoji("potted_plant", (1.6, 1.4), 0.9, "FailItem", order=4),
        emoji("door", (-1.9, 1.4), 1.0, "FailItem", order=4),
        emoji("lock", (1.9, -0.2), 0.7, "FailItem", order=4),
    ]


LISTENERS = {31, 33, 34, 36, 38, 39, 41, 42, 43}
BACKGROUNDS = {31: "#2E5E4E", 32: "#2B4C7E", 33: "#5B3A29", 34: "#3B5B2E", 35: "#26304F", 36: "#1F4E79",
               37: "#3C6E71", 38: "#2A3D66", 39: "#4A5D23", 40: "#4B3F72", 41: "#1B2440",
               42: "#3A6EA5", 43: "#5E4B8B", 44: "#7A3B5C",
               45: "#2F5D50", 46: "#8A4B2A", 47: "#34495E",
               48: "#6C3483", 49: "#4E6E3A", 50: "#3D5A80"}


def main():
    for number, make in sorted(RIDDLES.items()):
        made = make()
        objects, options = (made if isinstance(made, tuple) else (made, {}))
        data = scene(number, BACKGROUNDS.get(number, "#26304F"), objects, listener=number in LISTENERS, **options)
        path = os.path.join(ROOT, "assets", "scenes", "tricky_%d.json" % number)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
