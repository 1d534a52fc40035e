#!/usr/bin/env bash
# No level falls to a simple script that skips its idea: an arrow held (alone or with a
# jump on a rhythm), or an arrow held and one or two timed jumps, with the door pushed all
# the while. A level whose lesson is such a way says so in its map (shortcutsAllowed).
# The search plays a fixed budget, so its verdict is the same on every machine.
#
# A level that falls may be listed below while it waits for its redesign. The list only
# shrinks: the check fails on a level that falls and is not listed, and on a listed level
# that no longer falls (take it off the list). Today no level falls.
set -euo pipefail
tandem=$1
known_to_fall=""

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
timeout 300 "$tandem" --find-shortcuts --families hold,jumps --budget 100 --first-win \
  -j "${TANDEM_JOBS:-$(nproc)}" >"$out" 2>&1 || status=$?
# 1 says that some level falls; anything else, or a run that did not finish, is a fault.
if { [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; } || grep -q '^  ERROR ' "$out"; then
  cat "$out" >&2
  echo "the shortcut search did not finish (exit $status)" >&2
  exit 1
fi
fallen=$(sed -n 's/^levels won by a simple way they do not allow: //p' "$out" | tr -d ',' | sed 's/^none$//')

source "$(dirname "$0")/../lib/known_list.sh"
if ! check_known_list "falls to a simple script" known_to_fall "$known_to_fall" "$fallen"; then
  for level in $fallen; do
    grep -qw "$level" <<<"$known_to_fall" && continue
    echo "level $level, what won it (tandem --find-shortcuts $level shows every way):" >&2
    awk -v n="$level" '/^level / { show = ($2 == n) } /^$/ { show = 0 } show' "$out" >&2
  done
  exit 1
fi
echo "shortcuts: $(grep -c '^level [0-9]* (' "$out") levels searched; known to fall, to be redesigned: ${known_to_fall:-none}"
