#!/usr/bin/env bash
# Every level's solution script wins it, headless and deterministic; keeps winning with
# every input moved at random by up to 0.1 s, as a human's timing wanders; and wins when
# the player starts 0.3 s late.
#
# Levels known to miss with human timing wait for their redesign and are listed here; the
# lists only shrink: the check fails on a level that misses and is not listed, and on a
# listed level that no longer misses (take it off the list).
set -euo pipefail
. "$(dirname "$0")/../lib/checks.sh"
tandem=$1
known_to_miss_jitter=""
known_to_miss_late=""

out=$(mktemp)
trap 'rm -f "$out"' EXIT
timed 600 "$tandem" --verify-solutions -j "${TANDEM_JOBS:-$(nproc)}"

source "$(dirname "$0")/../lib/known_list.sh"
failed=0
# Runs a verification and compares its failing levels with a known list.
compare() { # name, known list, verify options...
  local name=$1 known=$2 status=0 missed
  shift 2
  timed 600 "$tandem" --verify-solutions "$@" -j "${TANDEM_JOBS:-$(nproc)}" >"$out" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    cat "$out" >&2
    echo "--verify-solutions $* did not finish (exit $status)" >&2
    failed=1
    return
  fi
  missed=$(sed -n 's/^level \([0-9]*\): FAILED.*/\1/p' "$out")
  if ! check_known_list "misses with $name timing" "known_to_miss_$name" "$known" "$missed"; then
    grep ': FAILED' "$out" >&2
    failed=1
  fi
  tail -1 "$out"
}
compare jitter "$known_to_miss_jitter" --jitter 0.1 --runs 8
compare late "$known_to_miss_late" --late 0.3
exit "$failed"
