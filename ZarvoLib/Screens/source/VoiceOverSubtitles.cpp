/*
 * Shows one voice-over line at a time through a single shared subtitle component. Construct gives
 * the component its font and must run before Play, which picks the safe area from the current
 * screen's style and the place and backing from the voice-over group.
 */
#include "ZarvoLibScreens/VoiceOverSubtitles.h"

#include <cfloat>

#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

VoiceOverSubtitles& VoiceOverSubtitles::Get()
{
    static VoiceOverSubtitles subtitles;
    return subtitles;
}

// The forced flag overrides a profile that has subtitles off.
bool VoiceOverSubtitles::GetPlayerUsesSubtitles() const
{
    return Profile::GetPlayerUsesSubtitles() || Profile::mbForceSubtitles;
}

void VoiceOverSubtitles::Construct()
{
    mSubtitleComponent.Construct(Fonts::m2dHelveticaStdBd, VoiceOverQueue::KF_SUBTITLE_TEXT_HEIGHT,
                                 SubtitleComponent::E_CENTRE);
}

void VoiceOverSubtitles::Play(int voiceOverGroup, const vystl::wstring& line)
{
    const SubtitleComponent::Vector4 area =
        FlowManager::IsIOSStyleScreen() ? SubtitleComponent::SafeAreaMenus : SubtitleComponent::SafeArea;
    SimpleQueue<Subtitle> lines(1);
    // The span from 0 to FLT_MAX means the line does not run out by its own timing.
    lines.Push(new Subtitle(0.0f, FLT_MAX, line));
    const SubtitleComponent::Color black = SubtitleComponent::Color::getBlack();
    switch (voiceOverGroup) {
    case 0:
    case 1:
        mSubtitleComponent.SetPosition(
            voiceOverGroup == 0 ? SubtitleComponent::E_BOTTOM_LEFT : SubtitleComponent::E_BOTTOM_RIGHT, area);
        mSubtitleComponent.SetSize(SubtitleComponent::Vector2(VoiceOverQueue::KF_SUBTITLE_BOX_WIDTH,
                                                              VoiceOverQueue::KF_SUBTITLE_BOX_HEIGHT));
        mSubtitleComponent.SetBackground(black, VoiceOverQueue::KF_SUBTITLE_BACKGROUND_ALPHA,
                                         VoiceOverQueue::KF_SUBTITLE_MARGIN);
        break;
    default:
        mSubtitleComponent.SetPosition(SubtitleComponent::E_BOTTOM_CENTRE, area);
        // The component is shared, so zero alpha and margin clear the backing that an earlier
        // group 0 or 1 line set.
        mSubtitleComponent.SetBackground(black, 0.0f, 0.0f);
        break;
    }
    mSubtitleComponent.Play(&lines);
}

} // namespace ZarvoLib
