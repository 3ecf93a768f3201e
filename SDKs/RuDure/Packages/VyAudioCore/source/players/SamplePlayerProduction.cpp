// The sample player's working half: the service step that pulls sample information and chunks
// from the readers and feeds them to the requests' decoders, the mix-side production that makes
// requests current, waits for start times, decodes and fades cut-off sound out, and the freeing
// of finished requests.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "PlayerMix.h"
#include "SamplePlayerBlock.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/players/SamplePlayer.h"

namespace Vy::Audio::Core {
namespace {

// Segment answers taken in one service without a chunk between them: a reader that keeps
// answering "segment" waits for the next service instead of holding the mixer side.
constexpr int K_MAX_SEGMENTS_PER_SERVICE = 64;

// Converts a delay to whole samples, rounding down: 0.5 s at 48000 Hz gives 24000. The negated
// test also sends NaN and negative values to 0, and long delays stop at INT32_MAX because
// converting a larger double to int32_t is undefined.
int32_t DelaySamples(double seconds)
{
    const double samples = seconds * double(SamplePlayer::K_DELAY_SAMPLE_RATE);
    if (!(samples >= 1.0))
        return 0;
    return samples >= double(INT32_MAX) ? INT32_MAX : int32_t(samples);
}

// The frame count must not be negative: the cast to size_t would turn it into a huge length.
void ZeroFrames(SampleBuffer* buffer, unsigned channels, int frames)
{
    for (unsigned c = 0; c < channels; ++c)
        std::memset(buffer->Channel(c), 0, sizeof(float) * size_t(frames));
}

} // namespace

int SamplePlayer::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    // The clamp comes before the narrowing cast, so a negative count becomes 0, which Process
    // answers without producing anything.
    static_cast<SamplePlayer*>(plugIn)->mWantedFrames = uint16_t(std::clamp(frames, 0, K_MIX_FRAMES));
    return 0;
}

// ---- The service -------------------------------------------------------------------------------

void SamplePlayer::Service()
{
    // The order matters. Consumed chunks go back first, while their readers are still held; then
    // retired requests are freed, oldest first, up to the first that is not retired; only then
    // does FeedDecoders run, with as many chunk slots free as possible.
    RequestBlock* block = mpBlock;
    ReleaseConsumedChunks();
    for (int n = 0; n < mQueueSize && mpRequests[block->mFreeIndex].mState == REQUEST_RETIRED; ++n)
        FreeRequest();
    FeedDecoders();
    // Process records the voice's priority on the mix side and the readers hear of it here. Only
    // requests still to be fed are told, starting at the feed index; delays have no reader and are
    // passed over.
    if (mPrioritySeen != mPriorityTold) {
        mPriorityTold = mPrioritySeen;
        unsigned slot = block->mFeedIndex;
        for (int n = 0; n < block->mQueued; ++n, slot = NextRequest(slot))
            if (ISampleReader* reader = block->mpExternal[slot].mpReader)
                reader->SetPriority(mPriorityTold);
    }
    // Idle once nothing is in flight, queued or pending, and no request waits to be retired or
    // freed: a request that played out stays until it is freed, so that it becomes the last
    // completed one.
    if (mFreeChunkSlots == K_CHUNK_SLOTS && block->mQueued == 0 && block->mPending == 0 &&
        mpRequests[block->mFreeIndex].mState == REQUEST_FREE)
        BecomeIdle();
}

void SamplePlayer::ReleaseConsumedChunks()
{
    // Slots are freed in ring order, so the walk stops at the first one not yet consumed. It ends
    // even when the whole ring is consumed, since each freed slot changes state.
    while (maChunks[mChunkRelease].mState == CHUNK_CONSUMED)
        FreeChunkSlot(mChunkRelease, true);
}

// The index must be the one at mChunkRelease, because the release cursor is set to the slot after
// it. The owning request is found through the slot's mRequest, so the chunk slots have to be freed
// before that queue slot is used again. A delay's chunk has no reader to go back to.
void SamplePlayer::FreeChunkSlot(unsigned index, bool handBack)
{
    ChunkSlot& slot = maChunks[index];
    ChunkSlotExternal& external = mpBlock->maChunks[index];
    RequestExternal& owner = mpBlock->mpExternal[slot.mRequest];
    slot.mState = CHUNK_FREE;
    ++mFreeChunkSlots;
    if (handBack && owner.mpReader)
        owner.mpReader->ReleaseChunk(external.mToken);
    external.mToken = 0;
    owner.mBytesPending -= external.mBytes;
    mChunkRelease = uint8_t((index + 1) % K_CHUNK_SLOTS);
}

// Each pass submits a chunk, notes a segment or finishes a request, so one call can feed several
// requests until the chunk slots run out. A "not yet" answer returns with the feed index unmoved,
// and the next service resumes with the same request.
void SamplePlayer::FeedDecoders()
{
    RequestBlock* block = mpBlock;
    int segments = 0;
    while (mFreeChunkSlots > 0 && block->mQueued > 0) {
        RequestInternal* request = &mpRequests[block->mFeedIndex];
        RequestExternal* external = &block->mpExternal[block->mFeedIndex];
        if (request->mState == REQUEST_QUEUED) {
            if (!external->mpReader) {
                // A delay: one chunk of silence at 48000 Hz, with no data and no decoder.
                const int32_t samples = DelaySamples(request->mStartTime);
                // For a request without a reader the start time holds the delay's length. It is
                // cleared here, or ProduceSamples would also wait for it as a point in time.
                request->mStartTime = 0.0;
                request->mSampleRate = K_DELAY_SAMPLE_RATE;
                request->mChannels = 1;
                request->mStatus = 255;
                request->mTotalSamples = samples;
                request->mState = REQUEST_STARTED;
                // One byte of asset against one byte of chunk makes SubmitChunk's length estimate
                // exact: 24000 samples give 1 * 24000 / (48000 * 1) = 0.5 s.
                external->mAssetSize = 1;
                // A delay shorter than one sample gets no chunk. Its total of 0 makes
                // AdvanceCurrentRequest retire it at once.
                if (samples > 0) {
                    ChunkSlot& slot = maChunks[mChunkWrite];
                    block->maChunks[mChunkWrite] = ChunkSlotExternal();
                    // The length of the silence travels as the slot's skip count, which
                    // ProduceSamples counts down. mbSegmentStart has to be set as well, otherwise
                    // SubmitChunk would reset the skip to 0.
                    slot.mSkip = samples;
                    slot.mStartOffset = 0;
                    block->mbSegmentStart = 1;
                    EncodedChunkInfo chunk;
                    chunk.mBytes = 1;
                    chunk.mSamples = samples;
                    SubmitChunk(request, external, &chunk);
                }
                FinishFeeding();
                continue;
            }
            EncodedSampleInfo info;
            const int answer = external->mpReader->GetSampleInfo(&info);
            if (answer == ISampleReader::RESULT_NOT_YET)
                return;
            // Both failures end the feeding with no chunk submitted, so the request is retired
            // when its turn comes. StartSample has by then released the reader itself; after a
            // failed GetSampleInfo the reader is kept until FreeRequest.
            if (answer != ISampleReader::RESULT_READY || !StartSample(request, external, &info)) {
                FinishFeeding();
                continue;
            }
        }

        // A request that gets here has a reader: delays and failed starts were finished above.
        EncodedChunkInfo chunk;
        const int answer = external->mpReader->GetNextChunk(&chunk);
        if (answer == ISampleReader::RESULT_NOT_YET)
            return;
        if (answer == ISampleReader::RESULT_READY) {
            SubmitChunk(request, external, &chunk);
            segments = 0;
            continue;
        }
        if (answer == ISampleReader::RESULT_SEGMENT) {
            // The count covers segment answers in a row and a chunk resets it. The 65th returns
            // before its segment information is asked for.
            if (++segments > K_MAX_SEGMENTS_PER_SERVICE)
                return;
            EncodedSegmentInfo segment;
            const int found = external->mpReader->GetSegmentInfo(&segment);
            if (found == ISampleReader::RESULT_NOT_YET)
                return;
            if (found == ISampleReader::RESULT_READY) {
                // The values are written into the slot the next chunk will take; mChunkWrite moves
                // only in SubmitChunk. A second segment before that chunk overwrites the first,
                // and mbSegmentStart keeps the values valid across services if the chunk is not
                // ready yet.
                ChunkSlot& slot = maChunks[mChunkWrite];
                ChunkSlotExternal& values = block->maChunks[mChunkWrite];
                values.mStartParam1 = segment.mStartParam1;
                values.mStartParam2 = segment.mStartParam2;
                values.mStartParam3 = segment.mStartParam3;
                values.mbContinues = segment.mbContinues;
                slot.mSkip = std::max(segment.mSkip, 0);
                slot.mStartOffset = std::max(segment.mStartOffset, 0);
                block->mbSegmentStart = 1;
                block->mPositionBase = segment.mPositionBase;
                continue;
            }
        }
        // Reached on any other answer from GetNextChunk, and when the segment information cannot
        // be had. Chunks already submitted still play.
        FinishFeeding();
    }
}

// Takes over the sample's format and creates its decoder. On false the request is left with
// neutral values and no reader, and the caller must still call FinishFeeding.
bool SamplePlayer::StartSample(RequestInternal* request, RequestExternal* external, EncodedSampleInfo* info)
{
    request->mpName = info->mpName ? info->mpName : spNameUnknown;
    request->mSampleRate = info->mSampleRate;
    request->mTotalSamples = info->mTotalSamples;
    // Clamped before narrowing, since 256 channels would otherwise wrap to 0. The playability test
    // below uses the unclamped count.
    request->mChannels = uint8_t(std::clamp(info->mChannels, 0, 255));
    request->mDecoderId = info->mDecoderId;
    request->mState = REQUEST_STARTED;
    external->mAssetSize = info->mAssetSize;

    DecoderRegistry* registry = mpSystem->GetDecoderRegistry();
    DecoderDesc* desc = registry ? registry->FindDecoder(info->mDecoderId) : nullptr;
    // A sample of no samples has nothing to play either: it fails here rather than leave chunks
    // behind a request that retires at once.
    const bool playable = info->mChannels >= 1 && info->mChannels <= K_MAX_CHANNELS &&
                          info->mChannels <= mChannelsAtCreation && info->mSampleRate >= 4000.0f &&
                          info->mSampleRate <= 200000.0f && desc && info->mTotalSamples != 0;
    // The limits on the rate are inclusive, and a NaN rate fails both comparisons. The channel
    // count must also fit what the player was created with, because the per-channel value arrays
    // are used up to that count.
    if (playable) {
        Decoder* decoder =
            DecoderRegistry::DecoderFactory(desc, unsigned(info->mChannels), K_DECODER_RING, mpSystem);
        if (decoder) {
            decoder->mpOwner = this;
            request->mpDecoder = decoder;
            request->mDecoderMemory = decoder->mAllocationSize;
            request->mStatus = 0;
            return true;
        }
    }
    // The total of 0 is what makes AdvanceCurrentRequest retire the request instead of playing it.
    // The reader is released and cleared here so that FreeRequest does not release it a second
    // time.
    request->mStatus = 255;
    request->mpDecoder = nullptr;
    request->mSampleRate = 0.0f;
    request->mTotalSamples = 0;
    request->mChannels = 1;
    external->mAssetSize = 0;
    external->mpReader->Release();
    external->mpReader = nullptr;
    return false;
}

// Puts a chunk into the slot at mChunkWrite and passes it to the decoder, if there is one. The
// caller must have checked that a chunk slot is free, and the request must be the one at
// mFeedIndex, whose index the slot records.
void SamplePlayer::SubmitChunk(RequestInternal* request, RequestExternal* external, EncodedChunkInfo* chunk)
{
    RequestBlock* block = mpBlock;
    const unsigned index = mChunkWrite;
    mChunkWrite = uint8_t((index + 1) % K_CHUNK_SLOTS);
    --mFreeChunkSlots;
    ChunkSlot& slot = maChunks[index];
    ChunkSlotExternal& values = block->maChunks[index];
    slot.mState = CHUNK_SUBMITTED;
    slot.mRequest = block->mFeedIndex;
    slot.mPositionBase = block->mPositionBase;
    values.mToken = chunk->mToken;
    values.mBytes = chunk->mBytes;
    // A chunk inside a segment continues the one before it, so whatever an earlier user left in
    // the slot is cleared. A segment's first chunk keeps what FeedDecoders stored.
    if (!block->mbSegmentStart) {
        values.mStartParam1 = values.mStartParam2 = 0;
        values.mStartParam3 = 0;
        values.mbContinues = 1;
        slot.mSkip = 0;
        slot.mStartOffset = 0;
    }
    block->mbSegmentStart = 0;
    // The slot took the old base; the next chunk starts where this one ends. After a first chunk
    // of 1152 samples from base 0, the second slot gets base 1152. The sum is made in 64 bits so
    // that it clamps instead of overflowing.
    block->mPositionBase =
        int32_t(std::clamp<int64_t>(int64_t(block->mPositionBase) + chunk->mSamples, 0, INT32_MAX));

    // Stays K_NO_ENTRY when the decoder refuses the feed. ProduceSamples then finds no samples
    // left in the chunk and consumes it without sound.
    slot.mEntry = K_NO_ENTRY;
    if (request->mpDecoder) {
        DecoderFeed feed;
        feed.mpHandle = chunk->mpHandle;
        feed.mData = chunk->mData;
        feed.mBytes = chunk->mBytes;
        feed.mSamples = chunk->mSamples;
        feed.mStartParam1 = values.mStartParam1;
        feed.mStartParam2 = values.mStartParam2;
        feed.mStartParam3 = values.mStartParam3;
        feed.mbContinues = values.mbContinues != 0;
        feed.mStartOffset = slot.mStartOffset;
        const int entry = FeedDecoder(request->mpDecoder, feed);
        if (entry >= 0)
            slot.mEntry = uint8_t(entry);
    }
    external->mBytesPending += chunk->mBytes;
    external->mSamplesSubmitted += chunk->mSamples;
    external->mBytesSubmitted += chunk->mBytes;
    // Scales the samples seen so far up to the whole asset. With 48000 samples from 10000 bytes, a
    // 1000000-byte asset at 48000 Hz is estimated at 100 s. The conditions keep both divisors
    // above zero.
    if (request->mSampleRate > 0.0f && external->mAssetSize != 0 && external->mBytesSubmitted > 0)
        request->mLengthEstimate = float(double(external->mAssetSize) * double(external->mSamplesSubmitted) /
                                         (double(request->mSampleRate) * double(external->mBytesSubmitted)));
}

// Closes the request at the feed index, whatever its outcome, and moves on to the next. The
// segment flag and position base are cleared so that a segment left without a chunk does not reach
// the next request. mQueued must be above 0.
void SamplePlayer::FinishFeeding()
{
    RequestBlock* block = mpBlock;
    block->mbSegmentStart = 0;
    mpRequests[block->mFeedIndex].mState = REQUEST_FED;
    block->mFeedIndex = uint8_t(NextRequest(block->mFeedIndex));
    block->mPositionBase = 0;
    --block->mQueued;
}

// ---- Production --------------------------------------------------------------------------------

void SamplePlayer::RetireCurrent()
{
    // Only marks the request. Its decoder, reader and queue slot are given back later by
    // FreeRequest.
    mpRequests[mCurrentIndex].mState = REQUEST_RETIRED;
    mCurrentIndex = uint8_t(NextRequest(mCurrentIndex));
}

// Retires requests that have played out and looks for the next one. True means that a new request
// has become current and its format must be announced; false covers the current one playing on, an
// empty queue and a fade that has to end first.
bool SamplePlayer::AdvanceCurrentRequest()
{
    for (int n = 0; n < mQueueSize; ++n) {
        RequestInternal& request = mpRequests[mCurrentIndex];
        if (request.mState != REQUEST_STARTED && request.mState != REQUEST_FED)
            return false;
        bool playable = request.mTotalSamples != 0;
        // A request still being fed may simply be short of chunks, so it is kept. Once fed, it is
        // over when the chunk at the read cursor is not playable or belongs to another request.
        if (playable && request.mState == REQUEST_FED) {
            // Fully fed: it plays while its chunks last.
            const ChunkSlot& chunk = maChunks[mChunkRead];
            playable = (chunk.mState == CHUNK_SUBMITTED || chunk.mState == CHUNK_PLAYING) &&
                       chunk.mRequest == mCurrentIndex;
        }
        if (!playable) {
            RetireCurrent();
            // The sound ended by itself, so a stop after this has nothing to fade.
            mbOutputValid = 0;
            continue;
        }
        // Compared by handle, because a queue slot's index is used again by later requests.
        if (request.mHandle == mCurrentHandle)
            return false;
        // A fade still running is mixed into the next sound, so that sound must have its channels.
        if (mDeclickCount > 0 && request.mChannels != mNumOutputChannels)
            return false;
        mPosition = 0;
        mChunkPosition = 0;
        mCurrentHandle = request.mHandle;
        mCurrentSampleRate = request.mSampleRate;
        mTotalSamples = request.mTotalSamples;
        mNumOutputChannels = request.mChannels;
        return true;
    }
    return false;
}

// Counts what a feed entry still has to deliver. The entry at the consume cursor is measured from
// the consume position, others from their start offset: of 1024 samples with offset 100, 924 are
// left before decoding and 624 once the position is 400.
int32_t SamplePlayer::EntrySamplesLeft(const Decoder* decoder, uint8_t entry) const
{
    if (entry == K_NO_ENTRY || entry >= decoder->mRingSize)
        return 0;
    const DecoderFeedEntry& feed = decoder->Ring()[entry];
    if (feed.mSamples == 0)
        return 0;
    const int32_t delivered =
        entry == decoder->mConsumeCursor ? decoder->mConsumePosition : feed.mStartOffset;
    return std::max(feed.mSamples - delivered, 0);
}

// Returns the frames written to the spare buffer, 0 when a chunk was used up without sound, or -1
// when nothing can be played now. While a fade holds back the next request the handles differ, so
// this gives -1 and Declick plays the fade alone.
int SamplePlayer::ProduceSamples(Mixer* mixer)
{
    RequestInternal& request = mpRequests[mCurrentIndex];
    if ((request.mState != REQUEST_STARTED && request.mState != REQUEST_FED) ||
        request.mHandle != mCurrentHandle)
        return -1;
    const int wanted = mWantedFrames;
    SampleBuffer* out = mixer->mpSpareBuffer;

    // The wait is counted in frames, rounded down: 0.01 s at 48000 Hz and pitch 2 is 960. If that
    // fills the whole request, nothing is produced; a shorter wait becomes silence; less than one
    // frame starts the sample now.
    if (request.mStartTime != 0.0) {
        const double wait = request.mStartTime - mixer->mTime;
        int64_t untilStart = 0;
        if (wait > 0.0) {
            const double frames = wait * double(mixer->mpParams->mSampleRate) * double(mixer->mPitch);
            untilStart = frames >= double(INT32_MAX) ? INT32_MAX : int64_t(frames);
        }
        if (untilStart >= wanted)
            return -1;
        if (untilStart >= 1) {
            // Silence up to the start; the next pass starts the sample exactly on time.
            ZeroFrames(out, request.mChannels, int(untilStart));
            return int(untilStart);
        }
        request.mStartTime = 0.0;
    }

    ChunkSlot& slot = maChunks[mChunkRead];
    if (slot.mState == CHUNK_FREE || slot.mState == CHUNK_CONSUMED)
        return -1; // starved
    // The skip is loaded once, when the chunk is first touched, and then counted down over as many
    // passes as it takes.
    if (slot.mState == CHUNK_SUBMITTED) {
        slot.mState = CHUNK_PLAYING;
        request.mSkipRemaining = slot.mSkip;
    }

    int produced = 0;
    int dropped = 0;
    int32_t remaining = 0;
    if (Decoder* decoder = request.mpDecoder) {
        // Skipped samples are decoded into the output buffer and then overwritten. With 1024
        // available, a skip of 100 and 256 wanted, 100 are dropped, 256 played and 668 remain.
        const int32_t available = EntrySamplesLeft(decoder, slot.mEntry);
        const int32_t skip = std::min(request.mSkipRemaining, available);
        while (dropped < skip) {
            const int got =
                DecoderBaseModule::DecodeImpl(decoder, out, std::min(skip - dropped, K_MIX_FRAMES));
            if (got <= 0)
                break;
            dropped += got;
        }
        request.mSkipRemaining -= dropped;
        const int play = std::min(available - skip, wanted);
        // The skip took all of the chunk, or it had no samples. It is consumed and 0 returned, so
        // a later pass goes on with the next chunk.
        if (play <= 0) {
            slot.mState = CHUNK_CONSUMED;
            mChunkRead = uint8_t((mChunkRead + 1) % K_CHUNK_SLOTS);
            mChunkPosition = 0;
            return 0;
        }
        produced = DecoderBaseModule::DecodeImpl(decoder, out, play);
        if (produced > 0) {
            // The last value of each channel is kept because RemoveAllRequests starts its fade
            // from it.
            mbOutputValid = 1;
            for (unsigned c = 0; c < request.mChannels; ++c)
                mpLastValues[c] = out->Channel(c)[produced - 1];
        }
        remaining = available - dropped - produced;
    } else {
        // A delay: the skip count is the silence still to play. With 24000 left and 256 wanted,
        // 23744 remain.
        produced = std::min(wanted, request.mSkipRemaining);
        request.mSkipRemaining -= produced;
        ZeroFrames(out, request.mChannels, produced);
        remaining = request.mSkipRemaining;
    }

    // A position of 0 marks a fresh chunk, which begins at its start offset. Dropped samples count
    // as passed: base 1152, 100 dropped and 256 played give position 1508.
    if (mChunkPosition == 0)
        mChunkPosition = slot.mStartOffset;
    mChunkPosition += produced + dropped;
    mPosition = int32_t(std::min<int64_t>(int64_t(mChunkPosition) + slot.mPositionBase, INT32_MAX));
    if (remaining <= 0) {
        // The slot is only marked here; ReleaseConsumedChunks returns the chunk to its reader from
        // the service.
        slot.mState = CHUNK_CONSUMED;
        mChunkRead = uint8_t((mChunkRead + 1) % K_CHUNK_SLOTS);
        mChunkPosition = 0;
    }
    return produced;
}

// Plays out the fade left by a stop. With 64 fade frames left and 40 produced, 40 are mixed in and
// 24 wait for the next pass. If nothing was produced, the fade's own frames replace the -1, so the
// player keeps sounding until it has ended.
int SamplePlayer::Declick(Mixer* mixer, int produced)
{
    if (mDeclickCount == 0)
        return produced;
    const int fade = mDeclickCount;
    const int frames = produced >= 0 ? std::min(fade, produced) : std::min(fade, int(mWantedFrames));
    if (produced < 0)
        mbOutputValid = 0; // only the fade sounds now: a later stop has nothing to fade
    // Mixed into new sound, or alone.
    WriteFade(mixer->mpSpareBuffer, mNumOutputChannels, mpDeclickValues, mChannelsAtCreation, fade, frames,
              produced >= 0);
    mDeclickCount = uint8_t(fade - frames);
    SetDecayContribution(float(mDeclickCount));
    return produced >= 0 ? produced : frames;
}

int SamplePlayer::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    SamplePlayer* player = static_cast<SamplePlayer*>(plugIn);
    int frames = 0;
    // Stays 1 even when no frames are delivered, and becomes 0 only when there is neither sound
    // nor fade. AdvanceCurrentRequest runs first because ProduceSamples accepts only the request
    // that it made current.
    int result = 1;
    if (player->mWantedFrames == 0) {
        // Nothing asked.
    } else if (player->AdvanceCurrentRequest()) {
        // A new request is current: announce its format with no frames; the mixer asks again.
        player->UpdateAttributes();
    } else {
        const int produced = player->ProduceSamples(mixer);
        const int declicked = player->Declick(mixer, produced);
        if (declicked >= 0) {
            // Sound and fade were both written to the spare buffer, so the swap has to follow
            // them.
            mixer->SwapBuffers();
            player->mOutputTime = mixer->mTime;
            player->mLastBlockFrames = declicked;
            frames = declicked;
        } else {
            result = 0;
        }
        player->UpdateAttributes();
    }
    // Only noted here; Service passes it on to the readers.
    if (player->mpVoice->mPriority != player->mPrioritySeen)
        player->mPrioritySeen = player->mpVoice->mPriority;
    mixer->mFrames = frames;
    mixer->mChannels = player->mNumOutputChannels;
    mixer->mContentSampleRate = player->mCurrentSampleRate;
    return result;
}

// ---- Freeing -----------------------------------------------------------------------------------

void SamplePlayer::FreeRequest()
{
    // Frees the request at the free index, which is the oldest. Service calls this for retired
    // requests, RemoveAllRequests for requests in any state but free.
    RequestBlock* block = mpBlock;
    const unsigned index = block->mFreeIndex;
    RequestInternal& request = mpRequests[index];
    RequestExternal& external = block->mpExternal[index];
    if (request.mState != REQUEST_RETIRED) {
        // If it is still being fed, feeding is closed first so that the feed index and mQueued
        // move past it. The FED state this sets is replaced by RETIRED just below.
        if (block->mQueued > 0 && index == block->mFeedIndex &&
            (request.mState == REQUEST_QUEUED || request.mState == REQUEST_STARTED))
            FinishFeeding();
        if (index == mCurrentIndex)
            RetireCurrent(); // the output flag stays: a stop fades what was playing
        else
            request.mState = REQUEST_RETIRED;
    }
    ReleaseDecoder(request.mpDecoder);
    request.mpDecoder = nullptr;
    // Its chunks still in flight are dropped.
    for (int n = 0; n < K_CHUNK_SLOTS; ++n) {
        // A request's chunks lie together from the read cursor on, so the first slot that is
        // another's, or not in flight, ends the loop.
        ChunkSlot& slot = maChunks[mChunkRead];
        if ((slot.mState != CHUNK_SUBMITTED && slot.mState != CHUNK_PLAYING) || slot.mRequest != index)
            break;
        slot.mState = CHUNK_CONSUMED;
        mChunkRead = uint8_t((mChunkRead + 1) % K_CHUNK_SLOTS);
    }
    // The reader is released next, so it is not handed its chunks back one by one.
    while (maChunks[mChunkRelease].mState == CHUNK_CONSUMED)
        FreeChunkSlot(mChunkRelease, false);
    // Released after the chunk slots, since FreeChunkSlot still looks at the owner's reader and
    // byte count.
    if (external.mpReader) {
        external.mpReader->Release();
        external.mpReader = nullptr;
    }
    external.mBytesPending = 0;
    mLastCompletedHandle = request.mHandle;
    request.mState = REQUEST_FREE;
    block->mFreeIndex = uint8_t(NextRequest(index));
    ++block->mFreeSlots;
}

void SamplePlayer::RemoveAllRequests()
{
    // Empties the queue and, if sound was playing, sets up a fade from its last values.
    // FreeRequest moves the free index, so the loop runs from the oldest request to the first free
    // slot.
    RequestBlock* block = mpBlock;
    for (int n = 0; n < mQueueSize && mpRequests[block->mFreeIndex].mState != REQUEST_FREE; ++n)
        FreeRequest();
    // No reader is left to be told, so the priority counts as told already.
    mPriorityTold = mPrioritySeen = mpVoice ? mpVoice->mPriority : mPrioritySeen;
    mPosition = 0;
    mTotalSamples = 0;
    mChunkPosition = 0;
    for (int i = 0; i < K_CHUNK_SLOTS; ++i) {
        maChunks[i] = ChunkSlot();
        block->maChunks[i] = ChunkSlotExternal();
    }
    mFreeChunkSlots = K_CHUNK_SLOTS;
    mChunkWrite = mChunkRead = mChunkRelease = 0;
    // Events already accepted keep their claim on a slot: a queue of 8 with 2 pending has 6 free.
    // This replaces the count that FreeRequest raised.
    block->mFreeSlots = uint8_t(mQueueSize - block->mPending);
    block->mQueued = 0;
    block->mbSegmentStart = 0;
    block->mPositionBase = 0;
    // The values are copied because new sound will overwrite mpLastValues while Declick is still
    // fading the old.
    if (mbOutputValid && !mbReleasing) {
        mDeclickCount = K_DECLICK_FRAMES;
        for (unsigned c = 0; c < mChannelsAtCreation; ++c)
            mpDeclickValues[c] = mpLastValues[c];
        SetDecayContribution(float(K_DECLICK_FRAMES));
    }
    if (block->mPending == 0) {
        // With commands still pending the indices stay, so that they fill the right slots.
        mCurrentIndex = 0;
        block->mFeedIndex = block->mWriteIndex = block->mFreeIndex = 0;
        BecomeIdle();
    }
    LeaveServiceList();
}

} // namespace Vy::Audio::Core
