#!/usr/bin/env python3
"""The window figures of scripts/bench, side by side on this machine's display:

- start-up: the bare SDL program (bench/bare_window), its first frame and the floor for
  a level frame (its first frame, the loading screen's pause and three more frames), and
  the game started as a player
  starts it (--level N, a sound device, the user's cache folder), each timed from just
  before it is launched to the monotonic clock of the frame it shows; the game's frames
  come from its --frame-stats file, its first frame (the loading screen) and its first
  frame of the level. "Warm" runs share one cache home (XDG_CACHE_HOME) that an earlier
  run filled, as a player's second start finds it; the graphics driver keeps its compiled
  shaders there too, so the bare program shares it as well. "Cold" runs each get an empty
  one: the first start after an install, on a machine that never ran the game.
- frame budget: level 10's solution played in a window (the script's fixed clock), the
  game's own CPU per frame (update, physics, draw list) from --frame-stats.

Writes the figures as JSON to the file named last. Every run gets its own temporary
preferences, data and cache folders: nothing here touches the player's files.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

build, out_path = sys.argv[1], sys.argv[2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
tandem = os.path.join(build, "tandem")
bare = os.path.join(build, "bench", "bare_window", "bare_window")
RUNS = 9
START_LEVEL = 10
BUDGET_LEVEL = 10
scratch = tempfile.mkdtemp(prefix="tandem-bench-")


def environment(folder, cache_home):
    env = dict(os.environ, XDG_CACHE_HOME=cache_home, XDG_DATA_HOME=f"{folder}/data-home",
               XDG_CONFIG_HOME=f"{folder}/config-home")
    # A device that exists everywhere, so that the game makes (or reads back) its sounds
    # as it does for a player with speakers.
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def bare_start(cache_home):
    """Seconds to the bare program's first frame and to its floor for a level frame."""
    launched = time.monotonic()
    said = dict(line.split() for line in subprocess.run([bare], capture_output=True, text=True, check=True,
                                                        env=environment(scratch, cache_home)).stdout.splitlines())
    return float(said["presented"]) - launched, float(said["floor"]) - launched


def read_rows(path):
    try:
        lines = open(path).read().splitlines()
    except FileNotFoundError:
        return []
    rows = []
    for line in lines[1:]:
        fields = line.split(",")
        if len(fields) == 9:  # a row still being written is left for the next look
            rows.append(fields)
    return rows


def game_start(cache_home):
    """Seconds to the first frame and to the first frame of the level."""
    folder = tempfile.mkdtemp(dir=scratch)
    stats = f"{folder}/frames.csv"
    args = [tandem, "--level", str(START_LEVEL), "--prefs", f"{folder}/prefs.sqlite", "--no-analytics",
            "--frame-stats", stats]
    launched = time.monotonic()
    game = subprocess.Popen(args, env=environment(folder, cache_home), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    first = level = None
    while level is None and time.monotonic() - launched < 30 and game.poll() is None:
        time.sleep(0.005)
        for row in read_rows(stats):
            if first is None:
                first = float(row[8]) - launched
            if int(row[1]) == START_LEVEL:
                level = float(row[8]) - launched
                break
    game.send_signal(signal.SIGTERM)  # SDL turns it into a quit: the game closes as a player closes it
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
    if first is None or level is None:
        sys.exit(f"the game showed no level {START_LEVEL} frame: {game.stderr.read().decode()}")
    return first, level


def best(values):
    return min(values)


figures = {}
warm_cache = f"{scratch}/warm"
bare_start(warm_cache)
game_start(warm_cache)  # fills it
bare_runs, warm, cold = [], [], []
# Interleaved, so that a change in the machine's load reaches all three alike.
for _ in range(RUNS):
    bare_runs.append(bare_start(warm_cache))
    warm.append(game_start(warm_cache))
    cold.append(game_start(tempfile.mkdtemp(dir=scratch)))
figures["bare_first_frame_s"] = best(r[0] for r in bare_runs)
figures["bare_floor_s"] = best(r[1] for r in bare_runs)
figures["warm_first_frame_s"] = best(r[0] for r in warm)
figures["warm_level_frame_s"] = best(r[1] for r in warm)
figures["cold_first_frame_s"] = best(r[0] for r in cold)
figures["cold_level_frame_s"] = best(r[1] for r in cold)

# The frame budget: the winning script of level 10, to a little past its win.
solution = os.path.join(root, "assets", "solutions", f"level-{BUDGET_LEVEL:02d}.txt")
headless = subprocess.run([tandem, "--headless", "--level", str(BUDGET_LEVEL), "--script", solution],
                          capture_output=True, text=True, check=True).stdout
won_at = float(re.search(r"won level \d+ at ([0-9.]+) s", headless).group(1))
folder = tempfile.mkdtemp(dir=scratch)
stats = f"{folder}/frames.csv"
# A scripted run keeps no cache of its own; --cache points it at the warm one.
subprocess.run([tandem, "--level", str(BUDGET_LEVEL), "--script", solution, "--frame-stats", stats,
                "--cache", f"{warm_cache}/tandem", "--screenshot", f"{folder}/end.png", "--at", f"{won_at + 1.0:.2f}"],
               env=environment(folder, warm_cache), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
rows = [r for r in read_rows(stats) if int(r[1]) == BUDGET_LEVEL]
cpu = sorted(float(r[6]) for r in rows)


def percentile(values, p):
    return values[min(len(values) - 1, int(round(p / 100.0 * (len(values) - 1))))]


figures["budget_frames"] = len(cpu)
figures["budget_cpu_p50_ms"] = percentile(cpu, 50)
figures["budget_cpu_p99_ms"] = percentile(cpu, 99)
figures["budget_cpu_max_ms"] = cpu[-1]
for column, name in ((2, "update"), (3, "physics"), (4, "draw_list"), (5, "present")):
    figures[f"budget_{name}_p99_ms"] = percentile(sorted(float(r[column]) for r in rows), 99)

json.dump(figures, open(out_path, "w"), indent=1)
subprocess.run(["rm", "-rf", scratch])
