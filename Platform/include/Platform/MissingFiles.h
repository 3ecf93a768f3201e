#pragma once
// The one place the game's file-opening layers report a data file that was asked for and is not
// there. Each path is reported once per process: when a list file is set, the path alone as a line
// appended to that file, so a test or a person can list everything a run missed. The layers keep
// their own messages on the standard error (each says what the missing file costs). Thread-safe.

#include <string>

namespace Platform {

// Reports a file that could not be opened for reading because it does not exist. Null or empty
// paths are ignored. Answers whether this was the path's first report.
bool ReportMissingFile(const char* path);

// Reports the file only when `error` (an errno value) says it does not exist (ENOENT or ENOTDIR):
// a file that exists but cannot be read is another fault, told by the caller's own message.
bool ReportIfMissing(const char* path, int error);

// The file missing paths are appended to from now on; an empty path stops writing to a file.
// Paths reported before are not written again.
void SetMissingFileLog(const std::string& path);

// The first write to the list file that failed (a full disk), "cannot write '<path>': <reason>",
// or empty. Nothing more is written to the list after a failure; setting the list again clears it.
std::string GetMissingFileLogFailure();

} // namespace Platform
