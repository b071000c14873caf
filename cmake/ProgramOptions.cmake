# The command-line check of every program the build makes (scripts/program-options.py): the
# list comes from the build's own executable targets, so a program added later is checked at
# the next configure step. Test, fuzz and benchmark programs are the tests' own, not a user's.
quil_tree_targets(quil_all_targets EXCEPT_FOLDERS "/(tests|fuzz|bench)/")
set(quil_program_files "")
foreach(target IN LISTS quil_all_targets)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(type STREQUAL "EXECUTABLE" AND NOT imported)
    string(APPEND quil_program_files "$<TARGET_FILE:${target}>\n")
  endif()
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/quil-programs.txt CONTENT "${quil_program_files}")
add_test(NAME ProgramOptions
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/program-options.py
                 ${PROJECT_BINARY_DIR}/quil-programs.txt)
