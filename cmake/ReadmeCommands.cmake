# The runnable examples of the READMEs (scripts/readme-commands.py): one test per README, run
# against this build in fresh folders, and the runner's own test. A README added later gets its
# test at the next build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB quil_readmes CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/*/README.md
     ${PROJECT_SOURCE_DIR}/*/*/README.md ${PROJECT_SOURCE_DIR}/*/*/*/README.md)
list(FILTER quil_readmes EXCLUDE REGEX "^build/")
foreach(readme IN LISTS quil_readmes)
  add_test(NAME ReadmeCommands.${readme}
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/readme-commands.py
                   --source ${PROJECT_SOURCE_DIR} --build ${PROJECT_BINARY_DIR} ${readme})
  # Each block has its own time-out; this only bounds a README with many blocks.
  set_tests_properties(ReadmeCommands.${readme} PROPERTIES TIMEOUT 900)
endforeach()
add_test(NAME ReadmeCommandsRunner
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/readme-commands.py --self-test)
