include(GoogleTest)

# In the sanitizer build every program carries the sanitizer settings of the suite (leak
# checking on, third-party leaks suppressed), wherever it is started from.
function(quil_sanitizer_defaults target)
  if(QUIL_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
    target_compile_definitions(${target} PRIVATE
      QUIL_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt")
  endif()
endfunction()

# quil_add_library(<name> [STATIC|SHARED] SOURCES ... [LIBS ...] [INCLUDES ...])
function(quil_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDES})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# quil_add_executable(<name> SOURCES ... [LIBS ...])
function(quil_add_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
  quil_sanitizer_defaults(${name})
endfunction()

# quil_add_test(<name> SOURCES ... [LIBS ...] [PROPERTIES ...])
# GoogleTest executable discovered by ctest. Every test runs offscreen and with its own
# temporary folders, so ctest may run them in parallel.
function(quil_add_test name)
  if(NOT QUIL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Qt5::Core Qt5::Test)
  # Header-only helpers every test folder may use.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE QUIL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QUIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             QUIL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  quil_sanitizer_defaults(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quil_add_fuzz(<name> SOURCES ... [LIBS ...] CORPUS <dir>)
# In the normal build the target is linked with a small driver that runs it over its seed
# corpus as a test; with QUIL_FUZZ=ON (clang) it becomes a real libFuzzer binary.
function(quil_add_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  quil_sanitizer_defaults(${name})
  if(QUIL_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # scripts/fuzz.sh reads the seed folders of each target from here.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets/${name}.corpus "${A_CORPUS}\n")
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/SeedDriver.cpp)
    add_test(NAME ${name}_seeds COMMAND ${name} ${A_CORPUS})
  endif()
endfunction()

# quil_add_bench(<name> SOURCES ... [LIBS ...])
function(quil_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
