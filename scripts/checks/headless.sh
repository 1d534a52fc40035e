#!/usr/bin/env bash
# A headless run builds the level and ends with its result line.
set -euo pipefail
tandem=$1
. "$(dirname "$0")/../lib/checks.sh"
output=$(timed 60 "$tandem" --headless --level 1 --seconds 2)
echo "$output"
grep -q '^0.00 s: level 1 built$' <<<"$output"
grep -q '^result: timeout level 1 at 2.00 s$' <<<"$output"
timed 10 "$tandem" --version
