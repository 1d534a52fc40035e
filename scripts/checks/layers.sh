#!/usr/bin/env bash
# Every #include between folders of src/ against the layer table (cmake/LayerTable.cmake):
# prints each folder-to-folder edge and fails on one that is neither allowed nor listed as
# a temporary exception, or on a library's header included outside the folders allowed
# it. Exceptions no include needs any more are named, to be deleted.
#   scripts/checks/layers.sh [ignored]   (scripts/test passes the game's path)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
edges="$root/scripts/checks/layer_edges.py"

# First a small tree with one of each kind of include, so that a judge that lets
# everything through cannot pass: exactly the upward include and the SDL header outside
# platform/sdl must be named, and the exception nothing needs.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/platform/sdl" "$fixture/src/low" "$fixture/src/high"
printf '#include "platform/Base.h"\n#include <vector>\n' >"$fixture/src/low/Low.h"
printf '#include "high/High.h"\n' >"$fixture/src/low/Up.cpp"
printf '#include "low/Low.h"\n#include "platform/sdl/Window.h"\n' >"$fixture/src/high/High.h"
printf '#include <SDL.h>\n' >"$fixture/src/high/Sneaky.cpp"
printf '#include <SDL.h>\n#include "platform/Base.h"\n' >"$fixture/src/platform/sdl/Window.h"
: >"$fixture/src/platform/Base.h"
table='TANDEM_LAYERS platform:
TANDEM_LAYERS platform/sdl: platform
TANDEM_LAYERS low: platform
TANDEM_LAYERS high: low
TANDEM_LAYER_EXCEPTIONS high: platform/sdl
TANDEM_LAYER_EXCEPTIONS low: platform/sdl
TANDEM_EXTERNAL_USERS SDL: platform/sdl
TANDEM_EXTERNAL_HEADERS SDL: SDL.h SDL_'
if python3 "$edges" "$fixture/src" "$table" >"$fixture/out" 2>"$fixture/err"; then
  echo "layers: the judge passed a tree with an upward include" >&2
  exit 1
fi
expected='layers: low -> high goes against the layers, at low/Up.cpp:1
layers: SDL headers belong to platform/sdl; high includes them at high/Sneaky.cpp:1'
if [ "$(cat "$fixture/err")" != "$expected" ] ||
   ! grep -q 'high -> platform/sdl .* TEMPORARY EXCEPTION' "$fixture/out" ||
   ! grep -q 'high -> low .* allowed' "$fixture/out" ||
   ! grep -q 'no include needs the exception low -> platform/sdl' "$fixture/out"; then
  echo "layers: the judge misjudged its own test tree:" >&2
  cat "$fixture/out" "$fixture/err" >&2
  exit 1
fi

python3 "$edges" "$root/src" "$(cmake -P "$root/cmake/PrintLayerTable.cmake")"
