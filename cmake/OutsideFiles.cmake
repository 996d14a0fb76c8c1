# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the files a part of the build reads from outside the tree are there, from the rows of
# scripts/packages/outside-files.txt for one use (USE PACKAGE FILE: a path, or a program's name). A program
# found is kept in HDEMO_<NAME> (HDEMO_POVRAY). A missing file stops configuring with one sentence that
# names it and its package, before anything is built.
#
#   hdemo_check_outside_files(TABLE USE WHAT [OTHERWISE])
#     WHAT says what needs them ("The default show"), OTHERWISE what one can do without them.
#
# Run as a script (cmake -DTABLE=... -DUSE=... -DWHAT=... [-DOTHERWISE=...] -P OutsideFiles.cmake) it
# makes the same check.

function(hdemo_check_outside_files table use what)
  file(STRINGS ${table} rows REGEX "^${use}[ \t]")
  foreach(row ${rows})
    string(REGEX REPLACE "^${use}[ \t]+([^ \t]+)[ \t]+(.*[^ \t])[ \t]*$" "\\1;\\2" row "${row}")
    list(GET row 0 package)
    list(GET row 1 needed)
    if(needed MATCHES "^/")
      set(found ${needed})
    else()
      string(TOUPPER "HDEMO_${needed}" program_variable)
      find_program(${program_variable} ${needed})
      set(found ${${program_variable}})
    endif()
    if(NOT EXISTS "${found}")
      set(otherwise "")
      if(ARGN)
        set(otherwise "; ${ARGN}")
      endif()
      message(FATAL_ERROR "${what} needs ${needed}, which the Debian package ${package} provides "
                          "(scripts/quickstart.sh installs it${otherwise}).")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  hdemo_check_outside_files(${TABLE} ${USE} "${WHAT}" ${OTHERWISE})
endif()
