# cmake -P script: IncludesPointDown.cmake fails on a tree with an include
# that points up, one that points sideways and Qt outside the Qt view, and
# passes on one whose includes point down. WORK_DIR is a scratch folder.
set(cases
  "up|editors/Pen.cpp|#include \"settings/BaseItems.h\"|fails"
  "sideways platform|platform/toolkit/Dialog.cpp|#include \"scene/SbColor.h\"|fails"
  "into the monitor|platform/vectorize/Writer.h|#include \"monitor/PoPrintMonitor.h\"|fails"
  "Qt in vectorize|platform/vectorize/Writer.cpp|#include <QPainter>|fails"
  "down|formats/Items.cpp|#include \"items/ItemID.h\"|passes"
  "own folder and below|platform/qt/Row.cpp|#include \"toolkit/PoXtDialog.h\"|passes")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 line)
  list(GET fields 3 expected)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(WRITE ${WORK_DIR}/${file} "// fixture\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}
                          -P ${CMAKE_CURRENT_LIST_DIR}/IncludesPointDown.cmake
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(expected STREQUAL "fails" AND result EQUAL 0)
    message(SEND_ERROR "${name}: the check passed a tree that breaks the layers")
  elseif(expected STREQUAL "passes" AND NOT result EQUAL 0)
    message(SEND_ERROR "${name}: the check failed a tree whose includes point down")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
