# Fails when the project's libraries depend on each other in a cycle.
#
#   cmake -DGRAPH=<file.dot> -P CheckLibraryCycles.cmake
#       reads a graph written by `cmake --graphviz`;
#   cmake -DSOURCE_DIR=<tree> -DSCRATCH_DIR=<folder> [-DGENERATOR=<name>] -P CheckLibraryCycles.cmake
#       first configures the tree into the scratch folder to write that graph.
#
# Only libraries count (executables sit at the top of the graph and cannot close a cycle). Every
# library on a cycle is named, with its edges that stay inside the cyclic part.

cmake_minimum_required(VERSION 3.25)

if(NOT GRAPH)
  if(NOT SOURCE_DIR OR NOT SCRATCH_DIR)
    message(FATAL_ERROR "give GRAPH, or SOURCE_DIR and SCRATCH_DIR")
  endif()
  if(NOT GENERATOR)
    set(GENERATOR Ninja)
  endif()
  set(GRAPH ${SCRATCH_DIR}/graph/targets.dot)
  file(REMOVE_RECURSE ${SCRATCH_DIR}/graph)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G ${GENERATOR}
                          --graphviz=${GRAPH}
                  RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "cannot configure ${SOURCE_DIR} to read its graph:\n${errors}")
  endif()
endif()

if(NOT EXISTS ${GRAPH})
  message(FATAL_ERROR "cannot read the graph '${GRAPH}': no such file")
endif()
file(STRINGS ${GRAPH} lines)

set(libraries)
foreach(line IN LISTS lines)
  if(line MATCHES "^ *\"(node[0-9]+)\" \\[ label = \"([^\"]*)\", shape = ([a-z]+) \\];")
    set(node ${CMAKE_MATCH_1})
    set(name "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_3 MATCHES "^(octagon|doubleoctagon|tripleoctagon|pentagon|hexagon)$")
      list(APPEND libraries ${node})
      set(name_${node} "${name}")
    endif()
  elseif(line MATCHES "^ *\"(node[0-9]+)\" -> \"(node[0-9]+)\"")
    list(APPEND edges_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()
list(LENGTH libraries count)
if(count EQUAL 0)
  message(FATAL_ERROR "the graph '${GRAPH}' names no library")
endif()

# Takes away, again and again, every library that depends on no library still left and every one
# that no library still left depends on; what remains lies on a cycle.
set(left ${libraries})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(depended)
  foreach(node IN LISTS left)
    foreach(target IN LISTS edges_${node})
      if(target IN_LIST left)
        list(APPEND depended ${target})
      endif()
    endforeach()
  endforeach()
  set(kept)
  foreach(node IN LISTS left)
    set(depends FALSE)
    foreach(target IN LISTS edges_${node})
      if(target IN_LIST left)
        set(depends TRUE)
        break()
      endif()
    endforeach()
    if(depends AND node IN_LIST depended)
      list(APPEND kept ${node})
    else()
      set(changed TRUE)
    endif()
  endforeach()
  set(left ${kept})
endwhile()

if(left)
  set(report)
  foreach(node IN LISTS left)
    foreach(target IN LISTS edges_${node})
      if(target IN_LIST left)
        string(APPEND report "  ${name_${node}} -> ${name_${target}}\n")
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "libraries that depend on each other in a cycle:\n${report}")
endif()
message(STATUS "${count} libraries, no cycle")
