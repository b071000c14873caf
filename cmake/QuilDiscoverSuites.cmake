# Writes the ctest tests of one test program: its GoogleTest suites, whose tests then run in one
# process. A process per test spends most of the run starting sanitizer programs and setting up the
# simulated target again; even a process per suite did, for the short suites (the start and the
# leak check at exit alone cost about 0.1 s of processor time in each). So up to GROUP suites share
# one ctest test, named after its suites joined by "+" (`ctest -R <suite>` still finds it, and the
# output of a failed one names the failed tests with their suites). Suites that match SERIAL or
# ALONE (the long ones), and disabled ones, keep a test of their own, named after the suite.
# Suites that match an expression of TOGETHER (a list) share one test with every other suite that
# the same expression matches capturing the same key (its group that matched: an alternative
# captures one each), in the order they come: suites that take what others of the program
# found (a listing of the same windows) run in their process. A group with a LONG suite gets its
# limit.
# Run after each link of the program (quil_add_test):
#   cmake -D PROGRAM=<file> -D WORKING_DIR=<dir> -D ENVIRONMENT=<a=1;b=2> -D TIMEOUT=<s>
#         [-D COST=<s>] [-D WAITING_COST=<cost of each test>]
#         [-D SERIAL=<regex of suites that run alone>] [-D GROUP=<suites per test>]
#         [-D ALONE=<regex of suites with a test of their own>]
#         [-D TOGETHER=<regexes of suites that share a test, each capturing its key>]
#         [-D LONG=<regex of suites that run for minutes>] -D CTEST_FILE=<file>
#         -P QuilDiscoverSuites.cmake

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                TIMEOUT ${TIMEOUT}
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

if(NOT GROUP OR GROUP LESS 1)
  set(GROUP 1)
endif()

# A suite is a line without blanks that ends in "." once the "  # TypeParam = ..." and
# "  # GetParam() = ..." notes are gone; the rest are its tests (indented) and the greeting of
# gtest_main. Names hold no brackets or semicolons, so the lines split into a list safely.
string(REGEX REPLACE "  # [^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
# One ctest test that runs the suites given.
function(quil_write_suites_test)
  list(JOIN ARGN "+" test_name)
  list(TRANSFORM ARGN APPEND ".*" OUTPUT_VARIABLE patterns)
  list(JOIN patterns ":" filter)
  string(APPEND script
         "add_test([==[${test_name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[${test_name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
         " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  if(COST)
    list(LENGTH ARGN suite_count)
    math(EXPR test_cost "${COST} * ${suite_count}")
    string(APPEND script "set_tests_properties([==[${test_name}]==] PROPERTIES COST ${test_cost})\n")
  elseif(WAITING_COST)
    # A test that mostly waits: the same cost however many suites it holds.
    string(APPEND script "set_tests_properties([==[${test_name}]==] PROPERTIES COST ${WAITING_COST})\n")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(shared "")
set(together_keys "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+)\\.$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  set(key "")
  if(NOT suite MATCHES "(^|/)DISABLED_")
    set(index 0)
    foreach(together IN LISTS TOGETHER)
      if(key STREQUAL "" AND suite MATCHES "${together}")
        # The group that matched: each alternative of the expression captures one.
        set(key "${index}_${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endif()
  if(NOT key STREQUAL "")
    list(FIND together_keys "${key}" known)
    if(known EQUAL -1)
      list(APPEND together_keys "${key}")
    endif()
    list(APPEND together_${key} "${suite}")
    continue()
  endif()
  set(alone OFF)
  if(GROUP EQUAL 1 OR (SERIAL AND suite MATCHES "${SERIAL}") OR (ALONE AND suite MATCHES "${ALONE}")
     OR suite MATCHES "(^|/)DISABLED_")
    set(alone ON)
  endif()
  if(NOT alone)
    list(APPEND shared "${suite}")
    list(LENGTH shared shared_count)
    if(shared_count EQUAL GROUP)
      quil_write_suites_test(${shared})
      set(shared "")
    endif()
    continue()
  endif()
  quil_write_suites_test(${suite})
  if(SERIAL AND suite MATCHES "${SERIAL}")
    # Label "serial": scripts/test.sh runs these first, beside the optimised build at the lowest
    # priority, and again alone when one could not judge its figure there (a gtest skip).
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES RUN_SERIAL TRUE LABELS serial"
           " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
  if(LONG AND suite MATCHES "${LONG}")
    # Minutes on two busy cores, near ctest's usual limit: such a suite gets 600 s. Each of its
    # tests still ends at its own time limit (testsupport/QuilTestMain.cpp), so a hang fails as
    # soon.
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT 600)\n")
  endif()
  if(suite MATCHES "(^|/)DISABLED_")
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES DISABLED TRUE)\n")
  endif()
endforeach()
if(shared)
  quil_write_suites_test(${shared})
endif()
foreach(key IN LISTS together_keys)
  quil_write_suites_test(${together_${key}})
  set(long_member OFF)
  foreach(suite IN LISTS together_${key})
    if(LONG AND suite MATCHES "${LONG}")
      set(long_member ON)
    endif()
  endforeach()
  if(long_member)
    list(JOIN together_${key} "+" test_name)
    string(APPEND script "set_tests_properties([==[${test_name}]==] PROPERTIES TIMEOUT 600)\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
