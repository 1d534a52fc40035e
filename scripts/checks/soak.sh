#!/usr/bin/env bash
# Random play of every level under AddressSanitizer and UndefinedBehaviorSanitizer: no
# sanitizer report, no non-finite character numbers, no living character outside the
# level. One visit of each level here; scripts/stress plays a million frames.
#   scripts/checks/soak.sh TANDEM [FRAMES] [SEED]   (defaults: each level once, seed 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
soak="$root/build/asan/tandem_soak"
# Without a sanitizer build, the soak beside the given game still checks the numbers.
[ -x "$soak" ] || soak="$(dirname "$1")/tandem_soak"
# By default one visit (3600 frames) of every shipped level.
levels=$(find "$root/assets/levels" -maxdepth 1 -name 'level-*.tmj' | wc -l)
frames=${2:-${TANDEM_SOAK_FRAMES:-$((levels * 3600))}}
# A million frames take about ten minutes under the sanitizers; the default a minute or two.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  timed $((600 + frames / 500)) "$soak" "$frames" "${3:-1}"
