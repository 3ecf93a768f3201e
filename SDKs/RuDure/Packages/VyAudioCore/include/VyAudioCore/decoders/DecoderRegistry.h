#pragma once
// The decoder descriptors every codec publishes, and the system's registry that finds them by
// four-character id (newest first; a second descriptor with a registered id is not linked).
// DecoderFactory builds a decoder of a registered codec (see Decoder.h).

#include <cstdint>

namespace Vy::Audio::Core {

class System;
class Decoder;
struct SampleBuffer;

struct DecoderDesc {
    using GetSizeFunction = uint32_t (*)(uint32_t channels, uint32_t* alignment);
    using CreateInstanceEventFunction = bool (*)(Decoder* decoder);
    using ReleaseEventFunction = void (*)(Decoder* decoder);
    using DecodeEventFunction = int32_t (*)(Decoder* decoder, SampleBuffer* out, int32_t maxSamples);

    GetSizeFunction mpGetSize;
    CreateInstanceEventFunction mpCreateInstanceEvent;
    ReleaseEventFunction mpReleaseEvent; // null when the codec holds nothing to free
    DecodeEventFunction mpDecodeEvent;
    DecoderDesc* mpNext; // the registry link
    uint32_t mId;
    uint16_t mBlockSize; // samples per channel one decode gives at most; 0: direct mode
};

class DecoderRegistry {
public:
    explicit DecoderRegistry(System* system) : mpSystem(system) { }

    // Links the descriptor at the head unless its id is registered; returns the registered one.
    DecoderDesc* RegisterDecoder(DecoderDesc* desc);
    // The registered descriptor with the id, or null.
    DecoderDesc* FindDecoder(uint32_t id) const;

    // Builds a decoder of the descriptor's codec for `channels` channels with a feed ring of
    // `ringEntries` entries, from the system's allocator; null when any allocation or the
    // codec's creation fails (nothing is left allocated). Independent of the registry's state.
    static Decoder* DecoderFactory(DecoderDesc* desc, unsigned channels, unsigned ringEntries,
                                   System* system);

    DecoderDesc* mpHead = nullptr;
    DecoderDesc* mpTail = nullptr;
    int32_t mCount = 0;
    System* mpSystem;
};

} // namespace Vy::Audio::Core
