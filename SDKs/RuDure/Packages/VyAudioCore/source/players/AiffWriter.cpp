/*
 * Records a plug-in's input signal to a 16-bit big-endian AIFF file. Start and stop events are
 * queued as commands, whose handlers open and close the file. While it is open, Process converts
 * each mix block into mpBuf and sets mbBlockReady, and a timer callback writes that buffer and
 * clears the flag. The header needs the final frame count, so space for it is reserved at start
 * and filled in by Stop. Releasing the instance also stops a recording still in progress.
 */
#include "players/AiffWriter.h"

#include <algorithm>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "output/SampleFormat.h"

namespace Vy::Audio::Core {
namespace {

// Two bytes per 16-bit sample. CreateInstance, TimerCallback and Process all size mpBuf from this,
// so they must stay in agreement.
constexpr uint32_t K_BLOCK_BYTES_PER_CHANNEL = K_MIX_FRAMES * 2;

const ChannelMap kAiffWriterChannelMaps[] = {{-3, -4}, {-1, -1}};

ParameterDescRunTime sAiffWriterParameters[] = {
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
};
const ParameterDescToolSide kAiffWriterParameterToolSide[] = {
    {"STARTPARAM_FILENAME", "File Name", "Path of the file to write; an existing file is replaced.", 0.0, 0.0,
     nullptr, 1},
};
EventDescRunTime sAiffWriterEvents[] = {{1, nullptr}, {0, nullptr}};
const EventDescToolSide kAiffWriterEventToolSide[] = {
    {"EVENT_START", "StartParam", "Start", nullptr, 1},
    {"EVENT_STOP", nullptr, "Stop", nullptr, 1},
};
const PlugInDescToolSide kAiffWriterToolSide = {"AIFF Writer", "Writes the signal to an AIFF file."};
const PlugInModule kAiffWriterModule = {nullptr, nullptr, &AiffWriter::Process, nullptr};

// AIFF stores integers most significant byte first; shifting makes the result independent of the
// host's byte order.
void Put32(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

// Only the low 16 bits are stored, so a negative sample keeps its two's complement form: -2
// becomes FF FE.
void Put16(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 8);
    out[1] = uint8_t(value);
}

} // namespace

PlugInDescRunTime AiffWriter::sPlugInDescRunTime =
    MakePlugInDesc("AiffWriter", &AiffWriter::GetSize, &AiffWriter::CreateInstance, &kAiffWriterModule,
                   kAiffWriterChannelMaps, sAiffWriterParameters, sAiffWriterEvents, nullptr, "AiW0",
                   PLUGINTYPE_STANDARD, 0, 0, 2, 0);
const PlugInRegistration AiffWriter::sRegistration = {&sPlugInDescRunTime,
                                                      &kAiffWriterToolSide,
                                                      kAiffWriterParameterToolSide,
                                                      kAiffWriterEventToolSide,
                                                      nullptr,
                                                      true,
                                                      false};

// Writes the rate as the 80-bit extended float that AIFF requires: a 16-bit sign and exponent,
// then a 64-bit mantissa with an explicit leading one. For 48000, bits ends at 16, so the exponent
// is 16398 (bias 16383 plus 15) and the upper mantissa word is 48000 << 16.
void AiffWriter::EncodeRate(uint8_t* out, uint32_t sampleRate)
{
    int bits = 1;
    // The limit of 32 comes first because shifting a 32-bit value by 32 is undefined.
    while (bits < 32 && (sampleRate >> bits) != 0)
        ++bits;
    Put16(out, uint32_t(16382 + bits));
    Put32(out + 2, bits == 32 ? sampleRate : sampleRate << (32 - bits));
    Put32(out + 6, 0);
}

void AiffWriter::WriteHeader(uint8_t* header, unsigned channels, uint32_t frames, uint32_t sampleRate)
{
    const uint32_t dataBytes = frames * channels * 2u;
    // Fields not set below rely on this zero fill, among them the SSND offset and block size at
    // bytes 74 to 81.
    std::memset(header, 0, K_HEADER_BYTES);
    std::memcpy(header, "FORM", 4);
    // The FORM size leaves out its own 8-byte chunk header: the fields end at byte 82, and 82 - 8
    // = 74. One stereo frame has 4 data bytes and gives 78.
    Put32(header + 4, 74 + dataBytes);
    std::memcpy(header + 8, "AIFFCOMM", 8);
    Put32(header + 16, 18);
    Put16(header + 20, channels);
    Put32(header + 22, frames);
    Put16(header + 26, 16);
    EncodeRate(header + 28, sampleRate);
    std::memcpy(header + 38, "INST", 4);
    Put32(header + 42, 20);
    header[46] = 60; // base note
    header[49] = 127; // high note
    header[51] = 127; // high velocity
    std::memcpy(header + 66, "SSND", 4);
    // The chunk size counts the 8 bytes of offset and block size as well as the samples.
    Put32(header + 70, dataBytes + 8);
}

uint32_t AiffWriter::GetSize(const PlugInConfig1*)
{
    return sizeof(AiffWriter);
}

bool AiffWriter::CreateInstance(PlugIn* instance, const Param*)
{
    // Inputs may not exceed outputs, because the buffer is sized by outputs but filled by inputs.
    if (instance->mNumInputChannels > K_MAX_CHANNELS ||
        instance->mNumInputChannels > instance->mNumOutputChannels)
        return false;
    const uint32_t bytes = std::max<uint32_t>(instance->mNumOutputChannels, 1) * K_BLOCK_BYTES_PER_CHANNEL;
    void* buffer = instance->mpSystem->mpAllocator->Alloc(bytes, "Vy::Audio::Core::AiffWriter::mpBuf", 0, 16);
    if (!buffer)
        return false;
    // Initialization follows the allocation, so a failed allocation returns before the instance is
    // set up.
    AiffWriter* writer = Initialize<AiffWriter>(instance);
    writer->mpBuf = static_cast<uint8_t*>(buffer);
    return true;
}

void AiffWriter::EventEvent(unsigned index, Param* params)
{
    // Any index other than EVENT_START is handled as a stop. A start without a file name is
    // ignored.
    if (index == EVENT_START) {
        if (params && params[STARTPARAM_FILENAME].mpString)
            mpSystem->QueueStringCommand(&AiffWriter::StartHandler, this,
                                         params[STARTPARAM_FILENAME].mpString);
        return;
    }
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return;
    record->mpHandler = &AiffWriter::StopHandler;
    record->mpObject = this;
}

uint32_t AiffWriter::StartHandler(const Command* command)
{
    const StringCommand* record = static_cast<const StringCommand*>(command);
    AiffWriter* writer = static_cast<AiffWriter*>(record->mpObject);
    // A start during a recording is ignored; the current file stays open and its counters are
    // untouched.
    if (writer->mpFile)
        return record->mSize;
    writer->mFramesWritten = 0;
    writer->mSampleRate = 0;
    writer->mbBlockReady = 0;
    writer->mpFile = std::fopen(record->Text(), "wb");
    if (!writer->mpFile)
        return record->mSize;
    // Reserves exactly the bytes that Stop later overwrites, so sample data can be appended
    // straight after them.
    uint8_t placeholder[K_HEADER_BYTES] = {};
    std::memcpy(placeholder, "PlaceHolder", 11);
    std::fwrite(placeholder, 1, sizeof(placeholder), writer->mpFile);
    if (writer->mpSystem->mTimerManager.AddTimer(&writer->mTimer, &AiffWriter::TimerCallback, writer,
                                                 "AiffWriter", TIMERSTAGE_BEFORE_COMMANDS,
                                                 TIMERVISIBILITY_VISIBLE) == 0) {
        writer->mbTimerRegistered = 1;
        writer->mpTimer = &writer->mTimer;
        writer->mNumTimers = 1;
    }
    return record->mSize;
}

// Does nothing when no file is open, so repeated stops and the call from ReleaseEvent are
// harmless.
void AiffWriter::Stop()
{
    if (!mpFile)
        return;
    uint8_t header[K_HEADER_BYTES];
    WriteHeader(header, mNumInputChannels, mFramesWritten, mSampleRate);
    std::fseek(mpFile, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof(header), mpFile);
    std::fclose(mpFile);
    mpFile = nullptr;
    if (mbTimerRegistered) {
        mpSystem->mTimerManager.RemoveTimer(&mTimer);
        mbTimerRegistered = 0;
        mpTimer = nullptr;
        mNumTimers = 0;
    }
}

uint32_t AiffWriter::StopHandler(const Command* command)
{
    static_cast<AiffWriter*>(static_cast<const ObjectCommand*>(command)->mpObject)->Stop();
    return sizeof(ObjectCommand);
}

void AiffWriter::ReleaseEvent()
{
    // Must come before the buffer is freed, since it removes the timer whose callback reads mpBuf.
    Stop();
    if (mpBuf)
        mpSystem->mpAllocator->Free(mpBuf, 0);
    mpBuf = nullptr;
}

uint32_t AiffWriter::GetSystemCpuTicksEvent() const
{
    return uint32_t(mTimer.mTicks - mTimer.mAttributedTicks);
}

void AiffWriter::TimerCallback(void* userData, float)
{
    AiffWriter* writer = static_cast<AiffWriter*>(userData);
    if (!writer->mpFile)
        return;
    const size_t bytes = size_t(writer->mNumInputChannels) * K_BLOCK_BYTES_PER_CHANNEL;
    // With no new block from Process, silence is written instead, so the file still advances by
    // K_MIX_FRAMES per callback and old audio is not repeated.
    if (!writer->mbBlockReady)
        std::memset(writer->mpBuf, 0, bytes);
    std::fwrite(writer->mpBuf, 1, bytes, writer->mpFile);
    writer->mFramesWritten += K_MIX_FRAMES;
    writer->mbBlockReady = 0;
}

int AiffWriter::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    AiffWriter* writer = static_cast<AiffWriter*>(plugIn);
    if (!writer->mpFile)
        return 1;
    // The rate is taken from the first block processed after a start and kept for the header.
    if (writer->mSampleRate == 0)
        writer->mSampleRate = FloatToUnsignedSaturated(mixer->mpParams->mSampleRate);
    const unsigned channels = writer->mNumInputChannels;
    void* scratchTop = mixer->mpScratchTop;
    uint8_t* block = static_cast<uint8_t*>(mixer->TakeScratch(4096));
    uint8_t* out = block;
    for (int f = 0; f < K_MIX_FRAMES; ++f)
        for (unsigned c = 0; c < channels; ++c) {
            const float x = mixer->mpCurrentBuffer->Channel(c)[f];
            // Clipping is symmetric: anything below -1 gives -32767, the same as -1 itself, so
            // -32768 is never produced. NaN fails both comparisons and reaches FloatToSample16,
            // which returns 0.
            const int16_t sample = x > 1.0f    ? int16_t(32767)
                                   : x < -1.0f ? int16_t(-32767)
                                               : FloatToSample16(x);
            // Samples are interleaved by frame, the order in which the callback writes them to the
            // file.
            Put16(out, uint16_t(sample));
            out += 2;
        }
    std::memcpy(writer->mpBuf, block, size_t(channels) * K_BLOCK_BYTES_PER_CHANNEL);
    writer->mbBlockReady = 1;
    // Restores the scratch position saved before the block was taken, once its contents have been
    // copied to mpBuf.
    mixer->GiveBackScratch(scratchTop);
    return 1;
}

} // namespace Vy::Audio::Core
