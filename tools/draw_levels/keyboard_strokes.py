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

# name -> (level, strokes as lists of world points, device). One winning stroke per curated draw level, as the
# pointer playtests draw it; levels 20 and 30 are missing: the keyboard's cursor is slower than a finger, and
# there the saucer or the fall gets the character before their strokes are done.
RUNS = {
    "Draw_1_bridge_keys": ("Draw_1", [[(-2.2, -0.85), (2.2, -0.85)]], "keys"),
    "Draw_2_under_the_wall_keys": ("Draw_2", [[(-2.2, -0.85), (-0.8, -0.85), (-0.6, -2.2), (0.6, -2.2), (0.9, -0.85), (2.4, -0.85)]], "keys"),
    "Draw_3_cradle_keys": ("Draw_3", [[(-2.4, 1.65), (-1.25, 1.65), (-1.0, -0.4), (1.0, -0.4), (1.25, 1.65), (2.4, 1.65)]], "keys"),
    "Draw_4_plug_keys": ("Draw_4", [[(-0.9, -1.7), (0.9, -1.7)]], "keys"),
    "Draw_5_slide_keys": ("Draw_5", [[(-0.1, -0.85), (2.5, -0.85)]], "keys"),
    "Draw_6_hook_keys": ("Draw_6", [[(-3.0, 2.15), (-2.0, 2.15), (2.6, -2.45)]], "keys"),
    "Draw_7_counterweight_keys": ("Draw_7", [[(-1.7, -1.05), (3.2, -1.05)]], "keys"),
    "Draw_8_cradle_under_the_wall_keys": ("Draw_8", [[(-2.6, 1.75), (-1.7, 1.75), (-1.5, -1.2), (1.3, -1.2), (1.7, 1.75), (2.6, 1.75)]], "keys"),
    "Draw_9_lid_keys": ("Draw_9", [[(-1.6, -2.85), (1.6, -2.85)]], "keys"),
    "Draw_10_roof_keys": ("Draw_10", [[(-2.0, 0.75), (2.0, 0.75)]], "keys"),
    "Draw_11_table_keys": ("Draw_11", [[(-1.0, 1.35), (2.0, 1.35), (2.0, -2.05)]], "keys"),
    "Draw_12_beam_keys": ("Draw_12", [[(-2.4, 0.1), (2.4, 0.1)]], "keys"),
    "Draw_13_ramp_keys": ("Draw_13", [[(1.2, -1.85), (2.65, -0.2)]], "keys"),
    "Draw_14_bridge_and_roof_keys": ("Draw_14", [[(-2.2, -0.85), (1.9, -0.85), (1.9, 2.2), (-1.6, 2.2)]], "keys"),
    "Draw_15_bump_keys": ("Draw_15", [[(-0.6, -1.45), (-0.1, -1.0), (0.2, -1.45)]], "keys"),
    "Draw_16_tray_keys": ("Draw_16", [[(-1.7, 0.0), (-1.7, -0.9), (1.7, -0.9), (1.7, 0.0)]], "keys"),
    "Draw_17_bridge_to_the_step_keys": ("Draw_17", [[(-1.9, -1.85), (2.5, -1.85)]], "keys"),
    "Draw_18_roof_on_the_posts_keys": ("Draw_18", [[(0.7, -0.15), (2.5, -0.15)]], "keys"),
    "Draw_19_roof_on_the_posts_keys": ("Draw_19", [[(-1.9, -0.05), (1.9, -0.05)]], "keys"),
    "Draw_21_l_shield_keys": ("Draw_21", [[(1.1, 0.8), (1.1, -0.85), (1.7, -0.85)]], "keys"),
    "Draw_22_l_shield_keys": ("Draw_22", [[(-1.5, 0.2), (-1.5, -1.85), (-0.9, -1.85)]], "keys"),
    "Draw_23_slide_keys": ("Draw_23", [[(-2.9, 0.15), (-1.6, 0.15), (1.5, -2.05)]], "keys"),
    "Draw_24_bridge_to_the_step_keys": ("Draw_24", [[(-2.7, -1.85), (2.5, -1.85)]], "keys"),
    "Draw_25_roof_on_the_posts_keys": ("Draw_25", [[(-1.9, -0.05), (1.9, -0.05)]], "keys"),
    "Draw_26_shield_bridge_keys": ("Draw_26", [[(-2.0, -0.85), (1.6, -0.85), (1.6, 1.2)]], "keys"),
    "Draw_27_backstop_keys": ("Draw_27", [[(2.45, -1.85), (2.45, 0.9)]], "keys"),
    "Draw_28_lid_and_roof_keys": ("Draw_28", [[(-1.6, -2.85), (1.6, -2.85), (1.6, 1.3), (-1.2, 1.3)]], "keys"),
    "Draw_29_plank_on_the_pot_keys": ("Draw_29", [[(-1.2, -0.6), (1.0, -0.4)]], "keys"),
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


def arrow(axis, distance):
    return ("Right" if distance > 0 else "Left") if axis == 0 else ("Up" if distance > 0 else "Down")


def diagonal(start, end):
    """Key steps for the slanted part of a stroke: both arrows held together while the shorter side lasts.
    The longer side's key goes down a frame before and comes up a frame after the shorter one, so it moves
    on two more frames. Returns the steps and the point reached."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    long_axis = 0 if abs(dx) >= abs(dy) else 1
    short = abs(dy) if long_axis == 0 else abs(dx)
    frames = int(short / FAST)
    if frames < 2:
        return [], start
    long_key = arrow(long_axis, dx if long_axis == 0 else dy)
    short_key = arrow(1 - long_axis, dy if long_axis == 0 else dx)
    steps = [{"key": long_key, "action": "down"}, {"key": short_key, "hold": round((frames - 1) / 60, 6)},
             {"key": long_key, "action": "up"}]
    along = (frames + 2) * FAST
    across = frames * FAST
    if long_axis == 0:
        return steps, (start[0] + math.copysign(along, dx), start[1] + math.copysign(across, dy))
    return steps, (start[0] + math.copysign(across, dx), start[1] + math.copysign(along, dy))


def moves(device, start, end):
    """Steps from `start` to `end` (screen pixels): slanted first where both sides are long enough (keys),
    then across, then up or down."""
    step = key_moves if device == "keys" else stick_moves
    out = []
    x, y = start
    if device == "keys":
        out, (x, y) = diagonal((x, y), end)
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
