#pragma once
// Replaces a file so that a crash or a failed write never leaves it half written: the bytes go
// to a new temporary file in the same folder, are flushed to the disk and read back, and only
// then is the temporary renamed over the old file (and the folder flushed so the rename lasts).
// On any failure the old file is left as it was and the temporary is removed.

#include <cstddef>
#include <string>

namespace CSSystem {

// False on failure, with the failing step and the system's reason in *error.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error);

} // namespace CSSystem
