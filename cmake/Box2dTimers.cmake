# Box2D times every phase of every step (two clock reads each) to fill in a profile that
# nothing here reads; on a long headless run that was a sixth of the time.
# src/platform/physics/Box2dTimers.cpp defines those timers again, reading no clock. A program that
# carries these definitions itself is bound to them before a shared Box2D's own, since the
# dynamic linker looks in the program first. Against a static Box2D the two would be
# defined twice and the link would fail, so such a program keeps Box2D's timers.
#
#   tandem_box2d_timers(<target> <box2d target>)
# adds the file to the sources of every program linking <target> when <box2d target> is a
# shared library, and sets TANDEM_BOX2D_QUIET_TIMERS (ON or OFF) in the caller's scope.
# scripts/checks/box2d-link.sh links a stand-in static and shared Box2D both ways.
set(TANDEM_BOX2D_TIMERS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../src/platform/physics/Box2dTimers.cpp)

function(tandem_box2d_timers target box2d)
  get_target_property(type ${box2d} TYPE)
  set(shared OFF)
  if(type STREQUAL "SHARED_LIBRARY")
    set(shared ON)
  elseif(type STREQUAL "UNKNOWN_LIBRARY")
    # An imported library of no declared type: its file tells.
    get_target_property(location ${box2d} IMPORTED_LOCATION)
    if(NOT location)
      get_target_property(configs ${box2d} IMPORTED_CONFIGURATIONS)
      list(GET configs 0 config)
      get_target_property(location ${box2d} IMPORTED_LOCATION_${config})
    endif()
    if(location MATCHES "\\.so(\\.[0-9]+)*$")
      set(shared ON)
    endif()
  endif()
  if(shared)
    target_sources(${target} INTERFACE ${TANDEM_BOX2D_TIMERS_SOURCE})
    message(STATUS "Box2D is a shared library (${type}): its step profile timers are replaced")
  else()
    message(STATUS "Box2D is not a shared library (${type}): its step profile timers stay")
  endif()
  set(TANDEM_BOX2D_QUIET_TIMERS ${shared} PARENT_SCOPE)
endfunction()
