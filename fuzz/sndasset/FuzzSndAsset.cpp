// Feeds arbitrary bytes to every sound asset reader: the header reader, the chunk reader of both
// framings walking the bytes, the two file-stream chunk parsers, and the seek search (the bytes
// taken as a seek table). Then the stream player plays the bytes as an in-memory asset, with the
// same bytes as its seek table, for a few mixes. The bytes lie in a block of exactly their size,
// so the sanitizers see any read past them. Every chunk a reader accepts must lie within the
// bytes and hold its own head; every search must report a chunk inside the table.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "AudioHarness.h"
#include "Check.h"
#include "FuzzTarget.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/players/SndPlayerAsset.h"

namespace {

using namespace Vy::Audio::Core;
using FuzzSupport::Check;

AudioTest::Engine& SharedEngine()
{
    static AudioTest::Engine* sEngine = [] {
        auto* engine = new AudioTest::Engine();
        Check(engine->Start(), "the engine starts");
        engine->mpSystem->Lock();
        engine->mpSystem->GetDecoderRegistry()->RegisterDecoder(&Xas1Dec::sDecoderDesc);
        engine->mpSystem->Unlock();
        return engine;
    }();
    return *sEngine;
}

void WalkChunks(const uint8_t* data, size_t size, size_t from, unsigned version)
{
    for (size_t at = from; at < size;) {
        SndChunk chunk;
        if (!SndReadChunk(data + at, size - at, version, &chunk))
            return;
        Check(chunk.mSize >= 4 && chunk.mSize <= size - at, "a chunk within the bytes");
        Check(chunk.mType != 'D' || chunk.mSize >= 8, "a data chunk holds its head");
        at += chunk.mSize;
    }
}

void ParseAsStream(const uint8_t* data, size_t size)
{
    uint32_t limit = 4096;
    for (auto parser : {&SndPlayerFormat1ChunkParser, &SndPlayerFormat0ChunkParser})
        for (void* context : {static_cast<void*>(&limit), static_cast<void*>(nullptr)}) {
            unsigned length = 0;
            const auto result =
                parser(const_cast<uint8_t*>(data), unsigned(size), 1, context, nullptr, nullptr, &length);
            if (result != qm::core::filesys::Stream::kParseMoreData)
                Check(length <= size, "a parsed chunk within the bytes");
            if (context && length)
                Check(length <= limit, "a parsed chunk within the limit");
        }
}

void Search(const uint8_t* data, size_t size)
{
    for (int32_t t : {1, 100, 4096, 100000, 2147483647}) {
        SeekTableParser parser;
        parser.Parse(data, size, t);
        if (parser.mpChunkData)
            Check(parser.mpChunkData >= data && parser.mpChunkData < data + size,
                  "chunk data inside the table");
        if (parser.mpHeader)
            Check(parser.mpHeader + parser.mHeaderBytes == data + size, "the header copy inside the table");
        Check(parser.mSkip >= 0 && parser.mPreroll >= 0, "skip and preroll");
    }
}

void Play(const uint8_t* data, size_t size)
{
    AudioTest::Engine& engine = SharedEngine();
    System* system = engine.mpSystem;
    Voice* voice = engine.CreateVoice(0, {{nullptr, engine.Type("SnP1"), 2}});
    Check(voice != nullptr, "a player voice");
    system->Lock();
    Param params[11];
    InitEventParams(system, engine.Type("SnP1"), SndPlayer1::EVENT_PLAY1, params);
    params[SndPlayer1::PLAY1PARAM_RAMDATA].mpPointer = const_cast<uint8_t*>(data);
    params[SndPlayer1::PLAY1PARAM_RAMDATASIZE].mUnsigned = uint32_t(size);
    params[SndPlayer1::PLAY1PARAM_SEEKTABLE].mpPointer = const_cast<uint8_t*>(data);
    params[SndPlayer1::PLAY1PARAM_SEEKTABLESIZE].mUnsigned = uint32_t(size);
    params[SndPlayer1::PLAY1PARAM_SEEKTIME].mDouble = size > 0 ? double(data[0]) / 64.0 : 0.0;
    voice->GetPlugIn(0)->Event1(SndPlayer1::EVENT_PLAY1, params);
    system->Unlock();
    engine.Mix(6);
    system->Lock();
    voice->Release();
    system->Unlock();
    engine.Mix(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(block.get(), input, size);
    const uint8_t* data = block.get();

    SndPlayerAssetHeader header;
    const uint32_t length = SndPlayerReadAssetHeader(&header, data, size);
    if (length) {
        Check(length >= 8 && length <= 20, "a header of 8 to 20 bytes");
        Check(header.mpData > data && header.mpData <= data + size, "the data after the header");
        Check(header.mChannels >= 1 && header.mChannels <= 64 && header.mSampleRate > 0.0f, "header fields");
        WalkChunks(data, size, size_t(header.mpData - data), header.mFormatVersion);
    }
    WalkChunks(data, size, 0, 0);
    WalkChunks(data, size, 0, 1);
    ParseAsStream(data, size);
    Search(data, size);
    Play(data, size);
    return 0;
}
