# Prints the layer table for scripts/checks/layers.sh, one entry a line:
#   cmake -P cmake/PrintLayerTable.cmake
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)
foreach(table IN ITEMS TANDEM_LAYERS TANDEM_LAYER_EXCEPTIONS TANDEM_EXTERNAL_USERS
                       TANDEM_EXTERNAL_HEADERS TANDEM_EXTERNAL_EXCEPTIONS)
  foreach(entry IN LISTS ${table})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${table} ${entry}")
  endforeach()
endforeach()
