/*
 * Keeps one list of sound formats per system and cuts a request's bytes into pieces with the
 * functions of the format that recognises them. Registration appends copies to the list, and a
 * reader walks that list on its first bytes until a format claims them. The chosen chunk function
 * then stays fixed until Reset clears it for the next request. Registry and nodes come from the
 * system's allocator and go back to it through ReleaseFn.
 */
#include "players/GenericFormatRegistry.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"

namespace Vy::Audio::Core {

using qm::core::filesys::Stream;

GenericFormatRegistry* GenericFormatRegistry::GetInstance(System* system)
{
    if (void* data = system->FindObject(K_ID))
        return static_cast<GenericFormatRegistry*>(data);
    void* memory =
        system->mpAllocator->Alloc(sizeof(GenericFormatRegistry), "GenericFormatRegistry", 0, 16, 0);
    if (!memory)
        return nullptr;
    GenericFormatRegistry* registry = new (memory) GenericFormatRegistry();
    registry->mpSystem = system;
    // The object is kept only if the system accepts it. A refusal undoes the construction and the
    // caller gets null, as when memory is short.
    if (!system->AddObject(K_ID, registry, &GenericFormatRegistry::ReleaseFn)) {
        registry->~GenericFormatRegistry();
        system->mpAllocator->Free(registry, 0);
        return nullptr;
    }
    return registry;
}

void GenericFormatRegistry::ReleaseFn(System* system, void* data, uint32_t)
{
    GenericFormatRegistry* registry = static_cast<GenericFormatRegistry*>(data);
    for (GenericFormatDesc* format = registry->mpHead; format;) {
        GenericFormatDesc* next = format->mpNext;
        format->~GenericFormatDesc();
        system->mpAllocator->Free(format, 0);
        format = next;
    }
    registry->~GenericFormatRegistry();
    system->mpAllocator->Free(registry, 0);
}

bool GenericFormatRegistry::RegisterFormat(const GenericFormatDesc& format, uint32_t identifyBytes,
                                           uint32_t bufferBytes)
{
    if (!format.mpIdentify || !format.mpChunk)
        return false;
    void* memory = mpSystem->mpAllocator->Alloc(sizeof(GenericFormatDesc), "GenericFormatDesc", 0, 16, 0);
    if (!memory)
        return false;
    GenericFormatDesc* node = new (memory) GenericFormatDesc(format);
    // The copy brings along whatever link the caller's descriptor had. Clearing it makes the node
    // a true end of list, on which the tail walk here and the loops over mpHead rely.
    node->mpNext = nullptr;
    GenericFormatDesc** tail = &mpHead;
    while (*tail)
        tail = &(*tail)->mpNext;
    *tail = node;
    mIdentifyLimit = std::max(mIdentifyLimit, identifyBytes);
    mReaderBufferBytes = std::max(mReaderBufferBytes, bufferBytes);
    return true;
}

void FormatReader::Reset(uint32_t assetSize)
{
    maState[0] = maState[1] = 0;
    mpChunkFunction = nullptr;
    mpDescribeFunction = nullptr;
    mpFormat.store(nullptr);
    mDescription = GenericSampleDescription();
    mAssetSize = assetSize;
    mBytesLeft = assetSize;
    mReaderParameter = K_INITIAL_PARAMETER;
    if (mBufferBytes) {
        std::memset(mpBufferA, 0, mBufferBytes);
        std::memset(mpBufferB, 0, mBufferBytes);
    }
}

Stream::ParseReturnValue FormatReader::ChunkParser(void* data, unsigned int available, int, void* context,
                                                   Stream::ConsumerFilter, void*, unsigned int* chunkSize)
{
    FormatReader* reader = static_cast<FormatReader*>(context);
    *chunkSize = 0;
    if (!reader->mpChunkFunction) {
        const GenericFormatRegistry* registry = reader->mpRegistry;
        for (GenericFormatDesc* format = registry ? registry->mpHead : nullptr; format;
             format = format->mpNext)
            if (format->mpIdentify && format->mpIdentify(data, available) == 0) {
                GenericFormatDesc* none = nullptr;
                reader->mpFormat.compare_exchange_strong(none, format);
                reader->mpChunkFunction = format->mpChunk;
                break;
            }
        if (!reader->mpChunkFunction) {
            // With a limit of 64 and 40 bytes at hand, an unrecognised file asks for more with a
            // piece size of 0. From 64 bytes on it is given up as unknown.
            if (registry && available < registry->mIdentifyLimit)
                return Stream::kParseMoreData;
            // Nobody knows these bytes: they are handed over whole, as the last piece.
            *chunkSize = available;
            return Stream::kParseLastChunk;
        }
    }

    const bool sized = reader->mAssetSize != 0;
    const uint32_t size = sized ? std::min<uint32_t>(available, reader->mBytesLeft) : available;
    uint32_t length = 0;
    Stream::ParseReturnValue result =
        reader->mpChunkFunction(reader, data, size, reader->mReaderParameter, &length);
    if (result != Stream::kParseMoreData)
        length = std::min(length, size);
    else
        length = 0;
    if (sized) {
        // The format is shown no more than the asset holds, so a wish for more cannot be met. With
        // 100 bytes left and 160 available it saw 100, and the answer turns into a last piece of
        // 100.
        const bool wantsMoreOfTheRest = result == Stream::kParseMoreData && available > reader->mBytesLeft;
        reader->mBytesLeft -= length;
        if (reader->mBytesLeft == 0 || wantsMoreOfTheRest) {
            // The asset ends here: whatever is left of it is the last piece.
            result = Stream::kParseLastChunk;
            length = size;
            reader->mBytesLeft = 0;
        }
    }
    *chunkSize = length;
    return result;
}

} // namespace Vy::Audio::Core
