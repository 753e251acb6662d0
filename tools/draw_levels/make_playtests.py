#!/usr/bin/env python3
"""Writes the playtests of the draw levels from the recorded strokes below: for each run a script
tests/playtests/draw_N_NAME.json, its data folder (the levels before it already played, so the game starts at
level N) and its .expect file with the result and the golden hash.

    python3 tools/draw_levels/make_playtests.py GAME [LEVEL ...]

    python3 tools/draw_levels/make_playtests.py GAME --trivial

GAME is the built game (build/dev/game/app/ostrilon). With --trivial it plays the trivial strokes (a dot and a
short line at mid-screen, a line under the character) on every draw level and writes their outcomes to
tests/playtests/trivial/outcomes.txt, with the reason of every win from TRIVIAL_WINS below (a trivial win
without a reason stops it). Each run is played twice in fresh data folders; the
script stops with an error when the two runs differ or the result is not the one recorded here, so a hash is
only written once it repeats. Runs whose files exist are played again and must still match (their .expect is
rewritten from the run). Look at a new level's solution with --screenshot before keeping it.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAYTESTS = os.path.join(ROOT, "tests", "playtests")
TRICKY = ["Tricky_%d" % n for n in range(1, 31)]

# Level number -> runs: (name, strokes, result). A stroke is a list of world points drawn in 0.6 s (longer
# strokes take longer); strokes are drawn 0.2 s apart. A name starting with "loses_" is a losing run.
RUNS = {
    11: [("lean_to", [[(-1.0, 1.35), (2.8, -2.05)]], "win"),
         ("table", [[(-1.0, 1.35), (2.0, 1.35), (2.0, -2.05)]], "win"),
         ("loses_short_line", [[(-0.5, 0), (0.5, 0)]], "lose")],
    12: [("beam", [[(-2.4, 0.1), (2.4, 0.1)]], "win"),
         ("loses_tent", [[(-1.3, -2.0), (0, 0.0), (1.3, -2.0)]], "lose")],
    13: [("backstop", [[(2.35, -1.85), (2.35, 0.9)]], "win"),
         ("ramp", [[(1.2, -1.85), (2.65, -0.2)]], "win"),
         ("lid_on_the_pad", [[(-3.4, -2.6), (-1.3, -2.6)]], "win"),
         ("loses_tall_wall", [[(2.4, -1.85), (2.4, 2.0)]], "lose")],
    14: [("bridge_and_roof", [[(-2.2, -0.85), (1.9, -0.85), (1.9, 2.2), (-1.6, 2.2)]], "win"),
         ("loses_bridge_only", [[(-2.2, -0.85), (2.2, -0.85)]], "lose")],
    15: [("bump", [[(-0.6, -1.45), (-0.1, -1.0), (0.2, -1.45)]], "win"),
         ("wedge", [[(-0.7, -1.45), (0.3, -0.8), (0.3, -1.45)]], "win"),
         ("kerb", [[(-0.6, -1.45), (0.2, -1.45), (0.2, -1.0)]], "win"),
         ("loses_post", [[(0.0, -1.45), (0.0, -0.5)]], "lose")],
    16: [("tray", [[(-1.7, 0.0), (-1.7, -0.9), (1.7, -0.9), (1.7, 0.0)]], "win"),
         ("tray_dropped", [[(-1.7, 0.2), (-1.7, -0.4), (1.7, -0.4), (1.7, 0.2)]], "win"),
         ("loses_counterweight", [[(-1.7, 0.2), (-0.5, 0.2)]], "lose")],
    17: [("bridge_to_the_step", [[(-1.9, -1.85), (2.5, -1.85)]], "win"),
         ("loses_short_bridge", [[(-1.5, -1.85), (1.0, -1.85)]], "lose")],
    18: [("roof_on_the_posts", [[(0.7, -0.15), (2.5, -0.15)]], "win"),
         ("tent_on_the_posts", [[(0.7, -0.15), (1.6, 0.6), (2.5, -0.15)]], "win"),
         ("loses_lid_on_the_blue_mouth", [[(-3.2, -0.4), (-2.0, -0.4)]], "lose")],
    19: [("roof_on_the_posts", [[(-1.9, -0.05), (1.9, -0.05)]], "win")],
    20: [("bridge_then_roof", [[(-1.9, -0.85), (1.9, -0.85)], [(-2.4, 1.95), (2.4, 1.95)]], "win"),
         ("bridge_then_tent", [[(-1.9, -0.85), (1.9, -0.85)], [(-2.4, 1.95), (0, 2.6), (2.4, 1.95)]], "win"),
         ("loses_bridge_only", [[(-1.9, -0.85), (1.9, -0.85)]], "lose"),
         ("loses_box", [[(-1.9, -0.85), (-1.9, 1.0), (1.9, 1.0), (1.9, -0.85)]], "lose")],
    21: [("l_shield", [[(1.1, 0.8), (1.1, -0.85), (1.7, -0.85)]], "win")],
    22: [("l_shield", [[(-1.5, 0.2), (-1.5, -1.85), (-0.9, -1.85)]], "win"),
         ("l_shield_foot_back", [[(-1.4, 0.0), (-1.4, -1.85), (-2.0, -1.85)]], "win"),
         ("loses_short_line", [[(-0.5, 0), (0.5, 0)]], "lose")],
    23: [("slide", [[(-2.9, 0.15), (-1.6, 0.15), (1.5, -2.05)]], "win"),
         ("straight_slide", [[(-1.7, 0.15), (1.5, -2.05)]], "win"),
         ("shelf_and_bridge", [[(-1.8, 0.15), (0.0, -0.9), (1.5, -0.9)]], "win")],
    24: [("bridge_to_the_step", [[(-2.7, -1.85), (2.5, -1.85)]], "win"),
         ("sagging_bridge", [[(-2.7, -1.85), (0, -2.5), (2.5, -1.85)]], "win"),
         ("loses_half_bridge", [[(-2.7, -1.85), (0.5, -1.85)]], "lose")],
    25: [("roof_on_the_posts", [[(-1.9, -0.05), (1.9, -0.05)]], "win"),
         ("tent_on_the_posts", [[(-1.9, -0.05), (0, 0.8), (1.9, -0.05)]], "win"),
         ("loses_short_line", [[(-0.5, 0), (0.5, 0)]], "lose")],
    26: [("shield_bridge", [[(-2.0, -0.85), (1.6, -0.85), (1.6, 1.2)]], "win"),
         ("tall_shield_bridge", [[(-2.0, -0.85), (1.7, -0.85), (1.7, 1.5)]], "win"),
         ("leaning_shield_bridge", [[(-2.0, -0.85), (1.5, -0.85), (1.9, 1.2)]], "win"),
         ("loses_bridge_only", [[(-2.0, -0.85), (2.0, -0.85)]], "lose")],
    27: [("backstop", [[(2.45, -1.85), (2.45, 0.9)]], "win"),
         ("leaning_backstop", [[(2.2, -1.85), (2.6, 1.0)]], "win"),
         ("loses_l_backstop", [[(1.9, -1.85), (2.6, -1.85), (2.6, 0.5)]], "lose")],
    28: [("lid_and_roof", [[(-1.6, -2.85), (1.6, -2.85), (1.6, 1.3), (-1.2, 1.3)]], "win"),
         ("lid_and_roof_from_the_right", [[(1.6, -2.85), (-1.6, -2.85), (-1.6, 1.3), (1.2, 1.3)]], "win"),
         ("loses_lid_only", [[(-1.6, -2.85), (1.6, -2.85)]], "lose")],
    29: [("plank_on_the_pot", [[(-1.2, -0.6), (1.0, -0.4)]], "win"),
         ("step_onto_the_pot", [[(-0.75, -1.45), (-0.25, -0.45), (0.9, -0.45)]], "win"),
         ("kerb", [[(-0.6, -1.45), (-0.2, -1.45), (-0.2, -0.9)]], "win"),
         ("loses_level_plank", [[(-0.9, -0.45), (1.3, -0.45)]], "lose")],
    30: [("bridge_wall_and_roof", [[(-2.0, -0.85), (1.9, -0.85), (1.9, 2.2), (-1.2, 2.2)]], "win"),
         ("bridge_and_tall_wall", [[(-2.0, -0.85), (1.7, -0.85), (1.7, 2.8)]], "win"),
         ("loses_hook_facing_the_bomb", [[(2.0, -0.85), (-1.9, -0.85), (-1.9, 2.2), (1.2, 2.2)]], "lose"),
         ("loses_bridge_only", [[(-2.0, -0.85), (2.0, -0.85)]], "lose")],
}


# Why a trivial stroke may win a level: (level, stroke kind) -> the reason, written into the outcomes table.
TRIVIAL_WINS = {
    (4, "midLine"): "the answer is a short line over the hole at the valley's foot, and a short line dropped at "
                    "mid-screen falls straight down the valley into that hole; the player still has to see that "
                    "the hole, not the slopes, needs the line",
    (9, "underCharacter"): "he stands straight over the dip, and a 1.6 line under his feet is as wide as the "
                           "dip: it falls with him and lands as the lid over the spring pad, the level's own "
                           "answer",
}

TRIVIAL = os.path.join(PLAYTESTS, "trivial")


def character_start(level):
    with open(os.path.join(ROOT, "assets", "scenes", "level_draw_%d.json" % level)) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        if o["name"] == "Level":
            for c in o["children"]:
                if c["name"] == "Character":
                    return c["position"][0], c["position"][1]
    raise SystemExit("level_draw_%d: no character" % level)


def trivial_outcome(game, level, step):
    with tempfile.TemporaryDirectory() as tmp:
        steps = [{"waitFor": {"state": "RUN", "level": {"name": "Draw_%d" % level}}, "timeout": 15},
                 {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10}, {"wait": 0.3}, step,
                 {"wait": 0.1}, {"dump": "drawn"},
                 {"waitFor": {"state": "RESULT"}, "timeout": 12}, {"dump": "result"}, {"quit": True}]
        path = os.path.join(tmp, "script.json")
        write_script(path, steps)
        dump = os.path.join(tmp, "dump.json")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        run = subprocess.run([game, "--headless", "--data-dir", os.path.join(tmp, "data"), "--server",
                              "http://127.0.0.1:9/", "--level", "Draw_%d" % level, "--now",
                              "2026-12-23T12:00:00Z", "--script", path, "--dump", dump, "--max-seconds", "60"],
                             env=env, capture_output=True, text=True)
        with open(dump) as f:
            d = json.load(f)
        if run.returncode == 0:
            return outcome_of(d["result"])
        if run.returncode == 3 and "drawn" in d:
            return d["failed"]["draw"]["result"]
        raise SystemExit("Draw_%d: exit code %d" % (level, run.returncode))


def record_trivial(game):
    levels = sorted(int(n[len("level_draw_"):-5]) for n in os.listdir(os.path.join(ROOT, "assets", "scenes"))
                    if n.startswith("level_draw_"))
    lines = ["# The outcome of each trivial stroke on each draw level (tools/draw_levels/make_playtests.py",
             "# --trivial records it; run_trivial.cmake checks it). dot: a tap at mid-screen; midLine: a line",
             "# from (-0.5, 0) to (0.5, 0); underCharacter: a line 1.6 long just under his feet (under=).",
             "# none: the level had not ended 12 s after the stroke."]
    unexplained = []
    for level in levels:
        cx, cy = character_start(level)
        under = (round(cx - 0.8, 2), round(cy - 0.35, 2), round(cx + 0.8, 2), round(cy - 0.35, 2))
        steps = {"dot": {"tap": [0, 0]},
                 "midLine": {"drag": [[-0.5, 0], [0.5, 0]], "duration": 0.6},
                 "underCharacter": {"drag": [[under[0], under[1]], [under[2], under[3]]], "duration": 0.6}}
        got = {kind: trivial_outcome(game, level, step) for kind, step in steps.items()}
        for kind, outcome in got.items():
            if outcome == "win":
                why = TRIVIAL_WINS.get((level, kind))
                if not why:
                    unexplained.append("Draw_%d %s" % (level, kind))
                lines.append("# Draw_%d %s wins: %s" % (level, kind, why))
        lines.append("Draw_%d dot=%s midLine=%s underCharacter=%s under=%s" % (
            level, got["dot"], got["midLine"], got["underCharacter"], ",".join("%g" % v for v in under)))
        print(lines[-1])
    os.makedirs(TRIVIAL, exist_ok=True)
    with open(os.path.join(TRIVIAL, "outcomes.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    if unexplained:
        raise SystemExit("trivial strokes win without a reason in TRIVIAL_WINS: " + ", ".join(unexplained))


def outcome_of(dump):
    """win or lose from a dump taken once the controller shows the result: the draw level's own result, or,
    for what ends the level at once without its result staging (a ball, an alien carrying him off, the brain
    in a pit), whether the level is won."""
    result = dump["draw"]["result"]
    if result != "none":
        return result
    return "win" if dump["level"]["won"] else "lose"


def stroke_duration(points):
    length = sum(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 for (x0, y0), (x1, y1) in zip(points, points[1:]))
    return round(max(0.6, length / 8.0), 2)


def script(level, strokes, result):
    steps = [{"waitFor": {"state": "RUN", "scene": "level_draw_%d" % level}, "timeout": 15},
             {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10},
             {"wait": 0.3},
             {"dump": "start"}]
    for i, points in enumerate(strokes):
        if i:
            steps.append({"wait": 0.2})
        steps.append({"drag": [list(p) for p in points], "duration": stroke_duration(points)})
    steps += [{"wait": 0.1}, {"dump": "drawn"},
              {"waitFor": {"state": "RESULT"}, "timeout": 15}, {"dump": "result"}]
    if result == "win":
        # The pay-out comes when the result is collected on the home screen; skipping it starts the next
        # level (one heart), except after the season's last level.
        steps += [{"waitFor": {"view": "UI/Views/Home", "layer": "FOREGROUND", "scene": "home"}, "timeout": 10},
                  {"dump": "won"}, {"wait": 0.6}, {"press": "*/Home/ResultView/SkipButton"}, {"wait": 1.3},
                  {"dump": "paid"}]
    else:
        steps += [{"waitFor": {"state": "LOADING"}, "timeout": 5},
                  {"waitFor": {"state": "RUN"}, "timeout": 10},
                  {"dump": "replayed"}]
    steps.append({"quit": True})
    return steps


def write_script(path, steps):
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n")


def played(level):
    return TRICKY + ["Draw_%d" % n for n in range(1, level)]


def play(game, script_path, level):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        with open(os.path.join(data, "played_levels.json"), "w") as f:
            json.dump(played(level), f)
        dump = os.path.join(tmp, "dump.json")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        run = subprocess.run([game, "--headless", "--data-dir", data, "--server", "http://127.0.0.1:9/",
                              "--now", "2026-12-23T12:00:00Z", "--script", script_path, "--dump", dump,
                              "--max-seconds", "60"], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit("%s: exit code %d\n%s" % (script_path, run.returncode, run.stderr[-2000:]))
        with open(dump) as f:
            return json.load(f)


def expect_lines(level, strokes, result, dump):
    lines = ["# What the run must show: the level, the drawn strokes setting the puzzle going, the result, and",
             "# the golden hash of every body's final placement (a change of physics or strokes changes it).",
             "start game level = Draw_%d" % level,
             "start draw strokes = 0",
             "start draw actionStarted = OFF",
             "drawn draw strokes = %d" % len(strokes),
             "drawn draw actionStarted = ON",
             "result game state = RESULT",
             "result level won = %s" % ("ON" if result == "win" else "OFF")]
    if dump["result"]["draw"]["result"] != "none":
        lines.append("result draw result = %s" % result)
    lines.append("result draw hash = %s" % dump["result"]["draw"]["hash"])
    if result == "win":
        lines += ["won progress completed DrawPuzzle3D = %d" % level,
                  "paid wallet cash = 100",
                  # Later modes follow the draw puzzles, so the skip always starts a next level (a heart).
                  "paid wallet hearts = 9"]
    else:
        lines += ["replayed game level = Draw_%d" % level,
                  "replayed game isRefresh = ON",
                  "replayed draw strokes = 0",
                  "replayed wallet hearts = 10"]
    return lines


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    game = os.path.abspath(argv[1])
    if argv[2:] == ["--trivial"]:
        record_trivial(game)
        return 0
    only = {int(a) for a in argv[2:]}
    for level, runs in sorted(RUNS.items()):
        if only and level not in only:
            continue
        for name, strokes, result in runs:
            base = os.path.join(PLAYTESTS, "draw_%d_%s" % (level, name))
            write_script(base + ".json", script(level, strokes, result))
            os.makedirs(base + ".data", exist_ok=True)
            with open(os.path.join(base + ".data", "played_levels.json"), "w") as f:
                f.write(json.dumps(played(level)) + "\n")
            first, second = play(game, base + ".json", level), play(game, base + ".json", level)
            got = outcome_of(first["result"])
            if got != result:
                raise SystemExit("draw_%d_%s: the result is %s, recorded %s" % (level, name, got, result))
            if first["result"]["draw"]["hash"] != second["result"]["draw"]["hash"]:
                raise SystemExit("draw_%d_%s: two runs end with different hashes" % (level, name))
            with open(base + ".expect", "w") as f:
                f.write("\n".join(expect_lines(level, strokes, result, first)) + "\n")
            print("draw_%d_%s: %s, hash %s" % (level, name, got, first["result"]["draw"]["hash"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
