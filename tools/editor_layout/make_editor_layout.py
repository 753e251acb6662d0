#!/usr/bin/env python3
"""Writes the level editor's scene (assets/scenes/DrawEditor.json) and view
(assets/UI/Views/DrawEditor.json) from editor_scene.py and editor_view.py. Change the layout there and
run this; with --check it writes nothing and fails when a checked-in file differs from what it would
write (the test suite runs that)."""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import editor_scene  # noqa: E402
import editor_view  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUTPUTS = {
    "assets/scenes/DrawEditor.json": editor_scene.SCENE,
    "assets/UI/Views/DrawEditor.json": editor_view.VIEW,
}


def render(data):
    # The game's JSON files: one-space indent, UTF-8 as it is, no newline after the last brace.
    return json.dumps(data, indent=1, ensure_ascii=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--root", default=ROOT, help="the source tree (default: this checkout)")
    args = parser.parse_args()
    stale = []
    for relative, data in OUTPUTS.items():
        path = os.path.join(args.root, relative)
        text = render(data)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                current = f.read()
        except FileNotFoundError:
            current = None
        if current == text:
            continue
        if args.check:
            stale.append(relative)
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            print("wrote", relative)
    if stale:
        print("differs from tools/editor_layout (edit the .py there and run make_editor_layout.py): "
              + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
