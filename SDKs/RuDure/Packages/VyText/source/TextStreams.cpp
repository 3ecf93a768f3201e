#include "VyText/TextStreams.h"

namespace Vy {
namespace IO {

namespace {

// The engine streams' release: the last reference destroys the stream and frees it through the
// allocator that made it; without one the stream is left to its owner.
template <class Stream>
int ReleaseEngineStream(Stream* stream, int& refCount)
{
    if (refCount >= 2) {
        return --refCount;
    }
    if (Vy::Allocator::ICoreAllocator* allocator = stream->mpCoreAllocator) {
        stream->~Stream();
        allocator->Free(stream, 0);
    }
    return 0;
}

} // namespace

int VyTextFileStream::Release()
{
    return ReleaseEngineStream(this, miRefCount);
}

int VyTextMemoryStream::Release()
{
    return ReleaseEngineStream(this, miRefCount);
}

} // namespace IO
} // namespace Vy
