include(GoogleTest)

# In the sanitizer build every program carries the sanitizer settings of the suite (leak
# checking on, third-party leaks suppressed), wherever it is started from.
function(quil_sanitizer_defaults target)
  if(QUIL_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    target_compile_definitions(${target} PRIVATE
      QUIL_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt")
  endif()
endfunction()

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
  quil_sanitizer_defaults(${name})
endfunction()

# quil_add_test(<name> SOURCES ... [LIBS ...] [PROGRAMS ...] [CONNECTED] [WIDGETS] [NO_PLATFORM])
# GoogleTest executable discovered by ctest, on the shared test support (testsupport/): its
# main() makes the application object, and fixtures derive from CQuilTest (own folders, a fresh
# simulated target) or, with CONNECTED, from CConnectedTest (the target connected through the
# connection control). WIDGETS makes the application a QApplication. NO_PLATFORM leaves the
# implementation of the outside APIs to LIBS (the simulator's own tests link its objects).
# PROGRAMS are built before the test, which runs them (CProgramRun). Every test runs offscreen
# and with its own temporary folders, so ctest may run them in parallel.
function(quil_add_test name)
  if(NOT QUIL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "NO_PLATFORM;CONNECTED;WIDGETS" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_PROGRAMS)
    add_dependencies(${name} ${A_PROGRAMS})
  endif()
  set(main quil_test_main)
  if(A_WIDGETS)
    set(main quil_test_main_widgets)
  endif()
  set(support quil_test_support)
  if(A_CONNECTED)
    set(support quil_test_support_connected)  # brings quil_test_support
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${support} ${main} GTest::gtest GTest::gmock Qt5::Core Qt5::Test)
  if(NOT A_NO_PLATFORM)
    target_link_libraries(${name} PRIVATE quil_platform)
  endif()
  target_compile_definitions(${name} PRIVATE QUIL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QUIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             QUIL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  quil_sanitizer_defaults(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quil_add_plugin(<name> SOURCES ... [LIBS ...] [DEFINITIONS ...])
# A Qt plug-in the host loads (lib/plugins/<name>.so). It carries its own static copy of the
# shared code it links, every symbol of which stays inside the plug-in: the cores and capability
# caches of two plug-ins in one host are their own. Only Qt's plug-in entry points are exported.
function(quil_add_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} quil_platform)
  if(A_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/plugins)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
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
