# Checks over the sources themselves, run as tests: a call whose answer another argument of the
# same call reads depends on the compiler's order of argument evaluation (scripts/
# check-evaluation-order.py), and the check's own cases.
set(quil_checked_folders core cli plugins platform wlan update script tools testsupport fuzz bench)
add_test(NAME EvaluationOrderCheck
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-evaluation-order.py ${quil_checked_folders}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME EvaluationOrderCheckCases
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-evaluation-order.py --self-test)
# No umbrella header of a Qt module (cmake/CheckQtUmbrellaIncludes.cmake).
add_test(NAME QtUmbrellaIncludeCheck
         COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR} "-DFOLDERS=${quil_checked_folders}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckQtUmbrellaIncludes.cmake)
