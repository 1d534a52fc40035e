#!/usr/bin/env bash
# Whole-game play-throughs from a fresh preference file, plain and under the sanitizers:
# every shipped level in a row, every way into a level, every path of the in-level skip
# (and the moments it must do nothing) and of the skin shop's and the special offer's
# videos, the pause menu, the settings' pages and their way out of the game, the Options
# page with its remapping and assist speed, and leaving levels at awkward moments. Each must end with "script done", build the levels in the expected order, and
# leave the stored progress a player would expect.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/lib/checks.sh"
plays="$root/assets/playthroughs"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
levels=$(ls "$root/assets/levels"/level-*.tmj | wc -l)

# script, the levels it builds in order
expect_builds() {
  local name=$1 want=$2 got
  got=$(grep -E '^[0-9.]+ s: built level ' "$out/$name.out" | sed -E 's/.* built level //' | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$want" ]; then
    echo "$name: built levels '$got', expected '$want'" >&2
    return 1
  fi
}

play() { # tandem, script name
  local bin=$1 name=$2
  rm -f "$out/$name.sqlite"*
  # The longest, every level in a row, takes under a minute under the sanitizers.
  if ! timed 600 "$bin" --headless --script "$plays/$name.txt" --prefs "$out/$name.sqlite" >"$out/$name.out" 2>"$out/$name.err"; then
    echo "$name: the play-through failed" >&2
    tail -n 5 "$out/$name.out" "$out/$name.err" >&2
    return 1
  fi
  grep -q ' s: script done$' "$out/$name.out"
}

# What the preference file holds after the run, as "KEY=VALUE" lines; lists decoded.
stored() {
  python3 - "$1" <<'PY'
import base64, sqlite3, struct, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
for key, number, text in db.execute("SELECT key, int_value, text_value FROM prefs ORDER BY key"):
    if text is not None and key in ("LevelUnlock", "SkinUnlock"):
        raw = base64.b64decode(text)
        assert raw[0] == 1 and (len(raw) - 1) % 4 == 0, f"{key} is not an integer list"
        text = ",".join(str(v) for v in struct.unpack(f"<{(len(raw) - 1) // 4}i", raw[1:]))
    print(f"{key}={number if number is not None else text}")
PY
}

expect_stored() { # name, KEY=VALUE...
  local name=$1; shift
  local values
  values=$(stored "$out/$name.sqlite")
  for want in "$@"; do
    if ! grep -qx "$want" <<<"$values"; then
      echo "$name: expected $want in the preference file, found:" >&2
      echo "$values" >&2
      return 1
    fi
  done
}

check_all() {
  local bin=$1 all
  all=$(seq -s ' ' 1 "$levels")
  play "$bin" all-levels
  expect_builds all-levels "$all"
  # Past the last level Next opens the notice, and home leads to the level select;
  # every level is won once; the win of level 10 granted skin 1.
  grep -q ' s: screen levels$' <(tail -3 "$out/all-levels.out")
  expect_stored all-levels "BestLevel=$((levels + 1))" "LevelPlay=$((levels + 1))" \
    "LevelUnlock=$(seq -s , 1 "$levels")" "SkinUnlock=1"

  play "$bin" ways-in
  expect_builds ways-in "1 2 2 3 3 4 4 5 5 3 4 5"
  expect_stored ways-in "BestLevel=6" "LevelPlay=6"

  play "$bin" pause
  expect_builds pause "1 1 1"
  expect_stored pause "BestLevel=2" "LevelPlay=2"

  play "$bin" skip
  expect_builds skip "$all $levels"
  # Closed, failed and not-ready breaks earn nothing; a watched one skips each level up to
  # the last, the seventh unlocks skin 2, worn from its popup; the last level opens the
  # notice and shows no break; level 10 skipped, the shop then grants skin 1 silently.
  expect_stored skip "BestLevel=$levels" "LevelPlay=$levels" "WatchAds=$((levels - 1))" "SkinUnlock=2,1" "SkinUsing=2"

  play "$bin" shop
  expect_builds shop "1 2 2 2 2 2"
  # Six videos from the shop each start a level on trial; the seventh unlocks skin 2,
  # worn from its popup.
  expect_stored shop "WatchAds=7" "SkinUnlock=2" "SkinUsing=2" "LevelUnlock=1"

  play "$bin" offer
  expect_builds offer "1"
  # Only the watched video counts; it put skin 2 on trial for level 1.
  expect_stored offer "WatchAds=1" "BestLevel=2"

  play "$bin" late-skips
  expect_builds late-skips "1 2 2 2 3 4 4 5"
  # Skips in the door's opening second, after a death and under either overlay show no
  # break and move nothing; the last one, the same ready break, skips level 4.
  [ "$(grep -c ' s: screen video$' "$out/late-skips.out")" = 1 ]
  expect_stored late-skips "BestLevel=5" "LevelPlay=5" "WatchAds=1" "LevelUnlock=1,2,3"

  play "$bin" lifetimes
  expect_builds lifetimes "1 2 2 2 3 4 4 5 5 6 7 7 8 9 9 10 10 10 10"
  expect_stored lifetimes "BestLevel=11" "LevelPlay=11"

  play "$bin" menus
  expect_builds menus "1 2 3 4 5 5"
  expect_stored menus "BestLevel=6" "LevelPlay=6" "HaveRate=1" "Music=-1" "SoundFx=-1"

  play "$bin" options
  expect_builds options "1 2"
  # The choices kept; the swap undone by the reset; jump on J and next level on M, which
  # went on from level 1's result and won level 2.
  expect_stored options "MusicVolume=80" "TextSize=125" "CharacterMarks=1" "ReducedMotion=0" "BestLevel=3" \
    "Controls=left.keys=Left,A;left.pads=dpleft;right.keys=Right,D;right.pads=dpright;jump.keys=J,W,Up;jump.pads=a;push.keys=E,Return;push.pads=x,b;restart.keys=R;next.keys=M;home.keys=H"
  if grep -q '^SoundFxVolume=' <(stored "$out/options.sqlite"); then echo "options: a volume at its end was written" >&2; return 1; fi

  play "$bin" assist
  expect_builds assist "1"
  # Won at 60 % of the game's speed, it counts as any win.
  grep -q ' s: assist speed 60%$' "$out/assist.out"
  expect_stored assist "AssistSpeed=60" "ReducedMotion=1" "BestLevel=2" "LevelPlay=2" "LevelUnlock=1"

  play "$bin" settings
  # Both pages opened over the settings, no level was played, and Quit game ended the run.
  if grep -q ' s: built level ' "$out/settings.out"; then echo "settings: a level was built" >&2; return 1; fi
  grep -q ' s: screen controls$' "$out/settings.out"
  grep -q ' s: quit$' "$out/settings.out"
}

check_all "$tandem"
echo "play-throughs: all passed"
asan="$root/build/asan/tandem"
if [ -x "$asan" ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 check_all "$asan"
  echo "play-throughs under the sanitizers: all passed"
fi
