# Sourced by every check: what all test runs of the game share, and a time limit for each
# run, so that a check that hangs fails with a message instead of holding up the suite.

# No D-Bus for test runs: without a session bus, the D-Bus library SDL loads forks to start
# one, and a fork while another thread holds a lock (the sanitizer's allocator) can hang
# the game for ever. An address of an unknown kind makes every connection fail at once.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# Runs a command with a time limit in seconds: past it the command is stopped (killed 10 s
# later if it will not stop), and the check is told which run it was.
#   timed SECONDS COMMAND...
timed() {
  local limit=$1 rc=0
  shift
  timeout --kill-after=10 "$limit" "$@" || rc=$?
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "TIMED OUT: stopped after $limit s: $*" >&2
  fi
  return "$rc"
}
