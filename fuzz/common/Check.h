#pragma once
// A fuzz target's own checks: a broken one stops the process with the program's name and what
// was found, so the fuzzer keeps the input.

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Where a target's own findings go: stderr, or under libFuzzer (which discards the target's
// stderr by default, QuietStderr.cpp) the copy of stderr kept for them.
inline std::FILE*& FindingsStream()
{
    static std::FILE* stream = stderr;
    return stream;
}

inline void Check(bool condition, const char* what = "check failed")
{
    if (!condition) {
        std::fprintf(FindingsStream(), "%s: %s\n", program_invocation_short_name, what);
        std::fflush(FindingsStream());
        std::abort();
    }
}

} // namespace FuzzSupport
