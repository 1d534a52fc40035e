#!/usr/bin/env bash
# A designer's live edit: `--level 1 --watch --script` in a window (on a virtual display)
# restarts the level and its solution each time Tiled exports the map into the watched
# folder; an export that fails the level check is reported and the last good level plays on.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v tiled >/dev/null; then
  echo "tiled is not installed; scripts/setup installs it" >&2
  exit 1
fi
out=$(mktemp -d)
. "$root/scripts/lib/virtual_display.sh"
. "$root/scripts/lib/background_game.sh"
export QT_QPA_PLATFORM=offscreen
start_virtual_display 1280x720x24
export DISPLAY=$virtual_display

fail() {
  echo "watch check: $*" >&2
  echo "--- the game's output:" >&2
  cat "$out/out" "$out/err" >&2
  exit 1
}

mkdir -p "$out/levels" "$out/edits"
cp "$root"/assets/levels/level-*.tmj "$out/levels/"
# Two edits of level 1 as a designer makes them in Tiled: a plant moved (still a good level),
# and the door deleted (which the level check refuses).
python3 - "$root/assets/levels/level-01.tmj" "$out/edits" <<'PY'
import json, sys
source, edits = sys.argv[1], sys.argv[2]
def objects(m):
    return [o for layer in m["layers"] if layer["type"] == "objectgroup" for o in layer["objects"]]
m = json.load(open(source))
for o in objects(m):
    if o.get("name") == "plant":
        o["x"] += 64
json.dump(m, open(f"{edits}/moved.tmj", "w"))
m = json.load(open(source))
for layer in m["layers"]:
    if layer["type"] == "objectgroup":
        layer["objects"] = [o for o in layer["objects"] if o.get("type") != "SpawnDoor"]
json.dump(m, open(f"{edits}/no-door.tmj", "w"))
PY

start_background_game 120 "$tandem" --levels "$out/levels" --level 1 --watch \
  --script "$root/assets/solutions/level-01.txt" >"$out/out" 2>"$out/err"

# Waits until the game has printed PATTERN COUNT times on FILE (out or err).
wait_for() { # file, pattern, count, seconds
  local deadline=$((SECONDS + $4))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(grep -cE "$2" "$out/$1" || true)" -ge "$3" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$2'"
    sleep 0.1
  done
  fail "no '$2' ($3 times) within $4 s"
}
export_map() { # edit
  tiled --export-map json "$out/edits/$1" "$out/levels/level-01.tmj" 2>/dev/null
}

wait_for out '^result: won level 1 at' 1 30
export_map moved.tmj
wait_for out '^reloaded level-01.tmj' 1 10
wait_for out '^result: won level 1 at' 2 20
export_map no-door.tmj
wait_for err 'level-01.tmj was not reloaded' 1 10
grep -q 'error level-01.tmj: no SpawnDoor object' "$out/err" || fail "the refusal does not give the checker's reason"
sleep 1
[ "$(grep -c '^reloaded' "$out/out")" -eq 1 ] || fail "a save the checker refused was played"
export_map moved.tmj
wait_for out '^reloaded level-01.tmj' 2 10
wait_for out '^result: won level 1 at' 3 20
kill -TERM "$game_pid"
wait_background_game || fail "the game did not end cleanly"
wins=$(grep '^result: won level 1 at' "$out/out" | sort -u)
[ "$(wc -l <<<"$wins")" -eq 1 ] || fail "the solution won at different times: $wins"
echo "watch: 2 Tiled saves reloaded ($(sed -nE 's/^reloaded .*\((.*) after it was saved\)$/\1/p' "$out/out" | paste -sd ' ')" \
  "after the save), each won as the first; 1 refused by the checker"
