#pragma once
// The settings: three volume sliders (music, voice-over, effects) and the subtitles check box on
// a first page and, outside a level, a second page beside it, reached by dragging the strip, with
// the account sign-in, the credits, the about screen and the usage-data choice. A volume acts at
// once on the music or the mixer (the player hears the change) and is copied into the current
// profile; the profile is saved once, when the screen is left, and every volume that differs from
// its value at entry is then reported as a telemetry event (music 10, effects 11, voice-over 12,
// with the float parameters "intv" at entry and "newv" on leaving). While the player's own music
// plays the music slider shows 0 and does not move. Back (its button or the pad's B) returns to the
// pause screen in a level, else to the main menu. Coming back from the credits or the about
// screen, both opened from the second page, the second page is in front again.
//
// Created once by the flow manager and kept for the process. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "ZarvoLibMenus/PlacementDots.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "SettingsScreenPage1.h"
#include "SettingsScreenPage2.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class MixerInstance;

class SettingsScreen : public BaseScreen {
public:
    enum EState : int { E_STATE_ENTERING = 0, E_STATE_ACTIVE = 1, E_STATE_LEAVING = 2 };

    static constexpr int KI_BASE_LAYER = 10;
    static constexpr const char16_t* K_TITLE_LAYER = u"UI\\ios_style\\POST.png";
    static constexpr const char16_t* K_BACKGROUND_IMAGE = u"UI\\ios_style\\ONLINE_BACKGROUND";
    // The title stands this far from the post it follows, by its top-left corner.
    static constexpr float KF_TITLE_OFFSET_X = -70.0f;
    static constexpr float KF_TITLE_OFFSET_Y = -440.0f;
    // In French the title's caption is lowered by this much to fit.
    static constexpr float KF_FRENCH_TITLE_LOWERING = 16.0f;
    // Page 2's centre, while page 1 is in front, is this far right of the page width, at this height.
    static constexpr float KF_PAGE2_X_BEYOND_WIDTH = 612.0f;
    static constexpr float KF_PAGE2_Y = 481.0f;
    static constexpr float KF_SCROLL_OVERSHOOT = 100.0f;
    // The sample effect (the accept sound) and the voice-over lines that let the player hear a new
    // level: a lower voice-over volume, a higher one up to KF_LOUD_VOICE, one above it.
    static constexpr int KI_SAMPLE_EFFECT = 146;
    static constexpr int KI_VOICE_LOWER_FIRST = 574;
    static constexpr int KI_VOICE_LOWER_LAST = 575;
    static constexpr int KI_VOICE_HIGHER_FIRST = 577;
    static constexpr int KI_VOICE_HIGHER_LAST = 578;
    static constexpr int KI_VOICE_LOUDEST = 579;
    static constexpr float KF_LOUD_VOICE = 0.95f;

    SettingsScreen();
    ~SettingsScreen() override;

    void Construct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // Null while the screen is not shown.
    AnimationSetInstance* GetCurrentScreenaAnim() const { return mpAnimationSet; }

    // The usage-data pop-up's completion: "yes" switches usage sharing on, any other answer off.
    static void OnPopupFinished_DoShareUsagePopup(vystl::wstring answer, void* userData);

    int getState() const { return miState; }
    bool getHasPage2() const { return mbHasPage2; }
    const SettingsScreenPage1& getPage1() const { return mPage1; }
    const SettingsScreenPage2& getPage2() const { return mPage2; }
    const PlacementDots& getPageDots() const { return mPageDots; }
    ScrollHelper& getScroller() { return mScroller; }
    const Button& getTitle() const { return mTitle; }
    const BackButton& getBackButton() const { return mBackButton; }

private:
    // At most one volume a frame: the music, else the voice-over, else the effects.
    void UpdateSliders();
    // Queues a voice-over line when the voice-over volume moved since the last line.
    void UpdateSampleVoiceOver();
    void UpdatePage2Selection();
    void DoShareUsagePopup();
    // One event of that kind when the value changed during the visit.
    static void SendVolumeEvent(int event, float atEntry, float now);

    BackButton mBackButton;
    Button mTitle;
    CGt2dObjectImage mBackground;
    SettingsScreenPage1 mPage1;
    SettingsScreenPage2 mPage2;
    ScrollHelper mScroller;
    bool mbHasPage2 = false;
    PlacementDots mPageDots;
    MixerInstance* mpSampleEffect = nullptr;
    Microsoft::Xna::Framework::Vector2 mPage2Home;
    int miState = E_STATE_ACTIVE;
    float mfMusicVolumeAtEntry = 0.0f;
    float mfEffectsVolumeAtEntry = 0.0f;
    float mfVoiceVolumeAtEntry = 0.0f;
    float mfLastVoiceVolume = 0.0f;
    bool mbUserMusicSeen = false;
    bool mbEnteredWithTransition = false;
    // Set when the credits or the about screen is opened from page 2; the next entry starts there.
    bool mbReturnToPage2 = false;
};

} // namespace ZarvoLib
