# Helpers shared by every subsystem's CMakeLists.txt.

# Warnings are errors only where VYX_WERROR asks for it (the developer and CI
# builds): a packager's build with another compiler must not stop on a new
# warning.
set(VYX_WARNINGS -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside std::string that cannot
# happen ("literal" + std::string&&; GCC bug 105651): not a warning worth having.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VYX_WARNINGS -Wno-restrict)
endif()
if(VYX_WERROR)
  list(APPEND VYX_WARNINGS -Werror)
endif()
set(VYX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

# Our own compile options (warnings as errors, optional sanitizers).
function(vyx_target_options target)
  target_compile_options(${target} PRIVATE ${VYX_WARNINGS})
  if(VYX_SANITIZE)
    target_compile_options(${target} PRIVATE ${VYX_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${VYX_SANITIZER_FLAGS})
  endif()
endfunction()

# vyx_engine_library(name SOURCES ... DEPS ...): a static part of the engine.
# Every part is collected into the vyx_engine interface target.
function(vyx_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vyx_target_options(${name})
  if(VYX_SANITIZE)
    target_link_options(${name} INTERFACE ${VYX_SANITIZER_FLAGS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VYX_ENGINE_PARTS ${name})
endfunction()

# vyx_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(vyx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  vyx_target_options(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vyx_ui_library(name SOURCES ... DEPS ...): the Qt dialogs and windows of one
# subsystem (its ui/ folder), built on the shared dialog layer (uikit/).
# Every such library is collected into the program's vyx_ui target.
function(vyx_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vyx_uikit ${ARG_DEPS})
  vyx_target_options(${name})
  set_property(GLOBAL APPEND PROPERTY VYX_UI_PARTS ${name})
endfunction()

# vyx_dialog_test(name SOURCES ... DEPS ...): the Qt Test executable of one
# subsystem's dialogs (its ui/tests folder), on the light dialog fixture
# (uikit/tests/dialog_fixture.h), run by CTest without a display and with
# the resource library.
function(vyx_dialog_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE vyx_dialog_fixture ${ARG_DEPS} Qt6::Test)
  vyx_target_options(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VYX_RESLIB=$<TARGET_FILE:VYXRES>")
  add_dependencies(${name} VYXRES)
endfunction()
