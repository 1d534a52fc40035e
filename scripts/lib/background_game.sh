# Sourced by the checks that drive a game running in the background on a virtual display
# (scripts/lib/virtual_display.sh): the game is started without a timeout wrapper, so that
# signals sent to game_pid reach the game itself, and a watchdog is its timeout. The EXIT
# trap ends whatever is still running and removes the folder in $out.
virtual_display_pid=""
game_pid=""
watchdog_pid=""
end_background_game() {
  # Whatever is gone already is fine: the check's own status stands.
  local pid
  for pid in "$game_pid" "$watchdog_pid" "$virtual_display_pid"; do
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  done
  rm -rf "$out"
}
trap end_background_game EXIT

# Starts COMMAND in the background (its output redirected by the caller's function), killed
# after SECONDS if it is still running; sets game_pid.
start_background_game() { # seconds, command...
  local seconds=$1; shift
  "$@" &
  game_pid=$!
  (sleep "$seconds"; kill -KILL "$game_pid" 2>/dev/null) &
  watchdog_pid=$!
}

# Waits for the game to end; its exit status. Clears game_pid.
wait_background_game() {
  local status=0
  wait "$game_pid" 2>/dev/null || status=$?
  kill "$watchdog_pid" 2>/dev/null || true
  game_pid=""
  watchdog_pid=""
  return $status
}
