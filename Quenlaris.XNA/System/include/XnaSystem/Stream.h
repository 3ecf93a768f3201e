#pragma once
// The API layer's byte-stream base. Only reading is used by the game; the other members answer
// zero, null or false and do nothing.

#include <cstdint>

#include "XnaSystem/FileMode.h"

namespace System {
namespace IO {

class Stream {
public:
    virtual ~Stream() = default;

    virtual bool getCanRead() const { return false; }
    virtual bool getCanSeek() const { return false; }
    virtual bool getCanTimeout() const { return false; }
    virtual bool getCanWrite() const { return false; }
    virtual int64_t getLength() const { return 0; }
    virtual int64_t getPosition() const { return 0; }
    virtual void setPosition(int64_t) { }
    virtual int getReadTimeout() const { return 0; }
    virtual void setReadTimeout(int) { }
    virtual int getWriteTimeout() const { return 0; }
    virtual void setWriteTimeout(int) { }
    virtual void* BeginRead(uint8_t*, int, int) { return nullptr; }
    virtual void* BeginWrite(const uint8_t*, int, int) { return nullptr; }
    // Does nothing; the owner's destructor closes the file.
    virtual void Close() { }
    virtual void Dispose() { }
    virtual int EndRead(void*) { return 0; }
    virtual void EndWrite(void*) { }
    virtual void Flush() { }
    // Bytes read into buffer + offset.
    virtual int Read(uint8_t*, int, int) { return 0; }
    virtual int ReadByte() { return 0; }
    virtual int64_t Seek(int64_t, SeekOrigin::ESeekOrigin) { return 0; }
    virtual void SetLength(int64_t) { }
    virtual void Write(const uint8_t*, int, int) { }
    virtual void WriteByte(uint8_t) { }
};

} // namespace IO
} // namespace System
