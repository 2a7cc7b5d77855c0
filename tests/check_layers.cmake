# The layer check passes on the sources, and fails on a tree with an upward
# include and a Windows header outside the Windows platform planted in it.
execute_process(COMMAND bash ${SCRIPT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sources break the layers:\n${err}")
endif()
set(planted ${WORK}/planted)
file(REMOVE_RECURSE ${planted})
file(WRITE ${planted}/solver/uses_ui.h "#pragma once\n#include \"ui/overlay.h\"\n")
file(WRITE ${planted}/app/uses_windows.cpp "#include <windows.h>\n")
file(WRITE ${planted}/board/fine.h "#pragma once\n#include \"image/image.h\"\n")
execute_process(COMMAND bash ${SCRIPT} ${planted} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "solver includes from ui, a layer above it"
   OR NOT err MATCHES "<windows.h> outside platform/win32" OR err MATCHES "fine.h")
  message(FATAL_ERROR "the planted includes were not caught as they should be (${rc}):\n${err}")
endif()
