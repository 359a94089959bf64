# Installs the build tree into a prefix of its own and imports the installed
# Python module from there, in a fresh interpreter.
#
#   cmake -DCONSTRUCTION=<build tree> -DPREFIXE=<empty folder> -DPYTHON=<interpreter>
#         -DDOSSIER=<the module's folder, relative to the prefix> -DFICHIER=<its file name>
#         -P installation.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../commun/installer.cmake)
if(IS_ABSOLUTE "${DOSSIER}")
  set(Dossier "${DOSSIER}")
else()
  set(Dossier "${PREFIXE}/${DOSSIER}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PYTHONPATH=${Dossier}" --
                        "${PYTHON}" -c "import geodesie; print(geodesie.__file__); print('%.8f %.8f' % geodesie.Transformation('EPSG:2154', 'EPSG:4326').transformer(700000, 6600000))"
                WORKING_DIRECTORY "${PREFIXE}"
                RESULT_VARIABLE Statut OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
if(NOT Statut EQUAL 0 OR NOT Sortie STREQUAL "${Dossier}/${FICHIER}\n46.50000000 3.00000000\n")
  message(FATAL_ERROR "installed module: status ${Statut}, output '${Sortie}', errors '${Erreurs}'")
endif()
file(REMOVE_RECURSE "${PREFIXE}")
