# Installs the build tree into a prefix of its own and runs the installed
# geoconv from another folder: it must find its catalogue in its data folder
# (share/geoconv beside bin) and know the catalogue's systems by their codes.
#
#   cmake -DCONSTRUCTION=<build tree> -DPREFIXE=<empty folder> -P installation.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../commun/installer.cmake)

set(Ailleurs "${PREFIXE}/ailleurs")
file(MAKE_DIRECTORY "${Ailleurs}")
file(WRITE "${Ailleurs}/paris.txt" "48.8566 2.3522\n")
# cs2cs: 1652467.8689 8184256.8691 on EPSG:3949.
execute_process(COMMAND "${PREFIXE}/bin/geoconv" EPSG:4326 EPSG:3949
                WORKING_DIRECTORY "${Ailleurs}" INPUT_FILE "${Ailleurs}/paris.txt"
                RESULT_VARIABLE Statut OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
if(NOT Statut EQUAL 0 OR NOT Sortie STREQUAL "1652467.869 8184256.869\n" OR NOT Erreurs STREQUAL "")
  message(FATAL_ERROR "installed geoconv: status ${Statut}, output '${Sortie}', errors '${Erreurs}'")
endif()
file(REMOVE_RECURSE "${PREFIXE}")
