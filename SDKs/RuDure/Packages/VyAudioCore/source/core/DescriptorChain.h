#pragma once
// What the system's registries of descriptors (plug-in types, decoders) share: a list singly linked
// through each descriptor's mpNext, new descriptors at its head, found by their four-character id
// (mId), the most recently linked first.

#include <cstdint>

namespace Vy::Audio::Core::DescriptorChain {

// The descriptor with the id from head on, or null.
template <class Desc>
Desc* Find(Desc* head, uint32_t id)
{
    for (Desc* desc = head; desc; desc = desc->mpNext)
        if (desc->mId == id)
            return desc;
    return nullptr;
}

// Links the descriptor at the head (it is the tail too when the list was empty) and counts it;
// returns it.
template <class Desc>
Desc* LinkAtHead(Desc*& head, Desc*& tail, int32_t& count, Desc* desc)
{
    desc->mpNext = head;
    if (!head)
        tail = desc;
    head = desc;
    ++count;
    return desc;
}

} // namespace Vy::Audio::Core::DescriptorChain
