#!/usr/bin/env python3
"""Judges the frames saved by readable.sh: text_contrast.py DIR.

Each DIR/<name>.png is a frame of a level, <name>-bare.png the same frame drawn without
its labels, and <name>.json the game's layout report (every label shown, with its box and
its fill colour). The letters are the pixels that the labels changed and that wear the
label's fill; what they are read against is the ring of pixels two pixels out from them,
past their anti-aliased edge: an outline, a plate, or the level itself. The contrast ratio
of the fill against that ring must be at least 4.5 for all but the few per cent of the
ring that a stray sparkle may take (the figure is the ring's 5th percentile).
Prints one line per frame and label; exit 1 when any label is below, or not found.
"""
import json
import multiprocessing
import os
import sys

from colours import contrast, hex_rgb
from png_frame import pixels

LEAST = 4.5
PERCENTILE = 0.05
# A pixel the label changed by more than this in any channel is the label's.
CHANGED = 3
# A changed pixel this close to the fill in every channel is a letter's solid inside.
FILL_TOLERANCE = 12
RING = 2


def measure(rect, fill, shot, bare, width, height):
    """(the ring's 5th-percentile and median contrast against the fill, letter pixels), or
    None when no letter is found."""
    x0, y0 = max(0, int(rect[0]) - RING - 1), max(0, int(rect[1]) - RING - 1)
    x1 = min(width, int(rect[0] + rect[2]) + RING + 2)
    y1 = min(height, int(rect[1] + rect[3]) + RING + 2)
    w, h = x1 - x0, y1 - y0
    if w <= 0 or h <= 0:
        return None
    core = bytearray(w * h)
    letters = 0
    for y in range(y0, y1):
        row, bare_row = shot[y], bare[y]
        for x in range(x0, x1):
            i = 3 * x
            p, q = row[i:i + 3], bare_row[i:i + 3]
            if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) <= CHANGED:
                continue
            if max(abs(p[0] - fill[0]), abs(p[1] - fill[1]), abs(p[2] - fill[2])) <= FILL_TOLERANCE:
                core[(y - y0) * w + (x - x0)] = 1
                letters += 1
    if letters == 0:
        return None

    def grow(mask):
        """The mask and every pixel next to it (all eight neighbours)."""
        out = bytearray(mask)
        for y in range(h):
            for x in range(w):
                if mask[y * w + x]:
                    for yy in range(max(0, y - 1), min(h, y + 2)):
                        base = yy * w
                        for xx in range(max(0, x - 1), min(w, x + 2)):
                            out[base + xx] = 1
        return out
    inner = core
    for _ in range(RING - 1):
        inner = grow(inner)
    outer = grow(inner)
    ratios = []
    for y in range(h):
        row = shot[y + y0]
        for x in range(w):
            if outer[y * w + x] and not inner[y * w + x]:
                i = 3 * (x + x0)
                ratios.append(contrast(fill, row[i:i + 3]))
    if not ratios:
        return None
    ratios.sort()
    return ratios[int(len(ratios) * PERCENTILE)], ratios[len(ratios) // 2], letters


def judge(folder, name):
    """The lines to print for one frame and how many of its labels fail."""
    with open(os.path.join(folder, name + ".json")) as fh:
        report = json.load(fh)
    width, height, shot = pixels(os.path.join(folder, name + ".png"))
    _, _, bare = pixels(os.path.join(folder, name + "-bare.png"))
    labels = {k: v for k, v in report.get("labels", {}).items() if k.startswith("IngamePanel/")}
    if not labels:
        return [f"{name}: no title or hint was shown"], 1
    lines, failed = [], 0
    for label, info in sorted(labels.items()):
        result = measure(info["rect"], hex_rgb(info["fill"]), shot, bare, width, height)
        if result is None:
            lines.append(f"{name}: {label}: no letters found in its box {info['rect']}")
            failed += 1
            continue
        low, median, letters = result
        ok = low >= LEAST
        lines.append(f"{name}: {label}: contrast {low:.2f} (median {median:.2f}) over {letters} letter pixels"
                     f"{'' if ok else ' - below ' + str(LEAST)}")
        failed += not ok
    return lines, failed


def main():
    folder = sys.argv[1]
    names = sorted(n[:-5] for n in os.listdir(folder) if n.endswith(".json"))
    jobs = max(1, min(4, int(os.environ.get("TANDEM_JOBS", "4"))))
    with multiprocessing.Pool(jobs) as pool:
        results = pool.starmap(judge, [(folder, name) for name in names])
    failed = 0
    for lines, bad in results:
        for line in lines:
            print(line)
        failed += bad
    print(f"text contrast: {len(names)} frames, {failed} labels below {LEAST} or unseen")
    return 1 if failed or not names else 0


if __name__ == "__main__":
    sys.exit(main())
