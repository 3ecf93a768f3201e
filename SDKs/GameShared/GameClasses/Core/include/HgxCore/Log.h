#pragma once
// Diagnostic lines on the standard error stream, safe to call from any thread: each line is
// written whole (lines of two threads never interleave). The format is printf's; the newline is
// added.
//
// LogOnce writes a line only the first time the process produces that exact text, so a caller
// that logs "<service>: <what> is not available" for each kind of request reports each kind once.

namespace HgxCore {

void Log(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
// True when the line was written (its text was new).
bool LogOnce(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace HgxCore
