#pragma once
// Decoders of plain interleaved PCM, the formats the packet player ("PPl0") plays: "P6L0", 16-bit
// little-endian integers (value / 32768), and "PFN0", native 32-bit floats (as they are, but a
// value that is not finite decodes to 0, so that one bad packet cannot spoil a whole mix). Both work
// in direct mode (block size 0): each call writes the frames from the consume position of the
// entry under the consume cursor straight into the caller's planar buffer. A frame that does not
// lie wholly inside its entry's bytes decodes to silence.
//
// The engine does not register them: whoever plays packets registers the descriptors with the
// system's decoder registry first.

#include <cstdint>

#include "VyAudioCore/decoders/Decoder.h"

namespace Vy::Audio::Core {

class PcmDec : public Decoder {
public:
    static DecoderDesc sPcm16LeDesc; // "P6L0"
    static DecoderDesc sFloatDesc; // "PFN0"

    static uint32_t GetSize(uint32_t channels, uint32_t* alignment);
    static bool CreateInstanceEvent(Decoder* decoder);
    static int32_t DecodePcm16Le(Decoder* decoder, SampleBuffer* out, int32_t maxSamples);
    static int32_t DecodeFloat(Decoder* decoder, SampleBuffer* out, int32_t maxSamples);
};

} // namespace Vy::Audio::Core
