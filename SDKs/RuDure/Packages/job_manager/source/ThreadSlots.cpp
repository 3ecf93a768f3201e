/*
 * Hands out thread tokens and owner ids from two counters, and lets a thread claim a slot by
 * swapping its token into the slot's owner word.
 */
#include "ThreadSlots.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

std::atomic<uint64_t> gNextOwnerId{0};
std::atomic<uint64_t> gNextThreadToken{0};
thread_local uint64_t tThreadToken = 0;

} // namespace

uint64_t ThisThreadToken()
{
    // Adding 1 makes the first token 1, as 0 marks both a thread without a token and a free slot.
    if (!tThreadToken)
        tThreadToken = gNextThreadToken.fetch_add(1, std::memory_order_relaxed) + 1;
    return tThreadToken;
}

uint64_t NewThreadSlotOwnerId()
{
    return gNextOwnerId.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* SearchThreadSlot(void* slots, uint32_t count, uint32_t stride)
{
    const auto owner = [&](uint32_t i) -> std::atomic<uint64_t>& {
        return *reinterpret_cast<std::atomic<uint64_t>*>(static_cast<unsigned char*>(slots) +
                                                         size_t(i) * stride);
    };
    const uint64_t token = ThisThreadToken();
    // The whole table is searched for an earlier claim first, since a thread alternating between
    // owners loses its hint and would otherwise claim a second slot.
    for (uint32_t i = 0; i < count; ++i)
        if (owner(i).load(std::memory_order_relaxed) == token)
            return &owner(i);
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t expected = 0;
        if (owner(i).load(std::memory_order_relaxed) == 0 &&
            owner(i).compare_exchange_strong(expected, token, std::memory_order_relaxed))
            return &owner(i);
    }
    return nullptr;
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
