# Installs the game as a desktop program and packs it for Debian (CPack): the game, its
# assets, a desktop entry, the icon (our SVG, and PNGs drawn from it with the game's own
# rasterizer at build time) and AppStream metainfo. The installed game finds its assets
# from where it is (app/AssetPaths: ../share/tandem/assets).
include(GNUInstallDirs)
set(TANDEM_APP_ID io.github.tandemgame.Tandem)
# Sizes of the PNG icons, pixels, for desktops that do not draw SVG icons.
set(TANDEM_ICON_SIZES 32 48 64 128 256 512)

add_executable(tandem_svg_png tools/svg_png.cpp)
target_include_directories(tandem_svg_png PRIVATE ${TANDEM_APP_VIEW})
target_compile_options(tandem_svg_png PRIVATE ${TANDEM_WARNINGS})
target_link_libraries(tandem_svg_png PRIVATE tandem_platform_sdl SDL2::SDL2 PkgConfig::SDL2_EXTRA)
set(TANDEM_ICONS "")
foreach(size IN LISTS TANDEM_ICON_SIZES)
  list(APPEND TANDEM_ICONS "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${TANDEM_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${TANDEM_ICONS}
  # A sanitizer build's tool must not fail the build over the libraries' own leaks.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:tandem_svg_png>
          ${CMAKE_SOURCE_DIR}/packaging/tandem.svg ${CMAKE_BINARY_DIR}/icons ${TANDEM_APP_ID} ${TANDEM_ICON_SIZES}
  DEPENDS tandem_svg_png ${CMAKE_SOURCE_DIR}/packaging/tandem.svg
  COMMENT "Drawing the icon at ${TANDEM_ICON_SIZES} pixels"
  VERBATIM)
add_custom_target(tandem_icons ALL DEPENDS ${TANDEM_ICONS})

# `cmake --install` and CPack install what was built; a test build need not build its tests
# first to be packed.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS tandem RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tandem/assets PATTERN "*.md" EXCLUDE)
install(FILES packaging/${TANDEM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${TANDEM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/tandem.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TANDEM_APP_ID}.svg)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandem)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle platformer: one set of buttons drives two characters")
set(CPACK_PACKAGE_DESCRIPTION "Run, jump and push drive both characters at once, and the exit door opens only
when both stand in its zone at a push. Forty levels of walls, cages, keys, platforms,
portals and fires to think through.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tandem team <tandem@example.org>")
# The libraries from what the game links (dpkg-shlibdeps); the font it draws text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig")
set(CPACK_STRIP_FILES ON)
include(CPack)
