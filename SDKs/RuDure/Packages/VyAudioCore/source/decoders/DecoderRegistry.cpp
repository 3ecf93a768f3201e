/*
 * Keeps decoder descriptors in a linked list keyed by id; registering an id already present
 * returns the earlier descriptor and leaves the new one unlinked.
 */
#include "VyAudioCore/decoders/DecoderRegistry.h"

#include "core/DescriptorChain.h"

namespace Vy::Audio::Core {

DecoderDesc* DecoderRegistry::RegisterDecoder(DecoderDesc* desc)
{
    if (DecoderDesc* registered = FindDecoder(desc->mId))
        return registered;
    return DescriptorChain::LinkAtHead(mpHead, mpTail, mCount, desc);
}

DecoderDesc* DecoderRegistry::FindDecoder(uint32_t id) const
{
    return DescriptorChain::Find(mpHead, id);
}

} // namespace Vy::Audio::Core
