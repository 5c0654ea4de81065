# The hardening flags of a Debian build, taken from dpkg-buildflags: what it
# adds with every hardening feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all)
# over what it gives with every feature off, so that only the hardening flags
# are taken (fortified functions, stack protector, format checks, read-only
# relocations, immediate binding) and never its -g/-O2, which the build type
# sets. They apply to every target of an optimised build; a Debug or
# sanitizer build goes without (_FORTIFY_SOURCE needs optimisation, and it
# gets in the way of AddressSanitizer).
option(VYX_HARDENING "Build with the hardening flags of dpkg-buildflags (optimised builds)" ON)

# _vyx_buildflags(out features variable): dpkg-buildflags --get variable under
# DEB_BUILD_MAINT_OPTIONS=hardening=features, as a list.
function(_vyx_buildflags out features variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
            ${VYX_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    set(flags "")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# _vyx_hardening_flags(out variable): the flags of variable that only the
# hardening features add.
function(_vyx_hardening_flags out variable)
  _vyx_buildflags(with "+all" ${variable})
  _vyx_buildflags(without "-all" ${variable})
  if(without)
    list(REMOVE_ITEM with ${without})
  endif()
  set(${out} ${with} PARENT_SCOPE)
endfunction()

set(VYX_HARDENING_COMPILE_FLAGS "")
set(VYX_HARDENING_LINK_FLAGS "")
string(TOUPPER "${CMAKE_BUILD_TYPE}" _vyx_build_type)
if(VYX_HARDENING AND NOT VYX_SANITIZE AND _vyx_build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
  find_program(VYX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VYX_DPKG_BUILDFLAGS)
    _vyx_hardening_flags(cppflags CPPFLAGS)
    _vyx_hardening_flags(cxxflags CXXFLAGS)
    _vyx_hardening_flags(ldflags LDFLAGS)
    set(VYX_HARDENING_COMPILE_FLAGS ${cppflags} ${cxxflags})
    set(VYX_HARDENING_LINK_FLAGS ${ldflags})
    add_compile_options(${VYX_HARDENING_COMPILE_FLAGS})
    add_link_options(${VYX_HARDENING_LINK_FLAGS})
    message(STATUS "Hardening flags (dpkg-buildflags): ${VYX_HARDENING_COMPILE_FLAGS} ${VYX_HARDENING_LINK_FLAGS}")
  else()
    message(STATUS "dpkg-buildflags not found: built without the Debian hardening flags")
  endif()
endif()
