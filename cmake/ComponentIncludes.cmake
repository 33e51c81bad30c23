# Which components a component's files include, checked against the components its
# DEPENDS names. Included by MarkvellTargets.cmake for the check at configure time, and
# run as a script (cmake -DCHECK=<settings file> -P ComponentIncludes.cmake) before
# each component is compiled, so that an include added later is caught by the next
# build.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# Sets out to the offending includes of files: those that name a header of one of
# components other than component itself and those in allowed. An include is taken
# from the project's root, or from the file's own folder when it starts with a dot,
# and normalised, so neither <panel/Form.h> nor "../panel/Form.h" slips through.
function(markvell_include_errors root component allowed components files out)
  set(errors "")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
      if(path MATCHES "^\\.")
        get_filename_component(directory "${file}" DIRECTORY)
        set(path "${directory}/${path}")
      else()
        set(path "${root}/${path}")
      endif()
      cmake_path(NORMAL_PATH path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root}")
      string(REGEX MATCH "^[^/]+" folder "${path}")
      if(folder IN_LIST components AND NOT folder STREQUAL component AND NOT folder IN_LIST allowed)
        list(APPEND errors "${file} includes ${path}, a header of '${folder}', which '${component}' does not list in its DEPENDS")
      endif()
    endforeach()
  endforeach()
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CHECK)
  include("${CHECK}")
  markvell_include_errors("${ROOT}" "${COMPONENT}" "${ALLOWED}" "${COMPONENTS}" "${FILES}" errors)
  if(errors)
    string(REPLACE ";" "\n" errors "${errors}")
    message(FATAL_ERROR "${errors}")
  endif()
  file(TOUCH "${STAMP}")
endif()
