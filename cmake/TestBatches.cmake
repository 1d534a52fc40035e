# The unit tests compile in batches: each batch is one translation unit that includes a run
# of one folder's test files, so that the test frameworks' templates, the standard
# containers and the sanitizers' checks of them are compiled once a batch instead of once a
# file. Under the sanitizers that takes over a third off the tests' build.
#
# A batch includes its files by their paths under tests/ (found through the tests' include
# path), never by absolute path, so that the batches of two checkouts are the same files
# and share the compiler cache's entries.
#
# The files of one batch share a translation unit, so names they define at file scope must
# not clash. A file that defines a name one before it in its folder also defines (a helper,
# a constant, a fixture) starts a new batch: it is listed in TANDEM_TEST_BATCH_BREAKS.

set(TANDEM_TEST_BATCH_BREAKS
    audio/EnvelopeTest.cpp audio/OscillatorTest.cpp audio/SongRendererTest.cpp
    levelfile/KindTableTest.cpp levelfile/TiledLevelReaderTest.cpp
    platform/audio/AudioSourceTest.cpp platform/physics/PhysicsWorldTest.cpp
    platform/scene/DrawListTest.cpp platform/scene/FrameOrderTest.cpp
    platform/scene/ParticleEffectTest.cpp platform/scene/RoutineTest.cpp
    platform/scene/RuntimeTest.cpp platform/storage/PreferenceStoreTest.cpp
    platform/tweens/TweensTest.cpp presentation/PresentationTest.cpp screens/TransitionUITest.cpp)

# Test files in one batch at most; a change to one recompiles its batch.
set(TANDEM_TEST_BATCH_SIZE 8)

# tandem_test_batches(OUT SOURCES...): the batches' generated sources, in the order of
# SOURCES (the order the tests are registered and run in stays that of the files).
function(tandem_test_batches out)
  set(root ${PROJECT_SOURCE_DIR}/tests)
  set(dir ${PROJECT_BINARY_DIR}/test-batches)
  set(batches)
  set(batch)
  set(batch_folder)
  set(count 0)
  # Writes the batch being gathered, if any, as the next generated source.
  macro(tandem_flush_batch)
    if(batch)
      string(REPLACE "/" "-" name "${batch_folder}")
      set(file ${dir}/${name}-${index}.cpp)
      set(content "// The test files of tests/${batch_folder} below, compiled as one (cmake/TestBatches.cmake).\n")
      foreach(source IN LISTS batch)
        string(APPEND content "#include \"${source}\"\n")
      endforeach()
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
    endif()
    set(batch)
    set(count 0)
  endmacro()
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${root} ${source})
    get_filename_component(folder ${relative} DIRECTORY)
    if(NOT folder STREQUAL batch_folder OR count EQUAL TANDEM_TEST_BATCH_SIZE OR relative IN_LIST TANDEM_TEST_BATCH_BREAKS)
      tandem_flush_batch()
      # Numbered within the folder: a file added elsewhere renames no batch here.
      if(NOT folder STREQUAL batch_folder)
        set(index 0)
      endif()
      set(batch_folder ${folder})
    endif()
    list(APPEND batch ${relative})
    math(EXPR count "${count} + 1")
  endforeach()
  tandem_flush_batch()
  # Batches of an earlier configuration that are no longer made.
  file(GLOB stale ${dir}/*.cpp)
  list(REMOVE_ITEM stale ${batches})
  if(stale)
    file(REMOVE ${stale})
  endif()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()
