#pragma once

// Where this checkout's files and this build's outputs lie, for the tests and benchmarks that
// read fixtures, goldens, scripts, the data set or the programs. The path macros those sources use
// (ZARVO_SOURCE_DIR, ZARVO_TEST_DIR, ZARVO_TEST_DATA_SET, ZARVO_PROGRAM and the like) expand to
// calls of these with a path below the top of the sources or of the build folder, which is the same
// in every checkout; the top folders themselves are compiled into one small source of the build
// (ZarvoBuildPaths.cpp). So no other compile's command line names the checkout, and the compiler
// cache serves a clone in another folder with what it compiled here. The build gives this header to
// exactly the sources that use a path macro.

#include <string>

namespace ZarvoBuildPaths {

// The path of a file or folder of the checkout from its path below the top of the sources ("" for
// the top itself), without a trailing '/'.
std::string Source(const char* below);

// The same below the top of the build folder.
std::string Build(const char* below);

} // namespace ZarvoBuildPaths
