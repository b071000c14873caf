# Checks over the sources themselves, run as tests: a call whose answer another argument of the
# same call reads depends on the compiler's order of argument evaluation (scripts/
# check-evaluation-order.py), and the check's own cases.
set(quil_checked_folders core cli plugins platform wlan update script tools testsupport fuzz bench)
add_test(NAME EvaluationOrderCheck
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-evaluation-order.py ${quil_checked_folders}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME EvaluationOrderCheckCases
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-evaluation-order.py --self-test)
# The plug-in framework's folders are layers: includes run one way, one library per level
# (scripts/check-framework-layers.py), and the check's own cases.
add_test(NAME FrameworkLayersCheck
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-framework-layers.py ${PROJECT_SOURCE_DIR})
add_test(NAME FrameworkLayersCheckCases
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-framework-layers.py --self-test)
# No umbrella header of a Qt module (cmake/CheckQtUmbrellaIncludes.cmake).
add_test(NAME QtUmbrellaIncludeCheck
         COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR} "-DFOLDERS=${quil_checked_folders}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckQtUmbrellaIncludes.cmake)
# The moc step of the product targets (quil_moc_own_headers) writes what plain moc writes, from a
# target's whole list of include folders, and leaves the standard library's headers unread.
get_target_property(quil_moc_check_includes Qt5::Widgets INTERFACE_INCLUDE_DIRECTORIES)
add_test(NAME OwnHeadersMocCheck
         COMMAND ${CMAKE_COMMAND} -D WRAPPER=${PROJECT_BINARY_DIR}/quil-moc.sh
                 -D MOC=$<TARGET_FILE:Qt5::moc> -D CXX=${CMAKE_CXX_COMPILER}
                 -D HEADER=${PROJECT_SOURCE_DIR}/cmake/tests/MocFixture.h
                 "-DINCLUDES=${PROJECT_SOURCE_DIR};${quil_moc_check_includes};${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}"
                 -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/own-headers-moc-check
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckOwnHeadersMoc.cmake)
