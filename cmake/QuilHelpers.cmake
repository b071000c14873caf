include(GoogleTest)

# Small wrappers that keep each folder's CMakeLists a few lines long.

# quil_add_library(<name> [STATIC|SHARED|OBJECT] SOURCES ... [LIBS ...] [INCLUDES ...]
#                  [ROOT <dir>])
# Includes are rooted: a library's headers are named from ROOT (core/ by default), so
# "cores/CLteCore.h" says which library it comes from.
function(quil_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED;OBJECT" "ROOT" "SOURCES;LIBS;INCLUDES" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  elseif(A_OBJECT)
    set(kind OBJECT)
  endif()
  if(NOT A_ROOT)
    set(A_ROOT ${PROJECT_SOURCE_DIR}/core)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${A_ROOT} ${A_INCLUDES})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# quil_add_executable(<name> SOURCES ... [LIBS ...])
# A final program: it links the platform (the simulated target unless chosen otherwise).
function(quil_add_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} quil_platform)
endfunction()

# quil_add_test(<name> SOURCES ... [LIBS ...] [NO_PLATFORM] [DEPENDS <target>...])
# GoogleTest executable discovered by ctest. Every test runs offscreen and with its own
# temporary folders, so ctest may run them in parallel. DEPENDS names programs the tests start.
# Called only from a tests/ folder, which its parent adds under if(QUIL_BUILD_TESTS).
function(quil_add_test name)
  cmake_parse_arguments(A "NO_PLATFORM" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Qt5::Core Qt5::Test)
  if(NOT A_NO_PLATFORM)
    target_link_libraries(${name} PRIVATE quil_platform)
  endif()
  target_compile_definitions(${name} PRIVATE QUIL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QUIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             QUIL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# quil_add_fuzz(<name> SOURCES ... [LIBS ...] [NO_PLATFORM] CORPUS <dir>)
# In the normal build the target is linked with a small driver that runs it over its seed
# corpus as a test; with QUIL_FUZZ=ON (clang) it becomes a real libFuzzer binary.
function(quil_add_fuzz name)
  cmake_parse_arguments(A "NO_PLATFORM" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(NOT A_NO_PLATFORM)
    target_link_libraries(${name} PRIVATE quil_platform)
  endif()
  if(QUIL_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/SeedDriver.cpp)
    add_test(NAME ${name}_seeds COMMAND ${name} ${A_CORPUS})
    set_tests_properties(${name}_seeds PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

# quil_add_bench(<name> SOURCES ... [LIBS ...])
function(quil_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} quil_platform benchmark::benchmark)
endfunction()

# quil_check_platform_free(<target>...)
# The shared code compiles against the API headers alone; the implementation is chosen by the
# final programs. Fails the configure step when a library reaches an implementation.
function(quil_check_platform_free)
  foreach(start ${ARGN})
    set(todo ${start})
    set(seen "")
    while(todo)
      list(POP_FRONT todo t)
      if(t IN_LIST seen OR NOT TARGET ${t})
        continue()
      endif()
      list(APPEND seen ${t})
      if(t STREQUAL "quil_platform" OR t STREQUAL "quilsim" OR t STREQUAL "quilsim_obj"
         OR t STREQUAL "${QUIL_PLATFORM_IMPL}")
        message(FATAL_ERROR "${start} links the platform implementation through ${t}; "
                            "the shared code may link only quil_platform_api")
      endif()
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${t} LINK_LIBRARIES)
        if(libs)
          list(APPEND todo ${libs})
        endif()
      endif()
      get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
      if(ilibs)
        list(APPEND todo ${ilibs})
      endif()
    endwhile()
  endforeach()
endfunction()
