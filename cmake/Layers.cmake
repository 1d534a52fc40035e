# One library per folder of src/, linked and compiled as cmake/LayerTable.cmake allows.
#
# Each library compiles against an include view: a directory of links to the folders it may
# see, in place of the whole src/. An include of a folder above, such as "screens/..." from
# level/, then fails with "No such file or directory" instead of building quietly.
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)

# "a/b" -> "a_b": folder names as parts of variable and target names.
function(tandem_layer_key folder out)
  string(REPLACE "/" "_" key "${folder}")
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# Reads the table entries ("folder: a b c") into TANDEM_LAYER_<key>_<suffix> lists.
macro(tandem_layer_read entries suffix)
  foreach(entry IN LISTS ${entries})
    if(NOT entry MATCHES "^([^:]+):(.*)$")
      message(FATAL_ERROR "layer table: '${entry}' is not 'folder: folders'")
    endif()
    set(_folder ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" _uses)
    separate_arguments(_uses UNIX_COMMAND "${_uses}")
    tandem_layer_key(${_folder} _key)
    list(APPEND TANDEM_LAYER_${_key}_${suffix} ${_uses})
  endforeach()
endmacro()

set(TANDEM_LAYER_FOLDERS)
foreach(entry IN LISTS TANDEM_LAYERS)
  string(REGEX REPLACE ":.*" "" folder "${entry}")
  list(APPEND TANDEM_LAYER_FOLDERS ${folder})
endforeach()
tandem_layer_read(TANDEM_LAYERS USES)
tandem_layer_read(TANDEM_LAYER_EXCEPTIONS EXCEPT)
tandem_layer_read(TANDEM_EXTERNAL_USERS EXTERNAL_USERS)
tandem_layer_read(TANDEM_EXTERNAL_EXCEPTIONS EXTERNAL_EXCEPT)

# Every folder `folder` may include: itself, the folders it lists or is excused for, and
# theirs in turn.
function(tandem_layer_visible folder out)
  set(seen ${folder})
  set(todo ${folder})
  while(todo)
    list(POP_FRONT todo current)
    tandem_layer_key(${current} key)
    foreach(next IN LISTS TANDEM_LAYER_${key}_USES TANDEM_LAYER_${key}_EXCEPT)
      if(NOT next IN_LIST seen)
        list(APPEND seen ${next})
        list(APPEND todo ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The backends share the platform library: the runtime's default sound device is the
# headless recorder, which the headless side supplies.
function(tandem_layer_target_of folder out)
  if(folder STREQUAL "platform/headless")
    set(${out} tandem_platform PARENT_SCOPE)
  else()
    tandem_layer_key(${folder} key)
    set(${out} tandem_${key} PARENT_SCOPE)
  endif()
endfunction()

# The rooms of platform/: its subfolders that are not backends of their own in the table
# (scene, physics, ui, ...). They belong to the platform layer and its library.
function(tandem_platform_rooms out)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*)
  set(rooms)
  foreach(entry IN LISTS entries)
    get_filename_component(name ${entry} NAME)
    if(IS_DIRECTORY ${entry} AND NOT "platform/${name}" IN_LIST TANDEM_LAYER_FOLDERS)
      list(APPEND rooms ${name})
    endif()
  endforeach()
  set(${out} ${rooms} PARENT_SCOPE)
endfunction()

# Builds the include view `dir` showing `folders`. platform/ is a directory of links to
# its own headers and rooms, so that its backends (platform/sdl, platform/headless) show
# only where they are listed; every other folder is one link to the whole folder.
function(tandem_layer_make_view dir folders)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/platform)
  file(GLOB platform_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)
  tandem_platform_rooms(rooms)
  foreach(folder IN LISTS folders)
    if(folder STREQUAL "platform")
      foreach(header IN LISTS platform_headers)
        get_filename_component(name ${header} NAME)
        file(CREATE_LINK ${header} ${dir}/platform/${name} SYMBOLIC)
      endforeach()
      foreach(room IN LISTS rooms)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${room} ${dir}/platform/${room} SYMBOLIC)
      endforeach()
    else()
      # A folder that does not exist yet gets its link all the same, ready for its files.
      get_filename_component(parent ${dir}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Nearly every source includes these standard headers; a library of many sources parses
# them once. Standard headers only, so that no source leans on a project header it does not
# include (the fuzz targets compile some of the same sources without it).
set(TANDEM_LAYER_PCH <algorithm> <cmath> <functional> <map> <memory> <optional> <string>
    <string_view> <vector>)
# Below this many sources, making the precompiled header costs more than it saves.
set(TANDEM_LAYER_PCH_MIN_SOURCES 6)

# Creates the library of `folder` (and the view it compiles with) from the sources found in
# it; a folder without sources (headers only, or not yet created) is an INTERFACE library.
# Extra arguments are source files to leave out (programs' main files, and the Box2D timers
# that cmake/Box2dTimers.cmake adds to the programs themselves).
function(tandem_layer_library folder)
  tandem_layer_target_of(${folder} target)
  tandem_layer_key(${folder} key)
  if(folder STREQUAL "platform")
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp
         ${PROJECT_SOURCE_DIR}/src/platform/headless/*.cpp)
    tandem_platform_rooms(rooms)
    foreach(room IN LISTS rooms)
      file(GLOB_RECURSE room_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/${room}/*.cpp)
      list(APPEND sources ${room_sources})
    endforeach()
  elseif(folder STREQUAL "platform/web" AND NOT EMSCRIPTEN)
    set(sources)  # the browser's backend builds only for the browser
  elseif(folder MATCHES "^platform/")
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  endif()
  foreach(excluded IN LISTS ARGN)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${excluded})
  endforeach()

  tandem_layer_visible(${folder} visible)
  if(folder STREQUAL "platform")
    tandem_layer_visible(platform/headless headless_visible)
    list(APPEND visible ${headless_visible})
    list(REMOVE_DUPLICATES visible)
  endif()
  set(view ${PROJECT_BINARY_DIR}/layer-views/${key})
  tandem_layer_make_view(${view} "${visible}")
  set_property(GLOBAL PROPERTY TANDEM_LAYER_VIEW_${key} ${view})

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PRIVATE ${view})
    target_compile_options(${target} PRIVATE ${TANDEM_WARNINGS})
    list(LENGTH sources source_count)
    if(source_count GREATER_EQUAL TANDEM_LAYER_PCH_MIN_SOURCES)
      target_precompile_headers(${target} PRIVATE ${TANDEM_LAYER_PCH})
    endif()
    set(scope PRIVATE)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  foreach(used IN LISTS TANDEM_LAYER_${key}_USES TANDEM_LAYER_${key}_EXCEPT)
    tandem_layer_target_of(${used} used_target)
    if(NOT used_target STREQUAL target)
      target_link_libraries(${target} ${scope} ${used_target})
    endif()
  endforeach()
endfunction()

# The include view of `folder`'s library, for programs built from that folder's files.
function(tandem_layer_view_of folder out)
  tandem_layer_key(${folder} key)
  get_property(view GLOBAL PROPERTY TANDEM_LAYER_VIEW_${key})
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# Links the outside library `library` (its name in TANDEM_EXTERNAL_USERS) into the libraries
# of the folders allowed it, and of those excused for now.
function(tandem_layer_link_external library)
  foreach(folder IN LISTS TANDEM_LAYER_${library}_EXTERNAL_USERS TANDEM_LAYER_${library}_EXTERNAL_EXCEPT)
    tandem_layer_target_of(${folder} target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${target} INTERFACE ${ARGN})
    else()
      target_link_libraries(${target} PRIVATE ${ARGN})
    endif()
  endforeach()
endfunction()
