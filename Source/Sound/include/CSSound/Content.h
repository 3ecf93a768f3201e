#pragma once
// What a playback slot plays: a sound resource of the resource system. A resource read whole into
// memory is played from there (its size bounds every read of it); any other resource is the
// zero-terminated path of a sound file to stream.

#include <cstdint>

namespace CSSound {

class Content {
public:
    // resource: the resource system's pointer (null: nothing loaded); bytes: the size of a
    // resource held in memory, 0 for a file path; channels: the sound's channel count.
    void Set(const void* resource, uint32_t bytes, int channels)
    {
        mpResource = resource;
        muBytes = resource ? bytes : 0;
        muChannels = static_cast<uint8_t>(channels < 0 ? 0 : (channels > 255 ? 255 : channels));
    }
    void Clear() { Set(nullptr, 0, 0); }

    bool HasResource() const { return mpResource != nullptr; }
    // Which of the two forms the resource has. The resource system knows which one it made, so
    // its size decides, never the first byte: a path may begin with the byte a header does, and a
    // header without it would otherwise be read as a path up to some zero byte.
    bool IsInMemory() const { return mpResource != nullptr && muBytes > 0; }

    const void* mpResource = nullptr;
    uint32_t muBytes = 0;
    uint8_t muChannels = 0;
};

} // namespace CSSound
