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
# Several games: the win rate with its interval, the same on any number of
# threads; in exact mode too.
foreach(mode "" "--exact")
  set(rates "")
  foreach(threads 1 3)
    execute_process(COMMAND ${QUIBRA} demo --level beginner --games 6 --threads ${threads} ${mode}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT out MATCHES
       "^win rate: [0-9.]+% \\([0-6]/6\\), 95% interval [0-9.]+-[0-9.]+%; [0-9.]+ ms of processor time per game\n$")
      message(FATAL_ERROR "no win rate (${mode}, ${threads} threads): ${out}${err}")
    endif()
    string(REGEX REPLACE ";.*" "" rate "${out}")
    list(APPEND rates "${rate}")
  endforeach()
  list(GET rates 0 one)
  list(GET rates 1 three)
  if(NOT one STREQUAL three)
    message(FATAL_ERROR "the threads changed the result (${mode}): ${one} against ${three}")
  endif()
endforeach()
# Two policies on the same games: the win rate of each and their paired
# difference. A policy compared with itself differs on no game.
execute_process(COMMAND ${QUIBRA} demo --level beginner --games 8 --exact --rule uniform
                        --compare-policy progress
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES
   "\nthe other policy: [0-9.]+% \\([0-8]/8\\); paired difference \\+0.00 points, 95% interval [-+]0.00 to \\+0.00 \\(0 games won by this policy only, 0 by the other only\\)\n$")
  message(FATAL_ERROR "no paired comparison: ${out}${err}")
endif()
