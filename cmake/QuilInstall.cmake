# cmake --install <build> --prefix <P>: the suite in the usual layout, relocatable.
#
#   <P>/bin/                  every program, and the script runtime's modules beside it (the
#                             runtime searches its own folder first)
#   <P>/QuilConsoleTool       the console launcher, which starts bin/QuilCLI below its own folder
#   <P>/lib/quil/             the shared libraries: the simulated target, the WLAN test library
#                             and its settings file, the update libraries, the tap generator
#   <P>/lib/quil/plugins/     the GUI plug-ins QuilHost loads
#   <P>/lib/quil/visa/        the VISA runtime stand-in
#   <P>/lib/quil/python/      the script modules for a plain python3 (PYTHONPATH)
#   <P>/share/quil/examples/  setting files, target profiles (examples/profiles/), scripts
#   <P>/configs/              the connection and user settings folder (<program folder>/../configs)
#
# The build tree has the same shape with lib/ for lib/quil/, so a program or library that finds
# another by its own location needs one rule for both (connection/QuilPaths.h). Every RUNPATH
# is relative to its binary ($ORIGIN), in the build tree and in the install alike: both move.
#
# The programs, libraries and plug-ins are found by walking the tree's targets once, at the
# end of the configure step: a new program is installed without a list to extend. Tests, fuzz
# targets, benchmarks and the test support stay in the build.

set(QUIL_SUITE_NAME quil)
set(QUIL_INSTALL_LIBDIR lib/${QUIL_SUITE_NAME})
set(QUIL_INSTALL_DATADIR share/${QUIL_SUITE_NAME})

# quil_install_destination(<build output folder> <out_var>): where a binary built into that
# folder goes in the install.
function(quil_install_destination output out_var)
  file(RELATIVE_PATH rooted ${CMAKE_BINARY_DIR} ${output})
  if(rooted STREQUAL "")
    set(destination .)
  elseif(rooted STREQUAL "bin")
    set(destination bin)
  elseif(rooted STREQUAL "lib")
    set(destination ${QUIL_INSTALL_LIBDIR})
  elseif(rooted MATCHES "^lib/(.+)$")
    set(destination ${QUIL_INSTALL_LIBDIR}/${CMAKE_MATCH_1})
  elseif(rooted STREQUAL "python")
    set(destination ${QUIL_INSTALL_LIBDIR}/python)
  else()
    set(destination "")
  endif()
  set(${out_var} ${destination} PARENT_SCOPE)
endfunction()

# quil_install_runpath(<build output folder> <install destination> <out_var>): the RUNPATH of a
# binary built into that folder and installed there: the library folder from the binary's own,
# in the build tree and in the install (one entry where both are the same way up). The binary
# carries it from its link on (BUILD_WITH_INSTALL_RPATH), so installing copies it unchanged:
# an RUNPATH rewritten at install time is padded in the build tree with an empty entry, which the
# loader reads as the working folder.
function(quil_install_runpath output destination out_var)
  file(RELATIVE_PATH in_install /${destination} /${QUIL_INSTALL_LIBDIR})
  file(RELATIVE_PATH in_build ${output} ${CMAKE_BINARY_DIR}/lib)
  set(entries "")
  foreach(up ${in_install} ${in_build})
    string(REGEX REPLACE "/$" "" up "${up}")
    if(up STREQUAL "")
      set(entry "$ORIGIN")
    else()
      set(entry "$ORIGIN/${up}")
    endif()
    if(NOT entry IN_LIST entries)
      list(APPEND entries ${entry})
    endif()
  endforeach()
  set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

# quil_install_suite(): called once at the end of the top-level CMakeLists.
function(quil_install_suite)
  quil_tree_targets(targets EXCEPT_FOLDERS "/tests/|^/(fuzz|bench|testsupport)/")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
      set(kind RUNTIME)
    elseif(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY)$")
      get_target_property(output ${target} LIBRARY_OUTPUT_DIRECTORY)
      set(kind LIBRARY)
    else()
      continue()
    endif()
    if(NOT output)
      if(kind STREQUAL "RUNTIME")
        set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
      else()
        set(output ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
      endif()
    endif()
    quil_install_destination(${output} destination)
    if(destination STREQUAL "")
      message(FATAL_ERROR "${target} is built into ${output}, which has no place in the install "
                          "(cmake/QuilInstall.cmake)")
    endif()
    quil_install_runpath(${output} ${destination} runpath)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${runpath}" BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${target} ${kind} DESTINATION ${destination})
  endforeach()

  # The script runtime's modules beside it, as in the build's bin/ (the build copies the device
  # module and the COM-IO stand-in it loads from its own folder there), with the module the
  # start-up imports. The copies link none of the suite's libraries: no RUNPATH.
  foreach(copied TremoComm QzvCommIO)
    if(TARGET ${copied})
      install(FILES $<TARGET_FILE:${copied}> DESTINATION bin)
      install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${copied}>\")")
    endif()
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/script/TremoRuntime/zipextimporter.py DESTINATION bin)
  # The WLAN library's settings file holds the access point's log-in: its owner alone reads it.
  install(FILES ${PROJECT_SOURCE_DIR}/wlan/libZVBDLL.ini DESTINATION ${QUIL_INSTALL_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${QUIL_INSTALL_DATADIR}/examples)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/update/kitrenew_peer.py DESTINATION ${QUIL_INSTALL_DATADIR}/update)
  # The settings folder the programs write into when they may (else the user's own).
  install(DIRECTORY DESTINATION configs)

  if(QUIL_BUILD_TESTS)
    # Installs this build into a folder of its own, moves it and runs it from there (as root also
    # as an unprivileged user on the root-owned install): cmake/tests/install_test.py.
    add_test(NAME InstallAndMove
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/tests/install_test.py
                     --build ${CMAKE_BINARY_DIR} --cmake ${CMAKE_COMMAND})
    set_tests_properties(InstallAndMove PROPERTIES TIMEOUT 600)
  endif()
endfunction()
