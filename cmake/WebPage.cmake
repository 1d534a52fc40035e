# The browser build's programs, from the same libraries:
#   tandem       the page: TANDEM_WEB_PAGE_DIR/index.html with tandem.js, tandem.wasm and
#                tandem.data (the assets and the font, packed);
#   tandem_node  the same game for node, reading the real files (the checks run the
#                solutions and the jitter runs with it).
set(TANDEM_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder the page is written to")
set(TANDEM_WEB_SOURCES "${PROJECT_SOURCE_DIR}/src/platform/web")
# The font the desktop finds on the system, at the same path inside the page.
set(TANDEM_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Memory grows as levels and pictures need it; the page's own JavaScript (the storage,
# the arguments from the address, the sound unlock) runs before the game.
# What SDL's browser back end calls in the JavaScript runtime; through a response file,
# since a shell would take the names' "$" for its own.
file(WRITE "${CMAKE_BINARY_DIR}/sdl-runtime.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
set(TANDEM_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
    "@${CMAKE_BINARY_DIR}/sdl-runtime.rsp")

add_executable(tandem src/app/main.cpp)
target_include_directories(tandem PRIVATE ${TANDEM_APP_VIEW})
target_link_libraries(tandem PRIVATE tandem_game)
set_target_properties(tandem PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TANDEM_WEB_PAGE_DIR}")
target_link_options(tandem PRIVATE ${TANDEM_WEB_COMMON_LINK} -sENVIRONMENT=web
  "--pre-js=${TANDEM_WEB_SOURCES}/page.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${TANDEM_WEB_FONT}@${TANDEM_WEB_FONT}"
  -sEXPORTED_RUNTIME_METHODS=[FS])
set_property(TARGET tandem APPEND PROPERTY LINK_DEPENDS "${TANDEM_WEB_SOURCES}/page.js")
# The page itself, beside the program it starts.
add_custom_command(TARGET tandem POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TANDEM_WEB_SOURCES}/index.html" "${TANDEM_WEB_PAGE_DIR}/index.html")

add_executable(tandem_node src/app/main.cpp)
target_include_directories(tandem_node PRIVATE ${TANDEM_APP_VIEW})
target_link_libraries(tandem_node PRIVATE tandem_game)
set_target_properties(tandem_node PROPERTIES SUFFIX ".js")
target_link_options(tandem_node PRIVATE ${TANDEM_WEB_COMMON_LINK} -sENVIRONMENT=node -sSINGLE_FILE=1
  -sNODERAWFS=1 -sEXIT_RUNTIME=1)
