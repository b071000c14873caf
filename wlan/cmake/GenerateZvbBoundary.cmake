# Generates the library's boundary from the operation table (ZvbOperations.table):
#   cmake -D TABLE=<table> -D OUT=<folder> -P GenerateZvbBoundary.cmake
# Writes, below OUT/wlan/:
#   boundary/ULMAXRoot.h       the engine interface, operations in table order
#   boundary/ZvbExports.h      the plain C exports, for hosts
#   boundary/ZvbExports.cpp    their definitions (the only symbols the library makes visible)
#   engine/ULMAXOperations.inc the engine's declarations of every operation
#   engine/ULMAXGenerated.cpp  the engine operations the table does not mark "built"
#   zvbhost/ZvbHostCalls.inc   zvbhost's table: name, argument kinds, call
#   engine/ULMAXRecorderOps.inc the tests' recording engine: each operation records its
#                              position and arguments and returns its position
# Files are rewritten only when their text changes.

file(STRINGS ${TABLE} lines)

set(root_ops "")
set(engine_decls "")
set(engine_defs "")
set(export_decls "")
set(export_defs "")
set(host_calls "")
set(recorder_ops "")
set(op_count 0)
set(export_count 0)

# Splits "type name, type name" into the lists <prefix>_types and <prefix>_names.
function(zvb_split_args text prefix)
  set(types "")
  set(names "")
  string(STRIP "${text}" text)
  if(NOT text STREQUAL "")
    string(REPLACE "," ";" parts "${text}")
    foreach(part ${parts})
      string(STRIP "${part}" part)
      if(NOT part MATCHES "^(.*[^A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*)$")
        message(FATAL_ERROR "argument without a name: '${part}'")
      endif()
      string(STRIP "${CMAKE_MATCH_1}" type)
      list(APPEND types "${type}")
      list(APPEND names "${CMAKE_MATCH_2}")
    endforeach()
  endif()
  set(${prefix}_types "${types}" PARENT_SCOPE)
  set(${prefix}_names "${names}" PARENT_SCOPE)
endfunction()

# "type name, ..." for the first <count> arguments (-1: all); NAMELESS makes the names comments,
# NAMES leaves the types out.
function(zvb_param_list out types names count)
  set(result "")
  list(LENGTH names n)
  if(count LESS 0)
    set(count ${n})
  endif()
  set(i 0)
  while(i LESS count)
    list(GET names ${i} nm)
    if(ARGN STREQUAL "NAMES")
      set(item "${nm}")
    else()
      list(GET types ${i} t)
      if(ARGN STREQUAL "NAMELESS")
        set(item "${t} /*${nm}*/")
      else()
        set(item "${t} ${nm}")
      endif()
    endif()
    if(result STREQUAL "")
      set(result "${item}")
    else()
      string(APPEND result ", ${item}")
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# zvbhost reads each of the first <count> arguments from the command line by its kind: the kind
# letters go to <kinds_out>, the reading expressions to <args_out>.
function(zvb_host_args kinds_out args_out types count)
  set(kinds "")
  set(result "")
  set(i 0)
  while(i LESS count)
    list(GET types ${i} t)
    if(t MATCHES "^(int|unsigned int|unsigned short|unsigned char)$")
      set(k "I")
      set(a "static_cast<${t}>(a.Int(${i}))")
    elseif(t STREQUAL "const char*")
      set(k "S")
      set(a "a.Text(${i})")
    elseif(t MATCHES "char\\*$")
      set(k "S")
      set(a "static_cast<${t}>(a.Buffer(${i}))")
    elseif(t STREQUAL "ZVBCallBack")
      set(k "C")
      set(a "a.Callback(${i})")
    elseif(t STREQUAL "STarnTagRecord")
      set(k "T")
      set(a "a.Tag(${i})")
    else()
      set(k "P")
      set(a "static_cast<${t}>(a.Buffer(${i}))")
    endif()
    string(APPEND kinds "${k}")
    if(result STREQUAL "")
      set(result "${a}")
    else()
      string(APPEND result ", ${a}")
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${kinds_out} "${kinds}" PARENT_SCOPE)
  set(${args_out} "${result}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 5)
    message(FATAL_ERROR "${TABLE}: expected 5 fields: ${line}")
  endif()
  list(GET fields 0 op)
  list(GET fields 1 ret)
  list(GET fields 2 args)
  list(GET fields 3 exports)
  list(GET fields 4 engine)
  foreach(v op ret exports engine)
    string(STRIP "${${v}}" ${v})
  endforeach()
  math(EXPR op_count "${op_count} + 1")

  zvb_split_args("${args}" arg)
  zvb_param_list(params "${arg_types}" "${arg_names}" -1)
  zvb_param_list(params_nameless "${arg_types}" "${arg_names}" -1 NAMELESS)
  zvb_param_list(call_names "" "${arg_names}" -1 NAMES)
  list(LENGTH arg_names arg_count)

  string(APPEND root_ops "    virtual ${ret} ${op}(${params}) = 0;\n")
  string(APPEND engine_decls "${ret} ${op}(${params}) override;\n")
  set(record_args "")
  foreach(nm ${arg_names})
    if(record_args STREQUAL "")
      set(record_args "ZvbRecordArg(${nm})")
    else()
      string(APPEND record_args ", ZvbRecordArg(${nm})")
    endif()
  endforeach()
  string(APPEND recorder_ops "${ret} ${op}(${params}) override\n{\n    return ${ret}(Record(${op_count}, \"${op}\", {${record_args}}));\n}\n")

  if(engine STREQUAL "= 0")
    string(APPEND engine_defs "${ret} ULMAX::${op}(${params_nameless})\n{\n    return 0;\n}\n\n")
  elseif(engine MATCHES "^-> *([A-Za-z_0-9]+)$")
    string(APPEND engine_defs "${ret} ULMAX::${op}(${params})\n{\n    return this->${CMAKE_MATCH_1}(${call_names});\n}\n\n")
  elseif(NOT engine STREQUAL "built")
    message(FATAL_ERROR "${TABLE}: unknown engine entry '${engine}' of ${op}")
  endif()

  if(NOT exports STREQUAL "")
    string(REPLACE "," ";" export_list "${exports}")
    foreach(entry ${export_list})
      string(STRIP "${entry}" entry)
      math(EXPR export_count "${export_count} + 1")
      if(entry MATCHES "^([A-Za-z_0-9]+)=0$")
        set(name ${CMAKE_MATCH_1})
        string(APPEND export_decls "ZVB_API int ${name}(void);\n")
        string(APPEND export_defs "ZVB_API int ${name}(void)\n{\n    return 0;\n}\n\n")
        string(APPEND host_calls "    {\"${name}\", \"\", [](CZvbHostArgs&) { return double(ZVB_HOST_CALL(${name})()); }},\n")
      elseif(entry MATCHES "^([A-Za-z_0-9]+)\\((.+)\\)$")
        set(name ${CMAKE_MATCH_1})
        set(last ${CMAKE_MATCH_2})
        math(EXPR own "${arg_count} - 1")
        zvb_param_list(own_params "${arg_types}" "${arg_names}" ${own})
        zvb_param_list(own_names "" "${arg_names}" ${own} NAMES)
        string(APPEND export_decls "ZVB_API ${ret} ${name}(${own_params});\n")
        string(APPEND export_defs "ZVB_API ${ret} ${name}(${own_params})\n{\n    ULMAXRoot* engine = g_ZVBDLL.m_pULMAX;\n    return engine ? engine->${op}(${own_names}, ${last}) : 0;\n}\n\n")
        zvb_host_args(kinds host_args "${arg_types}" ${own})
        string(APPEND host_calls "    {\"${name}\", \"${kinds}\", []([[maybe_unused]] CZvbHostArgs& a) { return double(ZVB_HOST_CALL(${name})(${host_args})); }},\n")
      elseif(entry MATCHES "^[A-Za-z_0-9]+$")
        set(name ${entry})
        if(params STREQUAL "")
          set(decl_params "void")
        else()
          set(decl_params "${params}")
        endif()
        string(APPEND export_decls "ZVB_API ${ret} ${name}(${decl_params});\n")
        string(APPEND export_defs "ZVB_API ${ret} ${name}(${params})\n{\n    ULMAXRoot* engine = g_ZVBDLL.m_pULMAX;\n    return engine ? engine->${op}(${call_names}) : 0;\n}\n\n")
        zvb_host_args(kinds host_args "${arg_types}" ${arg_count})
        string(APPEND host_calls "    {\"${name}\", \"${kinds}\", []([[maybe_unused]] CZvbHostArgs& a) { return double(ZVB_HOST_CALL(${name})(${host_args})); }},\n")
      else()
        message(FATAL_ERROR "${TABLE}: bad export entry '${entry}' of ${op}")
      endif()
    endforeach()
  endif()
endforeach()

set(banner "// Generated by the build from wlan/ZvbOperations.table: edit the table, not this file.\n")

file(CONFIGURE OUTPUT ${OUT}/wlan/boundary/ULMAXRoot.h @ONLY CONTENT "${banner}\
#pragma once

#include \"wlan/boundary/ZvbTypes.h\"

// The engine interface: its virtual table (the destructor first, then ${op_count} operations in
// this order) is part of the library's interface. createULMAX() returns an engine through it.
class ULMAXRoot
{
public:
    ULMAXRoot() = default;
    ULMAXRoot(const ULMAXRoot&) = default;
    ULMAXRoot& operator=(const ULMAXRoot&) { return *this; }
    virtual ~ULMAXRoot() {}

${root_ops}};

// Operations after the destructor.
constexpr int kULMAXRootOperationCount = ${op_count};
")

file(CONFIGURE OUTPUT ${OUT}/wlan/boundary/ZvbExports.h @ONLY CONTENT "${banner}\
#pragma once

#include \"wlan/boundary/ULMAXRoot.h\"

#define ZVB_API extern \"C\" __attribute__((visibility(\"default\")))

// The library's plain C exports (${export_count}) and its engine factory.
ZVB_API ULMAXRoot* createULMAX(void);
${export_decls}
constexpr int kZvbExportCount = ${export_count};
")

file(CONFIGURE OUTPUT ${OUT}/wlan/boundary/ZvbExports.cpp @ONLY CONTENT "${banner}\
#include \"wlan/boundary/ZvbExports.h\"
#include \"wlan/boundary/ZVBDLL.h\"

// Each export hands its arguments to one engine operation and returns its result unchanged.

${export_defs}")

file(CONFIGURE OUTPUT ${OUT}/wlan/engine/ULMAXOperations.inc @ONLY CONTENT "${banner}${engine_decls}")

file(CONFIGURE OUTPUT ${OUT}/wlan/engine/ULMAXGenerated.cpp @ONLY CONTENT "${banner}\
#include \"wlan/engine/ULMAX.h\"

${engine_defs}")

file(CONFIGURE OUTPUT ${OUT}/wlan/engine/ULMAXRecorderOps.inc @ONLY CONTENT "${banner}${recorder_ops}")

file(CONFIGURE OUTPUT ${OUT}/wlan/zvbhost/ZvbHostCalls.inc @ONLY CONTENT "${banner}${host_calls}")
