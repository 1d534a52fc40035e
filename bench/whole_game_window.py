#!/usr/bin/env python3
"""The whole-game figures of scripts/bench: a new player's whole game
(assets/playthroughs/all-levels.txt) played in a window, its memory (resident set, read
from /proc every few milliseconds) and its frames (--frame-stats) by level.

- memory: the most the process held while the first page of levels (1 to 10) was played,
  and the most it held on any later page; the art of pages left behind must go, so the
  later pages hold no more than the first.
- frames: the longest frame after the first level (wall time between two presents).

The run gets an empty cache folder, as a player's first game after an install finds it
(every picture is made while playing: the harder case for the frames), and its own
preferences and data folders. Writes JSON to the file named last.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

build, out_path = sys.argv[1], sys.argv[2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
tandem = os.path.join(build, "tandem")
script = os.path.join(root, "assets", "playthroughs", "all-levels.txt")
PAGE = 10
scratch = tempfile.mkdtemp(prefix="tandem-whole-game-")
cache = f"{scratch}/cache"


def resident_kib(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def last_level(stats, offset, level):
    """The level of the last whole row written after `offset`, and the new offset."""
    try:
        with open(stats) as f:
            f.seek(offset)
            text = f.read()
    except FileNotFoundError:
        return level, offset
    end = text.rfind("\n")
    if end < 0:
        return level, offset
    for line in text[:end].splitlines():
        fields = line.split(",")
        if len(fields) == 9 and fields[1].isdigit():
            level = int(fields[1])
    return level, offset + end + 1


def play(name):
    folder = tempfile.mkdtemp(dir=scratch, prefix=name)
    stats = f"{folder}/frames.csv"
    env = dict(os.environ, XDG_CACHE_HOME=f"{folder}/cache-home", XDG_DATA_HOME=f"{folder}/data-home",
               XDG_CONFIG_HOME=f"{folder}/config-home")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    game = subprocess.Popen([tandem, "--script", script, "--prefs", f"{folder}/prefs.sqlite", "--no-analytics",
                             "--frame-stats", stats, "--cache", cache],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    peak = {}  # level -> most resident KiB seen while it was played
    level, offset = 0, 0
    while game.poll() is None:
        level, offset = last_level(stats, offset, level)
        kib = resident_kib(game.pid)
        if kib is not None and level > 0:
            peak[level] = max(peak.get(level, 0), kib)
        time.sleep(0.01)
    if game.returncode != 0:
        sys.exit(f"the whole game did not finish in a window: {game.stderr.read().decode()}")
    rows = [line.split(",") for line in open(stats).read().splitlines()[1:]]
    return peak, [(int(r[1]), float(r[7])) for r in rows if len(r) == 9]


peak, frames = play("run-")
first_page = max(kib for level, kib in peak.items() if level <= PAGE)
later = {level: kib for level, kib in peak.items() if level > PAGE}
worst_level, worst_kib = max(later.items(), key=lambda item: item[1])
late_frames = [(ms, level) for level, ms in frames if level > 1]
longest_ms, longest_level = max(late_frames)
figures = {
    "first_page_peak_mib": first_page / 1024,
    "later_pages_peak_mib": worst_kib / 1024,
    "later_pages_peak_level": worst_level,
    "page_peaks_mib": [max((kib for level, kib in peak.items() if p < level <= p + PAGE), default=0) / 1024
                       for p in range(0, max(peak), PAGE)],
    "longest_frame_after_level_1_ms": longest_ms,
    "longest_frame_level": longest_level,
    "frames_over_50_ms_after_level_1": sum(1 for ms, _ in late_frames if ms > 50.0),
    "slowest_frames_ms_level": sorted(late_frames, reverse=True)[:8],
    "frames": len(frames),
}
json.dump(figures, open(out_path, "w"), indent=1)
subprocess.run(["rm", "-rf", scratch])
