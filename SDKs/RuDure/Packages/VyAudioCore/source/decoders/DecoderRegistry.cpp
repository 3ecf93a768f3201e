#include "VyAudioCore/decoders/DecoderRegistry.h"

namespace Vy::Audio::Core {

DecoderDesc* DecoderRegistry::RegisterDecoder(DecoderDesc* desc)
{
    if (DecoderDesc* registered = FindDecoder(desc->mId))
        return registered;
    desc->mpNext = mpHead;
    if (!mpHead)
        mpTail = desc;
    mpHead = desc;
    ++mCount;
    return desc;
}

DecoderDesc* DecoderRegistry::FindDecoder(uint32_t id) const
{
    for (DecoderDesc* desc = mpHead; desc; desc = desc->mpNext)
        if (desc->mId == id)
            return desc;
    return nullptr;
}

} // namespace Vy::Audio::Core
