#!/usr/bin/env bash
# Nothing a player must watch is drawn under an on-screen button or out of the window:
# every level's solution is played headless with a trace of each physics step, and at
# 16:9 and at 4:3 each character, and any obstacle piece one stands on (a lift, a turning
# platform, ice), must stay clear of the buttons and inside the window at every step
# (clear_of_buttons.py). The layout report of one frame per size gives the buttons and
# where the world is drawn; the same fit holds for every level.
#
# A level that fails may be listed below while it waits for its redesign. The list only
# shrinks: the check fails on a level that fails and is not listed, and on a listed level
# that passes (take it off the list). Today every level passes.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
known_to_fail=""

out=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"
start_virtual_display 1920x1080x24
xvfb=$virtual_display_pid

mkdir -p "$out/layouts" "$out/traces"
for size in 1280x720 1024x768; do
  DISPLAY="$virtual_display" timed 60 "$tandem" --level 1 --seed 3 --size "$size" \
    --screenshot "$out/layouts/shot-$size.png" --report-layout "$out/layouts/layout-$size.json" --at 0.5 \
    >/dev/null 2>"$out/layouts/$size.err" || { cat "$out/layouts/$size.err" >&2; exit 1; }
done
kill "$xvfb" 2>/dev/null
xvfb=

# One solution's trace: level $1.
trace() {
  local n=$1 number
  number=$((10#$n))
  timed 60 "$tandem" --headless --level "$number" --script "$root/assets/solutions/level-$n.txt" \
    --trace "$out/traces/level-$n.csv" >"$out/traces/level-$n.out" 2>&1 ||
    { echo "level $number: the solution run failed" >&2; cat "$out/traces/level-$n.out" >&2; return 1; }
}
export -f trace timed
export tandem root out
for solution in "$root"/assets/solutions/level-*.txt; do
  n=$(basename "$solution" .txt)
  echo "${n#level-}"
done | xargs -P "${TANDEM_JOBS:-4}" -L 1 bash -c 'trace "$0"'

timed 300 python3 "$root/scripts/checks/clear_of_buttons.py" "$out/layouts" "$out/traces" >"$out/verdict"
cat "$out/verdict"
failing=$(sed -n 's/^failing levels: //p' "$out/verdict" | sed 's/^none$//')

source "$root/scripts/lib/known_list.sh"
check_known_list "has a character, or what one rides, under a button or out of the window" \
  known_to_fail "$known_to_fail" "$failing"
echo "clear of buttons: known to fail, to be redesigned: ${known_to_fail:-none}"
