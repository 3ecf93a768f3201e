#pragma once
// The formats the generic player ("GeP0", GenericPlayer.h) can play: sound files that are not the
// stream player's assets. A format is a descriptor of three functions: identify (are these bytes
// of this format?), chunk (how many bytes form the next self-contained piece?) and describe (where
// is the piece's encoded data, how many samples does it hold, and what sample is it?). The system
// keeps one registry, in its object-id registry under "GFR0"; the player asks the formats in
// registration order. The game registers none, so every generic request ends silently.
//
// A FormatReader cuts one request's bytes into pieces. Its chunk parser runs on the file system's
// device thread for streamed requests (as the stream's parser) and on the mixer side for files in
// memory; the chosen format is published atomically for the mixer side to read.

#include <atomic>
#include <cstdint>

#include "qmfilesystem/Stream.h"

namespace Vy::Audio::Core {

class System;
class FormatReader;

// What a format tells about its sample.
struct GenericSampleDescription {
    float mSampleRate = 0.0f;
    uint32_t mDecoderId = 0; // 0: not told (yet)
    int32_t mChannels = 0;
    int32_t mSampleCount = -1; // per channel; -1 when unknown
};

struct GenericFormatDesc {
    // 0 when the bytes are of this format.
    using IdentifyFunction = int (*)(const void* bytes, uint32_t count);
    // How many of the bytes form the next piece (in *length): kParseChunk, kParseLastChunk, or
    // kParseMoreData when the bytes hold no whole piece. `readerParameter` is the file's size
    // once known (2048 before).
    using ChunkFunction = qm::core::filesys::Stream::ParseReturnValue (*)(FormatReader* reader,
                                                                          const void* bytes, uint32_t count,
                                                                          uint32_t readerParameter,
                                                                          uint32_t* length);
    // For one piece: the address of its encoded data (inside the piece), the samples per channel
    // it yields, whether the decoder starts afresh with it, and the sample's description (a
    // decoder id of 0 when the piece does not tell).
    using DescribeFunction = void (*)(FormatReader* reader, const void* bytes, uint32_t count,
                                      const void** data, uint32_t* reserved, int32_t* samples, bool* reset,
                                      GenericSampleDescription* description);

    GenericFormatDesc* mpNext = nullptr; // the registry's list
    IdentifyFunction mpIdentify = nullptr;
    ChunkFunction mpChunk = nullptr;
    DescribeFunction mpDescribe = nullptr;
};

class GenericFormatRegistry {
public:
    static constexpr uint32_t K_ID = 0x47465230; // "GFR0"

    // The system's registry, made and kept in its object-id registry on first use; null when
    // that registry is full or memory is short.
    static GenericFormatRegistry* GetInstance(System* system);
    // Run by the system's release: frees every format node, then the registry.
    static void ReleaseFn(System* system, void* data, uint32_t id);

    // Adds a copy of the format after those registered (under the system lock, before any player
    // plays with it). `identifyBytes`: how many bytes the format may need to see to identify a
    // file; `bufferBytes`: the work space each reader needs (two buffers of it). The registry's
    // figures become the largest any format asked. False when memory is short, or when the format
    // cannot identify or cut.
    bool RegisterFormat(const GenericFormatDesc& format, uint32_t identifyBytes, uint32_t bufferBytes);

    System* mpSystem = nullptr;
    GenericFormatDesc* mpHead = nullptr; // in registration order
    uint32_t mIdentifyLimit = 0; // bytes to see before the player gives up identifying a file
    uint32_t mReaderBufferBytes = 0; // each of a reader's two work buffers
    std::atomic<uint32_t> mLock{0};
};

// One request's reader: cleared at each play.
class FormatReader {
public:
    static constexpr uint32_t K_INITIAL_PARAMETER = 2048;

    // Clears the reader for a request whose asset (in memory) has `assetSize` bytes; 0 for a
    // streamed file, whose size is not known.
    void Reset(uint32_t assetSize);

    // The stream parser of a request (context: the FormatReader): identifies the file on its first
    // bytes, then cuts pieces with the format's chunk function. Without a format after the
    // identification limit, all the bytes are the last piece.
    static qm::core::filesys::Stream::ParseReturnValue
    ChunkParser(void* data, unsigned int available, int requestId, void* context,
                qm::core::filesys::Stream::ConsumerFilter filter, void* filterContext,
                unsigned int* chunkSize);

    // The format's own state, cleared at each play.
    uintptr_t maState[2] = {0, 0};
    GenericFormatDesc::ChunkFunction mpChunkFunction = nullptr;
    GenericFormatDesc::DescribeFunction mpDescribeFunction = nullptr;
    GenericFormatRegistry* mpRegistry = nullptr;
    uint8_t* mpBufferA = nullptr; // mBufferBytes each, cleared at each play
    uint8_t* mpBufferB = nullptr;
    std::atomic<GenericFormatDesc*> mpFormat{nullptr}; // null until identified
    GenericSampleDescription mDescription;
    uint32_t mAssetSize = 0;
    uint32_t mBytesLeft = 0; // of the asset, still to be cut
    uint32_t mBufferBytes = 0;
    uint32_t mReaderParameter = K_INITIAL_PARAMETER;
};

} // namespace Vy::Audio::Core
