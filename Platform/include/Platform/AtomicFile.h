#pragma once
// Replaces a file so that a crash or a failed write never leaves it half written: the bytes go
// to a new temporary file in the same folder (readable and writable by the user only, closed on
// exec), are flushed to the disk and read back, and only then is the temporary renamed over the
// old file (and the folder flushed so the rename lasts). On any failure the old file is left as
// it was and the temporary is removed. The folder must exist.

#include <cstddef>
#include <string>

namespace Platform {
namespace AtomicFile {

// False on failure, with the failing step, the file and the system's reason in *error (when
// error is not null).
bool Write(const std::string& path, const void* data, size_t size, std::string* error);

} // namespace AtomicFile
} // namespace Platform
