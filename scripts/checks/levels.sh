#!/usr/bin/env bash
# The shipped levels pass the checker; every broken fixture is reported, not crashed on.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
timed 120 "$tandem" --check-levels
for map in "$root"/tests/data/levels/broken/*.tmj; do
  set +e
  output=$(timed 60 "$tandem" --check-levels "$map" 2>&1)
  status=$?
  set -e
  if [ "$status" -ne 1 ] || ! grep -q '^error ' <<<"$output"; then
    echo "check-levels did not report $map (exit $status):" >&2
    echo "$output" >&2
    exit 1
  fi
done
echo "broken fixtures: all reported"
