/*
 * Plays raw interleaved samples from packets that stay in the caller's memory. Events queue
 * commands; their handlers set the format and keep a linked list of pending packets. TimerCallback
 * creates the decoder and moves packets from that list into a ring of slots, each tied to a
 * decoder feed entry. Process then decodes from the slot at mPlayIndex and marks it played out,
 * and a later timer call frees it. The samples and the list link are used in place, so a packet
 * must stay valid and unchanged until it is reported done.
 */
#include "players/PacketPlayer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PlayerMix.h"
#include "PlayerParams.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kPacketPlayerChannelMaps[] = {{0, -2}, {-1, -1}};

const EnumMemberDesc kPacketPlayerFormatMembers[] = {
    {"FORMAT_16BIT_INT_LE", "16 Bit Interleaved Little Endian", nullptr, PacketPlayer::FORMAT_16BIT_INT_LE},
    {"FORMAT_FLOAT_INT_NATIVE", "Floating Point Interleaved Native", nullptr,
     PacketPlayer::FORMAT_FLOAT_INT_NATIVE},
};

// Found by position: the single attribute, then 3 rows for play, 1 for submit and 2 for the packet
// query, as counted in sPacketPlayerEvents.
ParameterDescRunTime sPacketPlayerParameters[] = {
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, 2251799813685248.0,
     nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(1.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(48000.0), 0.0, 192000.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(1.0), 0.0, 8.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
};

const ParameterDescToolSide kPacketPlayerParameterToolSide[] = {
    {"ATTRIBUTE_GETTIMEPLAYED", "Time Played", "Seconds played; 0 while idle or stopped.", 0.0,
     2251799813685248.0, nullptr, 1},
    {"PLAYPARAM_FORMAT", "Sample Format", "Sample format of the packets.", 0.0, 1.0,
     &PacketPlayer::sFormatEnumDesc, 1},
    {"PLAYPARAM_SAMPLERATE", "Sample Rate", "Sample rate of the packets.", 0.0, 192000.0, nullptr, 1},
    {"PLAYPARAM_NUMCHANNELS", "Channels", "Interleaved channels per frame.", 0.0, 8.0, nullptr, 1},
    {"SUBMITPARAM_PACKET", "Packet", "The packet to queue.", 0.0, 0.0, nullptr, 1},
    {"ISPACKETDONEPARAM_PACKET", "Packet", "The packet asked about.", 0.0, 0.0, nullptr, 1},
    {"ISPACKETDONEPARAM_ISPACKETDONE", "Is Packet Done", "True when the player no longer holds it.", 0.0, 1.0,
     nullptr, 1},
};

EventDescRunTime sPacketPlayerEvents[] = {{3, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr}};
const EventDescToolSide kPacketPlayerEventToolSide[] = {
    {"EVENT_PLAY", "PlayParam", "Play", "Fixes the packets' format and starts playing.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Drops every packet, fading out over 16 frames.", 1},
    {"EVENT_SUBMIT", "SubmitParam", "Submit", "Queues a packet.", 1},
    {"EVENT_ISPACKETDONE", "IsPacketDoneParam", "Is Packet Done", nullptr, 1},
};

const PlugInDescToolSide kPacketPlayerToolSide = {"Packet Player",
                                                  "Plays raw samples handed over in packets."};
const PlugInModule kPacketPlayerModule = {nullptr, &PacketPlayer::PreProcess, &PacketPlayer::Process,
                                          nullptr};

} // namespace

// Indexed by the format number, which is why StartPlaying checks for a value below 2 first. A
// further format needs an entry here, a higher limit there and its sample size in BytesPerFrame.
const uint32_t PacketPlayer::sDecoderGuidLut[2] = {FourCC("P6L0"), FourCC("PFN0")};
const EnumDesc PacketPlayer::sFormatEnumDesc = {"Format", nullptr, 2, kPacketPlayerFormatMembers};

// The counts near the end are no constructor parameters, 1 attribute and 4 events, and must match
// the tables above.
PlugInDescRunTime PacketPlayer::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("PacketPlayer", &PacketPlayer::GetSize, &PacketPlayer::CreateInstance,
                       &kPacketPlayerModule, kPacketPlayerChannelMaps, sPacketPlayerParameters,
                       sPacketPlayerEvents, nullptr, "PPl0", PLUGINTYPE_INPUT_SOURCE, 0, 1, 4, 0);
    desc.mFlags[1] = 1; // a player
    return desc;
}();

const PlugInRegistration PacketPlayer::sRegistration = {&sPlugInDescRunTime,
                                                        &kPacketPlayerToolSide,
                                                        kPacketPlayerParameterToolSide,
                                                        kPacketPlayerEventToolSide,
                                                        nullptr,
                                                        true,
                                                        false};

// Adds one float per channel behind the object for the last sample of each channel, which the fade
// after a stop starts from. Two channels add 8 bytes; a null config adds none.
uint32_t PacketPlayer::GetSize(const PlugInConfig1* config)
{
    const uint32_t channels = config ? config->mNumChannels : 0;
    return RoundUp(uint32_t(sizeof(PacketPlayer)), 8) + 4 * channels;
}

bool PacketPlayer::CreateInstance(PlugIn* instance, const Param*)
{
    PacketPlayer* player = Initialize<PacketPlayer>(instance);
    player->InitializeAttributes(player->mAttributes);
    System* system = player->mpSystem;
    // Held in an allocation of its own, which ReleaseEvent gives back. Without it creation fails,
    // since the handlers use the record without checking it.
    void* record =
        system->mpAllocator->Alloc(sizeof(FormatRecord), "PacketPlayer RequestExternal array", 0, 16, 0);
    if (!record)
        return false;
    player->mpFormatRecord = new (record) FormatRecord();
    // Remembered separately because Process changes mNumOutputChannels to suit the packets, while
    // mpLastValues keeps the size it was created with.
    player->mChannelsAtCreation = player->mNumOutputChannels;
    player->mOutputRate = system->mSampleRate;
    player->mpLastValues = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(player) +
                                                    RoundUp(uint32_t(sizeof(PacketPlayer)), 8));
    for (unsigned c = 0; c < player->mChannelsAtCreation; ++c)
        player->mpLastValues[c] = 0.0f;
    // Zero means success here. The flag is set only after that, so ReleaseEvent removes the timer
    // only if it was really added.
    if (system->mTimerManager.AddTimer(&player->mTimer, &PacketPlayer::TimerCallback, player, "PacketPlayer",
                                       TIMERSTAGE_AFTER_COMMANDS, TIMERVISIBILITY_VISIBLE) != 0)
        return false;
    player->mpTimer = &player->mTimer;
    player->mNumTimers = 1;
    player->mbTimerRegistered = 1;
    return true;
}

// Each part is tested and then reset, so a second call finds nothing left to release.
void PacketPlayer::ReleaseEvent()
{
    if (mpDecoder)
        ReleaseDecoder(mpDecoder);
    mpDecoder = nullptr;
    if (mbTimerRegistered) {
        mpTimer = nullptr;
        mNumTimers = 0;
        mpSystem->mTimerManager.RemoveTimer(&mTimer);
        mbTimerRegistered = 0;
    }
    if (mpFormatRecord) {
        // Built with placement new in allocator memory, so the destructor is called by hand before
        // the memory is freed.
        mpFormatRecord->~FormatRecord();
        mpSystem->mpAllocator->Free(mpFormatRecord, 0);
        mpFormatRecord = nullptr;
    }
}

uint32_t PacketPlayer::GetSystemCpuTicksEvent() const
{
    return uint32_t(mTimer.mTicks - mTimer.mAttributedTicks);
}

// ---- Caller's side -----------------------------------------------------------------------------

void PacketPlayer::EventEvent(unsigned index, Param* params)
{
    System* system = mpSystem;
    switch (index) {
    case EVENT_PLAY: {
        PacketPlayCommand* record = system->QueueCommand<PacketPlayCommand>();
        if (record) {
            record->mpHandler = &PacketPlayer::PlayHandler;
            record->mpPlayer = this;
            // Passed on as given; PlayHandler brings format and channel count into range.
            record->mFormat = params[PLAYPARAM_FORMAT].mInt;
            record->mSampleRate = params[PLAYPARAM_SAMPLERATE].GetFloat();
            record->mChannels = params[PLAYPARAM_NUMCHANNELS].mInt;
        }
        return;
    }
    case EVENT_STOP: {
        ObjectCommand* record = system->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &PacketPlayer::StopHandler;
            record->mpObject = this;
        }
        return;
    }
    case EVENT_SUBMIT: {
        // A parameter of another type or a null packet queues nothing, so SubmitHandler can use
        // its packet without a check.
        Packet* packet = params[SUBMITPARAM_PACKET].GetType() == PARAMTYPE_POINTER
                             ? static_cast<Packet*>(params[SUBMITPARAM_PACKET].mpPointer)
                             : nullptr;
        PacketSubmitCommand* record = packet ? system->QueueCommand<PacketSubmitCommand>() : nullptr;
        if (record) {
            record->mpHandler = &PacketPlayer::SubmitHandler;
            record->mpPlayer = this;
            record->mpPacket = packet;
            // Counted only when a record was queued, because SubmitHandler takes one off for each.
            // A count left too high would keep packets that are no longer held from being reported
            // done.
            ++mSubmitsQueued;
        }
        return;
    }
    // Also reached by any index beyond the named events. A packet can be in the pending list, in a
    // slot, or not held at all, and the three are checked in that order.
    default: {
        const Packet* packet = static_cast<const Packet*>(params[ISPACKETDONEPARAM_PACKET].mpPointer);
        bool waiting = false;
        for (const Packet* queued = mpPendingHead; queued && !waiting; queued = queued->mpNext)
            waiting = queued == packet;
        // Stays -1 when no slot holds the packet. Free slots are skipped.
        int slotState = -1;
        for (const PacketSlot& slot : maSlots)
            if (slot.mState != SLOT_FREE && slot.mpPacket == packet)
                slotState = slot.mState;
        bool done = false;
        // In a slot, a packet is done once it is played out, even before the timer frees the slot.
        if (!waiting && slotState >= 0)
            done = slotState == SLOT_PLAYED_OUT;
        else if (!waiting)
            // Not held. While a submit is still queued the packet may be that one, whose command
            // has not put it in the queue yet: it is not done until the player has it.
            done = mSubmitsQueued == 0;
        WriteParamOutput(params[ISPACKETDONEPARAM_ISPACKETDONE], done ? 1.0f : 0.0f);
        return;
    }
    }
}

// ---- Command handlers and the timer ------------------------------------------------------------

void PacketPlayer::DropDecoder()
{
    if (mpDecoder)
        ReleaseDecoder(mpDecoder);
    mpDecoder = nullptr;
    for (PacketSlot& slot : maSlots)
        slot = PacketSlot();
    mSubmitIndex = mPlayIndex = 0;
}

uint32_t PacketPlayer::PlayHandler(const Command* command)
{
    const PacketPlayCommand* record = static_cast<const PacketPlayCommand*>(command);
    PacketPlayer* player = record->mpPlayer;
    // A decoder of an earlier play is let go, with the packets it held: they were meant for the
    // earlier format.
    player->DropDecoder();
    // Clamped rather than just cast: 256 cast to 8 bits would become 0, a valid format, whereas
    // clamped to 255 it is refused by StartPlaying.
    player->mFormat = uint8_t(std::clamp(record->mFormat, 0, 255));
    player->mSampleRate = record->mSampleRate;
    player->mChannels = uint8_t(std::clamp(record->mChannels, 0, 255));
    // Only asks for a start. The decoder is created in TimerCallback, which sees this state.
    player->mPlayState = PLAYSTATE_START;
    player->mpFormatRecord->mFramesSubmitted = 0;
    player->mpFormatRecord->mFormat = player->mFormat;
    return sizeof(PacketPlayCommand);
}

uint32_t PacketPlayer::SubmitHandler(const Command* command)
{
    const PacketSubmitCommand* record = static_cast<const PacketSubmitCommand*>(command);
    PacketPlayer* player = record->mpPlayer;
    Packet* packet = record->mpPacket;
    // From here on the packet query finds the packet in the pending list instead of relying on the
    // count.
    --player->mSubmitsQueued;
    // The list runs through the packets themselves, so a packet must not be submitted again while
    // it is still pending: clearing its link would cut off those behind it.
    packet->mpNext = nullptr;
    if (player->mpPendingTail)
        player->mpPendingTail->mpNext = packet;
    else
        player->mpPendingHead = packet;
    player->mpPendingTail = packet;
    return sizeof(PacketSubmitCommand);
}

uint32_t PacketPlayer::StopHandler(const Command* command)
{
    PacketPlayer* player = static_cast<PacketPlayer*>(static_cast<const ObjectCommand*>(command)->mpObject);
    // The decoder is released before the format fields are cleared and the pending packets are let
    // go.
    player->DropDecoder();
    player->mSampleRate = 0.0f;
    player->mStatus = 255;
    player->mDecoderMemory = 0;
    player->mChannels = 0;
    player->mFormat = 0;
    player->mPlayState = PLAYSTATE_STOPPED;
    // Every pending packet gets its link cleared, so none still points at another once the caller
    // has them back. The next one is read first, because the link is about to go.
    for (Packet* packet = player->mpPendingHead; packet;) {
        Packet* next = packet->mpNext;
        packet->mpNext = nullptr;
        packet = next;
    }
    player->mpPendingHead = player->mpPendingTail = nullptr;
    // Process sees this before anything else and fades from the last samples played.
    player->mDeclickCount = K_DECLICK_FRAMES;
    return sizeof(ObjectCommand);
}

// 16-bit samples take 2 bytes and any other format 4: stereo 16-bit gives 4 bytes per frame, six
// float channels give 24.
uint32_t PacketPlayer::BytesPerFrame() const
{
    return uint32_t(mChannels) * (mFormat == FORMAT_16BIT_INT_LE ? 2u : 4u);
}

// Creates the decoder for the current format under the system lock. On failure the play state is
// untouched, so it stays at start and the timer tries again.
bool PacketPlayer::StartPlaying()
{
    System* system = mpSystem;
    system->Lock();
    DecoderRegistry* registry = system->GetDecoderRegistry();
    // Without a registry or with an unknown format there is no description, and so no decoder; all
    // these cases end in the failure branch below.
    DecoderDesc* desc = registry && mFormat < 2 ? registry->FindDecoder(sDecoderGuidLut[mFormat]) : nullptr;
    Decoder* decoder =
        desc ? DecoderRegistry::DecoderFactory(desc, mChannels, K_DECODER_RING, system) : nullptr;
    bool started = false;
    if (decoder) {
        decoder->mpOwner = this;
        // Must be set before SubmitNextPacket, which feeds mpDecoder.
        mpDecoder = decoder;
        mStatus = 0;
        mDecoderMemory = decoder->mAllocationSize;
        // The result is not needed: a play without packets still counts as started, and the timer
        // feeds them as they come.
        SubmitNextPacket(DECODERRESET_FIRST);
        started = true;
    } else {
        mStatus = 255;
    }
    system->Unlock();
    return started;
}

// Moves packets from the pending list into free slots, in order, until one of the two runs out.
// Needs a decoder. Returns false when nothing was moved, which is what ends the loop in
// TimerCallback.
bool PacketPlayer::SubmitNextPacket(DecoderReset reset)
{
    bool handedOn = false;
    bool first = reset == DECODERRESET_FIRST;
    while (mpPendingHead && maSlots[mSubmitIndex].mState == SLOT_FREE) {
        const unsigned index = mSubmitIndex;
        mSubmitIndex = uint8_t((index + 1) % K_PACKET_SLOTS);
        Packet* packet = mpPendingHead;
        mpPendingHead = packet->mpNext;
        // When the last packet leaves, the tail has to go too, or SubmitHandler would append to a
        // packet that is no longer in the list.
        if (!mpPendingHead)
            mpPendingTail = nullptr;
        packet->mpNext = nullptr;
        PacketSlot& slot = maSlots[index];
        slot.mpPacket = packet;
        slot.mState = SLOT_SUBMITTED;
        slot.mFramesPlayed = 0;
        mpFormatRecord->mLastSubmittedSlot = uint8_t(index);

        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(packet->mpData);
        feed.mSamples = packet->mFrames;
        // Worked out in 64 bits and then limited, so a large frame count cannot overflow. A
        // negative count gives 0 bytes; 1000 frames of 16-bit stereo give 4000.
        feed.mBytes = int32_t(
            std::clamp<int64_t>(int64_t(std::max(packet->mFrames, 0)) * BytesPerFrame(), 0, INT32_MAX));
        feed.mbContinues = !first;
        // Only the first packet after a fresh decoder starts a new stream; those after it in the
        // same call continue it.
        first = false;
        const int entry = FeedDecoder(mpDecoder, feed);
        // A packet the decoder refused keeps its slot without an entry. It counts as having no
        // samples left, so Process marks it played out when its turn comes, and the ones behind it
        // are not held up.
        slot.mEntry = entry < 0 ? K_NO_ENTRY : uint8_t(entry);
        mpFormatRecord->mFramesSubmitted += std::max(packet->mFrames, 0);
        handedOn = true;
    }
    return handedOn;
}

// Frames of a feed entry that the decoder has not yet delivered; 0 for a missing, invalid or
// emptied entry. Both Process and the timer use it to decide when a slot is finished.
int32_t PacketPlayer::EntrySamplesLeft(uint8_t entry) const
{
    if (!mpDecoder || entry == K_NO_ENTRY || entry >= mpDecoder->mRingSize)
        return 0;
    const DecoderFeedEntry& feed = mpDecoder->Ring()[entry];
    if (feed.mSamples == 0)
        return 0;
    // Only the entry being read has a live position; the others still stand at their start offset.
    // With 1000 samples and the cursor at 300, 700 are left.
    const int32_t delivered =
        entry == mpDecoder->mConsumeCursor ? mpDecoder->mConsumePosition : feed.mStartOffset;
    return std::max(feed.mSamples - delivered, 0);
}

void PacketPlayer::TimerCallback(void* user, float)
{
    // The timer was given a PacketPlayer pointer, so the void pointer can be read straight back as
    // one.
    PacketPlayer* player = static_cast<PacketPlayer*>(user);
    if (player->mpVoice->mState == VOICESTATE_EXPELLED)
        return;
    // Played-out packets are done once the decoder has let go of them.
    for (PacketSlot& slot : player->maSlots)
        if (slot.mState == SLOT_PLAYED_OUT && player->EntrySamplesLeft(slot.mEntry) == 0)
            slot = PacketSlot();
    double& timePlayed = player->mAttributes[ATTRIBUTE_GETTIMEPLAYED].mDouble;
    // Packets may be submitted in these states, but they stay in the pending list until a play.
    if (player->mPlayState == PLAYSTATE_IDLE || player->mPlayState == PLAYSTATE_STOPPED) {
        timePlayed = 0.0;
        return;
    }
    // Frames over the packets' rate, so 96000 frames at 48000 Hz read as 2 seconds. A rate of 0
    // gives 0.
    timePlayed =
        player->mSampleRate > 0.0f ? double(player->mFramesPlayed) / double(player->mSampleRate) : 0.0;
    // A successful start goes round once more as playing, to hand over any packets still pending.
    // The loop ends when the next slot is taken, no packet is pending or the start fails.
    while ((player->mPlayState == PLAYSTATE_START || player->mPlayState == PLAYSTATE_PLAYING) &&
           player->maSlots[player->mSubmitIndex].mState == SLOT_FREE) {
        if (player->mPlayState == PLAYSTATE_START) {
            if (!player->StartPlaying())
                return; // tried again next frame
            player->mPlayState = PLAYSTATE_PLAYING;
        } else if (!player->SubmitNextPacket(DECODERRESET_NONE)) {
            return;
        }
    }
}

// ---- The mix -----------------------------------------------------------------------------------

int PacketPlayer::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    static_cast<PacketPlayer*>(plugIn)->mWantedFrames = uint16_t(std::clamp(frames, 0, K_MIX_FRAMES));
    return 0;
}

// Plays the fade from the last samples. When the count reaches 0 the output is no longer valid, so
// another stop without new sound in between does not fade again.
void PacketPlayer::Declick(Mixer* mixer)
{
    PlayFade(mixer, mNumOutputChannels, mpLastValues, mChannelsAtCreation, &mDeclickCount, mWantedFrames,
             mOutputRate);
    if (mDeclickCount == 0)
        mbOutputValid = 0;
}

int PacketPlayer::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    PacketPlayer* player = static_cast<PacketPlayer*>(plugIn);
    // A running fade goes ahead of decoding, so a play that closely follows a stop is heard only
    // after it has finished.
    if (player->mDeclickCount > 0) {
        if (player->mbOutputValid) {
            player->Declick(mixer);
            return 1;
        }
        player->mDeclickCount = 0; // nothing sounded, so nothing to fade
    }
    int produced = 0;
    mixer->mFrames = 0;
    if (player->mPlayState == PLAYSTATE_PLAYING && player->mpDecoder) {
        // The player takes on the packets' rate and channel count. With the voice at 48000 Hz and
        // packets at 44100, the first call only announces 44100, and the next finds both equal and
        // decodes.
        if (player->mSampleRate != player->mOutputRate || player->mChannels != player->mNumOutputChannels) {
            // Announce the new format with no frames; the mixer asks again.
            player->mOutputRate = player->mSampleRate;
            player->mNumOutputChannels = player->mChannels;
            mixer->mChannels = player->mChannels;
            mixer->mContentSampleRate = player->mSampleRate;
            return 1;
        }
        // Looks for the oldest slot still in use, starting at the play index. The state is tested
        // before the submit index, because in a full ring both indices are the same and that slot
        // does hold a packet.
        int found = -1;
        for (int n = 0; n < K_PACKET_SLOTS; ++n) {
            const unsigned index = (player->mPlayIndex + n) % K_PACKET_SLOTS;
            if (player->maSlots[index].mState != SLOT_FREE) {
                found = int(index);
                break;
            }
            if (index == player->mSubmitIndex)
                break;
        }
        // A slot that is played out but not yet freed gives no sound; the play index then stays
        // where it is.
        if (found >= 0 && player->maSlots[found].mState == SLOT_SUBMITTED) {
            player->mPlayIndex = uint8_t(found);
            PacketSlot& slot = player->maSlots[found];
            const int32_t available = player->EntrySamplesLeft(slot.mEntry);
            // One call takes from a single packet, so a block can come out short: with 100 frames
            // left and 256 wanted, 100 are produced.
            const int take = std::min<int32_t>(available, player->mWantedFrames);
            produced =
                take > 0 ? DecoderBaseModule::DecodeImpl(player->mpDecoder, mixer->mpSpareBuffer, take) : 0;
            // The decoder wrote to the spare buffer; the swap makes it the current one, which is
            // also where the last samples are read from below.
            mixer->SwapBuffers();
            mixer->mFrames = produced;
            player->mFramesPlayed += produced;
            slot.mFramesPlayed += produced;
            // Every slot whose entry is used up is played out.
            for (int n = 0; n < K_PACKET_SLOTS; ++n) {
                PacketSlot& next = player->maSlots[player->mPlayIndex];
                if (next.mState != SLOT_SUBMITTED || player->EntrySamplesLeft(next.mEntry) != 0)
                    break;
                // Only marked here; the timer frees the slot. Packets without frames are passed in
                // the same loop, so the next call starts at one with something to play.
                next.mState = SLOT_PLAYED_OUT;
                player->mPlayIndex = uint8_t((player->mPlayIndex + 1) % K_PACKET_SLOTS);
            }
        }
    }
    mixer->mChannels = player->mNumOutputChannels;
    mixer->mContentSampleRate = player->mOutputRate;
    if (produced == 0) {
        mixer->mFrames = 0;
        // Returns 0 only when frames were wanted and none were produced.
        return player->mWantedFrames > 0 ? 0 : 1;
    }
    // The smaller count protects both sides: created with 2 channels and playing 6, only 2 values
    // are kept; created with 6 and playing 2, only 2 are read.
    const unsigned channels = std::min<unsigned>(player->mChannelsAtCreation, player->mNumOutputChannels);
    for (unsigned c = 0; c < channels; ++c)
        player->mpLastValues[c] = mixer->mpCurrentBuffer->Channel(c)[produced - 1];
    // Tells a later stop that there is a last sample to fade from.
    player->mbOutputValid = 1;
    return 1;
}

} // namespace Vy::Audio::Core
