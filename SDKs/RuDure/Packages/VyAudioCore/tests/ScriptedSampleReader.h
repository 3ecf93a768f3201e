#pragma once
// A sample reader for tests and the fuzz target: it answers the sample player from a script (the
// sample information, then one step per next-chunk call: a chunk, a segment boundary with its
// record, "not yet", or an answer given as it is) and records what the player did with it. After
// the last step it answers "no more data". XasChunks fills a script with XAS chunks of planar
// channels and reports what the engine will decode.

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "DataBuilder/XasEncoder.h"
#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/players/SampleReader.h"

namespace AudioTest {

using namespace Vy::Audio::Core;

struct ReaderStep {
    int mAnswer = ISampleReader::RESULT_READY; // to the next-chunk call
    EncodedChunkInfo mChunk; // for RESULT_READY
    EncodedSegmentInfo mSegment; // for RESULT_SEGMENT
    int mSegmentAnswer = ISampleReader::RESULT_READY;
    bool mbOnce = false; // a "not yet" given once, then the next step
};

struct ReaderScript {
    EncodedSampleInfo mInfo;
    int mInfoAnswer = ISampleReader::RESULT_READY;
    int miInfoNotYet = 0; // "not yet" answers to the sample information before mInfoAnswer
    std::vector<ReaderStep> maSteps;
    std::vector<std::vector<uint8_t>> maData; // the chunks' bytes
    int32_t miBufferedBytes = 0;
    bool mbFullyBuffered = false;

    // What the player did.
    int miCreated = 0;
    int miStarts = 0;
    double mSeek = -1.0;
    std::vector<float> maPriorities; // the start's, then every change
    int miInfoCalls = 0;
    size_t miNextStep = 0;
    std::vector<uint32_t> maReleasedTokens;
    int miFollowOns = 0;
    int miReleases = 0;

    // A chunk of `samples` per channel over the bytes, with the next token.
    void AddChunk(std::vector<uint8_t> bytes, int32_t samples)
    {
        maData.push_back(std::move(bytes));
        ReaderStep step;
        step.mChunk.mToken = uint32_t(maData.size());
        step.mChunk.mData = reinterpret_cast<uintptr_t>(maData.back().data());
        step.mChunk.mBytes = int32_t(maData.back().size());
        step.mChunk.mSamples = samples;
        maSteps.push_back(step);
    }
    void AddSegment(const EncodedSegmentInfo& segment, int answer = ISampleReader::RESULT_READY)
    {
        ReaderStep step;
        step.mAnswer = ISampleReader::RESULT_SEGMENT;
        step.mSegment = segment;
        step.mSegmentAnswer = answer;
        maSteps.push_back(step);
    }
    void AddAnswer(int answer)
    {
        ReaderStep step;
        step.mAnswer = answer;
        maSteps.push_back(step);
    }
    // Chunk bytes must not move once the player holds their addresses.
    void Reserve(size_t chunks) { maData.reserve(chunks); }
};

class ScriptedReader final : public ISampleReader {
public:
    explicit ScriptedReader(ReaderScript* script) : mpScript(script) { ++script->miCreated; }

    void Start(SamplePlayer*, float priority, double seekSeconds) override
    {
        ++mpScript->miStarts;
        mpScript->mSeek = seekSeconds;
        mpScript->maPriorities.push_back(priority);
    }
    int GetSampleInfo(EncodedSampleInfo* info) override
    {
        ++mpScript->miInfoCalls;
        if (mpScript->miInfoNotYet > 0) {
            --mpScript->miInfoNotYet;
            return RESULT_NOT_YET;
        }
        *info = mpScript->mInfo;
        return mpScript->mInfoAnswer;
    }
    int GetSegmentInfo(EncodedSegmentInfo* segment) override
    {
        const ReaderStep& step = mpScript->maSteps[mpScript->miNextStep - 1];
        *segment = step.mSegment;
        return step.mSegmentAnswer;
    }
    int GetNextChunk(EncodedChunkInfo* chunk) override
    {
        if (mpScript->miNextStep >= mpScript->maSteps.size())
            return RESULT_END;
        const ReaderStep& step = mpScript->maSteps[mpScript->miNextStep];
        if (step.mAnswer == RESULT_NOT_YET) {
            if (step.mbOnce)
                ++mpScript->miNextStep;
            return RESULT_NOT_YET; // otherwise it stays at this step until the test moves on
        }
        ++mpScript->miNextStep;
        *chunk = step.mChunk;
        return step.mAnswer;
    }
    void ReleaseChunk(uint32_t token) override { mpScript->maReleasedTokens.push_back(token); }
    void SetPriority(float priority) override { mpScript->maPriorities.push_back(priority); }
    void GetBufferLevel(int32_t* bytes, bool* fullyBuffered) override
    {
        *bytes = mpScript->miBufferedBytes;
        *fullyBuffered = mpScript->mbFullyBuffered;
    }
    void FollowOnNotify() override { ++mpScript->miFollowOns; }
    void Release() override
    {
        ++mpScript->miReleases;
        this->~ScriptedReader();
    }

private:
    ~ScriptedReader() override = default;
    ReaderScript* mpScript;
};

class ScriptedReaderFactory final : public ISampleReaderFactory {
public:
    explicit ScriptedReaderFactory(ReaderScript* script) : mpScript(script) { }
    ~ScriptedReaderFactory() override = default;
    ISampleReader* CreateReader(System*, SamplePlayer*, void* storage, uint32_t storageBytes) override
    {
        static_assert(sizeof(ScriptedReader) <= 192);
        if (!mpScript || storageBytes < sizeof(ScriptedReader))
            return nullptr;
        return new (storage) ScriptedReader(mpScript);
    }

private:
    ReaderScript* mpScript;
};

// Fills the script's sample information and chunks with XAS frames of the planar channels, in
// chunks of `chunkSamples`; returns what the engine will decode.
inline std::vector<std::vector<float>> XasChunks(ReaderScript* script,
                                                 const std::vector<std::vector<float>>& channels,
                                                 size_t chunkSamples, float sampleRate = 22050.0f)
{
    const size_t length = channels[0].size();
    script->mInfo.mDecoderId = FourCC("Xas1");
    script->mInfo.mSampleRate = sampleRate;
    script->mInfo.mChannels = int32_t(channels.size());
    script->mInfo.mTotalSamples = int32_t(length);
    script->Reserve(script->maData.size() + (length + chunkSamples - 1) / chunkSamples);
    std::vector<std::vector<float>> decoded(channels.size());
    for (size_t first = 0; first < length; first += chunkSamples) {
        const size_t count = std::min(chunkSamples, length - first);
        std::vector<std::vector<float>> piece;
        script->AddChunk(DataBuilder::EncodeXas(channels, first, count, &piece), int32_t(count));
        for (size_t c = 0; c < channels.size(); ++c)
            decoded[c].insert(decoded[c].end(), piece[c].begin(), piece[c].end());
    }
    uint32_t bytes = 0;
    for (const std::vector<uint8_t>& data : script->maData)
        bytes += uint32_t(data.size());
    script->mInfo.mAssetSize = bytes;
    return decoded;
}

} // namespace AudioTest
