#pragma once
// Reads and checks the header of an impulse-response file, the prepared form in which the
// convolution reverb receives a response:
//   bytes 0 to 31: eight 32-bit big-endian words; word 2 the channel count, word 3 the response
//     length in samples, word 5 the partition length B, word 6 the kept complex bins, word 7 K,
//     the 16-bit values stored per partition spectrum (words 0, 1 and 4 are not read);
//   bytes 32 to 47: not read;
//   from byte 48: ceil(length / B) partitions, each with one IR record (FastFirEngine.h) per
//     channel, as little-endian signed 16-bit words.
// The file has no size field of its own, so its holder passes the size of the buffer, and a
// header is accepted only when every record it announces lies within it.

#include <cstddef>
#include <cstdint>

namespace Vy::Audio::Core {

struct ImpulseResponseHeader {
    uint32_t maWords[8]; // in host byte order

    int32_t Channels() const { return int32_t(maWords[2]); }
    int32_t Length() const { return int32_t(maWords[3]); }
    int32_t PartitionLength() const { return int32_t(maWords[5]); }
    int32_t KeptBins() const { return int32_t(maWords[6]); }
    int32_t SpectrumValues() const { return int32_t(maWords[7]); }
    int32_t Partitions() const;
};

inline constexpr size_t K_IR_HEADER_BYTES = 32;
inline constexpr size_t K_IR_RECORDS_OFFSET = 48;
// The longest response accepted: 10 minutes at 192 kHz.
inline constexpr uint32_t K_IR_MAX_LENGTH = 192000u * 600u;

// Reads the header of `size` bytes at `file` into `header`. False, with a reason in `error` when
// it is not null, when the bytes are not an impulse-response file the engine can play: shorter
// than the header, records not 2-byte aligned, a channel count other than 1, 2, 4, 6 or 8, a
// length of 0 or above K_IR_MAX_LENGTH, a partition length or K the engine cannot run
// (FastFirEngine::IsValidLayout), kept bins above B, or records past the end of the buffer.
bool ReadImpulseResponseHeader(const void* file, size_t size, ImpulseResponseHeader* header,
                               const char** error = nullptr);

} // namespace Vy::Audio::Core
