#!/usr/bin/env bash
# The game in a real window (under a virtual X display): a scripted level wins at the
# same game time as headless, and the screenshot is the window's size and not blank.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
script="$root/assets/solutions/level-01.txt"

# The four runs below are independent (each its own virtual display, files and output), so
# they run side by side; their output is shown in this order.

. "$root/scripts/lib/checks.sh"
. "$root/scripts/lib/virtual_display.sh"

# Runs a command on a virtual display of its own.
on_display() { # command...
  local rc=0 virtual_display virtual_display_pid
  start_virtual_display 1280x720x24 || return 1
  DISPLAY="$virtual_display" timed 180 "$@" || rc=$?
  kill "$virtual_display_pid" 2>/dev/null
  wait "$virtual_display_pid" 2>/dev/null || true
  return $rc
}

# A scripted level wins at the same game time in a window as headless.
late() {
  headless=$(timed 60 "$tandem" --headless --level 1 --script "$script" | tail -1)
  window=$(on_display "$tandem" --level 1 --script "$script" \
             --screenshot "$out/late.png" --at 6.0 2>"$out/late.err" | tail -1)
  if [ "$headless" != "$window" ]; then
    echo "window and headless differ: '$window' vs '$headless'" >&2
    cat "$out/late.err" >&2
    exit 1
  fi
  echo "window: $window"
}

# A screenshot is the window's size and not blank.
shot() {
on_display "$tandem" --level 1 --script "$script" \
  --screenshot "$out/shot.png" --at 3.0 >/dev/null 2>"$out/shot.err" || { cat "$out/shot.err" >&2; exit 1; }
PYTHONPATH="$root/scripts/checks" python3 - "$out/shot.png" <<'PY'
import sys
from png_frame import size_and_variety
width, height, distinct = size_and_variety(sys.argv[1])
assert (width, height) == (1280, 720), f"screenshot is {width}x{height}, not 1280x720"
assert distinct > 50, f"screenshot looks blank ({distinct} distinct samples)"
print(f"screenshot: {width}x{height}, {distinct} distinct colour samples")
PY
}

# A whole-game script drives the window from its first screen as it drives a headless
# run: the same levels built and won at the same times within each level.
same_as_headless() { # play-through name
  local game="$root/assets/playthroughs/$1.txt" headless_game window_game
  events() { sed -E 's/^[0-9.]+ s: //' | grep -Ev '^screen loading$'; }
  headless_game=$(timed 60 "$tandem" --headless --script "$game" | events)
  window_game=$(on_display "$tandem" --script "$game" 2>"$out/$1.err" | events) ||
    { cat "$out/$1.err" >&2; exit 1; }
  if [ "$headless_game" != "$window_game" ]; then
    echo "whole-game script $1: window and headless differ" >&2
    diff <(echo "$headless_game") <(echo "$window_game") >&2 || true
    exit 1
  fi
  echo "window $1: $(grep -c '^won level' <<<"$window_game") levels won as headless"
}

whole_game() { same_as_headless first-two-levels; }

# The Options page in the window: jump remapped to J on the controls card, and level 2
# won with J, through the window's own key bindings.
remapped() { same_as_headless options; }

sanitizer_window() {
  # The sanitizer build, windowed, must exit cleanly. Leaks inside system libraries are
  # suppressed by tools/lsan.supp. Mesa's software driver is preloaded so it stays loaded
  # to the end: unloaded at exit, the blocks its globals still point to would read as
  # leaks of an unknown module, which no suppression can name.
  asan="$root/build/asan/tandem"
  if [ -x "$asan" ]; then
    preload=$(gcc -print-file-name=libasan.so)
    for driver in /usr/lib/*/dri/swrast_dri.so; do [ -e "$driver" ] && preload="$preload $driver"; done
    if ! on_display env LD_PRELOAD="$preload" \
           ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$root/tools/lsan.supp" \
           UBSAN_OPTIONS=print_stacktrace=1 "$asan" --level 1 --script "$script" \
           --screenshot "$out/asan.png" --at 4.0 >/dev/null 2>"$out/asan.err"; then
      echo "the sanitizer build's windowed run did not exit cleanly:" >&2
      cat "$out/asan.err" >&2
      exit 1
    fi
    echo "sanitizer window run: clean exit"
  fi
}

parts=(late shot whole_game remapped sanitizer_window)
pids=()
for part in "${parts[@]}"; do
  ( set -e; "$part" ) >"$out/$part.out" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!parts[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$out/${parts[$i]}.out"
done
exit $status
