#!/usr/bin/env bash
# The obvious wrong ways through a level lose: each script in assets/wrong-ways/, named
# level-NN-what.txt, is a way a player might try that skips the level's idea, and must
# not win level NN. A level changed so that one of them wins again has lost its idea.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
status=0
count=0
for script in "$root"/assets/wrong-ways/level-*.txt; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .txt)
  level=${name#level-}
  level=$((10#${level%%-*}))
  count=$((count + 1))
  if ! output=$(timeout 60 "$tandem" --headless --level "$level" --script "$script" --seconds 30 2>&1); then
    echo "$name: the run failed:" >&2
    tail -n 3 <<<"$output" >&2
    status=1
    continue
  fi
  result=$(tail -n 1 <<<"$output")
  case $result in
    "result: lost "* | "result: timeout "*) ;;
    *)
      echo "$name: expected level $level to be lost or run out of time, got: $result" >&2
      status=1
      ;;
  esac
done
[ "$status" -eq 0 ] && echo "wrong ways: $count scripts, none wins"
exit "$status"
