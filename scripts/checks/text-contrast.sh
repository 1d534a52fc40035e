#!/usr/bin/env bash
# The level title and the hints read on every level: each level is shot at 16:9 and at
# 4:3, once as drawn and once without its labels, and the letters' fill must have a
# contrast ratio of at least 4.5 against what lies right around them (text_contrast.py).
# Level 7 is shot while its held-character hint is typed in full.
# Runs its own virtual display, so it never meets another check's or a person's.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=${TANDEM_TEXT_OUT:-$(mktemp -d)}
mkdir -p "$out"
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  [ -n "${TANDEM_TEXT_OUT:-}" ] || rm -rf "$out"
}
trap cleanup EXIT

. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"
start_virtual_display 1920x1080x24
xvfb=$virtual_display_pid
export DISPLAY="$virtual_display"

# One frame: level $1 at $2 (WxH). A fresh preference file each, so the one-time hint shows.
shoot() {
  local level=$1 size=$2 at=1.0 name
  name=$(printf 'level%02d-%s' "$level" "$size")
  [ "$level" -eq 7 ] && at=5.5
  timed 60 "$tandem" --level "$level" --seed 3 --size "$size" --prefs "$out/$name.sqlite" \
    --screenshot "$out/$name.png" --screenshot-without-text "$out/$name-bare.png" \
    --report-layout "$out/$name.json" --at "$at" >/dev/null 2>"$out/$name.err" ||
    { echo "$name: the game failed" >&2; cat "$out/$name.err" >&2; return 1; }
  rm -f "$out/$name.sqlite"*
}
export -f shoot timed
export tandem out

levels=$(cd "$root/assets/levels" && ls level-*.tmj | sed -E 's/level-0*([0-9]+)\.tmj/\1/' | sort -n)
for level in $levels; do for size in 1280x720 1024x768; do echo "$level $size"; done; done |
  xargs -P "$(( ${TANDEM_JOBS:-4} < 4 ? ${TANDEM_JOBS:-4} : 4 ))" -L 1 bash -c 'shoot "$0" "$1"'

timed 600 python3 "$root/scripts/checks/text_contrast.py" "$out"
