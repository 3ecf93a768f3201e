#pragma once
// Font data read from memory or through a read callback, with big-endian number readers and
// sub-streams over a byte range. Positions are absolute offsets into the underlying data; the
// ones callers see (Tell_InputStream, Seek_InputStream) are relative to the stream's start. Every
// read checks the stream's end and raises 10025 when it would pass it; a failing callback raises
// 10024 (see MemHandler.h for how an error returns). A sub-stream never reaches past its parent's
// end: its range is cut there.

#include <cstdint>

#include "Fontara/MemHandler.h"

namespace Fontara {

// Reads count bytes at an absolute offset into dst; a negative result is a failure.
using PF_READ_TO_RAM = int (*)(void* id, uint8_t* dst, uint32_t offset, int32_t count);

constexpr int kStreamCacheBytes = 512;

enum StreamKind : uint8_t {
    kStreamOwnsData = 1, // read whole into a block of its own
    kStreamSub = 2, // a sub-stream
    kStreamPlain = 4, // over memory or a callback
};

struct InputStream {
    const uint8_t* privateBase; // font data, this stream's cache, or null (callback reads)
    PF_READ_TO_RAM ReadToRamFunc;
    void* nonRamID;
    uint8_t tmp_ch;
    uint8_t cacheBuffer[kStreamCacheBytes];
    int32_t bytesLeftToPreLoad;
    uint32_t cacheCount;
    uint32_t cachePosition;
    uint32_t pos;
    uint32_t maxPos; // end: one past the last byte
    uint32_t posZero; // start
    uint8_t constructorType;
    tsiMemhandler* mem;
};

// Entry points: with errCode given they report errors there (and shut the handler down); without
// it an error returns to the enclosing entry point.
InputStream* New_InputStream3(tsiMemhandler* mem, const uint8_t* data, uint32_t length, int* errCode);
InputStream* New_InputStream4(tsiMemhandler* mem, const uint8_t* data, uint32_t length, int* errCode);
InputStream* New_NonRamInputStream(tsiMemhandler* mem, void* nonRamID, PF_READ_TO_RAM readFunc,
                                   uint32_t length, int* errCode);
InputStream* New_InputStream2(tsiMemhandler* mem, InputStream* parent, uint32_t offset, uint32_t length,
                              bool fast, int* errCode);
void Delete_InputStream(InputStream* stream, int* errCode);

void Seek_InputStream(InputStream* stream, uint32_t offset);
void Rewind_InputStream(InputStream* stream);
uint32_t Tell_InputStream(const InputStream* stream);
uint32_t SizeInStream(const InputStream* stream);

void ReadSegment(InputStream* stream, uint8_t* dst, int32_t length);
// The next length bytes, for decoding many numbers at once: a pointer into a memory stream's
// data, or for a callback stream a copy in *block, a new block of the stream's handler that the
// caller frees (null when nothing was copied).
const uint8_t* ReadSegmentInPlace(InputStream* stream, uint32_t length, uint8_t** block);
uint8_t ReadUnsignedByte(InputStream* stream);
int16_t ReadInt16(InputStream* stream);
int32_t ReadInt32(InputStream* stream);
// Base-128: seven bits a byte, lowest group first, ended by a byte whose top bit is clear.
uint32_t ReadUnsignedNumber(InputStream* stream);
void PrimeT2KInputStream(InputStream* stream);
// The stream's first byte in memory; a callback stream reads its whole data once to get there.
const uint8_t* GetEntireStreamIntoMemory(InputStream* stream);

} // namespace Fontara
