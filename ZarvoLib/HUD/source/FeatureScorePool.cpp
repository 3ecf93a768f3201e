// The storage of the feature score panels: a panel is made as its feature starts, in play, and is
// larger than the small-block pools' largest block. At most one panel a bonus type is shown at
// once; past the pool's capacity new panels come from the heap.
#include "VySTL/slot_pool.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"

namespace ZarvoLib {

namespace {

vystl::slot_pool<sizeof(FeatureScore), FeatureScore::KI_PANELS> gFeatureScorePool;

} // namespace

void* FeatureScore::operator new(std::size_t size)
{
    return gFeatureScorePool.allocate(size);
}

void FeatureScore::operator delete(void* block) noexcept
{
    gFeatureScorePool.deallocate(block);
}

std::size_t FeatureScore::PooledPanels()
{
    return gFeatureScorePool.in_use();
}

} // namespace ZarvoLib
