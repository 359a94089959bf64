# Included by the install tests run with cmake -P: installs the build tree
# CONSTRUCTION into the prefix PREFIXE, emptied first.
file(REMOVE_RECURSE "${PREFIXE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${CONSTRUCTION}" --prefix "${PREFIXE}"
                RESULT_VARIABLE Statut OUTPUT_QUIET)
if(NOT Statut EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${Statut}")
endif()
