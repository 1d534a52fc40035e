# Which folder of src/ may include which: the one table the build (cmake/Layers.cmake) and
# scripts/checks/layers.sh both read. Each entry is "folder: folders it may include"; a
# folder always sees itself, and what a listed folder may include is visible too
# (transitively). Bottom first. docs/architecture.md draws the same picture.
set(TANDEM_LAYERS
  "platform:"
  "platform/headless: platform"
  "platform/sdl: platform"
  # The game as a web page: the SDL front end run by the browser's frame loop. Built only
  # for the browser (empty on the desktop).
  "platform/web: platform/sdl platform"
  "world: platform"
  "services: world platform"
  "progress: services world platform"
  "audio: progress world platform"
  "presentation: world platform"
  "levelfile: world platform"
  "characters: audio progress presentation world platform"
  "obstacles: characters levelfile audio presentation world platform"
  "level: obstacles characters levelfile presentation audio progress services world platform"
  "screens: level"
  "skins: screens"
  "app: skins platform/sdl platform/headless platform/web")

# Upward includes allowed for a while, each "folder: folders" with a comment saying why; an
# entry builds and passes the check only while listed here (scripts/checks/layers.sh names
# entries no include needs any more). None are needed now: keep it that way.
set(TANDEM_LAYER_EXCEPTIONS)

# Libraries outside the project whose headers only some folders may include: "library:
# folders". TANDEM_EXTERNAL_HEADERS names each library's headers by how their names begin.
set(TANDEM_EXTERNAL_USERS
  "SDL: platform/sdl"
  "box2d: platform"
  "sqlite3: platform"
  "emscripten: platform/web"
  # The Tiled reader and writer, the local analytics and remote-config files, and the
  # layout report the layout check reads.
  "nlohmann: levelfile platform app")
set(TANDEM_EXTERNAL_HEADERS
  "SDL: SDL.h SDL_ SDL2/"
  "box2d: box2d/"
  "sqlite3: sqlite3.h"
  "emscripten: emscripten.h emscripten/"
  "nlohmann: nlohmann/")
set(TANDEM_EXTERNAL_EXCEPTIONS)
