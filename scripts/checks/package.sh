#!/usr/bin/env bash
# The Debian package (scripts/package, of the test build): its desktop entry and AppStream
# metainfo pass their validators; it installs with dpkg into a scratch root; the installed
# game, found on PATH, finds its own assets and wins level 1 headless; and playing it in a
# window writes nothing outside the player's data, cache and config folders.
set -euo pipefail
tandem=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=$(cd "$(dirname "$tandem")" && pwd)
out=$(mktemp -d)
. "$root/scripts/lib/virtual_display.sh"
. "$root/scripts/lib/background_game.sh"
fail() {
  echo "package check: $*" >&2
  exit 1
}
app_id=io.github.tandemgame.Tandem

deb=$(timeout 600 "$root/scripts/package" --build "$build" --out "$out/dist") || fail "scripts/package failed"
[ -f "$deb" ] || fail "no package made"

# A scratch root with an empty package database of its own; the game's libraries are the
# machine's, so its dependencies are checked against the machine instead.
scratch=$out/root
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status"
timeout 120 dpkg --root="$scratch" --force-depends -i "$deb" >"$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log" >&2; fail "dpkg -i failed"; }
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in $(tr ',' '\n' <<<"$depends" | sed -E 's/\(.*\)//; s/\|.*//' | tr -d ' '); do
  dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q 'install ok installed' ||
    fail "the package depends on $dependency, which this machine does not have"
done

usr=$scratch/usr
for file in bin/tandem share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$app_id.svg share/tandem/assets/art/door-closed.svg; do
  [ -f "$usr/$file" ] || fail "the package has no /usr/$file"
done
[ "$(ls "$usr/share/tandem/assets/levels/"level-*.tmj | wc -l)" -eq "$(ls "$root/assets/levels/"level-*.tmj | wc -l)" ] ||
  fail "the package does not hold every level"
python3 - "$usr/share/icons/hicolor" "$app_id" <<'PY' || fail "an icon is not the size its folder says"
import pathlib, struct, sys
sizes = []
for png in sorted(pathlib.Path(sys.argv[1]).glob(f"*x*/apps/{sys.argv[2]}.png")):
    width, height = struct.unpack(">II", png.read_bytes()[16:24])
    want = int(png.parent.parent.name.split("x")[0])
    assert (width, height) == (want, want), f"{png} is {width}x{height}"
    sizes.append(want)
assert len(sizes) >= 4, f"only {sizes}"
print("icons:", " ".join(map(str, sorted(sizes))), "pixels and scalable")
PY
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the desktop entry"
timeout 60 appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
  { cat "$out/appstream.log" >&2; fail "appstreamcli refused the metainfo"; }
echo "desktop entry and metainfo: valid"

# The installed game from PATH, in a clean environment and an empty working folder.
home=$out/home
mkdir -p "$home" "$out/cwd" "$out/tmp"
run() {
  (cd "$out/cwd" && exec env -i HOME="$home" TMPDIR="$out/tmp" PATH="$usr/bin:/usr/bin:/bin" ${DISPLAY:+DISPLAY=$DISPLAY} "$@")
}
[ "$(run sh -c 'command -v tandem')" = "$usr/bin/tandem" ] || fail "tandem is not found on PATH"
touch "$out/before"
sleep 1
won=$(run timeout 60 tandem --headless --level 1 --script "$usr/share/tandem/assets/solutions/level-01.txt" | tail -1)
[[ $won == "result: won level 1 at "* ]] || fail "the installed game did not win level 1: $won"
echo "installed game from PATH: $won"
run timeout 60 tandem --check-levels >"$out/checked" || { cat "$out/checked" >&2; fail "the installed levels do not pass the check"; }

# A player's window run: the preferences, the usage log, the replay and the picture cache
# land in the player's own folders, and nowhere else.
start_virtual_display 1280x720x24
DISPLAY=$virtual_display
# Started here rather than through run(): the signal below must reach the game itself (env
# runs it in its own place).
cd "$out/cwd"
start_background_game 60 env -i HOME="$home" TMPDIR="$out/tmp" PATH="$usr/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" \
  tandem >"$out/window.out" 2>"$out/window.err"
cd "$root"
sleep 5
kill -TERM "$game_pid"
wait_background_game ||
  { status=$?; cat "$out/window.err" >&2; fail "the installed game's window run did not end cleanly (status $status)"; }
[ -f "$home/.local/share/tandem/prefs.sqlite" ] || fail "the window run kept no preferences in ~/.local/share/tandem"
written=$(cd "$out" && find root cwd tmp home -newer before ! -type d | sort)
outside=$(grep -vE '^home/\.(local/share|cache|config)/tandem/' <<<"$written" || true)
[ -z "$outside" ] || fail "the game wrote outside the player's folders: $outside"
echo "written only in the player's folders: $(wc -l <<<"$written") files"
