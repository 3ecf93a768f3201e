#include "VySTL/small_block.h"

#include "VySTL/slot_pool.h"

namespace vystl {

namespace {

// Sized for the animations of a busy play screen (debris, smoke and explosions, score pop-ups,
// glows and meter segments: a few timelines of a few keys each) alongside the screens' own, the
// end screens' tables included, which stay made through the next play. A whole session of each
// mode's first level, played again and again, holds at most about 2,340 small, 1,600 medium and
// 220 large blocks at once (the event page's entry; about 2,230 small ones in a busy timed
// play). Slots never used cost no memory: they are taken in order and lie in zeroed storage.
slot_pool<128, 4096> gSmall;
slot_pool<512, 2048> gMedium;
slot_pool<2048, 256> gLarge;

} // namespace

void* small_block_allocate(std::size_t size)
{
    if (size <= decltype(gSmall)::slot_size)
        return gSmall.allocate(size);
    if (size <= decltype(gMedium)::slot_size)
        return gMedium.allocate(size);
    return gLarge.allocate(size);
}

void small_block_deallocate(void* block) noexcept
{
    if (gSmall.owns(block))
        gSmall.deallocate(block);
    else if (gMedium.owns(block))
        gMedium.deallocate(block);
    else
        gLarge.deallocate(block);
}

std::size_t small_blocks_in_use()
{
    return gSmall.in_use() + gMedium.in_use() + gLarge.in_use();
}

} // namespace vystl
