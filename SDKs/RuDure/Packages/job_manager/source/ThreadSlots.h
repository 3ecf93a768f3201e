#pragma once
// Per-thread slots of one owner (a pool, a scheduler): each thread that asks gets one of the
// owner's slots for good, found again through a thread-local hint, so that a thread keeps state
// of its own there that only it writes. A slot is any type with an atomic muOwner word, 0 while
// free. A thread that ends keeps its slot; once every slot is taken, later threads get none and
// the owner does without for them.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Jobs {
namespace Detail {

// A number for the calling thread, never 0 and never given to another thread.
uint64_t ThisThreadToken();
// A number for a new owner, never 0 and never given again, so that a thread's hint cannot name
// a later owner made at the same address.
uint64_t NewThreadSlotOwnerId();

// The calling thread's slot among count slots of stride bytes whose owner words lie at the
// start of each, claimed on first use; null when every slot belongs to another thread.
void* SearchThreadSlot(void* slots, uint32_t count, uint32_t stride);

// The calling thread's slot among count slots of the owner with the given id; each slot type
// keeps its own thread-local hint, so only a thread's first use of an owner searches.
template <class Slot>
Slot* FindThreadSlot(Slot* slots, uint32_t count, uint64_t ownerId)
{
    static_assert(offsetof(Slot, muOwner) == 0, "the owner word leads the slot");
    thread_local uint64_t tHintOwnerId = 0;
    thread_local Slot* tpHintSlot = nullptr;
    if (tHintOwnerId != ownerId) {
        tpHintSlot = static_cast<Slot*>(SearchThreadSlot(slots, count, uint32_t(sizeof(Slot))));
        tHintOwnerId = ownerId; // also when null: the thread then goes without
    }
    return tpHintSlot;
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
