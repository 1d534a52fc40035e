# Which folder of src/ may include which: the one table the build (cmake/Layers.cmake) and
# scripts/checks/layers.sh both read. Each entry is "folder: folders it may include"; a
# folder always sees itself, and what a listed folder may include is visible too
# (transitively). Bottom first. docs/architecture.md draws the same picture.
set(TANDEM_LAYERS
  "platform:"
  "platform/headless: platform"
  "platform/sdl: platform"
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
  "app: skins platform/sdl platform/headless")

# Upward includes that today's code still has, each "folder: folders". They build and pass
# the check only while listed here; delete an entry once its last include is gone
# (scripts/checks/layers.sh names the entries no include needs any more).
set(TANDEM_LAYER_EXCEPTIONS
  # The level tells the result and lose panels directly, not through an interface yet.
  "level: screens"
  # The player asks the level's Manager and the obstacles (Cage, Portal) what it touches.
  "characters: level obstacles"
  # Obstacles reach the level's Manager and its settings and physics layers.
  "obstacles: level"
  # The panels open the shop, the special offer and the reward popup themselves.
  "screens: skins"
  # The video popup pauses the music through the sound manager.
  "services: audio")

# Libraries outside the project whose headers only some folders may include: "library:
# folders". TANDEM_EXTERNAL_HEADERS names each library's headers by how their names begin.
set(TANDEM_EXTERNAL_USERS
  "SDL: platform/sdl"
  "box2d: platform"
  "sqlite3: platform"
  # The Tiled reader's files, the local analytics and remote-config files, and the
  # designer tools' and layout report's own JSON.
  "nlohmann: levelfile platform app")
set(TANDEM_EXTERNAL_HEADERS
  "SDL: SDL.h SDL_ SDL2/"
  "box2d: box2d/"
  "sqlite3: sqlite3.h"
  "nlohmann: nlohmann/")
set(TANDEM_EXTERNAL_EXCEPTIONS
  # The Tiled reader and its property and shape parsers still live in level/.
  "nlohmann: level")
