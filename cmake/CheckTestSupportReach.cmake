# Fails when a package's build or code reaches into another package's tests/ or source/ folder
# other than through that package's declared test-support target (zarvo_test_support).
#
#   cmake -DSOURCE_DIR=<tree> -P CheckTestSupportReach.cmake
#
# Looked for: in every CMakeLists.txt, a path ${PROJECT_SOURCE_DIR}/<folder>/tests or .../source
# whose <folder> is not the CMakeLists.txt's own; in every C++ file, an #include "../../..." whose
# path runs through a tests/ or source/ folder (out of its own package and into another's). Each
# one found is named with its file and line. The build folders and the check's own fixtures
# (cmake/tests) are not looked at.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give SOURCE_DIR")
endif()

# Files of the tree, without the build folders, git's folder and the check's fixtures (unless the
# tree is a fixture itself).
function(tree_files out)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${ARGN})
  set(kept)
  foreach(file IN LISTS found)
    if(NOT file MATCHES "^(build[^/]*|\\.git|cmake/tests)/")
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

set(faults)
tree_files(lists ${SOURCE_DIR}/*CMakeLists.txt)
foreach(list IN LISTS lists)
  get_filename_component(own ${list} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${list} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX MATCHALL "\\$\\{(PROJECT|CMAKE)_SOURCE_DIR\\}/[A-Za-z0-9_./-]+" paths "${line}")
    foreach(path IN LISTS paths)
      # cmake/tests holds the build checks' own fixtures, no package's.
      if(path MATCHES "^\\$\\{[A-Z_]+\\}/(.+)/(tests|source)(/.*)?$" AND NOT CMAKE_MATCH_1 STREQUAL own
         AND NOT CMAKE_MATCH_1 STREQUAL "cmake")
        list(APPEND faults "${list}:${number}: reaches ${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endforeach()
endforeach()

tree_files(code ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(file IN LISTS code)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./\\.\\./")
  foreach(line IN LISTS includes)
    if(line MATCHES "\"(\\.\\./\\.\\./[^\"]*/(tests|source)/[^\"]*)\"")
      list(APPEND faults "${file}: includes ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " named)
  message(FATAL_ERROR "reaches into another package's tests/ or source/ folder; declare the package's "
                      "test-support target (zarvo_test_support) and link it instead:\n  ${named}")
endif()
message(STATUS "no reach into another package's tests/ or source/ folder")
