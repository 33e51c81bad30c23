# Configures small projects of three components, c at the bottom, b on c, a on b, and
# checks what the component check of cmake/MarkvellTargets.cmake makes of each file of
# a: only what a declares itself may be included, however the include is spelt.
#   cmake -DSOURCE=<repo> -DWORK=<scratch dir> -P component_includes_test.cmake
cmake_minimum_required(VERSION 3.20)

# name | the include in a/A.cpp | a's DEPENDS | c's DEPENDS | what the configure must say ("" = passes)
set(cases
  "declared|b/B.h|b||"
  "reached through b only|c/C.h|b||a/A.cpp includes c/C.h, a header of 'c', which 'a' does not list in its DEPENDS"
  "declared as well|c/C.h|b c||"
  "relative path|../c/C.h|b||a/A.cpp includes c/C.h, a header of 'c'"
  "cycle|b/B.h|b|a|Component '[abc]' depends on itself")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 include)
  list(GET fields 2 a_depends)
  list(GET fields 3 c_depends)
  list(GET fields 4 expected)
  string(REPLACE " " ";" a_depends "${a_depends}")

  set(project "${WORK}/case${index}")
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE "${project}")
  foreach(folder a b c)
    file(WRITE "${project}/${folder}/Unit.cpp" "int ${folder}_unit() { return 0; }\n")
    string(TOUPPER ${folder} header)
    file(WRITE "${project}/${folder}/${header}.h" "#pragma once\n")
  endforeach()
  file(WRITE "${project}/a/A.cpp" "#include \"${include}\"\n")
  # Each component declared in its own folder, as ours are.
  file(WRITE "${project}/c/CMakeLists.txt" "markvell_component(c SOURCES Unit.cpp C.h DEPENDS ${c_depends})\n")
  file(WRITE "${project}/b/CMakeLists.txt" "markvell_component(b SOURCES Unit.cpp B.h DEPENDS c)\n")
  file(WRITE "${project}/a/CMakeLists.txt" "markvell_component(a SOURCES Unit.cpp A.cpp A.h DEPENDS ${a_depends})\n")
  file(WRITE "${project}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.20)\n"
    "project(Fixture LANGUAGES CXX)\n"
    "include(\"${SOURCE}/cmake/MarkvellTargets.cmake\")\n"
    "add_subdirectory(c)\nadd_subdirectory(b)\nadd_subdirectory(a)\n"
    "markvell_check_component_graph()\n")

  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${project}/build"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t]*\n[ \t]*" " " output "${output}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused, expected to pass:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, expected: ${expected}")
  elseif(NOT output MATCHES "${expected}")
    list(APPEND failures "${name}: refused without \"${expected}\":\n${output}")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
