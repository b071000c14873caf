# Small wrappers that keep each folder's CMakeLists a few lines long.
#
# Rules every CMakeLists of the tree follows:
# - Sources are listed by name, one target's list in one place. Folders that grow by one class
#   per header/source pair (the item groups under core/items/ and their tests, the simulated
#   target's command areas under platform/sim/) take every .cpp directly in the folder instead,
#   through quil_glob_sources: adding an item or a command is adding its files. A glob never
#   reaches into a subfolder it does not name, so tests/ stays out of a library.
# - A folder with tests keeps them in tests/ and adds it with
#       if(QUIL_BUILD_TESTS)
#         add_subdirectory(tests)
#       endif()
# - Outside libraries are linked through targets (imported or found), never by bare name or path.
# - Variables set in a CMakeLists carry the name of what they hold and are not reused for
#   anything else; helpers keep their own variables in function scope.

# quil_glob_sources(<var> [<dir>...] [SUBFOLDERS_OF <dir>])
# Every .cpp directly in each <dir> (relative to the calling folder), and in each subfolder of
# SUBFOLDERS_OF other than tests/. The configure step reruns when a file or folder appears.
function(quil_glob_sources var)
  cmake_parse_arguments(A "" "SUBFOLDERS_OF" "" ${ARGN})
  set(dirs "")
  foreach(dir ${A_UNPARSED_ARGUMENTS})
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND dirs ${dir})
  endforeach()
  if(A_SUBFOLDERS_OF)
    get_filename_component(parent ${A_SUBFOLDERS_OF} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${parent}/*)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${entry} AND NOT entry STREQUAL "${parent}/tests")
        list(APPEND dirs ${entry})
      endif()
    endforeach()
  endif()
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# quil_add_subdirectories()
# Adds every subfolder that has a CMakeLists.txt: for fuzz/ and bench/, where each subfolder is
# one program, so adding a program never edits a list.
function(quil_add_subdirectories)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# quil_plain_directory(): the targets of the calling folder build without the sanitizers. A
# plain python3 carries no sanitizer runtime, so what it loads (the extension module, the
# COM-IO stand-in and the VISA stand-in) is built plain in every build.
function(quil_plain_directory)
  get_directory_property(compile_options COMPILE_OPTIONS)
  list(FILTER compile_options EXCLUDE REGEX "sanitize")
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${compile_options}")
  get_directory_property(link_options LINK_OPTIONS)
  list(FILTER link_options EXCLUDE REGEX "sanitize|no-pie")
  set_directory_properties(PROPERTIES LINK_OPTIONS "${link_options}")
endfunction()

# In the sanitizer build every program carries the sanitizer settings of the suite (leak
# checking on, third-party leaks suppressed), wherever it is started from. A program whose
# QUIL_NO_LEAK_CHECK property is set (the GUI host, see SanitizerDefaults.cpp) runs without the
# leak check unless its environment asks for it.
function(quil_sanitizer_defaults target)
  if(QUIL_SANITIZE)
    # Compiled once for the whole build, in its two forms, and linked into every program as an
    # object.
    if(NOT TARGET quil_sanitizer_defaults_obj)
      foreach(form quil_sanitizer_defaults_obj quil_sanitizer_defaults_no_leak_check_obj)
        add_library(${form} OBJECT ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
        target_compile_definitions(${form} PRIVATE
          QUIL_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt")
        # Plain hooks of the sanitizer runtime: a moc step would find nothing.
        set_target_properties(${form} PROPERTIES AUTOMOC OFF)
      endforeach()
      target_compile_definitions(quil_sanitizer_defaults_no_leak_check_obj PRIVATE QUIL_SANITIZER_NO_LEAK_CHECK)
    endif()
    target_link_libraries(${target} PRIVATE
      $<IF:$<BOOL:$<TARGET_PROPERTY:QUIL_NO_LEAK_CHECK>>,quil_sanitizer_defaults_no_leak_check_obj,quil_sanitizer_defaults_obj>)
  endif()
endfunction()

# quil_optimize_for_size(<target>...)
# Optimized builds of these targets favour size over speed: the calibration items and the RAT
# cores (hundreds of classes whose code runs a few times per item and operation, each time around
# a device call) and the RF plug-ins' controllers (request building and model fitting, once per
# page action). Speed gains little there, while every page of their code that is paged in adds
# to the programs' memory. The tight loops (INI text, value lists, numbers) are in quil_common
# and keep the full optimization.
# At -Oz rather than -Os: their code is a quarter smaller (measured when the simulated target was
# compiled so too: its 2.3 MB of code became 1.7 MB), a whole-handset back-up's peak memory fell
# from about 4.2 to 3.5-3.7 times its item data, and the GUI's selector changes and the tool's
# cost per device call stayed as they were. The simulated target is now compiled without
# optimisation there (quil_compile_stand_in_plain).
function(quil_optimize_for_size)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Oz>)
    # Each function and object in a section of its own: a plug-in's link (--gc-sections) keeps
    # the items and operations it calls and drops the rest of their batch.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
  endforeach()
endfunction()

# quil_compile_stand_in_plain(<target>...)
# Optimised builds compile these stand-ins without optimisation. On a bench the handset's own
# libraries take their place; in the release tree they serve the console programs' examples and
# trials, whose run time they hardly change, while the simulated target at -Oz was the longest
# compilation of the release build (28 s against 11 s at -O0; -O1 took 38 s).
function(quil_compile_stand_in_plain)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  endforeach()
endfunction()

# quil_add_library(<name> [STATIC|SHARED|OBJECT] SOURCES ... [LIBS ...] [INCLUDES ...]
#                  [ROOT <dir>] [BATCH_PER_FOLDER])
# Includes are rooted: a library's headers are named from ROOT (core/ by default), so
# "cores/CLteCore.h" says which library it comes from.
# Its sources compile in batches of QUIL_LIBRARY_BATCH_SIZE (see quil_add_batched_sources);
# BATCH_PER_FOLDER gives each folder's sources batches of their own, so a program that calls
# the code of one folder links that folder's objects only (the item groups of core/items).
function(quil_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED;OBJECT;BATCH_PER_FOLDER" "ROOT" "SOURCES;LIBS;INCLUDES" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  elseif(A_OBJECT)
    set(kind OBJECT)
  endif()
  if(NOT A_ROOT)
    set(A_ROOT ${PROJECT_SOURCE_DIR}/core)
  endif()
  add_library(${name} ${kind})
  if(A_BATCH_PER_FOLDER)
    set_property(TARGET ${name} PROPERTY QUIL_BATCH_PER_FOLDER ON)
  endif()
  quil_add_batched_sources(${name} ${QUIL_LIBRARY_BATCH_SIZE} ${A_SOURCES})
  # A library compiles as one batch: in a section of its own each function and object, so that a
  # plug-in's link (--gc-sections) keeps what the plug-in calls of it, not the whole batch (the
  # IMEI writer's message box brought the page binding, the model lint and the request check).
  if(NOT kind STREQUAL "SHARED")
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
  endif()
  target_include_directories(${name} PUBLIC ${A_ROOT} ${A_INCLUDES})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# quil_add_executable(<name> SOURCES ... [LIBS ...] [PLATFORM_INSIDE])
# A final program: it links the platform (the simulated target unless chosen otherwise).
# PLATFORM_INSIDE (the console programs, which the tests start hundreds of times): in the
# sanitizer build the simulated target's objects are linked into the program itself instead of
# its shared library. The sanitizers give nearly every global of the library a relocation (about
# 160,000), which the loader applied at each start, copying the library's data pages as it went;
# in a program of fixed addresses they are resolved when it is linked. The objects are the ones
# the shared library is made of, so the program runs the same code; other builds, and a build
# against other outside libraries, link the platform as every program does.
function(quil_add_executable name)
  cmake_parse_arguments(A "PLATFORM_INSIDE" "" "SOURCES;LIBS" ${ARGN})
  if(A_PLATFORM_INSIDE AND QUIL_SANITIZE AND QUIL_PLATFORM_IMPL STREQUAL "quilsim")
    # The objects alone, with what the library links: the program compiles as before, against
    # the API headers, with no include folder of the simulated target's own.
    add_executable(${name} ${A_SOURCES} $<TARGET_OBJECTS:quilsim_obj>)
    get_target_property(platform_libs quilsim INTERFACE_LINK_LIBRARIES)
    target_link_libraries(${name} PRIVATE ${A_LIBS} ${platform_libs})
  else()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} quil_platform)
  endif()
  quil_sanitizer_defaults(${name})
endfunction()

# The release build beside this one: the README examples that name build/release run its
# programs, and the console tools' send sweeps run its tools where they are up to date
# (testsupport/README.md).
set(QUIL_RELEASE_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/release CACHE PATH
    "The release build whose programs the README examples that name build/release run")

# quil_add_checkout_paths(<target>)
# Gives a test or bench program quiltest::SourceDir(), TestDataDir(), BinDir(), PluginDir(), VisaDir()
# and ReleaseBinDir() (testsupport/QuilTestPaths.h). The absolute paths go into one small
# generated source instead of compile definitions, so only that file differs between checkouts and every other object of
# the program can come from a compiler cache warmed in another folder.
function(quil_add_checkout_paths target)
  set(QUIL_TEST_SOURCE_DIR ${PROJECT_SOURCE_DIR})
  set(QUIL_TEST_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
  set(QUIL_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
  set(QUIL_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/lib/plugins)
  set(QUIL_TEST_VISA_DIR ${CMAKE_BINARY_DIR}/lib/visa)
  set(QUIL_TEST_RELEASE_BIN_DIR ${QUIL_RELEASE_BUILD_DIR}/bin)
  # They become C string literals.
  foreach(var QUIL_TEST_SOURCE_DIR QUIL_TEST_DATA_DIR QUIL_TEST_BIN_DIR QUIL_TEST_PLUGIN_DIR QUIL_TEST_VISA_DIR
              QUIL_TEST_RELEASE_BIN_DIR)
    string(REPLACE "\\" "\\\\" ${var} "${${var}}")
    string(REPLACE "\"" "\\\"" ${var} "${${var}}")
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/QuilTestPaths.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/testsupport/QuilTestPaths.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
  # Only a few lines: loading a precompiled header would cost more than it saves.
  set_source_files_properties(${generated} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# The files of a library or test program compile in batches: a batch reads the headers and
# emits the template code the files share (Qt's containers, the standard library's, the
# assertions) once instead of once per file, which cuts the time a clean build takes to about a
# third. So the names at file scope of a source, in its anonymous namespace too, differ from those
# of every other source of its library or program, whichever files happen to share a batch (build
# with a batch size of 1000 to see every clash at once). Most clashes are compile errors; two
# file-scope functions of one name but other parameters are not (a call may pick the other file's),
# so those get names of their own too, and a using-directive or a macro at file scope stays inside
# the functions or the file that need it. A source that must not share a batch (one whose objects
# would bring in what some programs of the library must not link) says so with the source property
# QUIL_SOLO. The batch names its
# files from the checkout's top, so it reads the same in every checkout and a compiler cache
# warmed in one serves a clone in another. Batches of up to 1000 files, so nearly every library
# and program is one compilation: a clean build on two cores still has two of them to run at a
# time, and each reads the headers once (a clean build on 2 cores: 611 s, against 831 s in batches of 48).
# A ctest test runs up to this many suites of a program in one process (quil_add_test): a process
# per suite spent about 0.1 s of processor time on the start and the leak check of each short one.
set(QUIL_SUITES_PER_TEST 8 CACHE STRING "Suites of a test program per ctest test (1: each alone)")
set(QUIL_TEST_BATCH_SIZE 1000 CACHE STRING "Files of a test program per compilation (1: each alone)")
set(QUIL_LIBRARY_BATCH_SIZE 1000 CACHE STRING "Files of a library per compilation (1: each alone)")

# quil_add_batched_sources(<target> <batch size> <source>...)
# A target with the property QUIL_BATCH_PER_FOLDER starts a new batch at every folder.
function(quil_add_batched_sources target size)
  set(batch_files "")
  set(batch_count 0)
  set(batch_folder "")
  get_target_property(per_folder ${target} QUIL_BATCH_PER_FOLDER)
  list(LENGTH ARGN source_count)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(solo ${path} QUIL_SOLO)
    # A file the build generates (a resource, say) compiles on its own: included by a batch
    # through the source root, it would reach the dependency log under another name than the
    # build gives it, and an incremental build would not compile the batch again when it changes.
    string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
    if(size LESS_EQUAL 1 OR source_count LESS 2 OR solo OR NOT path MATCHES "\\.cpp$" OR in_build EQUAL 0)
      target_sources(${target} PRIVATE ${path})
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    if(per_folder AND batch_files AND NOT folder STREQUAL batch_folder)
      quil_write_batch(${target} ${batch_count} ${batch_files})
      math(EXPR batch_count "${batch_count} + 1")
      set(batch_files "")
    endif()
    set(batch_folder ${folder})
    # Listed for editors; compiled through the batch.
    target_sources(${target} PRIVATE ${path})
    set_source_files_properties(${path} PROPERTIES HEADER_FILE_ONLY ON)
    file(RELATIVE_PATH rooted ${PROJECT_SOURCE_DIR} ${path})
    list(APPEND batch_files ${rooted})
    list(LENGTH batch_files in_batch)
    if(in_batch EQUAL size)
      quil_write_batch(${target} ${batch_count} ${batch_files})
      math(EXPR batch_count "${batch_count} + 1")
      set(batch_files "")
    endif()
  endforeach()
  if(batch_files)
    quil_write_batch(${target} ${batch_count} ${batch_files})
  endif()
endfunction()

function(quil_write_batch target index)
  set(content "// Generated by the build: one compilation of these files of ${target}.\n")
  foreach(rooted ${ARGN})
    string(APPEND content "#include \"${rooted}\"\n")
  endforeach()
  set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}_batch${index}.cpp)
  # Written at the end of the configure step (quil_write_batches), when it is known whether the
  # target's moc step is on.
  set_property(TARGET ${target} APPEND PROPERTY QUIL_BATCH_FILES ${batch})
  set_property(TARGET ${target} PROPERTY QUIL_BATCH_CONTENT_${index} "${content}")
  target_sources(${target} PRIVATE ${batch})
  # A class in a file's anonymous namespace may be the base of another there (a test's fixture);
  # once the file is included rather than compiled, the compiler would warn about each of them.
  set_source_files_properties(${batch} PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
                              INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
endfunction()

# The folders of the tests' own code, as quil_tree_targets matches a folder ("/<path>/" from the
# top) and as a source's path from the top ("/<path>") matches.
set(QUIL_TEST_FOLDERS "/tests/|^/(bench|testsupport)/")

# quil_tree_targets(<out_var> [COMPILED] [EXCEPT_FOLDERS <regex>] [ONLY_FOLDERS <regex>])
# Every target the tree's folders define, folder by folder from the top, for the functions
# called once at the end of the top-level CMakeLists. COMPILED keeps the libraries and programs
# (no custom or interface targets). EXCEPT_FOLDERS leaves out the folders whose path from the top,
# written "/<path>/", matches; ONLY_FOLDERS keeps only those.
function(quil_tree_targets out_var)
  cmake_parse_arguments(A "COMPILED" "EXCEPT_FOLDERS;ONLY_FOLDERS" "" ${ARGN})
  set(all "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    file(RELATIVE_PATH rooted ${PROJECT_SOURCE_DIR} ${dir})
    if((A_EXCEPT_FOLDERS AND "/${rooted}/" MATCHES "${A_EXCEPT_FOLDERS}") OR
       (A_ONLY_FOLDERS AND NOT "/${rooted}/" MATCHES "${A_ONLY_FOLDERS}"))
      continue()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT A_COMPILED OR type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        list(APPEND all ${target})
      endif()
    endforeach()
  endwhile()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# quil_write_batches()
# Called once, at the end of the top-level CMakeLists, when every target exists: writes the batch
# files of every target (quil_write_batch), each rewritten only when it changes, so a new
# configure step rebuilds nothing. The first batch of a target with a moc step also compiles its
# moc code (mocs_compilation.cpp): on its own, that compilation read the target's headers again,
# which its batch had just read (31 such compilations in the test build).
function(quil_write_batches)
  quil_tree_targets(targets)
  foreach(target ${targets})
    get_target_property(batches ${target} QUIL_BATCH_FILES)
    if(NOT batches)
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    set(index 0)
    foreach(batch ${batches})
      get_target_property(content ${target} QUIL_BATCH_CONTENT_${index})
      if(index EQUAL 0 AND automoc)
        get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
        if(NOT autogen_dir)
          get_target_property(binary_dir ${target} BINARY_DIR)
          set(autogen_dir ${binary_dir}/${target}_autogen)
        endif()
        set(mocs ${autogen_dir}/mocs_compilation.cpp)
        # Named from the batch's own folder, so the batch reads the same in every checkout.
        get_filename_component(batch_dir ${batch} DIRECTORY)
        file(RELATIVE_PATH mocs_from_batch ${batch_dir} ${mocs})
        string(APPEND content "#include \"${mocs_from_batch}\"\n")
        set_source_files_properties(${mocs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()

# quil_add_test(<name> SOURCES ... [LIBS ...] [PROGRAMS ...] [CONNECTED] [WIDGETS] [NO_PLATFORM]
#               [MOC] [COST <seconds>] [WAITS] [SERIAL <regex>] [ALONE <regex>] [TOGETHER <regex>...]
#               [LONG <regex>])
# GoogleTest executable discovered by ctest, on the shared test support (testsupport/): its
# main() makes the application object, and fixtures derive from CQuilTest (own folders, a fresh
# simulated target) or, with CONNECTED, from CConnectedTest (the target connected through the
# connection control). WIDGETS makes the application a QApplication. NO_PLATFORM leaves the
# implementation of the outside APIs to LIBS (the simulator's own tests link its objects).
# PROGRAMS are built before the test, which runs them (CProgramRun). MOC: the program's own files
# declare a Q_OBJECT (test, fuzz and bench programs skip the moc step otherwise; the libraries
# they link have theirs). Every test runs offscreen and with its own temporary folders, so ctest
# may run them in parallel. COST: about how long one of its suites runs; ctest starts the costly
# suites first, so a fresh build (which has no times of an earlier run) does not end waiting for
# a long suite that happened to start last. WAITS: its tests spend seconds waiting on the pauses
# and time-outs of the code they drive and little processor time; its ctest tests (shared by its
# suites as usual) start on a fresh build right after the costly ones, beside the busy tests,
# instead of among the last, where the run ended waiting on them with the cores idle. SERIAL: the suites whose names match run alone (they
# judge wall-clock figures, such as a window's longest stall, which other tests would hold up).
# Up to QUIL_SUITES_PER_TEST suites share one ctest test (one process), but for those that match
# SERIAL or ALONE (the suites that take seconds) and for every suite of a program with a COST.
# TOGETHER: the suites that one of the expressions matches, capturing the same key (the group of
# the alternative that matched), share one ctest test, in the program's order: a suite that takes
# what the others found (the pages their windows listed) finds it there.
# LONG: the suites whose names match run for minutes on two cores, and get a longer ctest limit.
# Called only from a tests/ folder, which its parent adds under if(QUIL_BUILD_TESTS).
function(quil_add_test name)
  cmake_parse_arguments(A "NO_PLATFORM;CONNECTED;WIDGETS;MOC;WAITS" "COST;SERIAL;ALONE;LONG" "SOURCES;LIBS;PROGRAMS;TOGETHER" ${ARGN})
  set(suites_per_test ${QUIL_SUITES_PER_TEST})
  if(NOT A_COST)
    set(A_COST 0)
  else()
    set(suites_per_test 1)
  endif()
  # Below the host suites' cost (60 each), above the console suites' (30 each).
  set(waiting_cost 0)
  if(A_WAITS)
    set(waiting_cost 45)
  endif()
  add_executable(${name})
  if(A_MOC)
    target_sources(${name} PRIVATE ${A_SOURCES})
  else()
    quil_add_batched_sources(${name} ${QUIL_TEST_BATCH_SIZE} ${A_SOURCES})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ${A_MOC})
  # The shared precompiled headers (testsupport/CMakeLists.txt; the widget tests' one holds the Qt
  # Widgets headers too) serve only compilations with their settings: every test program defines
  # what their owners define.
  target_compile_definitions(${name} PRIVATE QT_MESSAGELOGCONTEXT)
  if(A_WIDGETS)
    target_precompile_headers(${name} REUSE_FROM quil_test_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM quil_test_pch)
  endif()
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
  quil_add_checkout_paths(${name})
  quil_sanitizer_defaults(${name})
  set(environment "QT_QPA_PLATFORM=offscreen")
  # The ctest tests of its suites (cmake/QuilDiscoverSuites.cmake), listed after each link.
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(ctest_include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            "-DENVIRONMENT=${environment}" -D TIMEOUT=60 -D COST=${A_COST} -D WAITING_COST=${waiting_cost}
            "-DSERIAL=${A_SERIAL}"
            -D GROUP=${suites_per_test} "-DALONE=${A_ALONE}" "-DTOGETHER=${A_TOGETHER}" "-DLONG=${A_LONG}"
            -D CTEST_FILE=${ctest_file}
            -P ${PROJECT_SOURCE_DIR}/cmake/QuilDiscoverSuites.cmake
    VERBATIM)
  # A changed listing script lists every program's suites again: the program is linked anew.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/QuilDiscoverSuites.cmake)
  file(WRITE ${ctest_include_file}
       "if(EXISTS \"${ctest_file}\")\n"
       "  include(\"${ctest_file}\")\n"
       "else()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_include_file})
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
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL $<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections>)
endfunction()

# quil_add_radio_bench(<tech> PLUGIN <name> PLUGIN_SOURCE <file> TOOL <name> TOOL_SOURCE <file>
#                      [PAGE_CONTROLLERS <file>...] [MODELS <qrc> | RESOURCE_FOLDER <name>]
#                      [ICONS <qrc>] [LIBS <lib>...])
# An RF test plug-in of the usual shape, from the calling folder:
# - quil_<tech>_radio_bench_controller: every Controller/*.cpp but PAGE_CONTROLLERS, with the
#   page models (MODELS, a .qrc, or RESOURCE_FOLDER: every file of Resource/ as one resource of
#   that name), on the framework's page model code (quil_page_model, no widgets, so that the
#   console tool links none), the cores, the items and LIBS;
# - quil_<tech>_radio_bench_view: PAGE_CONTROLLERS (those standing on the framework's controller)
#   with every source and form under View/ and the ICONS resource;
# - the plug-in PLUGIN over PLUGIN_SOURCE, the view library linked whole (the pages declare
#   themselves beside their classes);
# - the console tool TOOL over TOOL_SOURCE and the controller library.
# The folder adds its tests/ as every folder does.
function(quil_add_radio_bench tech)
  cmake_parse_arguments(A "" "PLUGIN;PLUGIN_SOURCE;TOOL;TOOL_SOURCE;MODELS;RESOURCE_FOLDER;ICONS"
                        "PAGE_CONTROLLERS;LIBS" ${ARGN})
  set(controller quil_${tech}_radio_bench_controller)
  set(view quil_${tech}_radio_bench_view)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB controller_sources CONFIGURE_DEPENDS RELATIVE ${dir} Controller/*.cpp)
  if(A_PAGE_CONTROLLERS)
    list(REMOVE_ITEM controller_sources ${A_PAGE_CONTROLLERS})
  endif()
  set(models)
  if(A_RESOURCE_FOLDER)
    quil_add_resource_folder(models ${A_RESOURCE_FOLDER} Resource)
  elseif(A_MODELS)
    qt5_add_resources(models ${A_MODELS})
  endif()
  quil_add_library(${controller} STATIC
    ROOT ${dir}
    SOURCES ${controller_sources} ${models}
    LIBS quil_page_model ${A_LIBS} quil_cores quil_items quil_connection quil_platform_api
         Qt5::Concurrent)
  quil_check_platform_free(${controller})
  # Request building and model fitting run once per page action, each around device calls, as
  # the cores' and items' code does: compiled for size like them.
  quil_optimize_for_size(${controller})

  file(GLOB_RECURSE view_sources CONFIGURE_DEPENDS RELATIVE ${dir} View/*.cpp)
  file(GLOB_RECURSE view_forms CONFIGURE_DEPENDS RELATIVE ${dir} View/*.ui)
  qt5_wrap_ui(forms ${view_forms})
  set(icons)
  if(A_ICONS)
    qt5_add_resources(icons ${A_ICONS})
  endif()
  quil_add_library(${view} STATIC
    ROOT ${dir}
    SOURCES ${A_PAGE_CONTROLLERS} ${view_sources} ${forms} ${icons}
    LIBS ${controller} quil_framework_shell quil_plugin_gui Qt5::Widgets)
  target_include_directories(${view} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  quil_check_platform_free(${view})

  quil_add_plugin(${A_PLUGIN}
    SOURCES ${A_PLUGIN_SOURCE}
    LIBS $<LINK_LIBRARY:WHOLE_ARCHIVE,${view}>)

  # The tool completes a request as the page's form shows it: the forms travel with the tool as
  # resources (":/forms/<form file name>"), read without widgets (framework/check/PageForm.h).
  set(form_list "<RCC>\n  <qresource prefix=\"/forms\">\n")
  foreach(form ${view_forms})
    get_filename_component(form_name ${form} NAME)
    string(APPEND form_list "    <file alias=\"${form_name}\">${dir}/${form}</file>\n")
  endforeach()
  string(APPEND form_list "  </qresource>\n</RCC>\n")
  set(form_qrc ${CMAKE_CURRENT_BINARY_DIR}/${A_TOOL}-forms.qrc)
  file(CONFIGURE OUTPUT ${form_qrc} CONTENT "${form_list}" @ONLY)
  qt5_add_resources(tool_forms ${form_qrc})
  quil_add_executable(${A_TOOL}
    SOURCES ${A_TOOL_SOURCE} ${tool_forms}
    LIBS quil_core_tool quil_model_check ${controller}
    PLATFORM_INSIDE)
  # The tool's one source has nothing for moc: no moc step, and no empty moc file to compile.
  set_target_properties(${A_TOOL} PROPERTIES AUTOMOC OFF)
endfunction()

# quil_use_program_pch(<target>)
# The fuzz targets and benchmarks are a program of one or two files each: every one of them read
# the Qt and standard headers again, which was most of its compile time. Those that run on Qt
# (they link the platform, which brings Qt Core) reuse one precompiled header of them instead,
# made once for the build. Only outside headers belong in it, as in the test programs' one
# (testsupport/CMakeLists.txt); a precompiled header serves only compilations with the settings of
# its owner, so each user defines what the owner defines. The standalone check
# (scripts/check-standalone.sh) compiles their files without it.
function(quil_use_program_pch target)
  if(NOT TARGET quil_program_pch)
    add_library(quil_program_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
    target_link_libraries(quil_program_pch PRIVATE Qt5::Core)
    target_compile_definitions(quil_program_pch PRIVATE QT_MESSAGELOGCONTEXT)
    set_target_properties(quil_program_pch PROPERTIES AUTOMOC OFF)
    target_precompile_headers(quil_program_pch PRIVATE
      <QByteArray> <QCoreApplication> <QDebug> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument>
      <QJsonObject> <QJsonValue> <QMap> <QObject> <QString> <QStringList> <QVector>
      <algorithm> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)
  endif()
  target_compile_definitions(${target} PRIVATE QT_MESSAGELOGCONTEXT)
  target_precompile_headers(${target} REUSE_FROM quil_program_pch)
endfunction()

# The standard headers of the programs and libraries off Qt (quil_plain_pch_owner, quil_cli_pch_owner).
set(QUIL_PLAIN_PCH_HEADERS
  <algorithm> <atomic> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <string> <string_view> <system_error> <thread> <vector>)

# quil_plain_pch_owner(<PIE|PIC> <out_var>)
# The owner of the header of the standard headers that the targets off Qt reuse, made once for
# the build for each kind of code: a header made position-independent for a library (-fPIC)
# serves no program's compilation (-fPIE), and one made for a program no library's. Made in the
# folder of its first user, whose options are the whole build's (only such targets reuse it).
# Its users define nothing it would need to see.
function(quil_plain_pch_owner kind out_var)
  if(kind STREQUAL "PIE")
    set(owner quil_plain_pch_pie)
  else()
    set(owner quil_plain_pch)
  endif()
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF QUIL_NO_SHARED_PCH ON)
    if(kind STREQUAL "PIE")
      set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${owner} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
    target_precompile_headers(${owner} PRIVATE ${QUIL_PLAIN_PCH_HEADERS})
  endif()
  set(${out_var} ${owner} PARENT_SCOPE)
endfunction()

# quil_cli_pch_owner(<out_var>)
# The programs off Qt, most of them on CLI11 (the WLAN stand-ins' and the script stand-ins'
# servers, the update client and proxy, the tools), spent most of their one compilation each on
# CLI11, a library of headers only: reading it, and generating the code of every inline function
# of it that the program reaches, again in each program. In the debug builds they reuse one header
# of the standard headers and CLI11 instead, made so that the code of its inline functions is
# generated once, into an object of its own (`-fpch-codegen`) that each of them links: their
# compilations and links (the script runtime's code among them, QUIL_CLI_PCH) took 29.4 s and
# 27.4 s of processor time, 12.2 s and 10.9 s with it, the header and its object included. That
# object holds every inline function of those headers, some of which call into parts of the
# standard library no program links (the private members of std::filesystem): each program links
# with `--gc-sections`, which leaves out what nothing calls. The optimised builds keep the plain
# header: there the object took longer to compile (8.7 s) than the three console programs on
# CLI11 saved.
function(quil_cli_pch_owner out_var)
  set(owner quil_cli_pch_pie)
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF QUIL_NO_SHARED_PCH ON
                          POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${owner} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} -fpch-codegen)
    target_link_libraries(${owner} PRIVATE CLI11::CLI11)
    target_precompile_headers(${owner} PRIVATE ${QUIL_PLAIN_PCH_HEADERS} <CLI/CLI.hpp>)
    # The header's code: the header itself compiled as an object of the target, each function in
    # a section of its own, so that a program's link leaves out those it does not call. CMake
    # hands a file of a kind it does not know to the compiler as C++ text (-x c++); "-x ast"
    # after it has the compiler read the file as the header it is.
    set(header ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${owner}.dir/cmake_pch.hxx.pch)
    set_source_files_properties(${header} PROPERTIES LANGUAGE CXX GENERATED ON OBJECT_DEPENDS ${header}
                                SKIP_PRECOMPILE_HEADERS ON
                                COMPILE_OPTIONS "-ffunction-sections;-fdata-sections;-Wno-unused-command-line-argument;-x;ast")
    target_sources(${owner} PRIVATE ${header})
  endif()
  set(${out_var} ${owner} PARENT_SCOPE)
endfunction()

# quil_use_plain_program_pch(<target>)
# The fuzz targets off Qt (the WLAN, serial-channel, update and tool parsers) read the standard
# headers again each, which was about 0.7 s of a compilation of 1.2 s. They reuse one header of
# them instead (quil_plain_pch_owner): in the fuzz build they are programs, in the other builds
# object libraries (quil_add_fuzz).
function(quil_use_plain_program_pch target)
  if(QUIL_FUZZ)
    quil_plain_pch_owner(PIE owner)
  else()
    quil_plain_pch_owner(PIC owner)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# quil_add_fuzz(<name> SOURCES ... [LIBS ...] [NO_PLATFORM] [MOC] CORPUS <dir>... [SEED_FILES <file>...])
# SEED_FILES are seeds taken one by one from a folder that holds others (a few small page models
# or example files): they are copied to a folder of the build tree that joins the corpus, as the
# fuzzer takes folders only.
# With QUIL_FUZZ=ON (clang) the target is a real libFuzzer binary. In the other builds its seed
# corpus runs as the test <name>_seeds, in a program it shares with the targets of the same
# libraries (quil_link_fuzz_seed_programs): 71 programs of 13 MB each had been linked, mostly of
# the same libraries, for a run of a second each. The target is then an object library whose
# entry point is named after it, so that several live in one program.
function(quil_add_fuzz name)
  cmake_parse_arguments(A "NO_PLATFORM;MOC" "" "SOURCES;LIBS;CORPUS;SEED_FILES" ${ARGN})
  if(A_SEED_FILES)
    set(seed_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}-seeds)
    file(REMOVE_RECURSE ${seed_dir})
    file(COPY ${A_SEED_FILES} DESTINATION ${seed_dir})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_SEED_FILES})
    list(APPEND A_CORPUS ${seed_dir})
  endif()
  if(QUIL_FUZZ)
    add_executable(${name} ${A_SOURCES})
  else()
    add_library(${name} OBJECT ${A_SOURCES})
    target_compile_definitions(${name} PRIVATE LLVMFuzzerTestOneInput=QuilFuzzSeeds_${name})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ${A_MOC})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # Rooted includes of what the fuzz targets share ("fuzz/...").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(NOT A_NO_PLATFORM)
    target_link_libraries(${name} PRIVATE quil_platform)
    quil_use_program_pch(${name})
  else()
    # Those on Qt get the libraries' header at the end (quil_share_library_pchs).
    quil_linked_closure(${name} linked)
    if(NOT Qt5::Core IN_LIST linked)
      quil_use_plain_program_pch(${name})
    endif()
  endif()
  if(QUIL_FUZZ)
    quil_sanitizer_defaults(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # scripts/fuzz.sh reads the seed folders of each target from here.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets/${name}.corpus "${A_CORPUS}\n")
  else()
    string(MD5 key "${A_NO_PLATFORM};${A_LIBS}")
    string(SUBSTRING ${key} 0 8 key)
    set(program fuzz_seeds_${key})
    get_property(programs GLOBAL PROPERTY QUIL_FUZZ_SEED_PROGRAMS)
    if(NOT program IN_LIST programs)
      set_property(GLOBAL APPEND PROPERTY QUIL_FUZZ_SEED_PROGRAMS ${program})
      set_property(GLOBAL PROPERTY QUIL_FUZZ_SEED_LIBS_${program} ${A_LIBS})
      set_property(GLOBAL PROPERTY QUIL_FUZZ_SEED_NO_PLATFORM_${program} ${A_NO_PLATFORM})
    endif()
    set_property(GLOBAL APPEND PROPERTY QUIL_FUZZ_SEED_TARGETS_${program} ${name})
    add_test(NAME ${name}_seeds COMMAND ${program} ${name} ${A_CORPUS})
    # The same run, for a test that wraps it.
    set_property(GLOBAL PROPERTY QUIL_FUZZ_SEED_RUN_${name} $<TARGET_FILE:${program}> ${name} ${A_CORPUS})
  endif()
endfunction()

# quil_link_fuzz_seed_programs()
# Called once from fuzz/, after every target: links each seed program of quil_add_fuzz of its
# targets' objects, their libraries and the seed driver. The driver, compiled once, lists every
# target weakly (FuzzSeedTargets.inc): a program runs those it holds.
function(quil_link_fuzz_seed_programs)
  if(QUIL_FUZZ)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY QUIL_FUZZ_SEED_PROGRAMS)
  set(rows "")
  foreach(program ${programs})
    get_property(targets GLOBAL PROPERTY QUIL_FUZZ_SEED_TARGETS_${program})
    foreach(t ${targets})
      string(APPEND rows "QUIL_FUZZ_SEED_TARGET(${t})\n")
    endforeach()
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/fuzz/FuzzSeedTargets.inc
       CONTENT "// Generated by the build: every fuzz target of the seed programs.\n${rows}" @ONLY)
  add_library(quil_fuzz_seed_driver OBJECT ${PROJECT_SOURCE_DIR}/fuzz/SeedDriver.cpp)
  target_include_directories(quil_fuzz_seed_driver PRIVATE ${PROJECT_SOURCE_DIR} ${generated})
  set_target_properties(quil_fuzz_seed_driver PROPERTIES AUTOMOC OFF)
  foreach(program ${programs})
    get_property(targets GLOBAL PROPERTY QUIL_FUZZ_SEED_TARGETS_${program})
    get_property(libs GLOBAL PROPERTY QUIL_FUZZ_SEED_LIBS_${program})
    get_property(no_platform GLOBAL PROPERTY QUIL_FUZZ_SEED_NO_PLATFORM_${program})
    add_executable(${program} $<TARGET_OBJECTS:quil_fuzz_seed_driver>)
    # Made of objects only: nothing for moc, nothing compiled to want a shared header.
    set_target_properties(${program} PROPERTIES AUTOMOC OFF QUIL_NO_SHARED_PCH ON)
    target_link_libraries(${program} PRIVATE ${targets} ${libs})
    if(NOT no_platform)
      target_link_libraries(${program} PRIVATE quil_platform)
    endif()
    quil_sanitizer_defaults(${program})
  endforeach()
endfunction()

# quil_add_bench(<name> SOURCES ... [LIBS ...] [MOC])
function(quil_add_bench name)
  cmake_parse_arguments(A "MOC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ${A_MOC})
  target_link_libraries(${name} PRIVATE ${A_LIBS} quil_platform benchmark::benchmark)
  quil_use_program_pch(${name})
  quil_add_checkout_paths(${name})
endfunction()

# quil_check_platform_free(<target>...)
# The shared code compiles against the API headers alone; the implementation is chosen by the
# final programs. Fails the configure step when a library reaches an implementation.
function(quil_check_platform_free)
  foreach(start ${ARGN})
    quil_linked_closure(${start} linked)
    foreach(t ${linked})
      if(t STREQUAL "quil_platform" OR t STREQUAL "quilsim" OR t STREQUAL "quilsim_obj"
         OR t STREQUAL "${QUIL_PLATFORM_IMPL}")
        message(FATAL_ERROR "${start} links the platform implementation through ${t}; "
                            "the shared code may link only quil_platform_api")
      endif()
    endforeach()
  endforeach()
endfunction()

# quil_add_resource_folder(<out_var> <name> <folder>)
# One resource file of every file under <folder> (a plug-in's Resource/), each under its path
# relative to the folder (":/Icon/start.png", ":/LteAfc.json"): a new model or icon is a new
# file there, no list to edit. The generated <name>.qrc is compiled into <out_var>; its data
# is taken in with Q_INIT_RESOURCE(<name>).
function(quil_add_resource_folder out_var name folder)
  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
  list(FILTER files EXCLUDE REGEX "\\.qrc$")
  list(SORT files)
  set(content "<RCC>\n  <qresource prefix=\"/\">\n")
  foreach(file ${files})
    string(APPEND content "    <file alias=\"${file}\">${folder}/${file}</file>\n")
  endforeach()
  string(APPEND content "  </qresource>\n</RCC>\n")
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${content}" @ONLY)
  qt5_add_resources(compiled ${qrc})
  set(${out_var} ${compiled} PARENT_SCOPE)
endfunction()

# quil_add_model_lint(<plug-in folder> <View folder> <Model:Form>...)
# One ctest per page: quil-model-lint checks plugins/<plug-in>/Resource/<Model>.json against
# plugins/<plug-in>/View/<View folder>/<Form>.ui, named <plug-in>_lint_<Model>. A bare <Model>
# (a model whose page is not built yet) is checked on its own.
function(quil_add_model_lint plugin folder)
  foreach(page ${ARGN})
    string(REPLACE ":" ";" pair ${page})
    list(GET pair 0 model)
    list(LENGTH pair parts)
    set(form_file)
    if(parts GREATER 1)
      list(GET pair 1 form)
      set(form_file ${PROJECT_SOURCE_DIR}/plugins/${plugin}/View/${folder}/${form}.ui)
    endif()
    add_test(NAME ${plugin}_lint_${model}
             COMMAND quil-model-lint ${PROJECT_SOURCE_DIR}/plugins/${plugin}/Resource/${model}.json ${form_file})
  endforeach()
endfunction()

# quil_tests_unchecked()
# Called once, at the end of the top-level CMakeLists, when every target exists. In the sanitizer
# build the tests' own code (QUIL_TEST_FOLDERS) compiles without the undefined-behaviour checks
# (15-23% of each of those compilations, which are more than half of the test build), and the
# test programs on the tests' two shared precompiled headers, and those headers, without the
# address checks too (16-26% of what was left). Each program still links both runtimes: every
# allocation of the process, the tests' own among them, goes through the address checker's
# allocator and its leak check at exit, and the libraries, plug-ins, programs, stand-ins and fuzz
# targets keep both sanitizers. A source such a test program compiles that is not its own code (a
# product source, or one the build writes other than its batches, moc and resource files) keeps
# both, and a test source with the property QUIL_TEST_CHECKED (a test whose own stray access the
# checker must report) keeps the address checks; each compiles on its own (QUIL_SOLO), without the
# tests' header. The tests learn what the programs carry from QUIL_SANITIZED_PROGRAMS.
function(quil_tests_unchecked)
  if(NOT QUIL_SANITIZE OR QUIL_FUZZ)
    return()
  endif()
  quil_tree_targets(targets COMPILED ONLY_FOLDERS "${QUIL_TEST_FOLDERS}")
  foreach(target ${targets})
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    target_compile_definitions(${target} PRIVATE QUIL_SANITIZED_PROGRAMS=1)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT target MATCHES "^quil_test_pch(_widgets)?$" AND NOT reused MATCHES "^quil_test_pch(_widgets)?$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH rooted ${PROJECT_SOURCE_DIR} ${path})
      string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
      # The batches, moc and resource files the build writes for the target are its own code.
      if(in_build EQUAL 0 AND path MATCHES "(_batch[0-9]+|mocs_compilation|/qrc_[^/]*)\\.cpp$")
        continue()
      endif()
      if(NOT path MATCHES "\\.(c|cc|cpp)$")
        continue()
      endif()
      get_source_file_property(checked ${path} TARGET_DIRECTORY ${target} QUIL_TEST_CHECKED)
      if(in_build EQUAL 0 OR NOT "/${rooted}" MATCHES "${QUIL_TEST_FOLDERS}")
        set(checks address,undefined)
      elseif(checked)
        set(checks address)
      else()
        continue()
      endif()
      # Its options follow the target's.
      get_source_file_property(batched ${path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
      if(batched)
        message(FATAL_ERROR "${target} compiles ${rooted}, which keeps its checks, in a batch of its "
                            "tests: give it the source property QUIL_SOLO")
      endif()
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                                  COMPILE_OPTIONS -fsanitize=${checks} SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
    target_compile_options(${target} PRIVATE -fno-sanitize=address)
  endforeach()
endfunction()

# quil_share_library_pchs()
# Called once, at the end of the top-level CMakeLists, when every target exists. In the clang
# builds (the test and fuzz builds) each library, plug-in and program on Qt that has no
# precompiled header of its own reuses one of two made once for the build: the Qt Core and
# standard headers, or those plus the Qt Widgets ones for the targets that link Qt Widgets. Their
# compilations (the batches, and the moc compilation of every target with a Q_OBJECT) read those
# headers again each time, about a second of processor time per compilation: the clean build on
# 2 cores took 451 s, 369 s with it. Those off Qt (the WLAN library and its stand-ins, the
# serial channels, the update parts, the tools) reuse the header of the standard headers that
# the fuzz targets off Qt have (quil_plain_pch_owner): their 41 compilations of the test build
# took 48-52 s of processor time without it, 37-41 s with it (that header's program variant
# included; three rounds one after the other, alternately). A new folder inherits it: nothing to
# write in its CMakeLists.
# A precompiled header serves only compilations with the settings of its owner: every user
# defines QT_MESSAGELOGCONTEXT as the owners do; the Qt definitions (QT_CORE_LIB, QT_WIDGETS_LIB)
# come with the Qt targets each links. Targets with C sources, on Python, with compile options
# other than the whole build's (optimisation or sanitizer options of their own) or symbols left
# visible, and those with the property QUIL_NO_SHARED_PCH keep to themselves; so does a source
# with options of its own (SKIP_PRECOMPILE_HEADERS). The standalone check
# (scripts/check-standalone.sh) compiles every file without it, so a file that includes less than
# it uses still fails there.
function(quil_share_library_pchs)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  set(core_headers
    <QByteArray> <QCoreApplication> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QLoggingCategory> <QMap> <QMetaType>
    <QMutex> <QObject> <QPointer> <QRegularExpression> <QSet> <QSharedPointer> <QString>
    <QStringList> <QTextStream> <QThread> <QTimer> <QVariant> <QVector>
    <algorithm> <array> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex> <set>
    <string> <utility> <vector>)
  set(widget_headers
    <QAbstractButton> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QDoubleSpinBox> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel>
    <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPushButton> <QSpinBox> <QStackedWidget>
    <QStatusBar> <QTableWidget> <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)
  add_library(quil_library_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
  target_link_libraries(quil_library_pch PRIVATE Qt5::Core)
  target_precompile_headers(quil_library_pch PRIVATE ${core_headers})
  add_library(quil_widgets_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
  target_link_libraries(quil_widgets_pch PRIVATE Qt5::Widgets)
  target_precompile_headers(quil_widgets_pch PRIVATE ${core_headers} ${widget_headers})
  foreach(owner quil_library_pch quil_widgets_pch)
    target_compile_definitions(${owner} PRIVATE QT_MESSAGELOGCONTEXT)
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF QUIL_NO_SHARED_PCH ON)
  endforeach()

  # A target compiles with the header only when its options are the owners' (those of the
  # whole build, the sanitizers among them): optimisation or sanitizer options of its own would
  # not match the header. In a debug build the options quil_optimize_for_size adds for the other
  # builds are empty and so no difference.
  get_target_property(owner_options quil_library_pch COMPILE_OPTIONS)
  set(build_is_debug OFF)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(build_is_debug ON)
  endif()
  set(release_only_options
    "$<$<NOT:$<CONFIG:Debug>>:-Oz>" "$<$<NOT:$<CONFIG:Debug>>:-ffunction-sections" "-fdata-sections>")
  # Those of quil_compile_stand_in_plain: a header of their own in an optimised build too.
  set(plain_options "$<$<NOT:$<CONFIG:Debug>>:-O0>")

  quil_tree_targets(targets COMPILED)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(opted_out ${target} QUIL_NO_SHARED_PCH)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(sized OFF)
    if(build_is_debug)
      set(all_options "${options}")
      list(REMOVE_ITEM options ${release_only_options} ${plain_options})
      if(NOT "${all_options}" STREQUAL "${options}")
        set(sized ON)
      endif()
    endif()
    # Options of its own beyond the whole build's, in an optimised build those of
    # quil_optimize_for_size among them (see quil_size_pch). In a debug build a target of
    # quil_optimize_for_size with options of its own besides (the items' -ffp-contract=off)
    # gets a header made with them too: the items' nine compilations read the Qt headers
    # again each without it.
    set(own_options "")
    if((NOT build_is_debug OR sized) AND NOT "${options}" STREQUAL "${owner_options}")
      list(LENGTH owner_options owner_count)
      list(LENGTH options count)
      if(count GREATER owner_count)
        list(SUBLIST options 0 ${owner_count} head)
        list(SUBLIST options ${owner_count} -1 own_options)
        if(NOT "${head}" STREQUAL "${owner_options}")
          set(own_options "")
        endif()
      endif()
      if(NOT build_is_debug AND NOT "${own_options}" STREQUAL "${plain_options}")
        foreach(option ${release_only_options})
          if(NOT option IN_LIST own_options)
            set(own_options "")
          endif()
        endforeach()
      endif()
    endif()
    if(opted_out OR own OR reused OR NOT sources OR NOT ("${options}" STREQUAL "${owner_options}" OR own_options))
      continue()
    endif()
    list(FILTER sources INCLUDE REGEX "\\.c$")
    if(sources)
      continue()
    endif()
    # Symbols left visible (the generated SOAP binding) are another setting than the headers'.
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
    if(NOT visibility STREQUAL "hidden" OR NOT inlines_hidden)
      continue()
    endif()
    quil_linked_closure(${target} linked)
    # Python's headers name members "slots", which Qt's headers, read first, make a keyword.
    # (Python's targets are matched by name: they are imported, not built here.)
    set(on_python OFF)
    foreach(t ${linked})
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs MATCHES "Python3::")
        set(on_python ON)
      endif()
    endforeach()
    get_target_property(cli_pch ${target} QUIL_CLI_PCH)
    if(cli_pch AND build_is_debug AND type STREQUAL "STATIC_LIBRARY")
      # A library only programs link (QUIL_CLI_PCH): compiled as they are, and the programs that
      # link it link the header's code too.
      quil_cli_pch_owner(owner)
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
      target_precompile_headers(${target} REUSE_FROM ${owner})
      target_sources(${target} INTERFACE $<TARGET_OBJECTS:${owner}>)
      target_link_options(${target} INTERFACE LINKER:--gc-sections)
      continue()
    endif()
    if(on_python)
      continue()
    endif()
    if(own_options)
      # The optimised builds compile the targets of quil_optimize_for_size at -Oz, which a
      # header made with the build's own optimisation does not serve: each set of their options
      # gets a header of its own, made with them. Without it the calibration items, the cores
      # and the simulated target read the Qt headers again in each of their 27 compilations of
      # the release console programs. None of them is on widgets; one that were keeps to itself.
      if(Qt5::Widgets IN_LIST linked OR NOT Qt5::Core IN_LIST linked)
        continue()
      endif()
      string(MD5 key "${own_options}")
      string(SUBSTRING ${key} 0 8 key)
      set(owner quil_size_pch_${key})
      if(NOT TARGET ${owner})
        add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/ProgramPch.cpp)
        # Made in the top folder, so its own options start with the whole build's as the
        # target's do.
        set_target_properties(${owner} PROPERTIES COMPILE_OPTIONS "${owner_options};${own_options}"
                              AUTOMOC OFF QUIL_NO_SHARED_PCH ON)
        target_link_libraries(${owner} PRIVATE Qt5::Core)
        target_compile_definitions(${owner} PRIVATE QT_MESSAGELOGCONTEXT)
        target_precompile_headers(${owner} PRIVATE ${core_headers})
      endif()
    elseif(Qt5::Widgets IN_LIST linked)
      set(owner quil_widgets_pch)
    elseif(Qt5::Core IN_LIST linked)
      set(owner quil_library_pch)
    else()
      # Off Qt (the WLAN library and its stand-ins, the serial channels, the update parts, the
      # tools): the standard headers, which were most of the time of their small compilations.
      if(type STREQUAL "EXECUTABLE" AND build_is_debug)
        quil_cli_pch_owner(owner)
        target_link_libraries(${target} PRIVATE ${owner})
        target_link_options(${target} PRIVATE LINKER:--gc-sections)
      elseif(type STREQUAL "EXECUTABLE")
        quil_plain_pch_owner(PIE owner)
      else()
        quil_plain_pch_owner(PIC owner)
      endif()
      target_precompile_headers(${target} REUSE_FROM ${owner})
      continue()
    endif()
    target_compile_definitions(${target} PRIVATE QT_MESSAGELOGCONTEXT)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

# quil_moc_own_headers()
# Called once at the end of the top-level CMakeLists, when every target exists: the product
# targets' moc steps run through cmake/QuilMoc.sh.in, which hides the standard library's and the
# system's include folders from moc (see there). The test programs, fuzz targets and benchmarks
# keep the plain moc.
function(quil_moc_own_headers)
  get_target_property(moc Qt5::moc IMPORTED_LOCATION)
  set(QUIL_QT_MOC ${moc})
  set(kept ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  foreach(module Core Concurrent Gui Widgets Xml Test)
    if(TARGET Qt5::${module})
      get_target_property(module_dirs Qt5::${module} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND kept ${module_dirs})
    endif()
  endforeach()
  set(patterns "")
  foreach(dir ${kept})
    # Moc is handed the folders as the build names them: without a trailing or doubled slash.
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND patterns "-I'${dir}'" "-I'${dir}'/*")
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns "|" QUIL_MOC_KEPT_INCLUDES)
  set(wrapper ${PROJECT_BINARY_DIR}/quil-moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/QuilMoc.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  quil_tree_targets(targets COMPILED EXCEPT_FOLDERS "${QUIL_TEST_FOLDERS}|^/fuzz/")
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()

# quil_linked_closure(<target> <out_var>): every target <target> links, directly or through
# others (generator expressions and plain names passed over).
function(quil_linked_closure start out_var)
  set(todo ${start})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(t MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(t ${CMAKE_MATCH_1})
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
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
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()
