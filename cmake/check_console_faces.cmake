# Fails, naming each file, line and header, when code outside the console includes a console
# header that is not one of the faces its folder may use (src/console/faces.cmake).
#   cmake -DTOP=SOURCE_TREE -P cmake/check_console_faces.cmake
cmake_minimum_required(VERSION 3.20)
include(${TOP}/src/console/faces.cmake)

foreach(face IN LISTS QUIL_PROGRAM_FACE QUIL_HOST_FACE QUIL_TOOLS_FACE)
  if(NOT EXISTS ${TOP}/src/${face})
    message(FATAL_ERROR "src/console/faces.cmake names ${face}, which does not exist")
  endif()
endforeach()

# The faces a file may include, by the first folder of QUIL_FACES_BY_FOLDER it lies in:
# `headers` the headers, `names` the faces' names; "unchecked" for the console's own files and
# its tests.
function(allowed_faces relative headers names)
  if(relative MATCHES "^(src/console/|tests/console/|fuzz/)")
    set(${headers} "unchecked" PARENT_SCOPE)
    return()
  endif()
  foreach(entry IN LISTS QUIL_FACES_BY_FOLDER)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 sets)
    string(FIND "${relative}" "${folder}" at)
    if(at EQUAL 0)
      set(allowed "")
      string(REPLACE "," ";" sets "${sets}")
      foreach(set IN LISTS sets)
        list(APPEND allowed ${QUIL_${set}_FACE})
      endforeach()
      string(TOLOWER "${sets}" sets)
      string(REPLACE ";" ", " sets "${sets}")
      set(${headers} "${allowed}" PARENT_SCOPE)
      set(${names} "that ${folder} may use (${sets})" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${headers} "" PARENT_SCOPE)
  set(${names} "(its folder is not in faces.cmake, so none)" PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that holds `text`.
function(line_of file text result)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${result} ${line} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${TOP}
  ${TOP}/src/*.h ${TOP}/src/*.cpp ${TOP}/tests/*.h ${TOP}/tests/*.cpp
  ${TOP}/bench/*.h ${TOP}/bench/*.cpp ${TOP}/tools/*.h ${TOP}/tools/*.cpp)
list(SORT files)
set(refused 0)
foreach(file IN LISTS files)
  allowed_faces(${file} allowed names)
  if(allowed STREQUAL "unchecked")
    continue()
  endif()
  file(STRINGS ${TOP}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"console/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    # Test helpers in tests/console/ share the prefix; only the console's own headers count.
    if(NOT EXISTS ${TOP}/src/${header} OR header IN_LIST allowed)
      continue()
    endif()
    line_of(${TOP}/${file} "${line}" number)
    message("${file}:${number}: includes ${header}, in none of the console's faces ${names}")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "${refused} include(s) of the console's inner headers outside the console: "
                      "include a face instead (src/console/faces.cmake)")
endif()
