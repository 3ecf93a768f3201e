#pragma once
// The subtitle the voice-over queue shows with each line, and whether the player wants one: the
// flow, which knows the screen that is up and holds the player's profile, gives the HUD's subtitle
// component behind it (VoiceOverQueue::SetSubtitles). Without one given no subtitle shows: the
// player has subtitles off and nothing plays. Main thread only.

#include "VySTL/string.h"

namespace ZarvoLib {

class IVoiceOverSubtitles {
public:
    // The player has subtitles on (or a test forces them).
    virtual bool GetPlayerUsesSubtitles() const { return false; }
    // Builds the hidden subtitle text, in the queue's text height.
    virtual void Construct() { }
    // Lays the line's subtitle out by its voice-over group in the safe area of the screen that is
    // up, and plays it.
    virtual void Play(int /*voiceOverGroup*/, const vystl::wstring& /*line*/) { }
    // Advances the subtitle by the step (s).
    virtual void Update(float /*dt*/) { }
    virtual void Stop() { }
    virtual bool getIsPlaying() const { return false; }

protected:
    ~IVoiceOverSubtitles() = default;
};

} // namespace ZarvoLib
