# The runnable examples of the READMEs (scripts/readme-commands.py): one test per README, run
# against this build in fresh folders (what they name in build/release against the release
# build, which scripts/test.sh builds beside this one), and the runner's own test. A README
# added later gets its test at the next build.
# QUIL_RELEASE_BUILD_DIR: cmake/QuilHelpers.cmake.
file(GLOB quil_readmes CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/*/README.md
     ${PROJECT_SOURCE_DIR}/*/*/README.md ${PROJECT_SOURCE_DIR}/*/*/*/README.md)
list(FILTER quil_readmes EXCLUDE REGEX "^build/")
foreach(readme IN LISTS quil_readmes)
  add_test(NAME ReadmeCommands.${readme}
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/readme-commands.py
                   --source ${PROJECT_SOURCE_DIR} --build ${PROJECT_BINARY_DIR}
                   --release ${QUIL_RELEASE_BUILD_DIR} ${readme})
  # Each block has its own time-out; this only bounds a README with many blocks.
  set_tests_properties(ReadmeCommands.${readme} PROPERTIES TIMEOUT 900)
  # xvfb-run -a takes the first display without a lock file and fails when another xvfb-run
  # started on it meanwhile: the READMEs that use it take turns.
  file(READ ${PROJECT_SOURCE_DIR}/${readme} readme_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${readme})
  string(FIND "${readme_text}" "xvfb-run" uses_xvfb_run)
  if(uses_xvfb_run GREATER -1)
    set_tests_properties(ReadmeCommands.${readme} PROPERTIES RESOURCE_LOCK readme_xvfb_run)
  endif()
endforeach()
add_test(NAME ReadmeCommandsRunner
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/readme-commands.py --self-test)
