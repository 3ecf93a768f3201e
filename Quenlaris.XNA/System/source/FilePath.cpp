/*
 * Holds the shared path delegate, null until bound, and resolves names through it.
 */
#include "XnaSystem/FilePath.h"

#include "XnaSystem/FileStream.h"

namespace System {
namespace IO {

BuildFilePathDelegate FileStream::mBuildFilePathDelegate = nullptr;

bool BuildDataFilePath(const vystl::wstring& name, char (&path)[K_FILE_PATH_SIZE])
{
    // Without a delegate, path is left as an empty string.
    path[0] = 0;
    return FileStream::mBuildFilePathDelegate &&
           FileStream::mBuildFilePathDelegate(name.c_str(), path, sizeof path, false, true);
}

} // namespace IO
} // namespace System
