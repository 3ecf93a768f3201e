#pragma once
// Replaces a file so that a crash or a failed write never leaves it half written: the bytes go
// to a new temporary file in the same folder, "<file>.partial-XXXXXX" (readable and writable by
// the user only, closed on exec), are flushed to the disk and read back, and only then is the
// temporary renamed over the old file (and the folder flushed so the rename lasts). On any
// failure the old file is left as it was and the temporary is removed. The folder must exist.
// A process killed part-way leaves its temporary behind; RemoveLeftovers clears them at the next
// start (an unfinished write never replaced its file, so the file is the last one finished).

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {
namespace AtomicFile {

// False on failure, with the failing step, the file and the system's reason in *error (when
// error is not null).
bool Write(const std::string& path, const void* data, size_t size, std::string* error);

// Keeps a file that could not be loaded out of the way of the next write: renames whatever is at
// path to "<path><suffix>", or "<path><suffix>.<n>" (n from 1) when earlier ones are there, so
// none is replaced. True with the new path in *moved; false with the system's reason in *error.
bool MoveAside(const std::string& path, std::string* moved, std::string* error,
               const std::string& suffix = ".unloaded");

// The name a save's backup takes: the save's own name and this suffix. Whatever removes or moves a
// save on purpose takes the backup along, so that no backup outlives its save.
inline constexpr const char* K_BACKUP_SUFFIX = ".bak";

// Makes backup a second name of the file now at path (a hard link, so no byte is copied), in
// place of whatever backup was: a later Write of path leaves the old contents under backup. True
// when there is nothing at path. False, with the reason in *error, when the backup could not be
// made; an earlier backup is then unchanged.
bool KeepBackup(const std::string& path, const std::string& backup, std::string* error);

// Removes the temporaries that interrupted Writes and KeepBackups left in the folder (regular
// files named "<name>.partial-" followed by six letters or digits, or by "link"); other files are
// never touched. Each removed is named in the log (one that cannot be removed too, with the
// reason). Answers the paths removed; a folder that cannot be read removes nothing.
std::vector<std::string> RemoveLeftovers(const std::string& folder);

} // namespace AtomicFile
} // namespace Platform
