#!/usr/bin/env python3
"""Judges the frames saved by layout.sh: layout_frames.py DIR FULLSCREEN_WxH.

Each DIR/<name>.json is the game's own report of where it drew the level, the door, the
characters, the buttons, the ground and every text (with the problems the game found in
its place), in screen pixels [x, y, width, height]; the PNG beside it is the frame itself. <name> ends in -WxH (the size the window was resized to)
or is "fullscreen".
"""
import json
import os
import sys

from png_frame import size_and_variety as png_size_and_variety

SLACK = 0.5  # pixels: rounding of drawn edges
# The frame is the 16:9 view (46.2 world units across) and the maps are 46 tiles: ground
# that ends this close to a side of the frame (as a share of its width) reaches it.
EDGE_SHARE = 0.005


def inside(rect, width, height):
    x, y, w, h = rect
    return x >= -SLACK and y >= -SLACK and x + w <= width + SLACK and y + h <= height + SLACK


def overlap(a, b):
    return (min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0]) > SLACK and
            min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]) > SLACK)


def on_ground(px, py, ground):
    return any(g[0] - SLACK <= px <= g[0] + g[2] + SLACK and g[1] - SLACK <= py <= g[1] + g[3] + SLACK
               for g in ground)


def reach_edges(g, level):
    edge = level[2] * EDGE_SHARE
    x0, x1 = g[0], g[0] + g[2]
    if x0 - level[0] <= edge:
        x0 = level[0]
    if level[0] + level[2] - x1 <= edge:
        x1 = level[0] + level[2]
    return [x0, g[1], x1 - x0, g[3]]


def open_play_area_under(button, level, ground, step=3.0):
    """The first point of the button over the level that is not on the ground, or None."""
    x0, y0 = max(button[0], level[0]), max(button[1], level[1])
    x1 = min(button[0] + button[2], level[0] + level[2])
    y1 = min(button[1] + button[3], level[1] + level[3])
    y = y0 + SLACK
    while y < y1 - SLACK:
        x = x0 + SLACK
        while x < x1 - SLACK:
            if not on_ground(x, y, ground):
                return x, y
            x += step
        y += step
    return None


def judge(name, report, png, expected):
    problems = []
    width, height, distinct = png_size_and_variety(png)
    if (width, height) != expected:
        problems.append(f"picture is {width}x{height}, not {expected[0]}x{expected[1]}")
    if tuple(report["screen"]) != expected:
        problems.append(f"game drew for {report['screen']}, not {list(expected)}")
    if distinct <= 50:
        problems.append(f"picture looks blank ({distinct} distinct colour samples)")
    things = [("door", report.get("door"))] + [(f"character {i + 1}", r)
                                               for i, r in enumerate(report.get("characters", []))]
    if len(things) != 3 or any(r is None for _, r in things):
        problems.append("the report lacks the door or a character")
        things = [(n, r) for n, r in things if r is not None]
    for what, rect in things:
        if not inside(rect, *expected):
            problems.append(f"{what} at {rect} is outside the frame")
    # The level's own buttons; a popup that opens over the level covers it on purpose.
    buttons = {k: v for k, v in report.get("buttons", {}).items() if k.startswith("IngamePanel/")}
    if not buttons:
        problems.append("no in-level buttons were drawn")
    level, ground = report.get("level"), report.get("ground", [])
    if level is not None:
        ground = [reach_edges(g, level) for g in ground]
    for button, rect in sorted(buttons.items()):
        if not inside(rect, *expected):
            problems.append(f"button {button} at {rect} is outside the frame")
        for what, thing in things:
            if overlap(rect, thing):
                problems.append(f"button {button} covers the {what}")
        if level is not None:
            point = open_play_area_under(rect, level, ground)
            if point is not None:
                problems.append(f"button {button} covers the play area at {point[0]:.0f},{point[1]:.0f}")
    # Each text as the game measured it, and what it found wrong with its place.
    for text in report.get("texts", []):
        for problem in text["problems"]:
            problems.append(f"text {text['label']} \"{text['text']}\" {problem}")
    if "texts" not in report:
        problems.append("the report has no texts")
    return problems


def main():
    folder, fullscreen = sys.argv[1], tuple(int(v) for v in sys.argv[2].split("x"))
    names = sorted(n[:-5] for n in os.listdir(folder) if n.endswith(".json"))
    failed = 0
    for name in names:
        expected = fullscreen if name == "fullscreen" else tuple(int(v) for v in name.rsplit("-", 1)[1].split("x"))
        with open(os.path.join(folder, name + ".json")) as fh:
            report = json.load(fh)
        problems = judge(name, report, os.path.join(folder, name + ".png"), expected)
        for p in problems:
            print(f"{name}: {p}", file=sys.stderr)
        failed += bool(problems)
    sys.stderr.flush()
    print(f"layout: {len(names) - failed} frames passed, {failed} failed")
    return 1 if failed or not names else 0


if __name__ == "__main__":
    sys.exit(main())
