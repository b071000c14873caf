# Writes the ctest tests of one test program: one test per GoogleTest suite, whose tests then run
# in one process. A process per test spends most of the run starting sanitizer programs and
# setting up the simulated target again. Run after each link of the program (quil_add_test):
#   cmake -D PROGRAM=<file> -D WORKING_DIR=<dir> -D ENVIRONMENT=<a=1;b=2> -D TIMEOUT=<s>
#         [-D COST=<s>] [-D SERIAL=<regex of suites that run alone>] -D CTEST_FILE=<file>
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

# A suite is a line without blanks that ends in "." once the "  # TypeParam = ..." and
# "  # GetParam() = ..." notes are gone; the rest are its tests (indented) and the greeting of
# gtest_main. Names hold no brackets or semicolons, so the lines split into a list safely.
string(REGEX REPLACE "  # [^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+)\\.$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND script
         "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
         "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
         " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  if(COST)
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES COST ${COST})\n")
  endif()
  if(SERIAL AND suite MATCHES "${SERIAL}")
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES RUN_SERIAL TRUE)\n")
  endif()
  if(suite MATCHES "(^|/)DISABLED_")
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES DISABLED TRUE)\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
