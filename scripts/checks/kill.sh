#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays levels with their
# solutions, on fresh preference files (so during first-run set-up too) and on one file
# that lives through every trial. After each kill the game must open the file without a
# word, SQLite's integrity_check must pass, nothing may have been moved aside, and every
# win the game printed must be in the file. A quarter of the trials start beside a usage
# log just short of its rotation size, so that kills land around its move to
# analytics.jsonl.1: afterwards every line it held must be there, and at most one line
# (the one being written) may be cut short.
#   scripts/checks/kill.sh TANDEM [TRIALS] [SEED]   (defaults: 100 trials, seed 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exec python3 - "$1" "${2:-${TANDEM_KILL_TRIALS:-100}}" "${3:-1}" "$root" <<'PY'
import json, os, random, re, signal, sqlite3, subprocess, sys, tempfile, time

tandem, trials, seed, root = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
rng = random.Random(seed)
levels = sorted(f for f in os.listdir(os.path.join(root, "assets/solutions")) if f.endswith(".txt"))
work = tempfile.mkdtemp(prefix="tandem-kill-")
lived = os.path.join(work, "lived", "prefs.sqlite")


def command(level, prefs, seconds):
    script = os.path.join(root, "assets/solutions", levels[level - 1])
    return [tandem, "--headless", "--level", str(level), "--script", script,
            "--prefs", prefs, "--seconds", str(seconds)]


# Every run of the game has a time limit, seconds: a run that hangs fails the trial.
run_limit = 120


def timed(cmd):
    start = time.monotonic()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=run_limit)
    return time.monotonic() - start


def best_level(path):
    """BestLevel as SQLite sees it, after the integrity check passes; None when absent."""
    db = sqlite3.connect(path)
    try:
        rows = [r[0] for r in db.execute("PRAGMA integrity_check")]
        if rows != ["ok"]:
            raise AssertionError("integrity_check: " + "; ".join(map(str, rows)))
        if not db.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'").fetchone()[0]:
            return None
        row = db.execute("SELECT int_value FROM prefs WHERE key = 'BestLevel'").fetchone()
        return row[0] if row else None
    finally:
        db.close()


# Seconds after a fresh file appears within which its set-up is killed.
setup_window = 0.004
# How long a set-up alone and a whole level take, so that kills spread over both.
setup_time = timed(command(1, os.path.join(work, "probe", "p.sqlite"), 0))
level_time = [timed(command(n, os.path.join(work, "probe", "p.sqlite"), 12)) for n in range(1, len(levels) + 1)]

# The usage log's rotation size (LocalAnalyticsClient::kRotateBytes), bytes.
rotate_bytes = 1024 * 1024


def fill_usage_log(folder):
    """A usage log a line short of its rotation size; returns its lines."""
    os.makedirs(folder, exist_ok=True)
    lines, size, n = [], 0, 0
    while size < rotate_bytes - 200:
        line = '{"time":"2026-12-23T20:41:07.250Z","event":"Before","parameters":{"n":%d}}' % n
        lines.append(line)
        size += len(line) + 1
        n += 1
    with open(os.path.join(folder, "analytics.jsonl"), "w") as log:
        log.write("".join(line + "\n" for line in lines))
    return lines


def usage_log_problem(folder, before):
    """What is wrong with the usage log after a kill around its rotation, or None."""
    lines = []
    for name in ("analytics.jsonl.1", "analytics.jsonl"):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as log:
                lines += log.read().splitlines()
    try:
        start = lines.index(before[0])
    except ValueError:
        return "the usage log lost its first line"
    if lines[start:start + len(before)] != before:
        return "the usage log lost lines in its rotation"
    cut = 0
    for line in lines:
        try:
            json.loads(line)
        except ValueError:
            cut += 1
    return f"{cut} lines of the usage log are cut short" if cut > 1 else None


lived_ack = 0  # the highest win ever printed on the file that lives through the trials
rotations = 0
kills = acknowledged = losses = 0
failures = []
for trial in range(trials):
    fresh = rng.random() < 0.5
    prefs = os.path.join(work, f"fresh-{trial}", "prefs.sqlite") if fresh else lived
    rotating = fresh and rng.random() < 0.5
    before = fill_usage_log(os.path.dirname(prefs)) if rotating else None
    rotated = os.path.join(os.path.dirname(prefs), "analytics.jsonl.1")
    level = rng.randint(1, len(levels))
    # Most kills of a fresh file land in its set-up; the others land anywhere in the level
    # or around the win, where progress is written.
    where = rng.choices([0, 1, 2], [3, 1, 1] if fresh else [0, 1, 1])[0]
    whole = level_time[level - 1]
    delay = [rng.uniform(0, 1.5 * setup_time), rng.uniform(0, whole), rng.uniform(0.85 * whole, 1.05 * whole)][where]
    proc = subprocess.Popen(command(level, prefs, 12), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if rotating and where == 0:
        # The log moves aside with the first line of the run: kill right after the move.
        rotations += 1
        delay = rng.uniform(0, setup_window / 4)
        deadline = time.monotonic() + 5
        while not os.path.exists(rotated) and proc.poll() is None and time.monotonic() < deadline:
            pass
    elif fresh and where == 0:
        # Set-up takes a millisecond or two: aim at it by waiting for the file to appear.
        delay = rng.uniform(0, setup_window)
        deadline = time.monotonic() + 5
        while not os.path.exists(prefs) and proc.poll() is None and time.monotonic() < deadline:
            pass
    time.sleep(delay)
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
        kills += 1
    try:
        out, err = proc.communicate(timeout=run_limit)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
        failures.append(f"trial {trial}: TIMED OUT, the run did not end within {run_limit} s")
        continue
    won = re.search(rb"^[0-9.]+ s: result panel opened$", out, re.M) is not None
    expected = level + 1 if won else 0
    acknowledged += won
    if not fresh:
        lived_ack = max(lived_ack, expected)
        expected = lived_ack
    problem = None
    try:
        # The game itself must take the killed file back without a word.
        check = subprocess.run(command(1, prefs, 0), capture_output=True, timeout=run_limit)
        if check.returncode != 0 or check.stderr:
            problem = "reopening said: " + check.stderr.decode(errors="replace").strip()
        elif any(".corrupt" in name for name in os.listdir(os.path.dirname(prefs))):
            problem = "the file was moved aside"
        else:
            best = best_level(prefs) or 0
            if best < expected:
                problem = f"BestLevel {best}, but a win of level {expected - 1} was printed"
                losses += 1
            elif rotating:
                problem = usage_log_problem(os.path.dirname(prefs), before)
    except Exception as error:  # an unreadable file is a failure of the trial, not of the harness
        problem = str(error)
    if problem:
        failures.append(f"trial {trial} ({'fresh' if fresh else 'lived'} file, level {level}, "
                        f"kill after {delay * 1000:.1f} ms): {problem}")

print(f"kill: {trials} trials, seed {seed}: {kills} killed mid-run ({rotations} aimed at a usage log's rotation), "
      f"{acknowledged} wins printed, {losses} lost, {len(failures)} failed")
for line in failures[:20]:
    print("  " + line, file=sys.stderr)
if not failures:
    subprocess.run(["rm", "-rf", work])
else:
    print(f"  files kept in {work}", file=sys.stderr)
sys.exit(1 if failures else 0)
PY
