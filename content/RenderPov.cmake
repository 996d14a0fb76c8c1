# SPDX-License-Identifier: GPL-3.0-or-later
# Renders one POV-Ray picture, run as a script from the build:
#   cmake -DPOVRAY=... -DFOLDER=... -DNAME=... -DWIDTH=... -DHEIGHT=... -DOUTPUT=... -P RenderPov.cmake
# POV-Ray runs in the folder (its includes are found there), deterministically (no jitter), with its
# messages kept back unless it fails; the picture is written aside and renamed into place.
set(part ${OUTPUT}.part.png)
execute_process(
  COMMAND ${POVRAY} +I${NAME}.pov +O${part} +W${WIDTH} +H${HEIGHT} +FN8 +A0.2 +AM2 +R3 -J +Q11 -D -V +WT2 +L.
          Declare=Width=${WIDTH} Declare=Height=${HEIGHT}
  WORKING_DIRECTORY ${FOLDER}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${part})
  file(REMOVE ${part})
  message(FATAL_ERROR "${FOLDER}/${NAME}.pov: POV-Ray failed (${result}):\n${output}")
endif()
file(RENAME ${part} ${OUTPUT})
