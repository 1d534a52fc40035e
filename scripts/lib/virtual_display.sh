# Sourced by the checks that need a window. Starts a virtual X display on a number Xvfb
# picks itself as free (-displayfd), so that checks running side by side, or two test
# runs at once, never meet on one display: choosing a free number first and starting
# Xvfb on it after is a race that two starts can both win, the loser then drawing on the
# winner's display until the winner closes it.
# Sets virtual_display (":N") and virtual_display_pid.
start_virtual_display() { # SCREEN (WIDTHxHEIGHTxDEPTH)
  local number_file number
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  # The number is written once the display accepts connections.
  while kill -0 "$virtual_display_pid" 2>/dev/null && [ ! -s "$number_file" ]; do sleep 0.05; done
  number=$(tr -d '[:space:]' <"$number_file")
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "cannot start a virtual display (Xvfb)" >&2
    return 1
  fi
  virtual_display=":$number"
}
