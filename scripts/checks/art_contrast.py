#!/usr/bin/env python3
"""Judges the frames saved by art-contrast.sh: art_contrast.py DIR.

Each DIR/page<P>-skin<S>.png is a frame of one small level drawn on page P (its
background and its ground) with both characters in skin S beside a burning fire, and the
.json beside it the game's layout report (where the ground, the characters and the flame
were drawn).

- A page's colours are the colours that cover at least COMMON of its background (what is
  neither ground nor a piece of the level nor a button) or of its ground.
- A skin's colour is the colour most of its body wears, inside the body's oval.
- A skin stands out on a page when the colour difference (CIEDE2000) between it and every
  colour of the page is at least SKIN_LEAST: the difference of plainly other colours, not
  of two shades of one.
- A flame stands out when, along its height, what it shows at its edge (the band of
  EDGE_BAND inside where it starts to differ from the page: its outline, a rim, the
  colour inside them) has a contrast ratio of at least FLAME_LEAST against the page
  right beside it: the ratio asked of shapes that must be seen. The figure is the
  FLAME_PERCENTILE of its rows, so its whole length counts, tip included.
Prints every figure; exit 1 when one is below.
"""
import json
import os
import re
import sys
from collections import Counter

from colours import contrast, delta_e
from png_frame import pixels

SKIN_LEAST = 15.0
FLAME_LEAST = 3.0
FLAME_PERCENTILE = 0.10
COMMON = 0.03
# Pixels of a row that differ from the page beside them by this much are the flame's.
FLAME_SEEN = 10.0
# How far into the flame its edge reaches, world units: its outline and what lies just
# inside or outside it (a rim).
EDGE_BAND = 0.2
# The art's outline colour.
INK = (0x3b, 0x2a, 0x33)


def inside(x, y, rects):
    return any(r[0] <= x < r[0] + r[2] and r[1] <= y < r[1] + r[3] for r in rects)


def bucket(p):
    return (p[0] >> 4, p[1] >> 4, p[2] >> 4)


def common_colours(samples):
    """The mean colour of each bucket of nearby colours that holds at least COMMON of the samples."""
    counts = Counter(bucket(p) for p in samples)
    sums = {}
    for p in samples:
        s = sums.setdefault(bucket(p), [0, 0, 0])
        s[0] += p[0]
        s[1] += p[1]
        s[2] += p[2]
    out = []
    for key, n in counts.most_common():
        if n < COMMON * len(samples):
            break
        out.append(tuple(round(v / n) for v in sums[key]))
    return out


def page_colours(report, rows, width, height):
    ground = [r for r in report["ground"]]
    pieces = report["characters"] + [report["door"]] + report["flames"] + list(report["buttons"].values())
    pieces += [v["rect"] for v in report.get("labels", {}).values()]
    level = report["level"]
    back, earth = [], []
    step = 3
    for y in range(max(0, int(level[1])), min(height, int(level[1] + level[3])), step):
        row = rows[y]
        for x in range(max(0, int(level[0])), min(width, int(level[0] + level[2])), step):
            if inside(x, y, pieces):
                continue
            p = tuple(row[3 * x:3 * x + 3])
            (earth if inside(x, y, ground) else back).append(p)
    return common_colours(back), common_colours(earth)


def body_colour(rect, rows):
    """The colour a character's body wears as a whole: the median of each channel over the
    oval of its body (the art's body spans 0.09-0.91 across and 0.22-0.91 down its
    picture), its outline-coloured features (eyes, mouth) left out, so that its shading
    from light to dark averages out."""
    cx, cy = rect[0] + 0.5 * rect[2], rect[1] + 0.57 * rect[3]
    rx, ry = 0.33 * rect[2], 0.27 * rect[3]
    samples = []
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                p = tuple(rows[y][3 * x:3 * x + 3])
                if delta_e(p, INK) > 25.0:
                    samples.append(p)
    return tuple(sorted(p[c] for p in samples)[len(samples) // 2] for c in range(3))


def flame_figure(rect, rows, width, pixels_per_unit):
    """(the FLAME_PERCENTILE of the rows' edge contrast, the median) of the flame in rect."""
    x0, x1 = int(rect[0]), int(rect[0] + rect[2])
    band = max(2, round(EDGE_BAND * pixels_per_unit))
    values = []
    # The flame is the upper 80 % of the picture; the nozzle is below it.
    for y in range(int(rect[1]) + 1, int(rect[1] + 0.8 * rect[3])):
        row = rows[y]
        side = max(4, int(rect[2] * 0.5))
        beside = [tuple(row[3 * x:3 * x + 3]) for x in list(range(x0 - side, x0 - 2)) + list(range(x1 + 2, x1 + side))
                  if 0 <= x < width]
        page = sorted(beside, key=sum)[len(beside) // 2]
        seen = [x for x in range(x0, x1 + 1) if delta_e(tuple(row[3 * x:3 * x + 3]), page) > FLAME_SEEN]
        if not seen:
            values.append(1.0)
            continue
        for rim in (range(seen[0], min(seen[0] + band, seen[-1] + 1)),
                    range(seen[-1], max(seen[-1] - band, seen[0] - 1), -1)):
            values.append(max(contrast(tuple(row[3 * x:3 * x + 3]), page) for x in rim))
    values.sort()
    return values[int(len(values) * FLAME_PERCENTILE)], values[len(values) // 2]


def main():
    folder = sys.argv[1]
    names = sorted(n[:-5] for n in os.listdir(folder) if re.fullmatch(r"page\d+-skin\d+\.json", n))
    failed = 0
    flames_done = set()
    for name in names:
        page, skin = (int(v) for v in re.findall(r"\d+", name))
        with open(os.path.join(folder, name + ".json")) as fh:
            report = json.load(fh)
        width, height, rows = pixels(os.path.join(folder, name + ".png"))
        back, earth = page_colours(report, rows, width, height)
        for number, rect in enumerate(report["characters"], 1):
            body = body_colour(rect, rows)
            worst = min(((delta_e(body, c), c, what) for what, colours in (("background", back), ("ground", earth))
                         for c in colours), key=lambda t: t[0])
            lum = min(contrast(body, c) for c in back + earth)
            ok = worst[0] >= SKIN_LEAST
            failed += not ok
            print(f"page {page}, skin {skin}, character {number}: body #{bytes(body).hex()}, least difference "
                  f"{worst[0]:.1f} from its {worst[2]} #{bytes(worst[1]).hex()}, least contrast {lum:.2f}"
                  f"{'' if ok else ' - below ' + str(SKIN_LEAST)}")
        if page not in flames_done:
            flames_done.add(page)
            if not report["flames"]:
                print(f"page {page}: no burning flame was drawn", file=sys.stderr)
                failed += 1
            for rect in report["flames"]:
                scale = report["level"][2] / report["world"]["level"][2]
                low, median = flame_figure(rect, rows, width, scale)
                ok = low >= FLAME_LEAST
                failed += not ok
                print(f"page {page}: flame edge contrast {low:.2f} (median {median:.2f})"
                      f"{'' if ok else ' - below ' + str(FLAME_LEAST)}")
    print(f"art contrast: {len(names)} frames, {failed} below")
    return 1 if failed or not names else 0


if __name__ == "__main__":
    sys.exit(main())
