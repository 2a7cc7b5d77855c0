# The solver-alone duel plays the very games the demo plays through pictures:
# the same wins for each policy (the default and the safest cell alone), under
# each rule.
foreach(rule winmine uniform)
  execute_process(COMMAND ${QUIBRA} demo --level intermediate --games 40 --exact --rule ${rule}
                          --compare-policy safest
                  RESULT_VARIABLE rc OUTPUT_VARIABLE demo ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT demo MATCHES "^win rate: [0-9.]+% \\(([0-9]+)/40\\)")
    message(FATAL_ERROR "no demo win rate (${rule}): ${demo}${err}")
  endif()
  set(demoProgress ${CMAKE_MATCH_1})
  if(NOT demo MATCHES "\nthe other policy: [0-9.]+% \\(([0-9]+)/40\\)")
    message(FATAL_ERROR "no second policy in the demo (${rule}): ${demo}")
  endif()
  set(demoSafest ${CMAKE_MATCH_1})
  execute_process(COMMAND ${DUEL} intermediate 40 1 ${rule} secondary safest
                  RESULT_VARIABLE rc OUTPUT_VARIABLE duel ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT duel MATCHES
     "^secondary ${rule}: [0-9.]+% \\(([0-9]+)\\) vs safest [0-9.]+% \\(([0-9]+)\\) over 40 games")
    message(FATAL_ERROR "no duel result (${rule}): ${duel}${err}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL demoProgress OR NOT CMAKE_MATCH_2 EQUAL demoSafest)
    message(FATAL_ERROR "the duel and the demo differ (${rule}): ${duel} against ${demo}")
  endif()
endforeach()
