# Fails when a source or header of the given folders includes the umbrella header of a Qt module
# (<QtCore>, <QtConcurrent>, <QtWidgets/QtWidgets>, ...), which reads every header of the module
# and of those it depends on: about 1.3 s of processor time in each compilation that reaches it.
#   cmake -D SOURCE_DIR=<checkout> -D FOLDERS=<a;b;...> -P CheckQtUmbrellaIncludes.cmake
set(modules Core Gui Widgets Concurrent Test Xml Network DBus PrintSupport Sql Svg)
list(JOIN modules "|" alternatives)
set(pattern "^[ \t]*#[ \t]*include[ \t]*<Qt(${alternatives})(/Qt(${alternatives}))?>")
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(APPEND found "${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Include the module's class headers instead of its umbrella header:\n${found}")
endif()
