# SPDX-License-Identifier: GPL-3.0-or-later
# The web platform: what the tree builds otherwise when emscripten configures it (emcmake, or the web
# preset). It builds the web page alone, hdemo.html: the show, the PC model, the archive reader and the
# audio path of the native build with the page's host (src/host/web/), in one self-contained file. There
# is no SDL host, no hdemo-tool, no content build and no test suite (HDEMO_WEB tells the tree), and io/
# leaves out its PNG files, for which the page has no libpng.
#
#   HDEMO_DEFAULT_SHOW   the archive built into the page (a native build's content/HDEMO.DAT)
#   HDEMO_ADPLUG_SOURCE  the unpacked source package of the libadplug the native build links; when empty,
#                        scripts/fetch-source.sh fetches it into the build folder

set(HDEMO_WEB ON)
set(HDEMO_TESTS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
enable_language(C)  # two of adplug's emulators are C
add_compile_options(-msimd128)

set(HDEMO_DEFAULT_SHOW "" CACHE FILEPATH "The show archive built into the page")
if(NOT EXISTS "${HDEMO_DEFAULT_SHOW}")
  message(FATAL_ERROR "The web page needs a show to build in: HDEMO_DEFAULT_SHOW names \"${HDEMO_DEFAULT_SHOW}\", "
                      "which does not exist (build the native hdemo first, or name an archive).")
endif()

# The OPL2 emulators from adplug's own sources: Nuked, MAME and DOSBox (Woody), the ones the native build
# takes from the installed library, of the same version. Its headers are reached as <adplug/...>, as there.
set(HDEMO_ADPLUG_SOURCE "" CACHE PATH "The unpacked adplug source package (empty: fetched into the build folder)")
if(NOT HDEMO_ADPLUG_SOURCE)
  set(adplug_source ${CMAKE_BINARY_DIR}/adplug-source)
  if(NOT EXISTS ${adplug_source}/src/nukedopl.c)
    execute_process(COMMAND dpkg-query -W -f=\${source:Version} libadplug-dev OUTPUT_VARIABLE adplug_version
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "The web page's emulators come from the source of the installed libadplug, and "
                          "libadplug-dev is not installed (scripts/quickstart.sh installs it).")
    endif()
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-source.sh adplug ${adplug_version} ${adplug_source}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Fetching adplug's source package failed (see above); "
                          "-DHDEMO_ADPLUG_SOURCE=DIR names an unpacked one instead.")
    endif()
  endif()
else()
  set(adplug_source ${HDEMO_ADPLUG_SOURCE})
endif()
if(NOT EXISTS ${adplug_source}/src/nukedopl.c)
  message(FATAL_ERROR "${adplug_source} is not the unpacked adplug source package: it lacks src/nukedopl.c.")
endif()
set(adplug_headers ${CMAKE_BINARY_DIR}/adplug-include)
file(MAKE_DIRECTORY ${adplug_headers})
file(CREATE_LINK ${adplug_source}/src ${adplug_headers}/adplug SYMBOLIC)
add_library(hdemo_adplug STATIC ${adplug_source}/src/nukedopl.c ${adplug_source}/src/fmopl.c
                                ${adplug_source}/src/woodyopl.cpp)
target_compile_options(hdemo_adplug PRIVATE -w)
# System headers, as the installed library's are natively: their warnings are not ours.
target_include_directories(hdemo_adplug SYSTEM PUBLIC ${adplug_headers} PRIVATE ${adplug_source}/src)

# hdemo_page(NAME DEPS lib...): the page, NAME.html, of every .cpp in the calling folder, with a copy of
# the built-in show beside it, which ?show=HDEMO.DAT plays from a server as it would any other.
#
# The show's waits yield to the browser through Asyncify: every function that may be on the stack at a
# wait is built to unwind and rewind it. Asyncify takes every indirect call for one that may wait, which
# would build the sound's inner loops (Nuked calls its waveforms through a table) so too;
# web/never_waits.json names the code that never reaches a wait.
function(hdemo_page name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(web ${PROJECT_SOURCE_DIR}/web)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # Debian's emscripten runs node scripts at the link that find their modules through NODE_PATH.
  if(NOT DEFINED ENV{NODE_PATH} AND IS_DIRECTORY /usr/share/nodejs)
    set_target_properties(${name} PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  endif()
  target_link_options(${name} PRIVATE
    -O3 -msimd128 -sMINIFY_HTML=0 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=@${web}/never_waits.json"
    -sSINGLE_FILE -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall
    -sEXPORTED_FUNCTIONS=_malloc,_free -sMODULARIZE=0 -sINCOMING_MODULE_JS_API=[print,printErr,onRuntimeInitialized]
    --shell-file ${web}/shell.html --js-library ${web}/library.js --pre-js ${web}/page.js)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/library.js ${web}/page.js
                                                           ${web}/never_waits.json)
  configure_file(${HDEMO_DEFAULT_SHOW} ${CMAKE_BINARY_DIR}/HDEMO.DAT COPYONLY)
endfunction()
