# The library as another project takes it: headers under include/geodesie,
# the two libraries, the CMake package geodesie (target geodesie::geodesie)
# and geodesie.pc for pkg-config.
#
# The headers include one another as "geodesie/x.h" and "runtime/x.h", so
# include/geodesie is itself the include folder: it holds geodesie/ and
# runtime/ as the source tree does, and a caller writes the same
# #include <geodesie/geodesie.h> against the tree or an installed prefix,
# without a folder as general as runtime/ landing in include/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GEODESIE_INCLUDE ${CMAKE_INSTALL_INCLUDEDIR}/geodesie)
set(GEODESIE_PAQUET ${CMAKE_INSTALL_LIBDIR}/cmake/geodesie)

foreach(BIBLIOTHEQUE runtime geodesie)
  target_include_directories(${BIBLIOTHEQUE} INTERFACE $<INSTALL_INTERFACE:${GEODESIE_INCLUDE}>)
endforeach()
# A shared libgeodesie finds its run-time layer beside itself, wherever the
# prefix is moved.
set_target_properties(geodesie PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS runtime geodesie EXPORT geodesieCibles
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(DOSSIER geodesie geodesie/projections runtime)
  file(GLOB ENTETES ${PROJECT_SOURCE_DIR}/${DOSSIER}/*.h)
  install(FILES ${ENTETES} DESTINATION ${GEODESIE_INCLUDE}/${DOSSIER})
endforeach()

install(EXPORT geodesieCibles NAMESPACE geodesie:: FILE geodesieTargets.cmake
        DESTINATION ${GEODESIE_PAQUET})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/geodesieConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/geodesieConfig.cmake INSTALL_DESTINATION ${GEODESIE_PAQUET})
# Same major version, same interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/geodesieConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/geodesieConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/geodesieConfigVersion.cmake
        DESTINATION ${GEODESIE_PAQUET})

# The prefix is found from the .pc file's own place, so that the prefix
# given to cmake --install holds, whatever was configured.
file(RELATIVE_PATH GEODESIE_PC_VERS_PREFIXE
     /prefixe/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefixe)
string(REGEX REPLACE "/$" "" GEODESIE_PC_VERS_PREFIXE "${GEODESIE_PC_VERS_PREFIXE}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/geodesie.pc.in ${CMAKE_CURRENT_BINARY_DIR}/geodesie.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/geodesie.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
