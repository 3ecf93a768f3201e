# Build helpers shared by every package.

set(ZARVO_WARNINGS -Wall -Wextra -Wshadow -Wold-style-cast -Wmissing-declarations -Wnon-virtual-dtor
                    -Wpedantic)
if(ZARVO_WERROR)
  list(APPEND ZARVO_WARNINGS -Werror)
endif()

# "Release" keeps assertions: the project's checks stay on in every build.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")

# The sanitizer and fuzz builds compile at -O1: their checks and instrumentation are the same and
# the optimiser's share of their compile time is about half what it is at -O3; their tests run
# slower (the program tests most), which takes back about two thirds of what the build saves.
if(ZARVO_SANITIZE OR ZARVO_FUZZ)
  string(REPLACE "-O3" "-O1" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  string(REPLACE "-O3" "-O1" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
endif()

if(ZARVO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(sanitizer_macro __SANITIZE_ADDRESS__)
elseif(ZARVO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  set(sanitizer_macro __SANITIZE_THREAD__)
elseif(NOT ZARVO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZARVO_SANITIZE must be empty, 'address' or 'thread'")
endif()
# Code that takes another path under a sanitizer (a pool left to the heap, a test shortened) asks
# GCC's macro for it; clang 14 does not define that macro, so a sanitizer build with clang defines
# it as GCC would.
if(ZARVO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_definitions(${sanitizer_macro}=1)
endif()

if(ZARVO_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link; libFuzzer itself is
  # linked only into the targets. Undefined behaviour stops the run at its first report, as a
  # memory error does, so the fuzzer keeps the input that caused it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(ZARVO_UNITY)
  # A batch includes its sources as GCC includes headers, so GCC would warn of every class in them
  # with a member of a file-local type, a warning meant for headers that several files include.
  # A build without batches (-DZARVO_UNITY=OFF) still checks it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
  # cmake/UnitySkip.txt: the sources compiled on their own, one path a line (from the top of the
  # source tree): those that define at file scope a name that another source of their batch defines
  # too, where each file's own copy is the design (the same table or constant in every module).
  # Also a source that nothing names and the linker keeps by its own symbol (--undefined): in a
  # batch, the batch's other sources would come into every program with it.
  # A line ending in "/" names a folder: every source below it compiles on its own (a library whose
  # files each keep their own helpers under the same names).
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/UnitySkip.txt ZARVO_UNITY_SKIP REGEX "^[^#]")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                     ${PROJECT_SOURCE_DIR}/cmake/UnitySkip.txt)
  set(ZARVO_UNITY_SKIP_FOLDERS ${ZARVO_UNITY_SKIP})
  list(FILTER ZARVO_UNITY_SKIP_FOLDERS INCLUDE REGEX "/$")
endif()

# zarvo_batch(<target>): with ZARVO_UNITY, compiles the target's sources in batches of
# ZARVO_UNITY_BATCH_SIZE, one compiler run a batch, so the headers they share are parsed once a
# batch. It runs once the target's folder has been read, since its CMakeLists.txt may set source
# properties after making the target. Each batch is a file in the build folder that includes its
# sources by their path relative to it, so a checkout in another folder makes the same batch files
# and the compiler cache serves it. Sources listed in cmake/UnitySkip.txt compile on their own;
# sources with compile options or definitions of their own share batches only with sources that
# have the same ones, and the batch takes them.
function(zarvo_batch target)
  if(ZARVO_UNITY)
    # A deferred call reads its arguments when it runs: the target's name goes in as it is now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zarvo_batch_now [[${target}]])")
  endif()
endfunction()

function(zarvo_batch_now target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(kept)
  set(groups)
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(ext ${path} LAST_EXT)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    set(alone OFF)
    if(NOT ext MATCHES "^[.](cpp|c)$" OR rel IN_LIST ZARVO_UNITY_SKIP)
      set(alone ON)
    endif()
    foreach(folder IN LISTS ZARVO_UNITY_SKIP_FOLDERS)
      string(FIND "${rel}" "${folder}" at)
      if(at EQUAL 0)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      list(APPEND kept ${src})
      continue()
    endif()
    get_source_file_property(flags ${path} TARGET_DIRECTORY ${target} COMPILE_FLAGS)
    get_source_file_property(includes ${path} TARGET_DIRECTORY ${target} INCLUDE_DIRECTORIES)
    if(flags OR includes)
      list(APPEND kept ${src})
      continue()
    endif()
    get_source_file_property(definitions ${path} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    # Sources that compile alike share a group: the same language, definitions and options.
    string(SHA1 key "${ext}|${definitions}|${options}")
    string(SUBSTRING ${key} 0 12 key)
    if(NOT key IN_LIST groups)
      list(APPEND groups ${key})
      set(group_${key}_ext ${ext})
      set(group_${key}_definitions "${definitions}")
      set(group_${key}_options "${options}")
      set(group_${key}_sources)
    endif()
    list(APPEND group_${key}_sources ${path})
  endforeach()
  set(batches)
  set(number 0)
  foreach(key IN LISTS groups)
    set(members ${group_${key}_sources})
    list(LENGTH members count)
    if(count LESS 2)
      list(APPEND kept ${members})
      continue()
    endif()
    set(index 0)
    while(index LESS count)
      set(content "/* Made by the build: sources of ${target} compiled as one. */\n")
      set(taken 0)
      while(index LESS count AND taken LESS ZARVO_UNITY_BATCH_SIZE)
        list(GET members ${index} path)
        file(RELATIVE_PATH rel ${batch_dir} ${path})
        string(APPEND content "#include \"${rel}\"\n")
        math(EXPR index "${index} + 1")
        math(EXPR taken "${taken} + 1")
      endwhile()
      set(batch ${batch_dir}/${target}_${number}${group_${key}_ext})
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      if(group_${key}_definitions)
        set_property(SOURCE ${batch} TARGET_DIRECTORY ${target} PROPERTY COMPILE_DEFINITIONS
                     "${group_${key}_definitions}")
      endif()
      if(group_${key}_options)
        set_property(SOURCE ${batch} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS
                     "${group_${key}_options}")
      endif()
      list(APPEND batches ${batch})
      math(EXPR number "${number} + 1")
    endwhile()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

# The path macros below say where the tests' fixtures, the data set or the programs are. A
# definition that held a path of this checkout would change a compile's command line from one
# checkout to another, so the compiler cache could not serve a clone in another folder with what it
# compiled here (in a clone of a built commit, the 68 compile units of the ASan+UBSan build that
# used one, about 440 CPU-s, compiled again). So each macro is a call that takes the path below
# the top of the sources or of the build folder, the same in every checkout, and only one small
# source of the build holds the top folders themselves (zarvo_build_paths). zarvo_path_definitions
# gives the macros only to the sources that use them: those that name one of the macros below, or
# include a header that does (directly or through another such header). The headers are looked
# for once, among the tests' headers and the test support's.
set(ZARVO_PATH_MACROS ZARVO_SOURCE_DIR ZARVO_TEST_DIR ZARVO_TEST_DATA_SET ZARVO_PROGRAM
                      ZARVO_SCRIPTED_PLAYER FONTARA_STRIKE_FONTS FONTARA_HINT_FAULT_FONTS)
string(JOIN "|" ZARVO_PATH_MACRO_REGEX ${ZARVO_PATH_MACROS})
set(ZARVO_PATH_MACRO_REGEX "(^|[^A-Za-z0-9_])(${ZARVO_PATH_MACRO_REGEX})([^A-Za-z0-9_]|$)")
set(ZARVO_INCLUDE_REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")

# zarvo_included_names(<file> <out>): the file names (without folders) the file includes.
function(zarvo_included_names file out)
  file(STRINGS ${file} lines REGEX "${ZARVO_INCLUDE_REGEX}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "${ZARVO_INCLUDE_REGEX}")
      get_filename_component(name ${CMAKE_MATCH_1} NAME)
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# zarvo_find_path_headers(<out>): the names of the tests' headers that use a path macro.
function(zarvo_find_path_headers out)
  set(names)
  set(pending)
  foreach(dir SDKs Platform SharedClasses Source Vdl Quenlaris.XNA ZarvoHarness Z4FrontEndLib ZarvoLib
              ZarvoIOS Tools bench fuzz)
    file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(header IN LISTS headers)
      if(NOT header MATCHES "/tests/|/TestSupport/")
        continue()
      endif()
      get_filename_component(name ${header} NAME)
      file(STRINGS ${header} uses REGEX "${ZARVO_PATH_MACRO_REGEX}")
      if(uses)
        list(APPEND names ${name})
      else()
        zarvo_included_names(${header} included_${name})
        list(APPEND pending ${name})
      endif()
    endforeach()
  endforeach()
  # A header that includes a path header uses the macros too: repeat until nothing more is found.
  set(changed ON)
  while(changed)
    set(changed OFF)
    foreach(name IN LISTS pending)
      if(name IN_LIST names)
        continue()
      endif()
      foreach(included IN LISTS included_${name})
        if(included IN_LIST names)
          list(APPEND names ${name})
          set(changed ON)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# zarvo_build_paths(): the library ZarvoBuildPaths, made once a build: the one source that holds
# the top folders of this checkout and of this build (Tools/TestSupport/include/TestSupport/
# BuildPaths.h), which the sources that use a path macro reach them through.
function(zarvo_build_paths)
  if(TARGET ZarvoBuildPaths)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/ZarvoBuildPaths.cpp)
  file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [=[
// Made by the build: the top folders of this checkout and of this build.
#include "TestSupport/BuildPaths.h"

namespace ZarvoBuildPaths {

namespace {

std::string Under(const char* top, const char* below)
{
    std::string path(top);
    if (*below != '\0') {
        path += '/';
        path += below;
    }
    return path;
}

} // namespace

std::string Source(const char* below)
{
    return Under(R"zarvopath(@PROJECT_SOURCE_DIR@)zarvopath", below);
}

std::string Build(const char* below)
{
    return Under(R"zarvopath(@PROJECT_BINARY_DIR@)zarvopath", below);
}

} // namespace ZarvoBuildPaths
]=])
  add_library(ZarvoBuildPaths STATIC ${source})
  target_include_directories(ZarvoBuildPaths PUBLIC ${PROJECT_SOURCE_DIR}/Tools/TestSupport/include)
  target_compile_options(ZarvoBuildPaths PRIVATE ${ZARVO_WARNINGS})
endfunction()

# zarvo_path_definitions(<target> <NAME=path>...): gives the definitions to those of the target's
# sources that use a path macro (see above), each NAME a call of ZarvoBuildPaths with the path
# below the top of the build folder or of the sources (a path of the build's files may be a
# generator expression such as $<TARGET_FILE:...>), together with the header that declares the
# calls; the target links the one source that knows the top folders.
function(zarvo_path_definitions target)
  get_property(found GLOBAL PROPERTY ZARVO_PATH_HEADERS_FOUND)
  if(NOT found)
    zarvo_find_path_headers(names)
    set_property(GLOBAL PROPERTY ZARVO_PATH_HEADERS ${names})
    set_property(GLOBAL PROPERTY ZARVO_PATH_HEADERS_FOUND ON)
  endif()
  get_property(path_headers GLOBAL PROPERTY ZARVO_PATH_HEADERS)
  # The build's own files first: the build folder may lie inside the checkout.
  set(definitions)
  foreach(definition IN LISTS ARGN)
    if(NOT definition MATCHES "^([A-Z0-9_]+)=(.*)$")
      message(FATAL_ERROR "zarvo_path_definitions(${target}): '${definition}' is no NAME=path")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    # Prefixes compared as text: a folder's name may hold characters a regular expression reads.
    string(FIND "${path}/" "${PROJECT_BINARY_DIR}/" in_build)
    string(FIND "${path}/" "${PROJECT_SOURCE_DIR}/" in_source)
    if(path MATCHES "^[$]<")
      set(call "Build(\"$<PATH:RELATIVE_PATH,${path},${PROJECT_BINARY_DIR}>\")")
    elseif(in_build EQUAL 0)
      file(RELATIVE_PATH below ${PROJECT_BINARY_DIR} ${path})
      set(call "Build(\"${below}\")")
    elseif(in_source EQUAL 0)
      file(RELATIVE_PATH below ${PROJECT_SOURCE_DIR} ${path})
      set(call "Source(\"${below}\")")
    else()
      message(FATAL_ERROR "zarvo_path_definitions(${target}): ${path} lies in neither the checkout nor the build")
    endif()
    list(APPEND definitions "${name}=ZarvoBuildPaths::${call}")
  endforeach()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
    if(NOT path MATCHES "[.](cpp|c)$")
      continue()
    endif()
    file(STRINGS ${path} uses REGEX "${ZARVO_PATH_MACRO_REGEX}")
    if(NOT uses)
      zarvo_included_names(${path} included)
      foreach(name IN LISTS included)
        if(name IN_LIST path_headers)
          set(uses ON)
          break()
        endif()
      endforeach()
    endif()
    if(uses)
      set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS ${definitions})
      set(header ${PROJECT_SOURCE_DIR}/Tools/TestSupport/include/TestSupport/BuildPaths.h)
      get_property(options SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
      if(NOT header IN_LIST options)
        set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -include ${header})
      endif()
    endif()
  endforeach()
  zarvo_build_paths()
  target_link_libraries(${target} PRIVATE ZarvoBuildPaths)
endfunction()

# LLVM's linker links the large test programs in about two thirds of the processor time the GNU
# linker takes.
find_program(ZARVO_LLD ld.lld)
if(ZARVO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

find_program(ZARVO_CCACHE ccache)
if(ZARVO_CCACHE)
  # Paths under the source tree are hashed relative to it, so another checkout of the same code
  # (a clean clone in CI, a second working tree) reuses the cache. The test programs' precompiled
  # header is cached too: the compiler cache then hashes the header's sources in place of the
  # precompiled file and leaves out of the hash the macros only the header's compile defines.
  # In its depend mode the cache learns a compile's headers from the dependency file the compiler
  # writes for Ninja anyway, instead of running the preprocessor once more for each compile it does
  # not have: about a tenth less processor time for a build from an empty cache (the Release
  # build's programs, tests and benchmarks 1,439 CPU-s against 1,586, the ThreadSanitizer build's
  # 537 and 569 against 609 and 642), the same hits from a warm one.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_DEPEND=1
               CCACHE_SLOPPINESS=pch_defines,time_macros ${ZARVO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# zarvo_package(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>]
#               [TEST_LABELS <labels...>] [TEST_SHARDS n])
# One static library per package:
#   include/   public headers (the package's surface)
#   source/    sources and private headers
#   tests/     GoogleTest tests; they also see source/ so they can reach internals
# TEST_SHARDS n runs the tests' whole program as n shards (zarvo_test's WHOLE_SHARDS).
function(zarvo_package name)
  cmake_parse_arguments(P "" "TEST_SHARDS" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/source/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/source/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    zarvo_batch(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/source)
    target_compile_options(${name} PRIVATE ${ZARVO_WARNINGS})
    target_link_libraries(${name} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${P_DEPS})
  endif()

  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs)
    set(shards)
    if(P_TEST_SHARDS)
      set(shards WHOLE_SHARDS ${P_TEST_SHARDS})
    endif()
    zarvo_test(${name}_tests SOURCES ${tsrcs} DEPS ${name} ${P_TEST_DEPS} LABELS ${P_TEST_LABELS}
               INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/source ${CMAKE_CURRENT_SOURCE_DIR}/tests ${shards})
  endif()
endfunction()

# zarvo_is_game_area(<Name> <out>): whether ZarvoLib/<Name> is an area of the game (made with
# zarvo_game_area) rather than a package of its own.
function(zarvo_is_game_area name out)
  set(file ${PROJECT_SOURCE_DIR}/ZarvoLib/${name}/CMakeLists.txt)
  set(result OFF)
  if(EXISTS ${file})
    file(READ ${file} text)
    if(text MATCHES "zarvo_game_area")
      set(result ON)
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# zarvo_without_game_areas(<out> <dep>...): the given dependencies less the game's areas
# (ZarvoLib<Area>), in their order.
function(zarvo_without_game_areas out)
  set(kept)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^ZarvoLib([A-Za-z0-9]+)$")
      zarvo_is_game_area(${CMAKE_MATCH_1} is_area)
      if(is_area)
        continue()
      endif()
    endif()
    list(APPEND kept ${dep})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# zarvo_game_area(<Area> [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...] [TEST_LABELS ...]
#                 [TEST_WHOLE_SHARDS n])
# The game is made of area folders (View, World, Level, HUD, ...) in layers (ZarvoLib/LAYERS.md).
# Each keeps the folder layout of a package (include/, source/, tests/) and declares the areas it
# uses under DEPS (its public headers include them) and PRIVATE_DEPS (only its sources do). Each
# area is a static library of its own, ZarvoLib<Area>, linked PUBLIC to its DEPS and PRIVATE to its
# PRIVATE_DEPS; the layers check (scripts/area-includes) holds those to the layers and to no
# cycle. ZarvoLib is the whole game, an interface library naming every area library, for the
# programs and tests that link the whole game. Each area's tests become ZarvoLib<Area>_tests and
# link the whole game.
function(zarvo_game_area area)
  cmake_parse_arguments(P "" "TEST_WHOLE_SHARDS" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_LABELS" ${ARGN})
  if(NOT TARGET ZarvoLib)
    add_library(ZarvoLib INTERFACE)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/source/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/source/*.c)
  add_library(ZarvoLib${area} STATIC ${srcs})
  zarvo_batch(ZarvoLib${area})
  target_include_directories(ZarvoLib${area} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/source)
  target_compile_options(ZarvoLib${area} PRIVATE ${ZARVO_WARNINGS})
  target_link_libraries(ZarvoLib${area} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
  target_link_libraries(ZarvoLib INTERFACE ZarvoLib${area})

  # What a fuzz target that compiles some of the game's sources itself (zarvo_fuzz GAME_SOURCES)
  # compiles them with: every area's public folder (each source sees its own area's source/ too),
  # and the packages the areas link (not the areas).
  set_property(GLOBAL APPEND PROPERTY ZARVO_GAME_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include)
  zarvo_without_game_areas(packages ${P_DEPS} ${P_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZARVO_GAME_PACKAGES ${packages})

  # Test deps: areas of the game are reached through the whole game the tests link.
  zarvo_without_game_areas(kept ${P_TEST_DEPS})
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs)
    set(shards)
    if(P_TEST_WHOLE_SHARDS)
      set(shards WHOLE_SHARDS ${P_TEST_WHOLE_SHARDS})
    endif()
    zarvo_test(ZarvoLib${area}_tests SOURCES ${tsrcs} DEPS ZarvoLib ${kept}
               LABELS ${P_TEST_LABELS} ${shards}
               INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/source ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
endfunction()

# zarvo_test_compile_options(<target>): the options every test program's sources compile with.
# In the sanitizer builds a test program's own sources are not optimised (the code they test keeps
# the build's -O3 or -O1): the same checks and the same instrumentation, at about a third of the
# compile time of -O1 (a batch of eight of the SDK's social tests: 39 s instead of 101 s under
# ASan+UBSan), since the test macros' code is what costs the optimiser most under the sanitizers,
# and the tests' time goes into the code they test.
function(zarvo_test_compile_options target)
  target_compile_options(${target} PRIVATE ${ZARVO_WARNINGS})
  if(ZARVO_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# zarvo_test_headers(): the target ZarvoTestHeaders, made once, whose precompiled header every
# test program of the sanitizer builds uses: GoogleTest and the standard headers most tests
# include, parsed once a build instead of once a compile unit (about 3 s of each test compile
# under ASan+UBSan, a sixth of a batch's). It is compiled with the test programs' own options, so
# one header serves them all; the names the path definitions give some test sources appear in none
# of these headers, so the header holds for those sources too. The plain build, which compiles few
# test programs, does without: at -O3 GCC 12 no longer keeps its string-operation warnings quiet
# inside the standard headers when they come from a precompiled header, and one test source of the
# screens fails there with -Werror. Nor do the sanitizer builds with clang: its precompiled header
# records the build folder's paths, so the compiler cache could not serve it, nor any compile that
# uses it, in a clone in another folder (clang parses these headers in about 1.3 s a test compile
# unit).
set(ZARVO_TEST_PCH OFF)
if(ZARVO_SANITIZE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(ZARVO_TEST_PCH ON)
endif()
function(zarvo_test_headers)
  if(TARGET ZarvoTestHeaders)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/ZarvoTestHeaders.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "/* Made by the build: the test programs' shared headers. */\n")
  add_library(ZarvoTestHeaders OBJECT ${source})
  zarvo_test_compile_options(ZarvoTestHeaders)
  target_link_libraries(ZarvoTestHeaders PRIVATE GTest::gtest GTest::gmock Threads::Threads)
  target_precompile_headers(ZarvoTestHeaders PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<algorithm$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<cmath$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<cstdint$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<cstring$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<filesystem$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<fstream$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<set$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>")
endfunction()

# zarvo_test(<target> [NOT_UNIT] SOURCES ... DEPS ... [INCLUDES ...] [LABELS ...] [WHOLE_SHARDS n])
# A GoogleTest binary registered with CTest twice over: each test case on its own (for running one
# by name), and the whole binary as one process, <target>.whole, labelled "whole" as well; ./test
# runs the whole binaries, in the order the environment asks for (GTEST_SHUFFLE,
# GTEST_RANDOM_SEED). WHOLE_SHARDS n splits the whole run into n processes, <target>.whole.<i>,
# each running every n-th test (GoogleTest's sharding, the same split whatever the seed) in one
# process, shuffled: for a program whose tests are long enough that one process would take far
# longer than CTest running the parts side by side. Every test carries the label "unit" plus the
# given ones; with NOT_UNIT only the given ones, so the sanitizer builds (which build and run the
# "unit" tests) leave it out.
function(zarvo_test target)
  cmake_parse_arguments(T "NOT_UNIT" "WHOLE_SHARDS" "SOURCES;DEPS;INCLUDES;LABELS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  zarvo_batch(${target})
  target_include_directories(${target} PRIVATE ${T_INCLUDES})
  zarvo_test_compile_options(${target})
  if(ZARVO_TEST_PCH)
    zarvo_test_headers()
    target_precompile_headers(${target} REUSE_FROM ZarvoTestHeaders)
  endif()
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(paths ZARVO_SOURCE_DIR=${PROJECT_SOURCE_DIR} ZARVO_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if("TestSupportDataSet" IN_LIST T_DEPS AND ZARVO_PROGRAMS)
    list(APPEND paths ZARVO_TEST_DATA_SET=${ZARVO_TEST_DATA_SET})
  endif()
  zarvo_path_definitions(${target} ${paths})
  if(T_NOT_UNIT)
    set(labels ${T_LABELS})
    set_property(GLOBAL APPEND PROPERTY ZARVO_PLAIN_TARGETS ${target})
  else()
    set_property(GLOBAL APPEND PROPERTY ZARVO_UNIT_TEST_TARGETS ${target})
    set(labels unit ${T_LABELS})
  endif()
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY ZARVO_THREAD_TEST_TARGETS ${target})
  endif()
  # Test discovery flattens a list of labels (the second one is lost), so the labels travel as
  # one comma-joined label; ctest -L matches a regular expression, so -L unit and -L threads
  # both select it.
  # "whole," leads the whole runs' labels, so ./test selects with -L '^whole,unit' and the like.
  string(JOIN "," labels ${labels})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "ZARVO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/test-tmp")
  # The whole program as one process besides: what one test leaves behind meets the next, so a test
  # that passes only in a process of its own fails here.
  if(T_WHOLE_SHARDS)
    # Programs are split into shards because they are the longest: CTest starts them first (a high
    # cost) so that on a fresh build, with no times of an earlier run, they do not start last and
    # hold up the end of the run.
    math(EXPR last "${T_WHOLE_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}.whole.${shard} COMMAND ${target})
      set_tests_properties(${target}.whole.${shard} PROPERTIES LABELS "whole,${labels}" TIMEOUT 3600 COST 1000
                           ENVIRONMENT "ZARVO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/test-tmp;GTEST_TOTAL_SHARDS=${T_WHOLE_SHARDS};GTEST_SHARD_INDEX=${shard}")
      set_property(TARGET ${target} APPEND PROPERTY ZARVO_WHOLE_TESTS ${target}.whole.${shard})
    endforeach()
  else()
    add_test(NAME ${target}.whole COMMAND ${target})
    set_tests_properties(${target}.whole PROPERTIES LABELS "whole,${labels}" TIMEOUT 3600
                         ENVIRONMENT "ZARVO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/test-tmp")
    set_property(TARGET ${target} APPEND PROPERTY ZARVO_WHOLE_TESTS ${target}.whole)
  endif()
endfunction()

# zarvo_long_whole_run(<test target>): the program's whole run is one of the long ones (one to four
# minutes in the ASan+UBSan build on a loaded machine): CTest starts it early, after the sharded
# programs, so that on a fresh build, with no times of an earlier run, it does not start last in
# the order of the sources and hold up the end of the run. Called where the program is declared.
function(zarvo_long_whole_run target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(whole ${target} ZARVO_WHOLE_TESTS)
  foreach(test IN LISTS whole)
    set_tests_properties(${test} PROPERTIES COST 500)
  endforeach()
endfunction()

# zarvo_plain_run(<test target> [FILTER <gtest filter> [SHARDS n]]): the GoogleTest program runs
# whole (as its whole runs, in their shards) in the build without sanitizers as well, or only the
# tests of it the filter picks (<target>.plain, or with SHARDS n, n processes <target>.plain.<i>
# side by side, each running every n-th of those tests); these runs carry the label "plain". ./test runs the
# GoogleTest programs in the ASan+UBSan build; this is for the tests whose code takes another path
# without sanitizers (a pool the sanitizer builds leave to the heap, a test they skip or shorten
# because it would take far too long under them) or that the sanitizer builds leave out. The plain
# build's "plain_checks" target builds these programs with the benchmarks, the fuzz targets'
# replays, the programs and the tests without the "unit" label.
function(zarvo_plain_run target)
  cmake_parse_arguments(P "" "FILTER;SHARDS" "" ${ARGN})
  if(ZARVO_SANITIZE OR ZARVO_FUZZ)
    return()
  endif()
  if(P_SHARDS AND NOT P_FILTER)
    message(FATAL_ERROR "zarvo_plain_run(${target}): SHARDS splits a FILTER's run (the whole runs have WHOLE_SHARDS)")
  endif()
  if(P_FILTER)
    get_target_property(binary_dir ${target} BINARY_DIR)
    # A filtered run is one process of a long program: CTest starts it among the first, as it does
    # the shards, so that it does not start last and hold up the end of the run.
    if(P_SHARDS)
      math(EXPR last "${P_SHARDS} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${target}.plain.${shard} COMMAND ${target} --gtest_filter=${P_FILTER})
        set_tests_properties(${target}.plain.${shard} PROPERTIES LABELS plain TIMEOUT 3600 COST 1000
                             ENVIRONMENT "ZARVO_TEST_TMP=${binary_dir}/test-tmp;GTEST_TOTAL_SHARDS=${P_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${target}.plain COMMAND ${target} --gtest_filter=${P_FILTER})
      set_tests_properties(${target}.plain PROPERTIES LABELS plain TIMEOUT 3600 COST 1000
                           ENVIRONMENT "ZARVO_TEST_TMP=${binary_dir}/test-tmp")
    endif()
  else()
    get_target_property(whole ${target} ZARVO_WHOLE_TESTS)
    foreach(test IN LISTS whole)
      get_test_property(${test} LABELS labels)
      set_tests_properties(${test} PROPERTIES LABELS "${labels};plain")
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY ZARVO_PLAIN_TARGETS ${target})
endfunction()

# zarvo_fuzz(<name> SOURCES ... [GAME_SOURCES ...] DEPS ...)
# A libFuzzer target. With ZARVO_FUZZ it links libFuzzer (clang); otherwise it links a small
# driver that replays files, and CTest replays the target's corpus folder (corpus/ beside it); with
# ZARVO_FUZZ_REPLAYS off, fuzz/ declares no target at all.
# GAME_SOURCES (paths under ZarvoLib/<Area>/source/) are the game's sources of the reader the
# target feeds: the target compiles them itself, so it never links (nor waits for) the areas those
# sources sit in, which would bring the whole game with the bindings the view and the level have
# the linker keep; an area library it does need (one of the lower layers') it names under DEPS.
# It is the one declared way into another package's source/ folder (scripts/test-support-reach
# lists each): each such source compiles once, with its area's source/ folder, every area's
# include/ folder and the packages the areas link, into objects every target naming it shares, and
# the target's own files see only the areas' include/ folders.
function(zarvo_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;GAME_SOURCES;DEPS" ${ARGN})
  set(target fuzz_${name})
  # The game is large and slow to build with the fuzzers' instrumentation: a target names the game
  # sources of its reader instead of the whole game (ZarvoLib, or an interface library naming it).
  foreach(dep IN LISTS F_DEPS)
    set(links)
    if(TARGET ${dep})
      get_target_property(type ${dep} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
      endif()
    endif()
    if(dep STREQUAL "ZarvoLib" OR "ZarvoLib" IN_LIST links)
      message(FATAL_ERROR "fuzz target ${name} links the whole game library through ${dep}: "
                          "list the sources of the reader it feeds under GAME_SOURCES")
    endif()
  endforeach()
  if(ZARVO_FUZZ)
    # QuietStderr.cpp: libFuzzer discards what the target prints unless told otherwise.
    add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/common/QuietStderr.cpp)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/common/ReplayMain.cpp)
    add_test(NAME fuzz.${name}.corpus COMMAND ${target} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
    set_property(GLOBAL APPEND PROPERTY ZARVO_PLAIN_TARGETS ${target})
    set_tests_properties(fuzz.${name}.corpus PROPERTIES LABELS "fuzz")
  endif()
  zarvo_batch(${target})
  target_compile_options(${target} PRIVATE ${ZARVO_WARNINGS})
  target_link_libraries(${target} PRIVATE ${F_DEPS})
  if(F_GAME_SOURCES)
    get_property(game_includes GLOBAL PROPERTY ZARVO_GAME_INCLUDE_DIRS)
    get_property(game_packages GLOBAL PROPERTY ZARVO_GAME_PACKAGES)
    list(REMOVE_DUPLICATES game_packages)
    # Each game source compiles once, in an object library of its own that every target naming it
    # links (several targets feed the same readers: the save records, the texture sheets).
    foreach(source IN LISTS F_GAME_SOURCES)
      if(NOT source MATCHES "^([A-Za-z0-9]+)/source/")
        message(FATAL_ERROR "fuzz target ${name}: GAME_SOURCES names ${source}, which is no source "
                            "of an area (<Area>/source/...)")
      endif()
      string(MAKE_C_IDENTIFIER "fuzz_game_${source}" objects)
      if(NOT TARGET ${objects})
        add_library(${objects} OBJECT ${PROJECT_SOURCE_DIR}/ZarvoLib/${source})
        target_compile_options(${objects} PRIVATE ${ZARVO_WARNINGS})
        target_include_directories(${objects} PRIVATE ${PROJECT_SOURCE_DIR}/ZarvoLib/${CMAKE_MATCH_1}/source
                                                       ${game_includes})
        target_link_libraries(${objects} PRIVATE ${game_packages})
      endif()
      target_link_libraries(${target} PRIVATE ${objects})
    endforeach()
    target_include_directories(${target} PRIVATE ${game_includes})
    target_link_libraries(${target} PRIVATE ${game_packages})
  endif()
  # fuzz/common: the helpers the targets share (scratch folders, memory files, checks).
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/common)
  set_property(GLOBAL APPEND PROPERTY ZARVO_FUZZ_TARGETS ${target})
endfunction()

# zarvo_bench(<name> SOURCES ... DEPS ... [SMOKE_ARGS ...])
# A Google Benchmark binary. CTest runs it once briefly (label "bench") so it cannot rot, with the
# SMOKE_ARGS added (a benchmark whose one iteration is long runs a shorter case there); figures
# come from running it by hand.
function(zarvo_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS;SMOKE_ARGS" ${ARGN})
  set(target bench_${name})
  add_executable(${target} ${B_SOURCES})
  zarvo_batch(${target})
  target_compile_options(${target} PRIVATE ${ZARVO_WARNINGS})
  target_link_libraries(${target} PRIVATE ${B_DEPS} benchmark::benchmark Threads::Threads)
  if("TestSupportDataSet" IN_LIST B_DEPS AND ZARVO_PROGRAMS)
    zarvo_path_definitions(${target} ZARVO_TEST_DATA_SET=${ZARVO_TEST_DATA_SET})
  endif()
  # bench/common: Ratio.h, the ours-against-reference timing every benchmark reports with, and
  # helpers the benchmarks share.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/common)
  add_test(NAME bench.${name}.smoke COMMAND ${target} --benchmark_min_time=0.001 ${B_SMOKE_ARGS})
  set_property(GLOBAL APPEND PROPERTY ZARVO_PLAIN_TARGETS ${target})
  set_tests_properties(bench.${name}.smoke PROPERTIES LABELS "bench")
endfunction()

# zarvo_test_support(<package> [TESTS] [SOURCE] [SOURCES <files...>] [DEPS <targets...>])
# Declares <package>_test_support, the one way a build outside a package reaches the package's
# tests/ folder (TESTS: its fakes, fixtures and scopes) or source/ folder (SOURCE: internals a fuzz
# target or a benchmark drives): a library whose users see those folders' headers, and link DEPS
# besides. Called in the package's own CMakeLists.txt; a check in the build tests
# (build.test_support.declared) refuses any other path into another package's tests/ or source/.
# Without SOURCES it is an interface library (headers only). With SOURCES (files of the tests/
# folder: the bodies of harnesses and fakes) it is a static library compiled once, as the test
# programs' sources are, and linked to the package; those files leave the package's own test
# program, which links the library instead, so each body is compiled once a build rather than
# once for every test source that includes its header.
function(zarvo_test_support package)
  cmake_parse_arguments(S "TESTS;SOURCE" "" "SOURCES;DEPS" ${ARGN})
  set(target ${package}_test_support)
  if(S_SOURCES)
    set(sources)
    foreach(src IN LISTS S_SOURCES)
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND sources ${path})
    endforeach()
    add_library(${target} STATIC ${sources})
    zarvo_batch(${target})
    set(scope PUBLIC)
    zarvo_test_compile_options(${target})
    if(ZARVO_TEST_PCH)
      zarvo_test_headers()
      target_precompile_headers(${target} REUSE_FROM ZarvoTestHeaders)
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/source)
    target_link_libraries(${target} PUBLIC ${package} PRIVATE GTest::gtest Threads::Threads)
    if(TARGET ${package}_tests)
      get_target_property(test_sources ${package}_tests SOURCES)
      list(REMOVE_ITEM test_sources ${sources})
      set_property(TARGET ${package}_tests PROPERTY SOURCES ${test_sources})
      target_link_libraries(${package}_tests PRIVATE ${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  if(S_TESTS)
    target_include_directories(${target} ${scope} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  if(S_SOURCE)
    target_include_directories(${target} ${scope} ${CMAKE_CURRENT_SOURCE_DIR}/source)
  endif()
  target_link_libraries(${target} ${scope} ${S_DEPS})
endfunction()
