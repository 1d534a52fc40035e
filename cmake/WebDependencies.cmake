# The browser build's libraries, built for WebAssembly from Debian's source packages by
# scripts/lib/web_libraries.sh into TANDEM_WEB_PREFIX, under the target names the desktop
# build gets from Debian's packages: the rest of the build is the same for both.
set(TANDEM_WEB_PREFIX "" CACHE PATH "Folder of the WebAssembly libraries (scripts/lib/web_libraries.sh prints it)")
if(NOT EXISTS "${TANDEM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TANDEM_WEB_PREFIX must name the folder scripts/lib/web_libraries.sh built; use scripts/web")
endif()

# Exceptions work across the whole program (the level reader and the file rules throw and
# catch); the compiler leaves them off unless asked.
add_compile_options(-fexceptions)
# Its standard library has coroutines only as the experimental header (platform/Coroutine.h),
# which this compiler marks deprecated at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Box2D is a static library here: the shared library's timer override does not apply.
add_compile_definitions(TANDEM_BOX2D_STATIC)

function(tandem_web_import target library)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${TANDEM_WEB_PREFIX}/lib/${library}"
                        INTERFACE_INCLUDE_DIRECTORIES "${TANDEM_WEB_PREFIX}/include;${ARGN}")
endfunction()

tandem_web_import(box2d::box2d libbox2d.a)
tandem_web_import(SQLite::SQLite3 libsqlite3.a)
tandem_web_import(SDL2::SDL2 libSDL2.a "${TANDEM_WEB_PREFIX}/include/SDL2")
tandem_web_import(tandem_web_freetype libfreetype.a)
tandem_web_import(tandem_web_sdl2_image libSDL2_image.a "${TANDEM_WEB_PREFIX}/include/SDL2")
tandem_web_import(tandem_web_sdl2_ttf libSDL2_ttf.a "${TANDEM_WEB_PREFIX}/include/SDL2")
tandem_web_import(tandem_web_sdl2_mixer libSDL2_mixer.a "${TANDEM_WEB_PREFIX}/include/SDL2")
set_target_properties(tandem_web_sdl2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "tandem_web_freetype;SDL2::SDL2")
add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2_EXTRA PROPERTIES INTERFACE_LINK_LIBRARIES
                      "tandem_web_sdl2_image;tandem_web_sdl2_ttf;tandem_web_sdl2_mixer;SDL2::SDL2")

# nlohmann-json is headers only: Debian's copy serves, seen through a folder of its own so
# that no other host header is on the path.
set(TANDEM_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${TANDEM_WEB_HOST_HEADERS}")
file(CREATE_LINK /usr/include/nlohmann "${TANDEM_WEB_HOST_HEADERS}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TANDEM_WEB_HOST_HEADERS}")

# The page has no threads (they would need special server headers); nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)
