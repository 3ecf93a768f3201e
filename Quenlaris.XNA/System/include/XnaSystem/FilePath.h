#pragma once
// How the API layer's file classes turn a name into a path: through a delegate that the
// application shell binds to the resource service's path rule (data root + the name upper-cased
// with forward slashes). Until it is bound no file opens.

#include <cstddef>

#include "VySTL/string.h"

namespace System {
namespace IO {

// (name, destination, capacity in bytes, platform-folder flag, data-root flag) -> whether the
// whole path fit.
using BuildFilePathDelegate = bool (*)(const char16_t* name, char* path, size_t size, bool platformFolder,
                                       bool dataRoot);

constexpr size_t K_FILE_PATH_SIZE = 512;

// The data-root path of the name into path; false when there is no delegate or it does not fit.
bool BuildDataFilePath(const vystl::wstring& name, char (&path)[K_FILE_PATH_SIZE]);

} // namespace IO
} // namespace System
