# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a file's bytes into a program as the body of a function `std::span<const uint8_t> FUNCTION()`
# declared in HEADER.
#
#   hdemo_embed_file(INPUT file OUTPUT source.cpp HEADER "host/embedded_show.h" FUNCTION host::embedded_show
#                    [DEPENDS target...])
#
# The source is made again whenever the input changes. The same file run as a script
# (cmake -DINPUT=... -DOUTPUT=... -DHEADER=... -DFUNCTION=... -P EmbedFile.cmake) does the conversion.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    set(body "  return {};")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x..," 16 line)  # CMake's regular expressions have no counted repeats
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    set(body "  static const uint8_t bytes[] = {\n    ${bytes}};\n  return bytes;")
  endif()
  string(REGEX REPLACE "::[^:]*$" "" namespace "${FUNCTION}")
  string(REGEX REPLACE "^.*::" "" name "${FUNCTION}")
  file(WRITE "${OUTPUT}.tmp"
       "// Made at build time from ${INPUT}.\n#include \"${HEADER}\"\n\nnamespace ${namespace} {\n\n"
       "std::span<const uint8_t> ${name}() {\n${body}\n}\n\n}  // namespace ${namespace}\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(HDEMO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(hdemo_embed_file)
  cmake_parse_arguments(ARG "" "INPUT;OUTPUT;HEADER;FUNCTION" "DEPENDS" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ARG_INPUT} -DOUTPUT=${ARG_OUTPUT} -DHEADER=${ARG_HEADER}
            -DFUNCTION=${ARG_FUNCTION} -P ${HDEMO_EMBED_SCRIPT}
    DEPENDS ${ARG_INPUT} ${HDEMO_EMBED_SCRIPT} ${ARG_DEPENDS}
    COMMENT "Building ${ARG_INPUT} into ${ARG_OUTPUT}"
    VERBATIM)
endfunction()
