#pragma once
// A stream over a file descriptor. Paths are kept in UTF-8; the wide forms of SetPath and GetPath
// convert. Sharing and usage hints are recorded and have no effect on this platform.

#include <cstddef>
#include <cstdint>

#include "VyIO/IStream.h"

namespace Vy {
namespace IO {

enum ECreationDisposition {
    E_CD_CREATE_NEW = 1, // fails when the file exists
    E_CD_CREATE_ALWAYS = 2, // creates or truncates
    E_CD_OPEN_EXISTING = 3,
    E_CD_OPEN_ALWAYS = 4, // creates when missing
    E_CD_TRUNCATE_EXISTING = 5,
    E_CD_DEFAULT = 6, // open always when writing, else open existing
};

enum EShareFlags {
    E_SHARE_NONE = 0,
    E_SHARE_READ = 1,
    E_SHARE_WRITE = 2,
};

enum EUsageHints {
    E_USAGE_HINT_NONE = 0,
    E_USAGE_HINT_SEQUENTIAL = 1,
    E_USAGE_HINT_RANDOM = 2,
};

class FileStream : public IStream {
public:
    static constexpr uint32_t K_TYPE_FILE_STREAM = 0x34722300;
    // State of a stream that was never opened or has been closed.
    static constexpr int K_STATE_NOT_OPEN = -2;

    explicit FileStream(const char16_t* path = nullptr);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int AddRef() override;
    int Release() override;
    uint32_t GetType() const override { return K_TYPE_FILE_STREAM; }
    int GetAccessFlags() const override { return miAccessFlags; }
    // 0 after a successful operation, the platform's error number after a failed one,
    // K_STATE_NOT_OPEN when closed.
    int GetState() const override { return miState; }
    bool Close() override;
    size_type GetSize() const override;
    bool SetSize(size_type size) override;
    off_type GetPosition(EPositionType positionType = E_POSITION_TYPE_BEGIN) const override;
    bool SetPosition(off_type position, EPositionType positionType = E_POSITION_TYPE_BEGIN) override;
    size_type GetAvailable() const override;
    size_type Read(void* data, size_type size) override;
    bool Flush() override;
    bool Write(const void* data, size_type size) override;

    // Only while closed and for a non-null path.
    void SetPath(const char* path);
    void SetPath(const char16_t* path);
    void SetPath(const char32_t* path);
    // Copies the path (converted to the buffer's width, always terminated when capacity > 0)
    // and returns the length the whole path needs, without the terminator.
    size_t GetPath(char* path, size_t capacity) const;
    size_t GetPath(char16_t* path, size_t capacity) const;
    size_t GetPath(char32_t* path, size_t capacity) const;

    // Only while closed and with non-zero access (EAccessFlags). Returns whether the stream is open.
    bool Open(int accessFlags = E_ACCESS_FLAG_READ, int creationDisposition = E_CD_DEFAULT,
              int sharing = E_SHARE_READ, int usageHints = E_USAGE_HINT_NONE);

protected:
    // Plain, not atomic: a stream is used by one thread at a time.
    int miRefCount = 0;

private:
    static constexpr size_t K_LOCAL_PATH_CAPACITY = 96;

    // Makes room for a path of length bytes; false when no block can be taken.
    bool ReservePath(size_t length);
    template <class C>
    void SetPathWide(const C* path);

    int miFileDescriptor = -1;
    char maPathLocal[K_LOCAL_PATH_CAPACITY] = {};
    char* mpPath = maPathLocal; // maPathLocal or a block of the package allocator
    size_t muPathCapacity = K_LOCAL_PATH_CAPACITY;
    int miAccessFlags = 0;
    int miCreationDisposition = 0;
    int miSharing = 0;
    int miUsageHints = 0;
    mutable int miState = K_STATE_NOT_OPEN;
};

} // namespace IO
} // namespace Vy
