#include "VySTL/small_block.h"

#include "VySTL/slot_pool.h"

namespace vystl {

namespace {

// Sized for the animations of a busy play screen: score pop-ups, glows and meter segments
// (a few timelines of a few keys each) alongside the screens' own, and for the end screens'
// layouts made at the front end's load (the event page's and its badges' glints), which hold
// their blocks through the rewards and the high scores until the event page takes them. A slot
// never used is never touched, so the room costs no resident memory until it is needed.
slot_pool<128, 4096> gSmall;
slot_pool<512, 2048> gMedium;
slot_pool<2048, 128> gLarge;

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
