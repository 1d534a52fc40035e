#!/usr/bin/env bash
# A player's window run, driven by xdotool on a virtual display, is kept as a replay; played
# again headless, and in a window, it prints the run's events at the same times and leaves
# the same stored progress. A crash names its replay, which plays up to the crash, and
# --no-replays keeps none.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$(mktemp -d)
. "$root/scripts/lib/virtual_display.sh"
. "$root/scripts/lib/background_game.sh"
start_virtual_display 1280x720x24
export DISPLAY=$virtual_display
# A player's run keeps pictures in the cache folder; not the real one.
export XDG_CACHE_HOME=$out/cache

fail() {
  echo "replay check: $*" >&2
  for f in "$out"/*/err; do [ -s "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}

# Starts a player's window run on the store $out/NAME/prefs.sqlite and waits for its window.
start_run() { # name, extra options...
  local name=$1; shift
  mkdir -p "$out/$name"
  start_background_game 120 "$tandem" --prefs "$out/$name/prefs.sqlite" "$@" >"$out/$name/out" 2>"$out/$name/err"
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tandem$' | head -1) || fail "$name: no window"
}

# The run's replay, once it exists.
replay_of() { # name
  ls "$out/$1/replays/"replay-*.txt 2>/dev/null | head -1
}

# Waits until the run's replay notes an event (the replay is written as the run goes).
wait_for() { # name, event text (a grep pattern), seconds
  local deadline=$((SECONDS + $3)) file
  while [ $SECONDS -lt $deadline ]; do
    file=$(replay_of "$1")
    if [ -n "$file" ] && grep -qE "^# [0-9.]+ s: $2" "$file"; then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || fail "$1: the game ended before '$2'"
    sleep 0.1
  done
  fail "$1: no '$2' within $3 s"
}

key() { xdotool key --window "$window" "$@"; }

# Closes the window as a player does (SDL turns the TERM signal into a quit) and waits.
end_run() {
  kill -TERM "$game_pid"
  wait_background_game || fail "the run did not end cleanly (status $?)"
}

# The stored progress, one key a line.
progress() { # store
  python3 - "$1" <<'PY'
import sqlite3, sys
for row in sqlite3.connect(sys.argv[1]).execute("select * from prefs order by 1"):
    print(*row)
PY
}

# Closes the special offer if the run's seed, drawn from the clock, opened it: Esc on the
# home screen itself would ask whether to quit.
close_offer() { # name
  if grep -qE '^# [0-9.]+ s: screen offer' "$(replay_of "$1")"; then
    key Escape
    sleep 0.5
  fi
}

# The events a replay noted as comments, as a run prints them.
noted_events() { # replay
  sed -nE 's/^# ([0-9.]+ s: .*)$/\1/p' "$1"
}

# A run through the home screen, level 1 won with the keyboard, Next, the pause menu by
# Esc, the mouse over the screen, and the window closed.
start_run played
wait_for played "screen home" 30
sleep 0.5
close_offer played
key Return  # the focused button: play
wait_for played "screen ingame" 20
xdotool keydown --window "$window" Right
sleep 4
xdotool keyup --window "$window" Right
key e
wait_for played "won level 1" 15
sleep 0.5
key n
wait_for played "built level 2" 15
sleep 1
key Escape
wait_for played "screen pause" 10
xdotool mousemove --window "$window" 640 360 mousemove --window "$window" 100 100 click 1
sleep 0.5
key Escape
sleep 0.5
end_run
replay=$(replay_of played)
[ -n "$replay" ] || fail "the run kept no replay"
grep -q '^# the run ended at' "$replay" || fail "the replay does not say the run ended"

# Headless, the replay prints the events the run noted and leaves the same progress.
timeout 60 "$tandem" --headless --replay "$replay" --prefs "$out/replayed.sqlite" >"$out/replayed.out" 2>"$out/replayed.err" ||
  fail "the headless replay failed: $(cat "$out/replayed.err")"
if ! diff <(noted_events "$replay") <(grep -v ': script done$' "$out/replayed.out") >"$out/diff"; then
  cat "$out/diff" >&2
  fail "the headless replay's events differ from the run's"
fi
if ! diff <(progress "$out/played/prefs.sqlite") <(progress "$out/replayed.sqlite") >"$out/diff"; then
  cat "$out/diff" >&2
  fail "the headless replay's stored progress differs from the run's"
fi
grep -q '^BestLevel 2' <(progress "$out/replayed.sqlite") || fail "the replay did not win level 1"
echo "replay: $(noted_events "$replay" | wc -l) events and $(progress "$out/replayed.sqlite" | wc -l) stored values as played"

# In a window the replay plays the same.
mkdir -p "$out/window"
timeout 120 "$tandem" --replay "$replay" >"$out/window/out" 2>"$out/window/err" || fail "the window replay failed"
diff "$out/replayed.out" "$out/window/out" >"$out/diff" || { cat "$out/diff" >&2; fail "window and headless replays differ"; }
echo "replay in a window: as headless"

# A crash names its replay on standard error, and the replay plays up to the crash.
start_run crashed
wait_for crashed "screen home" 30
sleep 0.5
close_offer crashed
key Return
wait_for crashed "screen ingame" 20
xdotool keydown --window "$window" Right
sleep 1
kill -SEGV "$game_pid"
wait_background_game && fail "the crashed run exited cleanly"
crashed=$(replay_of crashed)
grep -qF "this run's replay is $crashed" "$out/crashed/err" || fail "the crash did not name its replay $crashed"
tail -1 "$crashed" | grep -q '^# the game crashed here$' || fail "the crashed run's replay does not end at the crash"
timeout 60 "$tandem" --headless --replay "$crashed" >"$out/crashed.out" 2>&1 || fail "the crashed run's replay failed"
diff <(noted_events "$crashed") <(grep -v ': script done$' "$out/crashed.out") >"$out/diff" ||
  { cat "$out/diff" >&2; fail "the crashed run's replay differs from the run"; }
echo "crash: named its replay, which plays to the crash"

# --no-replays keeps none.
start_run unrecorded --no-replays
sleep 2
end_run
[ -z "$(replay_of unrecorded)" ] || fail "--no-replays kept a replay"
echo "--no-replays: nothing kept"
