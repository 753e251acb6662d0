#!/usr/bin/env python3
"""Writes playtests that play a draw level's strokes with only the keyboard (the arrows move the cursor,
Shift slows it, Space holds the pen) or only a controller (the stick moves it, A holds the pen), from the
world points of a stroke, into tests/playtests/keys/.

    python3 tools/draw_levels/keyboard_strokes.py

The draw levels' camera is orthographic, 6 world units from the centre to the top of a 720x1280 screen,
centred on the origin; the cursor starts at the screen's centre and moves 0.35 screen heights a second
(a quarter of that with Shift), one step per 1/60 s frame. A key held for `hold` seconds moves it on
1 + 60 * hold frames, the stick for `duration` seconds on 60 * duration frames.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "playtests", "keys")
PIXELS_PER_UNIT = 1280 / 12
CENTRE = (360.0, 640.0)
FAST = 0.35 * 1280 / 60
SLOW = FAST / 4

# name -> (level, strokes as lists of world points, device)
RUNS = {
    "Draw_1_bridge_keys": ("Draw_1", [[(-2.2, -0.85), (2.2, -0.85)]], "keys"),
    "Draw_14_bridge_and_roof_keys": ("Draw_14", [[(-2.2, -0.85), (1.9, -0.85), (1.9, 2.2), (-1.6, 2.2)]], "keys"),
    "Draw_22_l_shield_keys": ("Draw_22", [[(-1.5, 0.2), (-1.5, -1.85), (-0.9, -1.85)]], "keys"),
    "Draw_1_bridge_controller": ("Draw_1", [[(-2.2, -0.85), (2.2, -0.85)]], "controller"),
}


def to_screen(p):
    return (CENTRE[0] + p[0] * PIXELS_PER_UNIT, CENTRE[1] + p[1] * PIXELS_PER_UNIT)


def key_moves(axis, distance):
    """Key steps that move the cursor `distance` pixels along x (axis 0) or y (axis 1)."""
    key = ("Right" if distance > 0 else "Left") if axis == 0 else ("Up" if distance > 0 else "Down")
    frames = int(abs(distance) / FAST + 1e-6)
    rest = round((abs(distance) - frames * FAST) / SLOW)
    steps = []
    if frames > 0:
        steps.append({"key": key, "hold": round((frames - 1) / 60, 6)})
    if rest > 0:
        steps.append({"key": key, "mods": ["shift"], "hold": round((rest - 1) / 60, 6)})
    return steps, frames * FAST + rest * SLOW


def stick_moves(axis, distance):
    frames = round(abs(distance) / FAST)
    if frames == 0:
        return [], 0
    sign = 1 if distance > 0 else -1
    deflection = [sign, 0] if axis == 0 else [0, sign]
    return [{"stick": deflection, "duration": round(frames / 60, 6)}], frames * FAST


def moves(device, start, end):
    """Steps from `start` to `end` (screen pixels): across first, then up or down."""
    step = key_moves if device == "keys" else stick_moves
    out = []
    x, y = start
    for axis in (0, 1):
        target = end[axis]
        steps, moved = step(axis, target - (x if axis == 0 else y))
        out += steps
        delta = math.copysign(moved, target - (x if axis == 0 else y))
        x, y = (x + delta, y) if axis == 0 else (x, y + delta)
    return out, (x, y)


def script(level, strokes, device):
    pen = {"key": "Space"} if device == "keys" else {"pad": "A"}
    wake = {"key": "Left", "mods": ["shift"]} if device == "keys" else {"pad": "DpadLeft"}
    steps = [{"waitFor": {"state": "RUN", "level": {"name": level}}, "timeout": 15},
             {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}, {"wait": 0.3}, {"dump": "start"},
             wake]
    # The first key shows the cursor at the centre and moves it one step.
    at = (CENTRE[0] - (SLOW if device == "keys" else FAST), CENTRE[1])
    for stroke in strokes:
        points = [to_screen(p) for p in stroke]
        going, at = moves(device, at, points[0])
        steps += going
        steps.append(dict(pen, action="down"))
        for p in points[1:]:
            drawing, at = moves(device, at, p)
            steps += drawing
        steps.append(dict(pen, action="up"))
        steps.append({"wait": 0.2})
    steps += [{"dump": "drawn"}, {"waitFor": {"state": "RESULT"}, "timeout": 15}, {"dump": "result"},
              {"quit": True}]
    return steps


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (level, strokes, device) in RUNS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in script(level, strokes, device)) + "\n]\n")
        with open(os.path.join(OUT, name + ".expect"), "w") as f:
            f.write("# Drawn without a pointer, the stroke still wins.\n"
                    "start draw strokes = 0\ndrawn draw strokes = 1\nresult draw result = win\n")


if __name__ == "__main__":
    main()
