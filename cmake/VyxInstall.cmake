# Install rules shared by every subsystem's CMakeLists.txt.
#
# An installation lays VYX out as a Linux system expects it:
#   <prefix>/bin                  the programs          (vyx_install_program)
#   <prefix>/lib/<multiarch>/vyx  the libraries they open at run time
#                                 (libVYXRES.so, libVYXHOOK.so, libVYXPRINT.so:
#                                 vyx_install_library); private to VYX, so
#                                 never in a directory the dynamic loader
#                                 searches (lib/vyx where the platform has no
#                                 multiarch name)
#   <prefix>/share/vyx            their data (the help file VYX.HLP)
# The programs reach the libraries through a run path relative to their own
# directory ($ORIGIN), and platform/install_layout.cpp gets the same relative
# paths compiled in, so an installation moved elsewhere as a whole still
# finds its parts. In the build tree everything stays side by side in bin/.
#
# A new program is installed by one line beside its add_executable:
#   vyx_install_program(<target>)
# and a new run-time library by vyx_install_library(<target>); the
# packaging tests (packaging/) then check that they are installed and
# packaged.
include(GNUInstallDirs)

# The multiarch directory whatever the prefix: GNUInstallDirs names it only
# for the prefix /usr, and a package made from a build for /usr/local would
# otherwise put its private libraries into /usr/lib/vyx and have the
# packager add ldconfig calls for them.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(_vyx_library_dir "lib/${CMAKE_LIBRARY_ARCHITECTURE}/vyx")
else()
  set(_vyx_library_dir "${CMAKE_INSTALL_LIBDIR}/vyx")
endif()
set(VYX_INSTALL_LIBRARY_DIR "${_vyx_library_dir}" CACHE STRING
    "Where the libraries VYX opens at run time are installed (relative to the prefix)")
set(VYX_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/vyx" CACHE STRING
    "Where the data files of VYX are installed (relative to the prefix)")

# The two directories as seen from the installed programs' directory.
function(_vyx_relative_to_bindir out dir)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full)
  file(RELATIVE_PATH relative "${CMAKE_INSTALL_FULL_BINDIR}" "${full}")
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()
_vyx_relative_to_bindir(VYX_BIN_TO_LIBRARY_DIR "${VYX_INSTALL_LIBRARY_DIR}")
_vyx_relative_to_bindir(VYX_BIN_TO_DATA_DIR "${VYX_INSTALL_DATA_DIR}")

# vyx_install_program(target): installs a program into bin, with a run path
# that finds the installation's libraries from wherever it is moved. The
# build tree's copy carries the same run path: CMake would otherwise pad a
# build-tree run path with empty entries to make room for the installed one,
# and the loader reads an empty entry as the current directory (a library
# planted there would be loaded). None of these targets links a library of
# the build tree; the ones they open at run time are found by full path.
function(vyx_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${VYX_BIN_TO_LIBRARY_DIR}"
                                             BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  set_property(GLOBAL APPEND PROPERTY VYX_INSTALLED_PROGRAMS ${target})
endfunction()

# vyx_install_library(target): installs a library that the programs open at
# run time (a shared library or module) into the installation's library
# directory; its run path finds the libraries beside it.
function(vyx_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${target} LIBRARY DESTINATION "${VYX_INSTALL_LIBRARY_DIR}")
  set_property(GLOBAL APPEND PROPERTY VYX_INSTALLED_LIBRARIES ${target})
endfunction()

# vyx_install_data(file...): installs data files of the programs (found
# beside the program in the build tree, in the data directory when installed).
function(vyx_install_data)
  install(FILES ${ARGN} DESTINATION "${VYX_INSTALL_DATA_DIR}")
endfunction()
