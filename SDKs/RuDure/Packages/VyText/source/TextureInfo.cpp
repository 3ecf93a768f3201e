#include "VyText/TextureInfo.h"

namespace Vy {
namespace Text {

TextureInfo::TextureInfo() = default;

TextureInfo::~TextureInfo() = default;

int TextureInfo::AddRef()
{
    return mnRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int TextureInfo::Release()
{
    const int32_t count = mnRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count != 0) {
        return count;
    }
    // Back to 1 while it is destroyed, so nothing the destructor calls can release it again.
    mnRefCount.store(1, std::memory_order_relaxed);
    if (Vy::Allocator::ICoreAllocator* allocator = mpOwnerAllocator) {
        this->~TextureInfo();
        allocator->Free(this, 0);
    }
    return 0;
}

} // namespace Text
} // namespace Vy
