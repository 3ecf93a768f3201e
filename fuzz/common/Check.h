#pragma once
// A fuzz target's own checks: a broken one stops the process with the program's name and what
// was found, so the fuzzer keeps the input.

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void Check(bool condition, const char* what = "check failed")
{
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
        std::abort();
    }
}

} // namespace FuzzSupport
