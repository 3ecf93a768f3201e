#include "Fontara/InputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ErrorExit.h"

namespace Fontara {

namespace {

bool IsCached(const InputStream* s)
{
    return s->privateBase == s->cacheBuffer;
}

// Raises 10025 unless k bytes at the position lie inside the stream.
void CheckRange(InputStream* s, uint32_t k)
{
    if (s->pos < s->posZero || static_cast<uint64_t>(s->pos) + k > s->maxPos)
        tsi_Error(s->mem, kErrReadPastEnd);
}

void CallbackRead(InputStream* s, uint8_t* dst, uint32_t offset, int32_t count)
{
    if (s->ReadToRamFunc(s->nonRamID, dst, offset, count) < 0)
        tsi_Error(s->mem, kErrStreamCallback);
}

// The k bytes at the position, through whichever of the three ways the stream reads.
const uint8_t* Fetch(InputStream* s, uint32_t k, uint8_t* local)
{
    CheckRange(s, k);
    const uint32_t p = s->pos;
    s->pos += k;
    if (IsCached(s)) {
        if (p + k - s->cachePosition > s->cacheCount || p < s->cachePosition) {
            s->pos = p;
            PrimeT2KInputStream(s);
            s->pos = p + k;
        }
        return s->cacheBuffer + (p - s->cachePosition);
    }
    if (s->privateBase)
        return s->privateBase + p;
    CallbackRead(s, local, p, static_cast<int32_t>(k));
    return local;
}

InputStream* NewStream(tsiMemhandler* mem, bool fast)
{
    void* block = fast ? tsi_FastAllocN(mem, sizeof(InputStream), kFastSubStream)
                       : tsi_AllocMem(mem, sizeof(InputStream));
    auto* s = new (block) InputStream{};
    s->mem = mem;
    return s;
}

} // namespace

InputStream* New_InputStream3(tsiMemhandler* mem, const uint8_t* data, uint32_t length, int* errCode)
{
    return New_InputStream4(mem, data, length, errCode);
}

InputStream* New_InputStream4(tsiMemhandler* mem, const uint8_t* data, uint32_t length, int* errCode)
{
    return FF_RunOptionalEntryPoint<InputStream*>(mem, errCode, nullptr, [&] {
        InputStream* s = NewStream(mem, false);
        s->privateBase = data;
        s->maxPos = length;
        s->constructorType = kStreamPlain;
        return s;
    });
}

InputStream* New_NonRamInputStream(tsiMemhandler* mem, void* nonRamID, PF_READ_TO_RAM readFunc,
                                   uint32_t length, int* errCode)
{
    return FF_RunOptionalEntryPoint<InputStream*>(mem, errCode, nullptr, [&] {
        InputStream* s = NewStream(mem, false);
        s->ReadToRamFunc = readFunc;
        s->nonRamID = nonRamID;
        s->maxPos = length;
        s->constructorType = kStreamPlain;
        return s;
    });
}

InputStream* New_InputStream2(tsiMemhandler* mem, InputStream* parent, uint32_t offset, uint32_t length,
                              bool fast, int* errCode)
{
    return FF_RunOptionalEntryPoint<InputStream*>(mem, errCode, nullptr, [&] {
        InputStream* s = NewStream(mem, fast);
        s->privateBase = parent->privateBase;
        s->ReadToRamFunc = parent->ReadToRamFunc;
        s->nonRamID = parent->nonRamID;
        // The range is cut at the parent's end, so no read of the sub-stream leaves the data.
        const uint64_t start =
            std::min<uint64_t>(static_cast<uint64_t>(parent->posZero) + offset, parent->maxPos);
        const uint64_t end = std::min<uint64_t>(start + length, parent->maxPos);
        s->posZero = s->pos = static_cast<uint32_t>(start);
        s->maxPos = static_cast<uint32_t>(end);
        s->constructorType = kStreamSub;
        if (s->ReadToRamFunc && !(parent->privateBase && !IsCached(parent))) {
            const auto size = static_cast<uint32_t>(end - start);
            const uint32_t n = std::min<uint32_t>(size, kStreamCacheBytes);
            s->bytesLeftToPreLoad = static_cast<int32_t>(size - n);
            s->privateBase = s->cacheBuffer;
            if (n > 0)
                CallbackRead(s, s->cacheBuffer, s->posZero, static_cast<int32_t>(n));
            s->cacheCount = n;
            s->cachePosition = s->posZero;
        }
        return s;
    });
}

void Delete_InputStream(InputStream* stream, int* errCode)
{
    if (errCode)
        *errCode = 0;
    if (!stream)
        return;
    tsiMemhandler* mem = stream->mem;
    auto body = [&] {
        if (stream->constructorType == kStreamOwnsData)
            tsi_DeAllocMem(mem, const_cast<uint8_t*>(stream->privateBase));
        tsi_FastReleaseN(mem, stream, kFastSubStream);
        return 0;
    };
    FF_RunOptionalEntryPoint<int>(mem, errCode, 0, body);
}

void Seek_InputStream(InputStream* stream, uint32_t offset)
{
    stream->pos = stream->posZero + offset;
    if (stream->pos < stream->cachePosition) {
        stream->cacheCount = 0;
        stream->cachePosition = 0;
    }
}

void Rewind_InputStream(InputStream* stream)
{
    Seek_InputStream(stream, 0);
}

uint32_t Tell_InputStream(const InputStream* stream)
{
    return stream->pos - stream->posZero;
}

uint32_t SizeInStream(const InputStream* stream)
{
    return stream->maxPos - stream->posZero;
}

void ReadSegment(InputStream* stream, uint8_t* dst, int32_t length)
{
    if (length < 1)
        return;
    CheckRange(stream, static_cast<uint32_t>(length));
    const uint32_t p = stream->pos;
    if (stream->privateBase && !IsCached(stream)) {
        std::memcpy(dst, stream->privateBase + p, static_cast<size_t>(length));
    } else if (IsCached(stream) && p >= stream->cachePosition &&
               static_cast<uint64_t>(p) + static_cast<uint32_t>(length) <=
                   static_cast<uint64_t>(stream->cachePosition) + stream->cacheCount) {
        std::memcpy(dst, stream->cacheBuffer + (p - stream->cachePosition), static_cast<size_t>(length));
    } else {
        CallbackRead(stream, dst, p, length);
    }
    stream->pos = p + static_cast<uint32_t>(length);
}

const uint8_t* ReadSegmentInPlace(InputStream* stream, uint32_t length, uint8_t** block)
{
    *block = nullptr;
    CheckRange(stream, length);
    if (stream->privateBase && !IsCached(stream)) {
        const uint8_t* at = stream->privateBase + stream->pos;
        stream->pos += length;
        return at;
    }
    if (length > 0x7FFFFFFFu)
        tsi_Error(stream->mem, kErrNoMemory);
    *block = static_cast<uint8_t*>(tsi_AllocMem(stream->mem, static_cast<int32_t>(length)));
    ReadSegment(stream, *block, static_cast<int32_t>(length));
    return *block;
}

uint8_t ReadUnsignedByte(InputStream* stream)
{
    return *Fetch(stream, 1, &stream->tmp_ch);
}

int16_t ReadInt16(InputStream* stream)
{
    uint8_t local[2];
    const uint8_t* b = Fetch(stream, 2, local);
    return static_cast<int16_t>((b[0] << 8) | b[1]);
}

int32_t ReadInt32(InputStream* stream)
{
    uint8_t local[4];
    const uint8_t* b = Fetch(stream, 4, local);
    return static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                (static_cast<uint32_t>(b[2]) << 8) | b[3]);
}

uint32_t ReadUnsignedNumber(InputStream* stream)
{
    uint32_t result = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = ReadUnsignedByte(stream);
        if (shift < 32)
            result |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return result;
    }
}

void PrimeT2KInputStream(InputStream* stream)
{
    if (!stream->ReadToRamFunc || !IsCached(stream))
        return;
    const uint32_t p = stream->pos;
    const uint32_t left = stream->maxPos > p ? stream->maxPos - p : 0;
    const uint32_t preload =
        stream->bytesLeftToPreLoad > 0 ? static_cast<uint32_t>(stream->bytesLeftToPreLoad) : 0;
    const uint32_t wanted = std::max(std::min<uint32_t>(left, 8), preload);
    const uint32_t n = std::min<uint32_t>(kStreamCacheBytes, std::min(left, wanted));
    const uint32_t clipped = std::min(wanted, left);
    if (n > 0)
        CallbackRead(stream, stream->cacheBuffer, p, static_cast<int32_t>(n));
    stream->bytesLeftToPreLoad = static_cast<int32_t>(clipped - n);
    stream->cacheCount = n;
    stream->cachePosition = p;
}

const uint8_t* GetEntireStreamIntoMemory(InputStream* stream)
{
    // A sub-stream of a callback stream holds only its cache: it reads its data whole too, so
    // that the pointer returned always lies in the stream's own bytes.
    if (stream->ReadToRamFunc && (!stream->privateBase || IsCached(stream))) {
        auto* block = static_cast<uint8_t*>(tsi_AllocMem(stream->mem, static_cast<int32_t>(stream->maxPos)));
        if (stream->maxPos > 0 &&
            stream->ReadToRamFunc(stream->nonRamID, block, 0, static_cast<int32_t>(stream->maxPos)) < 0) {
            tsi_DeAllocMem(stream->mem, block);
            tsi_Error(stream->mem, kErrStreamCallback);
        }
        stream->privateBase = block;
        stream->constructorType = kStreamOwnsData;
    }
    return stream->privateBase + stream->posZero;
}

} // namespace Fontara
