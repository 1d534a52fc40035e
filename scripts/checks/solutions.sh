#!/usr/bin/env bash
# Every level's solution script wins it, headless and deterministic, and keeps winning
# with every input moved at random by up to 50 ms, as a human's timing would wander.
set -euo pipefail
. "$(dirname "$0")/../lib/checks.sh"
timed 600 "$1" --verify-solutions
timed 600 "$1" --verify-solutions --jitter 0.05 --runs 8
