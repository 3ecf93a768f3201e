#pragma once
// Read access to a file under the data root, by asset name. A file that cannot be opened gives a
// stream that reads nothing.

#include <cstdio>

#include "VySTL/string.h"
#include "XnaSystem/FilePath.h"
#include "XnaSystem/FileMode.h"
#include "XnaSystem/Stream.h"

namespace System {
namespace IO {

class FileStream : public Stream {
public:
    // Bound by the application shell to the resource service's wide BuildFilePath.
    static BuildFilePathDelegate mBuildFilePathDelegate;

    // Opens with the standard I/O mode of the mode and access (Open + Read is "rb"; Truncate
    // empties the file whatever the access).
    FileStream(const vystl::wstring& name, FileMode::EFileMode mode, FileAccess::EFileAccess access);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Up to count bytes into buffer + offset; the number read, 0 without a file.
    int Read(uint8_t* buffer, int offset, int count) override;

    virtual void* getHandle() const { return nullptr; }
    virtual bool getIsAsync() const { return false; }
    virtual void Lock(int64_t, int64_t) { }
    virtual void Unlock(int64_t, int64_t) { }

    bool IsOpen() const { return mpFile != nullptr; }

private:
    vystl::wstring msName;
    FILE* mpFile = nullptr;
};

namespace File {
// True when the name's file opens for reading.
bool Exists(const vystl::wstring& name);
} // namespace File

} // namespace IO
} // namespace System
