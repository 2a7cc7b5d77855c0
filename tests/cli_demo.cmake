# Runs `quibra demo` as the README does and checks that it plays a game to its
# end and writes the main window's picture.
execute_process(COMMAND ${QUIBRA} demo --level expert --seed 9 --out ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quibra demo failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "move 1: open \\([0-9]+, [0-9]+\\)")
  message(FATAL_ERROR "no moves printed: ${out}")
endif()
if(NOT out MATCHES "\n(won|lost) after [0-9]+ moves: 確定地雷: [0-9]+のこり [0-9]+ます( / [^\n]+)?\n$")
  message(FATAL_ERROR "no result line: ${out}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no picture written")
endif()
execute_process(COMMAND ${QUIBRA} demo --level beginner --games 5
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^win rate: [0-9.]+% \\([0-5]/5\\)\n$")
  message(FATAL_ERROR "no win rate: ${out}")
endif()
