# SPDX-License-Identifier: GPL-3.0-or-later
# hdemo_library(NAME [EXCLUDE file...] [DEPS lib...]): a static library of every .cpp in the calling
# folder but the excluded ones.
function(hdemo_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# hdemo_test_folder(NAME DEPS lib...): one GoogleTest executable of every .cpp in the calling folder.
function(hdemo_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS unit)
endfunction()

# hdemo_test(NAME LABEL COMMAND...): a test that runs a command, under one of ctest's labels (HACKING.md
# says which to run when; the GoogleTest programs are `unit`):
#   process    a program run whole: exit statuses, messages, outputs, the window
#   content    the default show as built
#   corpus     every fuzz target over its corpus
#   packaging  the installation, the Debian package and the packages the build needs
#   lint       the tree's own rules: layers, formatting, shell scripts
function(hdemo_test name label)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS ${label})
endfunction()

# hdemo_program(NAME SOURCE DEPS lib...): an installed executable.
function(hdemo_program name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
