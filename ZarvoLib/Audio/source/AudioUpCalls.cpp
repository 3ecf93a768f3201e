/*
 * Passes three interface pointers on to the voice-over queue, the sound positions and the lighting
 * mixer, and returns what their setters gave back.
 */
#include "ZarvoLibAudio/AudioUpCalls.h"

namespace ZarvoLib {

AudioUpCalls AudioUpCalls::Bind(const AudioUpCalls& calls)
{
    AudioUpCalls replaced;
    replaced.mpSubtitles = VoiceOverQueue::SetSubtitles(calls.mpSubtitles);
    replaced.mpListener = SoundPositions::SetListenerSource(calls.mpListener);
    replaced.mpLocation = LightingMixer::SetLocationQuery(calls.mpLocation);
    return replaced;
}

} // namespace ZarvoLib
