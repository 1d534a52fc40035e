#!/usr/bin/env bash
# The game as a web page: builds it (scripts/web; the first time on a machine this also
# builds its libraries, a few minutes), then
# - the same WebAssembly game under node wins every level's solution, also with every
#   input moved at random by up to 0.1 s (the same physics outcome from another compiler);
# - the page in headless Chromium (tests/web/page.test.mjs) shows loading then home, plays
#   first-two-levels with the event lines the desktop's headless run prints, presses a
#   button under a finger, the mouse, a key and a controller, starts the sound at the first
#   gesture, keeps progress across a reload and a browser restart, follows the window's
#   shape, pauses in a hidden tab and moves a damaged store aside.
#   scripts/checks/web.sh build/test/tandem   (the desktop game, for the expected lines)
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The library build is the long part of a first run; a later one finds them built.
timeout 1800 scripts/web >"$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; exit 1; }
node_game=(node build/web-build/tandem_node.js)

timeout 300 "${node_game[@]}" --verify-solutions | tail -1
timeout 600 "${node_game[@]}" --verify-solutions --jitter 0.1 --runs 8 | tail -1

timeout 120 "$tandem" --headless --script assets/playthroughs/first-two-levels.txt >"$out/expected.txt"
grep -q ' s: script done$' "$out/expected.txt"
TANDEM_EXPECTED_EVENTS="$out/expected.txt" TANDEM_WEB_PAGE="$root/build/web" \
  timeout 600 node --test tests/web/page.test.mjs
