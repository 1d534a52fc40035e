#!/usr/bin/env bash
# The shipped maps are tidy (map_hygiene.py: no empty tile layers, play objects named and on
# half units unless the map says why, decorations placed on half units), the game takes a
# tidy map's off-grid excuse, and each untidy fixture gets exactly the problems written
# beside it.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
check="$root/scripts/checks/map_hygiene.py"
fixtures="$root/tests/data/levels/untidy"

timed 60 python3 "$check" "$root"/assets/levels/level-*.tmj
timed 60 python3 "$check" "$fixtures/tidy.tmj"
timed 60 "$tandem" --check-levels "$fixtures/tidy.tmj"

for expected in "$fixtures"/*.expected; do
  map="${expected%.expected}.tmj"
  set +e
  output=$(timed 60 python3 "$check" "$map" 2>&1)
  status=$?
  set -e
  if [ "$status" -ne 1 ] || ! diff <(cat "$expected") <(echo "$output") >&2; then
    echo "map hygiene: $(basename "$map") (exit $status) is not reported as $(basename "$expected") says" >&2
    exit 1
  fi
done
echo "untidy fixtures: each reported as expected"
