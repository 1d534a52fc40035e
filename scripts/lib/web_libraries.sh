#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links (SDL2 with its image, font and
# mixer libraries, FreeType, Box2D, SQLite) for WebAssembly, from the Debian source
# packages scripts/setup downloaded, and prints the folder they are installed in.
#
# The build is done once per machine: its folder is named after the source packages'
# versions, the compiler's and this recipe's, so a second run (another checkout, the next
# test run) only prints it, and a changed package or recipe builds anew beside it. It lives
# outside the clone, in the user's cache, because it outlives every build folder.
#
#   scripts/lib/web_libraries.sh            # build if needed, print the prefix
#   scripts/lib/web_libraries.sh --sources  # print where the source packages belong
set -euo pipefail

# Emscripten's linker runs JavaScript tools that need Debian's node modules (acorn), which a
# Node.js from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

root=${TANDEM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tandem-web}
sources=$root/sources
if [ "${1:-}" = --sources ]; then
  echo "$sources"
  exit 0
fi

# The source packages, each by its Debian name; the game synthesizes its sounds, so the
# mixer is built without a single decoder.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3)
dscs=()
for p in "${packages[@]}"; do
  dsc=$(ls "$sources/${p}_"*.dsc 2>/dev/null | sort -V | tail -1 || true)
  if [ -z "$dsc" ]; then
    echo "web libraries: the source package $p is missing from $sources (run scripts/setup)" >&2
    exit 1
  fi
  dscs+=("$dsc")
done

key=$( { for d in "${dscs[@]}"; do basename "$d"; done; emcc --version | head -1; cat "$0"; } |
  sha256sum | cut -c1-16)
prefix=$root/libs-$key
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$root"
# Two runs at once (scripts/web beside scripts/test) build once: the second waits.
exec 9>"$root/.lock-$key"
flock 9
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${TANDEM_JOBS:-$(nproc)}
work=$root/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log=$work/build.log
started=$SECONDS
echo "web libraries: building once into $prefix ($jobs jobs; log in $log)" >&2

# The same floating-point rules as the game's own code, and optimised: the libraries are
# never debugged here.
flags="-O2 -ffp-contract=off"
cmake_lib() { # name, source dir, cmake args...
  local name=$1 dir=$2; shift 2
  echo "web libraries: $name" >&2
  emcmake cmake -S "$dir" -B "$work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >>"$log" 2>&1
  cmake --build "$work/$name-build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/$name-build" >>"$log" 2>&1
}
unpack() { # dsc -> prints the unpacked dir (Debian's patches applied)
  local dir
  dir=$work/$(basename "$1" .dsc)
  dpkg-source --no-check -x "$1" "$dir" >>"$log" 2>&1
  echo "$dir"
}

fail() { echo "web libraries: failed; the log's last lines:" >&2; tail -30 "$log" >&2; exit 1; }
trap fail ERR

src=$(unpack "${dscs[0]}")
cmake_lib SDL2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
src=$(unpack "${dscs[4]}")
cmake_lib freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
src=$(unpack "${dscs[1]}")
# Pictures are SVG (nanosvg, built in); screenshots are saved as PNG (miniz, built in).
cmake_lib SDL2_image "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
src=$(unpack "${dscs[2]}")
cmake_lib SDL2_ttf "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
src=$(unpack "${dscs[3]}")
cmake_lib SDL2_mixer "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=OFF
src=$(unpack "${dscs[5]}")
cmake_lib box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite's source tree makes its one-file amalgamation with the host's compiler and Tcl;
# that file is then compiled for WebAssembly. One thread, no extensions loaded from files.
src=$(unpack "${dscs[6]}")
echo "web libraries: SQLite" >&2
mkdir -p "$work/sqlite-build"
(cd "$work/sqlite-build" && "$src/configure" --disable-tcl >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/sqlite-build/sqlite3.c" -o "$work/sqlite-build/sqlite3.o" >>"$log" 2>&1
mkdir -p "$prefix/include" "$prefix/lib"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
cp "$work/sqlite-build/sqlite3.h" "$prefix/include/"
trap - ERR

rm -rf "$work"
echo "$((SECONDS - started)) s on $jobs jobs" >"$prefix/.complete"
echo "web libraries: built in $((SECONDS - started)) s" >&2
echo "$prefix"
