#pragma once
// A device driver: the operations one kind of storage offers to the file-system manager. A
// driver serves the paths that begin with one of its roots ("null:", "/").

#include <cstddef>
#include <cstdint>

namespace qm {
namespace core {
namespace filesys {

class Device;
class Handle;

// Open flags: bit 0 asks for write access (read and write), bits 1-2 the disposition.
enum OpenFlags : uint32_t {
    kOpenWrite = 1,
    kOpenExisting = 0, // the file must exist
    kOpenCreateNew = 2, // fails when the file exists
    kOpenTruncateExisting = 4, // the file must exist
    kOpenCreateOrTruncate = 6,
    kOpenDispositionMask = 6,
};

// What the manager's error handler is told failed.
enum ErrorOperation : int { kErrorOpen = 1, kErrorRead = 3, kErrorWrite = 4 };
// Error codes besides the system's: the driver gave up, or succeeded after earlier errors.
inline constexpr int kErrorGivenUp = -1;
inline constexpr int kErrorRecovered = 0;

// Read results besides a byte count.
inline constexpr int64_t kReadNeedsProcessing = -1; // the data needs post-processing
inline constexpr int64_t kReadFailed = -2; // the driver gave up after its retries

struct FindData {
    enum Attributes : uint32_t { kPlain = 0, kReadOnly = 1, kDirectory = 2 };
    uint32_t muAttributes = 0; // read-only: the owner may not write
    int64_t miStatusChangeTime = 0; // seconds
    int64_t miAccessTime = 0;
    int64_t miModificationTime = 0;
    int64_t miSize = 0;
    char mName[256] = {};
};

class DeviceDriver {
public:
    struct Root {
        Root* mpNext;
        char mName[16];
    };

    virtual ~DeviceDriver();

    virtual bool Init() { return true; }
    // Frees every root.
    virtual void Restore();

    // A driver handle, or null. A driver that serves the file through another Handle returns it
    // through pOtherHandle.
    virtual void* Open(const char* path, uint32_t openFlags, Handle** pOtherHandle) = 0;
    virtual void Close(void* driverHandle) = 0;
    // Bytes read, kReadNeedsProcessing or kReadFailed.
    virtual int64_t Read(void* driverHandle, void* buffer, int64_t size, DeviceDriver* driver,
                         Device* device) = 0;
    // Bytes written.
    virtual int64_t Write(void* driverHandle, const void* data, int64_t size, DeviceDriver* driver,
                          Device* device);
    // The new position; the position is absolute.
    virtual int64_t Seek(void* driverHandle, int64_t position, int seekMode, DeviceDriver* driver,
                         Device* device) = 0;
    virtual int64_t GetSize(void* driverHandle) = 0;
    virtual bool Resize(void* driverHandle, int64_t size);
    // Physical location on the medium, for ordering reads.
    virtual int64_t QueryLocation(void* driverHandle);
    virtual uint32_t GetMaxReadSize();
    virtual bool Delete(const char* path);
    virtual bool Move(const char* from, const char* to);
    virtual void* GetReadProcessingContext(void* driverHandle);
    // Bytes produced go to *pProduced; returns 0 on success.
    virtual int ExecuteProcessingFunction(void* context, int64_t* pProduced);
    virtual Device* ReadProcessDevice();
    // A find handle when a first entry matches (filled into findData), else null.
    virtual void* FindBegin(const char* pattern, FindData* findData);
    virtual bool FindNext(void* findHandle, FindData* findData);
    virtual void FindEnd(void* findHandle);
    virtual bool DirectoryCreate(const char* path);
    virtual bool DirectoryRemove(const char* path);
    virtual bool GetNameFromHandle(void* driverHandle, char* buffer, size_t size);

    // Appends a root of at most 15 characters (allocated from the manager).
    bool AddRoot(const char* name);
    // The first root's name, or null.
    const char* GetName() const;
    const Root* GetRoots() const { return mpRoots; }
    // Whether one of the roots equals the text's first length characters, ignoring ASCII case.
    bool HasRoot(const char* text, size_t length) const;

protected:
    Root* mpRoots = nullptr;
};

} // namespace filesys
} // namespace core
} // namespace qm
