#pragma once
// The voice-over queue's subtitles: a subtitle component that shows each line's text in the safe
// area of the screen that is up (the menus' or play's), laid out by the line's voice-over group,
// while the player has subtitles on in the profile. The flow manager gives it to the queue when
// the program starts. Main thread only.

#include "ZarvoLibAudio/IVoiceOverSubtitles.h"
#include "ZarvoLibHUD/SubtitleComponent.h"

namespace ZarvoLib {

class VoiceOverSubtitles final : public IVoiceOverSubtitles {
public:
    // The one the program gives the queue.
    static VoiceOverSubtitles& Get();

    bool GetPlayerUsesSubtitles() const override;
    void Construct() override;
    // Groups 0 and 1 (the front end's and the game's speakers) sit at the bottom left and right
    // in the queue's box on a translucent background; any other at the bottom centre without
    // one, in the box the last line set.
    void Play(int voiceOverGroup, const vystl::wstring& line) override;
    void Update(float dt) override { mSubtitleComponent.Update(dt); }
    void Stop() override { mSubtitleComponent.Stop(); }
    bool getIsPlaying() const override { return mSubtitleComponent.getIsPlaying(); }

    static inline SubtitleComponent mSubtitleComponent;
};

} // namespace ZarvoLib
