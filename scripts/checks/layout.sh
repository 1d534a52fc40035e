#!/usr/bin/env bash
# The window at any size: the game starts at one size, the window is resized while it
# runs (as a player drags it), and the frame it then shows must hold the door, both
# characters and every button inside the picture, with no button over the door, a
# character or the open play area of the level (a button may only lie on the ground's
# earth or beside the level), and every text where the game's report says it fits (inside
# its box with a margin, nothing drawn over it), at the game's own text size and at 150 %.
# Full screen must fill the whole desktop.
# Every screen's texts at every one of these sizes are measured by TextLayoutTest too.
# Runs its own virtual display, so it never meets another check's or a person's.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=${TANDEM_LAYOUT_OUT:-$(mktemp -d)}
mkdir -p "$out"
[ -n "${TANDEM_LAYOUT_OUT:-}" ] || trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"
start_virtual_display 2560x1440x24
xvfb=$virtual_display_pid
if [ -n "${TANDEM_LAYOUT_OUT:-}" ]; then trap 'kill "$xvfb" 2>/dev/null || true' EXIT; fi
export DISPLAY="$virtual_display"

# Starts level $1 at 1000x700, resizes the running window to $2x$3, and saves the frame
# and its layout report as $out/<name>.png/.json ($4 = name), at text size $5 (per cent).
shoot_resized() {
  local level=$1 width=$2 height=$3 name=$4 text_size=${5:-100}
  # Seed 3 draws no special offer over the level, so the frames show the level itself.
  # The game under a time limit of its own; its windows are found by its own process id.
  timeout --kill-after=10 120 "$tandem" --level "$level" --seed 3 --size 1000x700 --text-size "$text_size" \
    --screenshot "$out/$name.png" \
    --report-layout "$out/$name.json" --at 2.5 >/dev/null 2>"$out/$name.err" &
  local limited=$! game=
  local window try resized=
  # The first window may be replaced while the renderer starts (a search that meets it
  # going away fails), so the window is looked up again until one has taken the new size.
  for try in $(seq 20); do
    sleep 0.5
    [ -n "$game" ] || game=$(pgrep -P "$limited" | head -1) || continue
    window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$game" --name '^Tandem$' 2>/dev/null | tail -1) ||
      continue
    [ -n "$window" ] || continue
    xdotool windowsize "$window" "$width" "$height" 2>/dev/null || continue
    sleep 0.2
    if xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: ${width}x${height}\$"; then
      resized=1
      break
    fi
  done
  [ -n "$resized" ] || { echo "$name: the window was not resized" >&2; kill "$limited" 2>/dev/null; return 1; }
  local rc=0
  wait "$limited" || rc=$?
  [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] || echo "TIMED OUT: $name did not end within 120 s" >&2
  [ "$rc" -eq 0 ] || { cat "$out/$name.err" >&2; return 1; }
}

# Level 1 is the plainest level, 5 has walls under the top corner and a pit between the
# controls, 9 a pit in the middle and walls at both sides. The three play side by side,
# at the game's own text size and at the largest the Options page offers.
status=0
for text_size in 100 150; do
  for size in 800x600 1280x720 1920x1080 2560x1080 1024x768 720x1280; do
    pids=()
    for level in 1 5 9; do
      name="level$level-$size"
      [ "$text_size" = 100 ] || name="level$level-text$text_size-$size"
      shoot_resized "$level" "${size%x*}" "${size#*x}" "$name" "$text_size" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  done
done
timed 120 "$tandem" --level 1 --seed 3 --fullscreen --screenshot "$out/fullscreen.png" \
  --report-layout "$out/fullscreen.json" --at 1.0 >/dev/null 2>"$out/fullscreen.err" ||
  { cat "$out/fullscreen.err" >&2; status=1; }
[ $status -eq 0 ] || exit 1

python3 "$root/scripts/checks/layout_frames.py" "$out" 2560x1440
