# Runs `quibra analyse` on the shipped example as the README does and checks
# that it prints a status line and writes the annotated picture.
execute_process(COMMAND ${QUIBRA} analyse ${EXAMPLE} --out ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quibra analyse failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "^確定地雷: [0-9]+のこり [0-9]+ます\n$")
  message(FATAL_ERROR "unexpected status line: ${out}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no annotated picture written")
endif()
