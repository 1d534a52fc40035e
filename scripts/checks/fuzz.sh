#!/usr/bin/env bash
# Every libFuzzer target for a few seconds on a fixed seed; scripts/fuzz runs them longer.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
TANDEM_FUZZ_SEED=1 "$root/scripts/fuzz" "${TANDEM_FUZZ_SECONDS:-10}"
