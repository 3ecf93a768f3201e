#pragma once
// The byte-stream interface shared by file streams, memory streams and archive entries.
// Sizes and positions are 32-bit, as in the file formats read through it. A size of
// K_SIZE_TYPE_ERROR reports an error, K_SIZE_TYPE_DONE the end of the data.

#include <cstdint>

namespace Vy {
namespace IO {

using size_type = uint32_t;
using off_type = int32_t;

constexpr size_type K_SIZE_TYPE_ERROR = size_type(-1);
constexpr size_type K_SIZE_TYPE_DONE = size_type(-2);

// Where an offset is counted from.
enum EPositionType {
    E_POSITION_TYPE_BEGIN = 0,
    E_POSITION_TYPE_CURRENT = 1,
    E_POSITION_TYPE_END = 2,
};

enum EAccessFlags {
    E_ACCESS_FLAG_NONE = 0,
    E_ACCESS_FLAG_READ = 1,
    E_ACCESS_FLAG_WRITE = 2,
    E_ACCESS_FLAG_READ_WRITE = 3,
};

enum EEndian {
    E_ENDIAN_BIG = 0,
    E_ENDIAN_LITTLE = 1,
    E_ENDIAN_LOCAL = E_ENDIAN_LITTLE, // x86-64 and the phone's ARM are both little-endian
};

class IStream {
public:
    virtual ~IStream() = default;

    // Reference counting: AddRef returns the new count; Release at a count of 1 or less
    // destroys the stream and returns 0 (streams that are owned elsewhere return 1 from both).
    virtual int AddRef() = 0;
    virtual int Release() = 0;

    // A number identifying the implementation.
    virtual uint32_t GetType() const = 0;
    // EAccessFlags the stream was opened with.
    virtual int GetAccessFlags() const = 0;
    // 0 after a successful operation; otherwise an error code of the implementation.
    virtual int GetState() const = 0;
    virtual bool Close() = 0;

    // Bytes; K_SIZE_TYPE_ERROR on failure.
    virtual size_type GetSize() const = 0;
    virtual bool SetSize(size_type size) = 0;

    // From the beginning: the position; from the current position: 0; from the end: the
    // position minus the size (zero or negative).
    virtual off_type GetPosition(EPositionType positionType = E_POSITION_TYPE_BEGIN) const = 0;
    virtual bool SetPosition(off_type position, EPositionType positionType = E_POSITION_TYPE_BEGIN) = 0;

    // Bytes left from the position to the end; K_SIZE_TYPE_ERROR on failure.
    virtual size_type GetAvailable() const = 0;

    // Bytes read (0 at the end), or K_SIZE_TYPE_ERROR.
    virtual size_type Read(void* data, size_type size) = 0;
    virtual bool Flush() = 0;
    // True only when every byte was written.
    virtual bool Write(const void* data, size_type size) = 0;
};

} // namespace IO
} // namespace Vy
