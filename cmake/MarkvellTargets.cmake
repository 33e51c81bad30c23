# Build options every target of the project shares, as targets rather than global
# flags, and the check that keeps the components' dependencies pointing one way.

add_library(markvell-warnings INTERFACE)
target_compile_options(markvell-warnings INTERFACE -Wall -Wextra)

add_library(markvell-sanitizers INTERFACE)
# The compilers cannot put ThreadSanitizer and AddressSanitizer in one program.
if(MARKVELL_SANITIZE AND MARKVELL_THREAD_SANITIZE)
  message(FATAL_ERROR "MARKVELL_SANITIZE and MARKVELL_THREAD_SANITIZE cannot both be on: build them apart")
endif()
if(MARKVELL_SANITIZE)
  target_compile_options(markvell-sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(markvell-sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(MARKVELL_THREAD_SANITIZE)
  target_compile_options(markvell-sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(markvell-sanitizers INTERFACE -fsanitize=thread)
endif()

# Any target of ours: the shared warnings and, when asked for, the sanitizers.
function(markvell_target_defaults target)
  target_link_libraries(${target} PRIVATE markvell-warnings markvell-sanitizers)
endfunction()

# A component: one folder, one static library named markvell-<folder>, whose headers
# are included as "<folder>/Name.h". DEPENDS lists the components it may use; the
# graph check below refuses anything else.
set_property(GLOBAL PROPERTY MARKVELL_COMPONENTS "")
function(markvell_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  set(target markvell-${name})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dependency IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC markvell-${dependency})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  markvell_target_defaults(${target})
  set_property(TARGET ${target} PROPERTY MARKVELL_FOLDER ${name})
  set_property(TARGET ${target} PROPERTY MARKVELL_DEPENDS "${ARG_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY MARKVELL_COMPONENTS ${name})
endfunction()

# Every component a component reaches through its declared dependencies.
function(_markvell_reachable name out)
  set(seen "")
  get_property(queue TARGET markvell-${name} PROPERTY MARKVELL_DEPENDS)
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      get_property(more TARGET markvell-${next} PROPERTY MARKVELL_DEPENDS)
      list(APPEND queue ${more})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Static libraries link even when they use each other, so the one-way rule is checked
# here: no component may reach itself, and no file of a component may include a header
# of a component it does not declare itself. One reached only through another's
# DEPENDS does not count, so that each folder's CMakeLists says all that the folder
# uses. The includes are checked again before each build of a component, so that one
# added since the configure step is caught too.
include(${CMAKE_CURRENT_LIST_DIR}/ComponentIncludes.cmake)
function(markvell_check_component_graph)
  get_property(components GLOBAL PROPERTY MARKVELL_COMPONENTS)
  foreach(name IN LISTS components)
    _markvell_reachable(${name} reachable)
    if(name IN_LIST reachable)
      message(FATAL_ERROR "Component '${name}' depends on itself through: ${reachable}")
    endif()
    get_target_property(source_dir markvell-${name} SOURCE_DIR)
    file(GLOB files "${source_dir}/*.h" "${source_dir}/*.cpp" "${source_dir}/*.h.in")
    get_property(declared TARGET markvell-${name} PROPERTY MARKVELL_DEPENDS)
    markvell_include_errors("${PROJECT_SOURCE_DIR}" ${name} "${declared}" "${components}" "${files}" errors)
    if(errors)
      string(REPLACE ";" "\n" errors "${errors}")
      message(FATAL_ERROR "${errors}")
    endif()

    set(check "${CMAKE_BINARY_DIR}/component-checks/${name}.cmake")
    set(stamp "${CMAKE_BINARY_DIR}/component-checks/${name}.stamp")
    file(WRITE "${check}"
      "set(ROOT \"${PROJECT_SOURCE_DIR}\")\n"
      "set(COMPONENT ${name})\n"
      "set(ALLOWED \"${declared}\")\n"
      "set(COMPONENTS \"${components}\")\n"
      "set(FILES \"${files}\")\n"
      "set(STAMP \"${stamp}\")\n")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ComponentIncludes.cmake
      DEPENDS ${files} "${check}"
      COMMENT "Checking what markvell-${name} includes"
      VERBATIM)
    add_custom_target(markvell-${name}-includes DEPENDS "${stamp}")
    add_dependencies(markvell-${name} markvell-${name}-includes)
  endforeach()
endfunction()
