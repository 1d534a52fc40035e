#!/usr/bin/env bash
# Every level's solution script wins it, headless and deterministic.
set -euo pipefail
"$1" --verify-solutions
