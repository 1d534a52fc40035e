#!/usr/bin/env bash
# The pictures of every screen in docs/screens (made by scripts/docs-screens) are real
# 1280x720 frames, not blank ones, and every screen's script has its picture.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
PYTHONPATH="$root/scripts/checks" python3 - "$root/docs/screens" <<'PY'
import os, sys
from png_frame import decode
folder = sys.argv[1]
scripts = {name[:-4] for name in os.listdir(os.path.join(folder, "scripts")) if name.endswith(".txt")}
pictures = {name[:-4] for name in os.listdir(folder) if name.endswith(".png")}
missing = sorted(scripts - pictures)
assert not missing, f"no picture for {', '.join(missing)}: run scripts/docs-screens"
for name in sorted(pictures):
    width, height, pixels = decode(os.path.join(folder, name + ".png"))
    assert (width, height) == (1280, 720), f"{name}.png is {width}x{height}, not 1280x720"
    distinct = len(set(pixels[::97]))
    assert distinct > 32, f"{name}.png looks blank ({distinct} distinct samples)"
print(f"screens: {len(pictures)} pictures, all real 1280x720 frames")
PY
