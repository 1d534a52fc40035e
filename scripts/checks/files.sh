#!/usr/bin/env bash
# Files handed to the game that are not what they should be, and the flows around saving.
# Every run must end within its time limit with a message that names the file and what it
# is; nothing may be made beside a file that is not the game's; a write that cannot be
# saved is told, never silent; a headless run starts no thread of its own. Headless runs
# first, then the same faults in a window (on a virtual display of its own).
#   scripts/checks/files.sh TANDEM
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"
out=$(mktemp -d)
display_pid=
trap 'rm -rf "$out"; [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true' EXIT
plays="$root/assets/playthroughs"
scripts="$root/tests/data/scripts/files"
solution="$root/assets/solutions/level-01.txt"
asan="$root/build/asan/tandem"
[ -x "$asan" ] || asan=$tandem

fail() {
  echo "files: $*" >&2
  [ ! -s "$out/err" ] || { echo "its standard error:" >&2; cat "$out/err" >&2; }
  exit 1
}

# Runs the game (60 s at most) and insists on its exit code and a line of its standard error.
#   expect CODE TEXT ARGS...   (TEXT "" for any)
expect() {
  local code=$1 text=$2 rc=0
  shift 2
  timed 60 "$@" >"$out/out" 2>"$out/err" || rc=$?
  [ "$rc" -eq "$code" ] || fail "exit $rc, not $code: $*"
  [ -z "$text" ] || grep -qF -- "$text" "$out/err" || fail "no '$text' from: $*"
}

# Nothing but these names in a folder (the game made nothing beside a file not its own).
only() { # folder, names...
  local folder=$1 got want
  shift
  got=$(ls -A "$folder" | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$folder holds '$got', expected '$want'"
}

# A fresh folder under $out.
folder() { mkdir -p "$out/$1" && echo "$out/$1"; }

# Holds the write lock of a preferences file from another program until killed; prints its pid.
hold_lock() { # file
  python3 - "$1" "$out/locked" >/dev/null <<'PY' &
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
open(sys.argv[2], "w").close()
time.sleep(600)
PY
  local pid=$!
  while [ ! -e "$out/locked" ]; do sleep 0.05; done
  rm -f "$out/locked"
  echo "$pid"
}

# --- headless ---------------------------------------------------------------------------

# Fault: analytics.jsonl as a FIFO froze the game on its first frame.
f=$(folder analytics-fifo)
mkfifo "$f/analytics.jsonl"
expect 0 "cannot open the analytics log $f/analytics.jsonl: it is a FIFO, not a regular file" \
  "$tandem" --headless --script "$plays/first-two-levels.txt" --prefs "$f/prefs.sqlite"
grep -q ' s: script done$' "$out/out" || fail "the play-through beside a FIFO did not end"

# Fault: a script or an include that is a FIFO hung; /dev/zero read until memory ran out;
# a folder as a script printed "script done".
f=$(folder scripts)
mkfifo "$f/fifo.txt"
echo "include fifo.txt" >"$f/includes-fifo.txt"
echo "include /dev/zero" >"$f/includes-zero.txt"
expect 2 "cannot read input script $f/fifo.txt: it is a FIFO, not a regular file" "$tandem" --headless --script "$f/fifo.txt"
expect 2 "cannot read input script /dev/zero: it is a character device" "$tandem" --headless --script /dev/zero
expect 2 "cannot read input script $f: it is a folder, not a regular file" "$tandem" --headless --script "$f"
expect 2 "cannot read the included script $f/fifo.txt: it is a FIFO" "$tandem" --headless --script "$f/includes-fifo.txt"
expect 2 "cannot read the included script /dev/zero: it is a character device" \
  "$tandem" --headless --script "$f/includes-zero.txt"

# Fault: seven files of ten includes expanded to ten million steps (60 s, 2 GB).
f=$(folder fan-out)
for i in 0 1 2 3 4 5 6; do
  for _ in 1 2 3 4 5 6 7 8 9 10; do echo "include f$((i + 1)).txt"; done >"$f/f$i.txt"
done
echo "0.1 home.play tap" >"$f/f7.txt"
expect 2 "the script and its includes make more than 100000 steps" "$tandem" --headless --script "$f/f0.txt"

# Fault: --prefs a FIFO hung before any output; a character device got a -journal beside it.
f=$(folder prefs-fifo)
mkfifo "$f/prefs.sqlite"
expect 0 "cannot open the preferences file $f/prefs.sqlite: it is a FIFO, not a regular file; left it untouched" \
  "$tandem" --headless --level 1 --script "$solution" --prefs "$f/prefs.sqlite"
only "$f" prefs.sqlite
journal_before=$([ -e /dev/null-journal ] && echo yes || echo no)
expect 0 "cannot open the preferences file /dev/null: it is a character device, not a regular file" \
  "$tandem" --headless --level 1 --script "$solution" --prefs /dev/null
[ "$journal_before" = yes ] || [ ! -e /dev/null-journal ] || fail "a journal was made beside /dev/null"

# Fault: another program held the write lock through quit: the win was printed, the file
# kept the old BestLevel, the exit code was 0 and nothing was said.
f=$(folder lock-held)
expect 0 "" "$tandem" --headless --level 1 --seconds 0 --prefs "$f/prefs.sqlite"
locker=$(hold_lock "$f/prefs.sqlite")
expect 1 "tandem: progress not saved: another program is holding the preferences file $f/prefs.sqlite locked" \
  "$tandem" --headless --script "$plays/first-two-levels.txt" --prefs "$f/prefs.sqlite"
grep -q ' s: won level 2 at ' "$out/out" || fail "the play-through under a held lock did not play"
kill "$locker"
wait "$locker" 2>/dev/null || true

# Fault: SkinUsing = 2^31-1 and the shop's arrows, or WatchAds = 2^31-1 and one more video,
# overflowed a signed integer. Under the sanitizers any overflow ends the run.
f=$(folder out-of-range)
expect 0 "" "$tandem" --headless --level 1 --seconds 0 --prefs "$f/prefs.sqlite"
python3 - "$f/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executemany("INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES (?, ?, NULL)",
               [("SkinUsing", 2**31 - 1), ("WatchAds", 2**31 - 1), ("IsFirstPlay", 1)])
db.commit()
PY
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  expect 0 "warning: stored progress out of range, read as the nearest valid values: SkinUsing 2147483647 as 2, WatchAds 2147483647 as 1000000" \
  "$asan" --headless --script "$scripts/shop-next-and-one-more-video.txt" --prefs "$f/prefs.sqlite"

# Fault: a foreign database in WAL mode got -wal and -shm files beside it, and
# analytics.jsonl was made beside any file not ours.
f=$(folder foreign)
python3 - "$f/songs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE songs(title TEXT)")
db.execute("INSERT INTO songs VALUES ('first')")
db.commit()
db.close()
PY
echo "music=on" >"$f/notes.txt"
before=$(sha256sum "$f/songs.db" "$f/notes.txt")
for file in songs.db notes.txt; do
  expect 0 "is not a Tandem preferences file" "$tandem" --headless --level 1 --script "$solution" --prefs "$f/$file"
done
only "$f" songs.db notes.txt
[ "$(sha256sum "$f/songs.db" "$f/notes.txt")" = "$before" ] || fail "a foreign file was changed"

# Fault: a table with our column names but no primary key was neither used nor moved
# aside, at every launch.
f=$(folder no-primary-key)
expect 0 "" "$tandem" --headless --level 1 --seconds 0 --prefs "$f/prefs.sqlite"
python3 - "$f/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("DROP TABLE prefs; CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);")
db.close()
PY
expect 0 "moved it to $f/prefs.sqlite.corrupt-1 and started with fresh settings" \
  "$tandem" --headless --level 1 --script "$solution" --prefs "$f/prefs.sqlite"
expect 0 "" "$tandem" --headless --level 1 --script "$solution" --prefs "$f/prefs.sqlite"
[ ! -s "$out/err" ] || fail "the second launch was not silent"

# Fault: "1e300 home.play tap" ran for ever: whole-game runs had no time limit.
f=$(folder limits)
echo "1e300 home.play tap" >"$f/forever.txt"
expect 2 "time '1e300' is more than 1000000 seconds" "$tandem" --headless --script "$f/forever.txt"
printf 'wait screen home\n4000 home.levels tap\n' >"$f/long.txt"
expect 1 "the time limit of 3600.00 s ran out" "$tandem" --headless --script "$f/long.txt"
printf 'time-limit 4100\nwait screen home\n0.5 offer.close tap-if-shown\n4000 home.levels tap\n' >"$f/raised.txt"
expect 0 "" "$tandem" --headless --script "$f/raised.txt"

# Fault: --check-levels --levels DIR said ok to a folder the game refuses, or whose files it skips.
f=$(folder levels)
for name in level-1.tmj level-01.tmj level-0.tmj; do cp "$root/assets/levels/level-01.tmj" "$f/$name"; done
rc=0
timed 60 "$tandem" --check-levels --levels "$f" >"$out/out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "check-levels said $rc to two files of level 1"
grep -qx "error level-1.tmj: level 1 is also level-01.tmj" "$out/out" || fail "check-levels did not refuse level-1.tmj"
grep -qx "note level-0.tmj: not played; a level's file is named level-N.tmj, N from 1 to 9999" "$out/out" ||
  fail "check-levels did not say level-0.tmj is skipped"

# A headless run starts no thread of its own (the analytics client writes on the run's thread).
f=$(folder threads)
for run in "--level 1 --script $solution" "--script $plays/first-two-levels.txt"; do
  rm -f "$f"/prefs.sqlite*
  # shellcheck disable=SC2086
  timed 60 strace -f -qq -e trace=clone,clone3,fork,vfork -o "$f/calls" "$tandem" --headless $run \
    --prefs "$f/prefs.sqlite" >/dev/null 2>&1 || fail "the run under strace failed: $run"
  [ ! -s "$f/calls" ] || fail "a headless run started a thread or a process: $(head -3 "$f/calls")"
done
echo "files: headless: every refused file named, the unsaved win told, nothing made beside foreign files, no thread"

# --- in a window ------------------------------------------------------------------------
start_virtual_display 1280x720x24
display_pid=$virtual_display_pid
export DISPLAY="$virtual_display"

# Fault: the same FIFO in a window: the window froze and ignored SIGTERM.
f=$(folder window-analytics-fifo)
mkfifo "$f/analytics.jsonl"
expect 0 "it is a FIFO, not a regular file" "$tandem" --level 1 --script "$solution" --prefs "$f/prefs.sqlite" \
  --screenshot "$out/shot.png" --at 5.0

# Fault: remote-config.json as a link to /dev/zero grew to 23 GB; as a FIFO the game never exited.
for kind in zero fifo; do
  f=$(folder "assets-$kind")
  for part in "$root"/assets/*; do ln -s "$part" "$f/$(basename "$part")"; done
  rm -f "$f/remote-config.json"
  if [ "$kind" = zero ]; then ln -s /dev/zero "$f/remote-config.json"; else mkfifo "$f/remote-config.json"; fi
  TANDEM_ASSETS="$f" expect 0 "the remote settings file $f/remote-config.json cannot be used" \
    "$tandem" --level 1 --script "$solution" --screenshot "$out/shot.png" --at 1.0
done

# The held lock in a window: the notice shows over the last frame before it closes.
f=$(folder window-lock-held)
expect 0 "" "$tandem" --headless --level 1 --seconds 0 --prefs "$f/prefs.sqlite"
locker=$(hold_lock "$f/prefs.sqlite")
expect 1 "tandem: progress not saved: another program is holding the preferences file" \
  "$tandem" --level 1 --script "$solution" --prefs "$f/prefs.sqlite" --screenshot "$out/shot.png" --at 5.0
kill "$locker"
wait "$locker" 2>/dev/null || true

# Fault: each store-page tap left a zombie xdg-open until the game exited.
f=$(folder zombies)
mkdir "$f/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$f" >"$f/bin/xdg-open"
chmod +x "$f/bin/xdg-open"
printf 'wait screen home\n0.2 offer.close tap-if-shown\n0.5 home.play tap\nwait built 1\ninclude %s\nwait screen result\n0.5 result.banner tap\n1.0 result.banner tap\n4.0 result.next tap\nwait built 2\n' \
  "$solution" >"$f/banner.txt"
PATH="$f/bin:$PATH" timeout --kill-after=10 60 "$tandem" --script "$f/banner.txt" >"$out/out" 2>"$out/err" &
game=$!
zombie_seen=0
while kill -0 "$game" 2>/dev/null; do
  # A child reaped frame by frame is never seen as a zombie twice, 0.3 s apart.
  if ps -o stat= --ppid "$(pgrep -P "$game" || echo 0)" 2>/dev/null | grep -q Z; then
    zombie_seen=$((zombie_seen + 1))
    [ "$zombie_seen" -lt 2 ] || break
  else
    zombie_seen=0
  fi
  sleep 0.3
done
wait "$game" || fail "the store-page run failed"
[ "$zombie_seen" -lt 2 ] || fail "a finished xdg-open was left a zombie"
[ "$(wc -l <"$f/opened")" -eq 2 ] || fail "the store page was not opened twice"
echo "files: window: FIFOs and devices refused, the unsaved win shown before closing, openers reaped"
