#!/usr/bin/env bash
# Every skin stands out on every page, and so does a burning fire: one small level (both
# characters on open ground, a fire between them) is played as a level of each page of
# ten, once in each skin, and each frame is judged by art_contrast.py.
# Runs its own virtual display, so it never meets another check's or a person's.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=${TANDEM_ART_OUT:-$(mktemp -d)}
mkdir -p "$out/levels"
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  [ -n "${TANDEM_ART_OUT:-}" ] || rm -rf "$out"
}
trap cleanup EXIT

. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"
start_virtual_display 1920x1080x24
xvfb=$virtual_display_pid
export DISPLAY="$virtual_display"

# The same map as a level of each page: the page, not the map, sets the look. The fourth
# of each, where no hint shows over the level.
pages=(4 14 24 34)
for level in "${pages[@]}"; do
  cp "$root/tests/data/levels/looks/level-01.tmj" "$out/levels/$(printf 'level-%02d.tmj' "$level")"
done
# Preferences that wear skin $1 (the store makes its file; the skin is set in it).
timed 60 "$tandem" --headless --level 4 --levels "$out/levels" --prefs "$out/base.sqlite" --seconds 0.1 >/dev/null
for skin in 0 1 2; do
  cp "$out/base.sqlite" "$out/skin$skin.sqlite"
  python3 - "$out/skin$skin.sqlite" "$skin" <<'PY'
import sqlite3
import sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES ('SkinUsing', ?, NULL)", (int(sys.argv[2]),))
PY
done

shoot() { # page number (1-4), skin
  local page=$1 skin=$2 name="page$1-skin$2"
  cp "$out/skin$skin.sqlite" "$out/$name.sqlite"
  timed 60 "$tandem" --levels "$out/levels" --level "${pages[$((page - 1))]}" --seed 3 --size 1280x720 \
    --prefs "$out/$name.sqlite" --screenshot "$out/$name.png" --report-layout "$out/$name.json" --at 1.0 \
    >/dev/null 2>"$out/$name.err" || { echo "$name: the game failed" >&2; cat "$out/$name.err" >&2; return 1; }
}
pids=()
for page in 1 2 3 4; do
  for skin in 0 1 2; do
    shoot "$page" "$skin" &
    pids+=($!)
    if [ ${#pids[@]} -ge "${TANDEM_JOBS:-4}" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
done
for pid in "${pids[@]}"; do wait "$pid"; done

timed 300 python3 "$root/scripts/checks/art_contrast.py" "$out"
