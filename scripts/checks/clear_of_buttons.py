#!/usr/bin/env python3
"""Judges clear-of-buttons.sh's runs: clear_of_buttons.py LAYOUTS TRACES.

LAYOUTS holds the game's layout report of a level frame at each window size
(layout-WxH.json): the on-screen buttons and where the level's world box is drawn.
TRACES holds the headless trace of each level's solution (level-NN.csv): every physics
step, both characters' positions, how far across each picture is drawn from its body, and
the drawn box of any obstacle piece under their feet.

Each step's pictures are placed on the screen of each size: a character by what its art
draws (any skin, the poses of the ground or of the air; svg_bounds.py), and what it rides.
A picture that a button's disc overlaps, or that reaches past the window's edge by more
than EDGE_ROOM, is a failure; a character reaching past a side edge while it passes
through a portal there (it comes back at the other side within PORTAL_PASS) is not.
Prints one line per failing level and size (its first failing step and how many there
were), then "failing levels: N ..." (or "none").
"""
import csv
import glob
import json
import math
import os
import sys

from svg_bounds import ink_box, view_box

SLACK = 0.5  # pixels: rounding of drawn edges
# World units a picture may reach past the window's edge: its outline and a hand's tip,
# which a character against a wall at the window's edge shows.
EDGE_ROOM = 0.2
# Seconds before and after a jump across the level within which a character at a side
# edge is passing through a portal.
PORTAL_PASS = 0.3
# A jump across of more than this in one step is a pass through a portal, world units.
WRAP = 20.0
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
# The poses a character shows on the ground and in the air.
POSES = {True: ("stand", "run1", "run2", "push"), False: ("rise", "fall")}


def drawn_boxes(number):
    """{on the ground: (left, bottom, right, top)} of what character `number` draws in any
    skin, as shares of its picture around the picture's centre (y up)."""
    boxes = {}
    for grounded, poses in POSES.items():
        box = [math.inf, math.inf, -math.inf, -math.inf]
        for path in glob.glob(os.path.join(ART, f"character{number}-skin*-*.svg")):
            if path.rsplit("-", 1)[1][:-len(".svg")] not in poses:
                continue
            x0, y0, x1, y1 = ink_box(path)
            _, _, w, h = view_box(path)
            box = [min(box[0], x0 / w - 0.5), min(box[1], 0.5 - y1 / h),
                   max(box[2], x1 / w - 0.5), max(box[3], 0.5 - y0 / h)]
        if math.isinf(box[0]):
            raise SystemExit(f"no art of character {number} in {ART}")
        boxes[grounded] = tuple(box)
    return boxes


class Screen:
    """One window size: the world-to-screen fit and the buttons."""

    def __init__(self, report):
        self.width, self.height = report["screen"]
        self.level = report["level"]
        world = report["world"]
        self.world = world["level"]
        self.pictures = [c["picture"] for c in world["characters"]]
        self.buttons = {k.split("/", 1)[1]: v for k, v in report["buttons"].items() if k.startswith("IngamePanel/")}
        self.room = EDGE_ROOM * self.level[2] / self.world[2]

    def rect(self, left, bottom, right, top):
        """Screen rectangle [x, y, w, h] of a world box."""
        sx = self.level[2] / self.world[2]
        sy = self.level[3] / self.world[3]
        x0 = self.level[0] + (left - self.world[0]) * sx
        x1 = self.level[0] + (right - self.world[0]) * sx
        y0 = self.level[1] + (self.world[1] + self.world[3] - top) * sy
        y1 = self.level[1] + (self.world[1] + self.world[3] - bottom) * sy
        return [x0, y0, x1 - x0, y1 - y0]

    def past_edges(self, r):
        """Which edges of the window the rectangle reaches past: a set of left/right/top/bottom."""
        reach = self.room + SLACK
        edges = set()
        if r[0] < -reach:
            edges.add("left")
        if r[0] + r[2] > self.width + reach:
            edges.add("right")
        if r[1] < -reach:
            edges.add("top")
        if r[1] + r[3] > self.height + reach:
            edges.add("bottom")
        return edges

    def under(self, r):
        """The first button whose disc overlaps the rectangle, or None."""
        for name, b in sorted(self.buttons.items()):
            radius = min(b[2], b[3]) / 2.0
            cx, cy = b[0] + b[2] / 2.0, b[1] + b[3] / 2.0
            nx = min(max(cx, r[0]), r[0] + r[2])
            ny = min(max(cy, r[1]), r[1] + r[3])
            if math.hypot(cx - nx, cy - ny) < radius - SLACK:
                return name
        return None


def pictures(row, screen, drawn):
    """(what, is a character, world box) of everything of this step that must be in sight."""
    out = []
    for i in (1, 2):
        dx, dy, w, h = screen.pictures[i - 1]
        cx = float(row[f"p{i}_x"]) + dx + float(row.get(f"p{i}_pictureDx") or 0.0)
        cy = float(row[f"p{i}_y"]) + dy
        left, bottom, right, top = drawn[i][row[f"p{i}_isGrounded"] == "1"]
        out.append((f"character {i}", i, (cx + left * w, cy + bottom * h, cx + right * w, cy + top * h)))
        rides = [row.get(f"p{i}_rides{side}", "") for side in ("Left", "Bottom", "Right", "Top")]
        if all(rides):
            out.append((f"what character {i} rides", None, tuple(float(v) for v in rides)))
    return out


def portal_passes(rows):
    """{character: [times of its jumps across the level]}."""
    passes = {1: [], 2: []}
    for before, after in zip(rows, rows[1:]):
        for i in (1, 2):
            if abs(float(after[f"p{i}_x"]) - float(before[f"p{i}_x"])) > WRAP:
                passes[i].append(float(after["time"]))
    return passes


def judge(trace_path, screens, drawn):
    """{size: [first failing time, what, steps failing]} of one level."""
    with open(trace_path, newline="") as fh:
        return judge_rows(list(csv.DictReader(fh)), screens, drawn)


def judge_rows(rows, screens, drawn):
    passes = portal_passes(rows)
    failures = {}
    for row in rows:
        t = float(row["time"])
        for size, screen in screens.items():
            for what, character, box in pictures(row, screen, drawn):
                r = screen.rect(*box)
                button = screen.under(r)
                edges = screen.past_edges(r)
                if character is not None and any(abs(t - p) <= PORTAL_PASS for p in passes[character]):
                    edges -= {"left", "right"}
                if button is not None:
                    problem = f"{what} under the {button}"
                elif edges:
                    problem = f"{what} past the window's {'/'.join(sorted(edges))} edge"
                else:
                    continue
                if size not in failures:
                    failures[size] = [row["time"], problem, 0]
                failures[size][2] += 1
                break
    return failures


def world_point(screen, x, y):
    """The world point drawn at screen pixel (x, y)."""
    return (screen.world[0] + (x - screen.level[0]) / screen.level[2] * screen.world[2],
            screen.world[1] + screen.world[3] - (y - screen.level[1]) / screen.level[3] * screen.world[3])


def self_test(screens, drawn):
    """A character put on each button, and one put past the window's bottom, must fail;
    the two standing in the middle of the level must not. Guards against a fit that maps
    everything somewhere harmless."""
    problems = []
    for size, screen in screens.items():
        cx, cy = world_point(screen, screen.level[0] + screen.level[2] / 2, screen.level[1] + screen.level[3] / 2)
        places = [(f"on the {name}", world_point(screen, b[0] + b[2] / 2, b[1] + b[3] / 2), True)
                  for name, b in sorted(screen.buttons.items())]
        places += [("below the window", (cx, screen.world[1] - 3.0), True), ("in the middle", (cx, cy), False)]
        for what, (x, y), fails in places:
            row = {"time": "0.02"}
            for i in (1, 2):
                row.update({f"p{i}_x": str(x if i == 1 else cx), f"p{i}_y": str(y if i == 1 else cy),
                            f"p{i}_isGrounded": "1"})
            if bool(judge_rows([row], {size: screen}, drawn)) != fails:
                problems.append(f"at {size} a character {what} {'passes' if fails else 'fails'}")
    return problems


def main():
    layouts, traces = sys.argv[1], sys.argv[2]
    screens = {}
    for name in sorted(os.listdir(layouts)):
        if name.startswith("layout-") and name.endswith(".json"):
            with open(os.path.join(layouts, name)) as fh:
                screens[name[len("layout-"):-len(".json")]] = Screen(json.load(fh))
    if not screens:
        print("no layout reports", file=sys.stderr)
        return 2
    drawn = {1: drawn_boxes(1), 2: drawn_boxes(2)}
    blind = self_test(screens, drawn)
    if blind:
        print("the check cannot see: " + "; ".join(blind), file=sys.stderr)
        return 2
    failing = []
    names = sorted(n for n in os.listdir(traces) if n.startswith("level-") and n.endswith(".csv"))
    for name in names:
        level = int(name[len("level-"):-len(".csv")])
        failures = judge(os.path.join(traces, name), screens, drawn)
        for size, (time, problem, steps) in sorted(failures.items()):
            print(f"level {level} at {size}: {problem} at {time} s ({steps} steps in all)")
        if failures:
            failing.append(level)
    print(f"levels played: {len(names)}")
    print("failing levels: " + (" ".join(str(n) for n in failing) if failing else "none"))
    return 0 if names else 2


if __name__ == "__main__":
    sys.exit(main())
