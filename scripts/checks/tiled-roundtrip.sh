#!/usr/bin/env bash
# Every level survives the real editor: Tiled exports it again as JSON, and also to TMX
# and back, and each copy still passes the level check and is won by its solution.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
if ! command -v tiled >/dev/null; then
  echo "tiled is not installed; scripts/setup installs it" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/json" "$out/tmx" "$out/back"
export QT_QPA_PLATFORM=offscreen
for map in "$root"/assets/levels/level-*.tmj; do
  name=$(basename "$map" .tmj)
  timed 60 tiled --export-map json "$map" "$out/json/$name.tmj" 2>/dev/null
  timed 60 tiled --export-map tmx "$map" "$out/tmx/$name.tmx" 2>/dev/null
  timed 60 tiled --export-map json "$out/tmx/$name.tmx" "$out/back/$name.tmj" 2>/dev/null
done
for copy in json back; do
  echo "tiled $copy: $(ls "$out/$copy" | wc -l) levels"
  if ! checked=$(timed 120 "$tandem" --check-levels "$out/$copy"/level-*.tmj); then
    grep -v '^ok ' <<<"$checked" >&2
    exit 1
  fi
  if ! verified=$(timed 600 "$tandem" --verify-solutions --levels "$out/$copy" --solutions "$root/assets/solutions"); then
    echo "$verified" >&2
    exit 1
  fi
  tail -1 <<<"$verified"
done
