#!/usr/bin/env bash
# The game's code also builds with the browser's compiler (clang 14 with libc++ 13), which
# lacks the ranges algorithms, <coroutine> and floating-point from_chars/to_chars. The
# browser check finds such a use only after minutes of building; this finds it at once.
#   scripts/checks/portable.sh [ignored]   (scripts/test passes the game's path)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
found=$(grep -rnE 'std::ranges::|#include <ranges>|#include <coroutine>' src \
          --include='*.cpp' --include='*.h' | grep -v '^src/platform/Coroutine.h:' || true)
# Floating from_chars/to_chars: DecimalText stands in for them.
found+=$(grep -rnE '(from|to)_chars\([^;]*(float|double)' src --include='*.cpp' --include='*.h' |
           grep -v '^src/platform/DecimalText' || true)
if [ -n "$found" ]; then
  echo "portable: the browser's compiler cannot build these (use <algorithm>, platform/Coroutine.h, platform/DecimalText.h):" >&2
  echo "$found" >&2
  exit 1
fi
echo "portable: src builds with the browser's library"
