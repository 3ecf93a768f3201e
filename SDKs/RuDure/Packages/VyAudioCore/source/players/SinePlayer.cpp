/*
 * Generates a sine wave, the same on each output channel, and registers it as an input source
 * plug-in. Play and stop events do not touch the playing state; they queue commands whose handlers
 * set the start time and the playing flag. On the mix side PreProcess stores the number of frames
 * wanted and Process then writes that many, so PreProcess has to run first. The phase is kept in
 * the player between calls, which joins one block to the next without a jump.
 */
#include "players/SinePlayer.h"

#include <cmath>

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr float K_SINE_PLAYER_TWO_PI = 6.2831855f;

const ChannelMap kSinePlayerChannelMaps[] = {{0, -2}, {-1, -1}};

// The order is that of the indices used in the code: the frequency attribute, then the start time
// of the play event. The tool-side table below must keep the same order.
ParameterDescRunTime sSinePlayerParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(440.0), 0.0, 96000.0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 1000000000.0, nullptr},
};

// The tool side offers frequencies up to 24000 Hz, while the run-time table accepts 96000.
const ParameterDescToolSide kSinePlayerParameterToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Frequency of the sine.", 0.0, 24000.0, nullptr, 1},
    {"PLAYPARAM_STARTTIME", "Start Time", "Stream time at which output begins; 0 plays at once.", 0.0,
     1000000000.0, nullptr, 1},
};

// Play comes first and takes one parameter; stop takes none. EventEvent treats any index other
// than EVENT_PLAY as a stop.
EventDescRunTime sSinePlayerEvents[] = {{1, nullptr}, {0, nullptr}};

const EventDescToolSide kSinePlayerEventToolSide[] = {
    {"EVENT_PLAY", "PlayParam", "Play", "Starts the sine at the start time.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Stops the sine.", 1},
};

const PlugInDescToolSide kSinePlayerToolSide = {"Sine Player", "Plays a full-scale sine wave."};

const PlugInModule kSinePlayerModule = {nullptr, &SinePlayer::PreProcess, &SinePlayer::Process, nullptr};

} // namespace

PlugInDescRunTime SinePlayer::sPlugInDescRunTime = {"SinePlayer",
                                                    &SinePlayer::GetSize,
                                                    &SinePlayer::CreateInstance,
                                                    &kSinePlayerModule,
                                                    kSinePlayerChannelMaps,
                                                    sSinePlayerParameters,
                                                    sSinePlayerEvents,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    FourCC("Sin0"),
                                                    PLUGINTYPE_INPUT_SOURCE,
                                                    0,
                                                    1,
                                                    2,
                                                    0,
                                                    {0, 0},
                                                    0,
                                                    0};

const PlugInRegistration SinePlayer::sRegistration = {&sPlugInDescRunTime,
                                                      &kSinePlayerToolSide,
                                                      kSinePlayerParameterToolSide,
                                                      kSinePlayerEventToolSide,
                                                      nullptr,
                                                      true,
                                                      false};

// The configuration is ignored because the player needs no storage beyond the object itself.
uint32_t SinePlayer::GetSize(const PlugInConfig1*)
{
    return sizeof(SinePlayer);
}

bool SinePlayer::CreateInstance(PlugIn* instance, const Param*)
{
    SinePlayer* player = Initialize<SinePlayer>(instance);
    player->InitializeAttributes(player->mAttributes);
    return true;
}

// Only queues a command. If the queue gives no record, the event is dropped and the player stays
// as it was.
void SinePlayer::EventEvent(unsigned index, Param* params)
{
    if (index == EVENT_PLAY) {
        SinePlayCommand* record = mpSystem->QueueCommand<SinePlayCommand>();
        if (!record)
            return;
        record->mpHandler = &SinePlayer::PlayHandler;
        record->mpPlayer = this;
        // Without parameters the start time is 0, so the sine sounds as soon as the handler has
        // run.
        record->mStartTime = params ? params[PLAYPARAM_STARTTIME].mDouble : 0.0;
        return;
    }
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return;
    record->mpHandler = &SinePlayer::StopHandler;
    record->mpObject = this;
}

// The returned size must be that of the record type queued in EventEvent, which differs between
// play and stop. Playing again while the sine sounds replaces the start time and leaves the phase
// alone.
uint32_t SinePlayer::PlayHandler(const Command* command)
{
    const SinePlayCommand* record = static_cast<const SinePlayCommand*>(command);
    record->mpPlayer->mStartTime = record->mStartTime;
    record->mpPlayer->mbPlaying = 1;
    return sizeof(SinePlayCommand);
}

uint32_t SinePlayer::StopHandler(const Command* command)
{
    static_cast<SinePlayer*>(static_cast<const ObjectCommand*>(command)->mpObject)->mbPlaying = 0;
    return sizeof(ObjectCommand);
}

int SinePlayer::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    static_cast<SinePlayer*>(plugIn)->mWantedFrames = frames;
    return 0;
}

int SinePlayer::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    SinePlayer* player = static_cast<SinePlayer*>(plugIn);
    const float rate = mixer->mpParams->mSampleRate;
    const int frames = player->mWantedFrames;
    mixer->mFrames = frames;
    mixer->mChannels = player->mNumOutputChannels;
    mixer->mContentSampleRate = rate;
    // A stopped player returns 0 after the frame count, channels and rate have been set, and
    // neither swaps buffers nor advances the phase.
    if (!player->mbPlaying)
        return 0;

    // Radians per frame: 440 Hz at 48000 Hz and pitch 1 gives about 0.0576, or some 109 frames per
    // cycle.
    const float increment =
        K_SINE_PLAYER_TWO_PI / rate * player->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat() * mixer->mPitch;
    SampleBuffer* out = mixer->mpSpareBuffer;
    const double secondsPerFrame = 1.0 / double(rate);
    float phase = player->mPhase;
    for (int i = 0; i < frames; ++i) {
        // Tested per frame, so the start can fall inside a block. With a start 1.01 ms after the
        // mixer's time at 48000 Hz, frames 0 to 48 are silent and frame 49 is the first to sound.
        const bool started = !(player->mStartTime > mixer->mTime + double(i) * secondsPerFrame);
        const float value = started ? std::sin(phase) : 0.0f;
        for (unsigned channel = 0; channel < player->mNumOutputChannels; ++channel)
            out->Channel(channel)[i] = value;
        phase += increment;
        // Keeps the phase small so that float precision does not fade over time. One subtraction
        // is enough while frequency times pitch does not exceed the sample rate.
        if (phase >= K_SINE_PLAYER_TWO_PI)
            phase -= K_SINE_PLAYER_TWO_PI;
    }
    player->mPhase = phase;
    mixer->SwapBuffers();
    // Also returned while the start time is still ahead: the block is then delivered as silence.
    return 1;
}

} // namespace Vy::Audio::Core
