# The library used as another project uses it: installed into a prefix of
# its own, static (this build tree) and shared (a tree of the library alone
# built here), then examples/utilisation built against each prefix by
# find_package and by pkg-config, run, and its output checked. The README's
# example must be that program.
#
#   cmake -DSOURCES=<source tree> -DCONSTRUCTION=<build tree> -DTRAVAIL=<folder>
#         -DCOMPILATEUR=<c++ compiler> [-DDRAPEAUX=<flags the library was built with>]
#         -P utilisation.cmake

set(Exemple "${SOURCES}/examples/utilisation")
set(Attendu "latitude 48.84950233 longitude 2.34511838\neasting 651942.890 northing 6861250.350\n")

function(lancer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE Statut OUTPUT_VARIABLE Sortie ERROR_VARIABLE Sortie)
  if(NOT Statut EQUAL 0)
    string(REPLACE ";" " " Commande "${ARGN}")
    message(FATAL_ERROR "${Commande}: status ${Statut}\n${Sortie}")
  endif()
endfunction()

# The program runs, prints the two points, and links the library the way
# the variant says (NEEDED names the shared one, and only for it).
function(verifier Programme Variante)
  execute_process(COMMAND "${Programme}" RESULT_VARIABLE Statut OUTPUT_VARIABLE Sortie
                  ERROR_VARIABLE Erreurs)
  if(NOT Statut EQUAL 0 OR NOT Sortie STREQUAL Attendu OR NOT Erreurs STREQUAL "")
    message(FATAL_ERROR "${Programme}: status ${Statut}, output '${Sortie}', errors '${Erreurs}'")
  endif()
  execute_process(COMMAND readelf -d "${Programme}" OUTPUT_VARIABLE Dynamique)
  string(FIND "${Dynamique}" "[libgeodesie.so.1]" Partagee)
  if((Variante STREQUAL "partage") EQUAL (Partagee EQUAL -1))
    message(FATAL_ERROR "${Programme} is not linked as a ${Variante} library:\n${Dynamique}")
  endif()
endfunction()

# find_package, then pkg-config, against one prefix.
function(essayer Prefixe Variante)
  set(Construction "${TRAVAIL}/exemple-${Variante}")
  lancer("${CMAKE_COMMAND}" -S "${Exemple}" -B "${Construction}" -G Ninja
         "-DCMAKE_PREFIX_PATH=${Prefixe}" "-DCMAKE_CXX_COMPILER=${COMPILATEUR}"
         "-DCMAKE_CXX_FLAGS=${DRAPEAUX}" "-DCMAKE_EXE_LINKER_FLAGS=${DRAPEAUX}")
  lancer("${CMAKE_COMMAND}" --build "${Construction}")
  verifier("${Construction}/utilisation" ${Variante})

  set(ENV{PKG_CONFIG_PATH} "${Prefixe}/lib/pkgconfig")
  execute_process(COMMAND pkg-config --cflags --libs geodesie RESULT_VARIABLE Statut
                  OUTPUT_VARIABLE Options OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT Statut EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find geodesie in ${Prefixe}")
  endif()
  separate_arguments(Options UNIX_COMMAND "${Options}")
  separate_arguments(Sanitizers UNIX_COMMAND "${DRAPEAUX}")
  set(Programme "${TRAVAIL}/pkg-config-${Variante}")
  lancer("${COMPILATEUR}" "${Exemple}/main.cpp" ${Options} ${Sanitizers} -o "${Programme}")
  set(ENV{LD_LIBRARY_PATH} "${Prefixe}/lib")
  verifier("${Programme}" ${Variante})
  unset(ENV{LD_LIBRARY_PATH})
endfunction()

file(READ "${SOURCES}/README.md" Readme)
file(READ "${Exemple}/main.cpp" Programme)
string(FIND "${Readme}" "```cpp\n${Programme}```\n" Place)
if(Place EQUAL -1)
  message(FATAL_ERROR "README.md does not show examples/utilisation/main.cpp as it is")
endif()

file(REMOVE_RECURSE "${TRAVAIL}")
lancer("${CMAKE_COMMAND}" --install "${CONSTRUCTION}" --prefix "${TRAVAIL}/statique")
essayer("${TRAVAIL}/statique" statique)

# The shared variant: the library alone, without sanitizers, two jobs.
set(Partage "${TRAVAIL}/bibliotheque-partagee")
lancer("${CMAKE_COMMAND}" -S "${SOURCES}" -B "${Partage}" -G Ninja -DCMAKE_BUILD_TYPE=Release
       "-DCMAKE_CXX_COMPILER=${COMPILATEUR}" -DBUILD_SHARED_LIBS=ON -DBALISOR_PROGRAMMES=OFF)
lancer("${CMAKE_COMMAND}" --build "${Partage}" --parallel 2)
lancer("${CMAKE_COMMAND}" --install "${Partage}" --prefix "${TRAVAIL}/partage")
essayer("${TRAVAIL}/partage" partage)
file(REMOVE_RECURSE "${TRAVAIL}")
