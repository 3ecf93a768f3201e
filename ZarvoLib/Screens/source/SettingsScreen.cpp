/*
 * Runs the settings screen: volume sliders and a subtitles box on the first page, and outside a
 * game a second page of buttons reached by scrolling sideways. OnEnter builds the pages and notes
 * the volumes; Update takes input in the active state, and UpdateSliders passes slider changes to
 * the mixer, the music manager and the profile. OnLeave saves the profile and reports volumes that
 * differ from those noted. A transition starts in the entering state and becomes active when its
 * animation idles; without an animation set the screen is active at once.
 */
#include "SettingsScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "CreditsScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// Both the names of the popup's items and the text its callback compares the answer with, so the
// two uses must stay the same.
constexpr const char16_t* K_YES = u"yes";
constexpr const char16_t* K_NO = u"no";
// Compared with the current language as an integer, so it must match the numbering of
// LanguageManager.
constexpr int K_FRENCH = 1;
// The knobs draw over the page, the texture pass between the page and the knobs.
constexpr int K_KNOB_LAYER_OFFSET = 10;
constexpr int K_TEXTURE_PASS_LAYER_OFFSET = 5;

const char16_t* const K_KNOB_LAYERS[] = {SettingsScreenPage1::K_MUSIC_KNOB_LAYER,
                                         SettingsScreenPage1::K_VOICE_KNOB_LAYER,
                                         SettingsScreenPage1::K_EFFECTS_KNOB_LAYER};

} // namespace

SettingsScreen::SettingsScreen()
{
    SettingsScreen::Construct();
}

SettingsScreen::~SettingsScreen()
{
    // Also called from Construct and OnLeave, so it has to accept an instance that was never made
    // or is already gone.
    AudioMixer::DestroyInstance(mpSampleEffect);
    mPageDots.RemoveFromTree();
    mPage2.RemoveFromTree();
    mPage1.RemoveFromTree();
    mBackground.RemoveFromTree();
    mTitle.RemoveFromTree();
    mBackButton.RemoveFromTree();
}

void SettingsScreen::Construct()
{
    BaseScreen::Construct();
    mBackButton.setVisible(false);
    miAnimationLayer = KI_BASE_LAYER;
    mfLastVoiceVolume = 0.0f;
    mbUserMusicSeen = false;
    mbEnteredWithTransition = false;
    AudioMixer::DestroyInstance(mpSampleEffect);
}

void SettingsScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionIn(animation);
    miState = E_STATE_ENTERING;
}

void SettingsScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    // Update goes on advancing the set while leaving, but the leaving state takes no input and
    // moves no volume.
    if (mpAnimationSet)
        mpAnimationSet->Update();
    miState = E_STATE_LEAVING;
}

void SettingsScreen::OnEnter()
{
    // Must be read before the block below, which creates a set when there is none and would make
    // this true on every entry.
    mbEnteredWithTransition = mpAnimationSet != nullptr;
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_SETTINGS);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_ACTIVE;
    }
    auto layer = [this](const char16_t* source) {
        return mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(source) : nullptr;
    };

    // OnEnter can run again on the same object, so each part leaves the tree before it is rebuilt
    // and added anew.
    mBackground.RemoveFromTree();
    mBackground = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BACKGROUND_IMAGE));
    AddChild(&mBackground, KI_BASE_LAYER - 1);

    mTitle.RemoveFromTree();
    mTitle.Construct(1.0f);
    mTitle.setPressFeedback(false);
    mTitle.SetText(StringId::SETTINGS_TITLE, Button::E_STYLE_TITLE_NAME, false);
    if (AnimationLayer* post = layer(K_TITLE_LAYER))
        post->AddFollowerFrame(&mTitle);
    AddChild(&mTitle, KI_BASE_LAYER + 1);
    if (static_cast<int>(LanguageManager::getCurrentLanguage()) == K_FRENCH)
        mTitle.ShrinkTextHeight(KF_FRENCH_TITLE_LOWERING);

    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    AddChild(&mBackButton, KI_BASE_LAYER + 22);

    // Decides here, for the whole visit, whether the scroller, the dots and the second page are
    // used; Update and UpdatePage2Selection go by this flag.
    mbHasPage2 = !FlowManager::IsInGame();

    mPage1.RemoveFromTree();
    mPage1.Construct(mpAnimationSet);
    if (AnimationLayer* backing = layer(SettingsScreenPage1::K_BACKING_LAYER))
        backing->AddFollowerFrame(&mPage1);
    AddChild(&mPage1, KI_BASE_LAYER + 1);

    for (const char16_t* knob : K_KNOB_LAYERS)
        if (AnimationLayer* found = layer(knob))
            found->setLayer(KI_BASE_LAYER + K_KNOB_LAYER_OFFSET);
    if (AnimationLayer* pass = layer(K_TEXTURE_PASS_SOURCE))
        pass->setLayer(KI_BASE_LAYER + K_TEXTURE_PASS_LAYER_OFFSET);

    // Removed before the flag is tested, so a second page from an earlier visit does not linger
    // when the screen is opened inside a game.
    mPage2.RemoveFromTree();
    mPageDots.RemoveFromTree();
    if (mbHasPage2) {
        const float width = static_cast<float>(View::getIOSWidth());
        mPage2.Construct();
        mPage2.setHandle(Vector2(0.5f, 0.5f));
        mPage2.setPosition(Vector2(width + KF_PAGE2_X_BEYOND_WIDTH, KF_PAGE2_Y));
        // The place of the second page at scroll position 0, beyond the right edge. Update adds
        // the scroll position to it: on a view 480 wide, position -480 brings the page 480 to the
        // left, into view.
        mPage2Home = mPage2.getPosition();
        AddChild(&mPage2, KI_BASE_LAYER + 1);

        // Back from the credits or the about screen, the page they were opened from is in front.
        const int page = mbReturnToPage2 ? 1 : 0;
        // The scroller runs from 0 (first page) to -width (second page) and starts at the page to
        // show. Its stops are in the same order as the dots, so a stop's index is also the dot's.
        mScroller.Construct(KF_SCROLL_OVERSHOOT, page == 1 ? -width : 0.0f, -width, 0.0f,
                            ScrollHelper::E_SCROLL_HORIZONTAL, vystl::vector<float>{0.0f, -width});
        mPageDots.Construct(page, 2);
        mPageDots.setHandle(Vector2(0.5f, 0.0f));
        mPageDots.setPosition(Vector2(width * 0.5f, static_cast<float>(View::getIOSHeight()) - 50.0f));
        AddChild(&mPageDots, KI_BASE_LAYER + 10);
    }
    // Good for one entry: a later visit opens on the first page unless the credits or the about
    // button sets it again.
    mbReturnToPage2 = false;

    mbUserMusicSeen = View::mbIsMusicPlaying;
    if (mbUserMusicSeen)
        // The game's music is not heard while the player's own plays.
        mPage1.SetSlider1Value(0.0f);

    // Slider 1 is music, 2 is voice and 3 is effects. The pages are torn down before OnLeave
    // reports the volumes, so the starting values are kept here.
    mfMusicVolumeAtEntry = mPage1.GetSlider1Value();
    mfEffectsVolumeAtEntry = mPage1.GetSlider3Value();
    mfVoiceVolumeAtEntry = mPage1.GetSlider2Value();
    mfLastVoiceVolume = mfVoiceVolumeAtEntry;

    AudioMixer::CreateInstance(mpSampleEffect, static_cast<AudioDictionary::EAudio>(KI_SAMPLE_EFFECT));

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    mbPlayMenuTransition = mbEnteredWithTransition;
    BaseScreen::OnEnter();
}

void SettingsScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mBackButton.setVisible(miState == E_STATE_ACTIVE);

    const bool ownMusic = View::mbIsMusicPlaying;
    // Acts only when the player's own music starts or stops. At a game volume of 0.6 the slider
    // drops to 0 when it starts, while mfMusicVolume stays 0.6 because UpdateSliders leaves it
    // alone; when it stops, the slider returns to 0.6.
    if (!ownMusic && mbUserMusicSeen)
        mPage1.SetSlider1Value(MusicManager::mfMusicVolume);
    else if (ownMusic && !mbUserMusicSeen)
        mPage1.SetSlider1Value(0.0f);
    mbUserMusicSeen = ownMusic;

    if (miState == E_STATE_ACTIVE) {
        // The pad's B button (Escape in a window) goes back too, as on every other screen.
        if (mBackButton.HasTouched() ||
            InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                            Microsoft::Xna::Framework::Input::Buttons::B)) {
            FlowManager::SnapToScreen(FlowManager::IsInGame() ? FlowManager::E_SCREEN_PAUSE
                                                              : FlowManager::E_SCREEN_MAIN_MENU);
        } else if (mPage1.IsCheckBoxOneSelected()) {
            // The profile holds the setting; the box is then drawn from it, so the two cannot
            // disagree.
            Profile::SetPlayerUsesSubtitles(!Profile::GetPlayerUsesSubtitles());
            mPage1.SelectCheckBoxOne(Profile::GetPlayerUsesSubtitles());
        }
        UpdateSliders();
        UpdatePage2Selection();
    } else if (miState == E_STATE_ENTERING) {
        if (mpAnimationSet && mpAnimationSet->IsIdling()) {
            // The previous screen stays behind the entry animation until that idles.
            FlowManager::RemoveOldScreen();
            miState = E_STATE_ACTIVE;
        }
    }

    // Shifts the title from where its layer put it, so this has to follow the animation update
    // above.
    mTitle.setPosition(mTitle.getPosition() + Vector2(KF_TITLE_OFFSET_X, KF_TITLE_OFFSET_Y));
    mTitle.setHandle(Vector2(0.0f, 0.0f));

    if (mbHasPage2) {
        const float position = mScroller.GetCurrentPosition();
        // True only with the first page in front, within one unit of its place. Settled on the
        // second page the position is -width, so this is false: the first page is told so in its
        // Update, and a slider does not hold the scroller back.
        const bool atRest = position > -1.0f && position < 1.0f;
        if (mpAnimationSet)
            if (AnimationLayer* backing =
                    mpAnimationSet->GetLayerBySourceName(SettingsScreenPage1::K_BACKING_LAYER))
                backing->setPosition(backing->getPosition() + Vector2(position, 0.0f));
        mPage1.UpdateSliderTextXOffset(position);
        // Worked out from the fixed home position each time, so scroll offsets do not add up over
        // the frames.
        mPage2.setPosition(mPage2Home + Vector2(position, 0.0f));
        // A finger on a slider drags its knob, not the page.
        if (!(mPage1.IsUsingASlider() && atRest))
            mScroller.Update();
        // Follows the stop the scroller is heading for, so the dot can change before the page
        // arrives.
        mPageDots.SetSelectedDot(mScroller.GetTargetIndex());
        mPage1.Update(atRest);
    } else {
        mPage1.Update(true);
    }
    BaseScreen::Update();
}

// Handles at most one changed slider per call, in the order music, voice, effects. Each is
// compared with the volume in force, so a second slider moved in the same frame is still different
// on the next call and is not lost.
void SettingsScreen::UpdateSliders()
{
    const float music = mPage1.GetSlider1Value();
    // While the player's own music plays the slider stands at 0, and copying that would overwrite
    // the game's music volume.
    if (music != MusicManager::mfMusicVolume && !View::mbIsMusicPlaying) {
        MusicManager::mfMusicVolume = music;
        MusicManager::SetMusicVolume();
        Profile::setCurrentPlayerMusicVolume(MusicManager::mfMusicVolume);
        return;
    }
    const float voice = mPage1.GetSlider2Value();
    if (AudioMixer::getVoVolume() != voice) {
        AudioMixer::setVoVolume(voice);
        Profile::setCurrentPlayerVoVolume(AudioMixer::getVoVolume());
        // Has to follow setVoVolume, because it reads the new volume back from the mixer.
        UpdateSampleVoiceOver();
        return;
    }
    const float effects = mPage1.GetSlider3Value();
    if (AudioMixer::getEffectsVolume() != effects) {
        AudioMixer::setEffectsVolume(effects);
        Profile::setCurrentPlayerEffectsVolume(AudioMixer::getEffectsVolume());
        // Played after the volume is set, so the player hears the new level.
        if (mpSampleEffect)
            mpSampleEffect->Play();
    }
}

// Picks a spoken line that fits the change: a drop from 0.6 to 0.4 draws from the lower range, a
// rise to at most KF_LOUD_VOICE from the higher range, and a rise beyond that is the single
// loudest line. An unchanged volume queues nothing.
void SettingsScreen::UpdateSampleVoiceOver()
{
    const float volume = AudioMixer::getVoVolume();
    if (volume != mfLastVoiceVolume) {
        using E = AudioDictionary::EAudio;
        AudioDictionary::Range range(static_cast<E>(KI_VOICE_LOWER_FIRST),
                                     static_cast<E>(KI_VOICE_LOWER_LAST));
        if (volume > mfLastVoiceVolume)
            range = volume <= KF_LOUD_VOICE ? AudioDictionary::Range(static_cast<E>(KI_VOICE_HIGHER_FIRST),
                                                                     static_cast<E>(KI_VOICE_HIGHER_LAST))
                                            : AudioDictionary::Range(static_cast<E>(KI_VOICE_LOUDEST));
        // The screen keeps no pointer to the request once the queue has it.
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(range, VoiceOver::E_PRIORITY_FRONT_END));
    }
    mfLastVoiceVolume = AudioMixer::getVoVolume();
}

void SettingsScreen::UpdatePage2Selection()
{
    if (!mbHasPage2)
        return;
    // One button is handled per call, the first that was touched. The sign-in button leaves
    // mbReturnToPage2 unset, so the way back from there opens on the first page.
    if (mPage2.HasTouchedButton1()) {
        // The sign-in flow comes back here when it ends.
        if (FlowManager::mInitialConnectScreen)
            FlowManager::mInitialConnectScreen->SetConnectionLocation(
                InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS);
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_INITIAL_CONNECT);
    } else if (mPage2.HasTouchedButton2()) {
        // The cast gives null when the credits screen does not exist or is of another type; the
        // return state is then not set, but the screen change still goes ahead.
        if (auto* credits = dynamic_cast<CreditsScreen*>(FlowManager::mCreditsScreen))
            credits->setReturnState(FlowManager::E_SCREEN_SETTINGS);
        mbReturnToPage2 = true;
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_CREDITS);
    } else if (mPage2.HasTouchedButton3()) {
        mbReturnToPage2 = true;
        FlowManager::TransitionToNextScreen(FlowManager::E_SCREEN_ABOUT,
                                            ScreenTransitions::E_TRANSITION_SETTINGS_TO_ABOUT);
    } else if (mPage2.HasTouchedButton4()) {
        DoShareUsagePopup();
    }
}

void SettingsScreen::DoShareUsagePopup()
{
    // The present setting chooses both the body text and the highlighted answer.
    const bool sharing = HI::IsTelemetryEnabledFunction();
    const vystl::vector<PopupMenuItem> items = {{K_YES, StringId::SHARE_USAGE_DATA_POSITIVE},
                                                {K_NO, StringId::SHARE_USAGE_DATA_NEGATIVE}};
    // The highlighted answer is the one that changes the setting.
    PopUpManager::SpawnPopUp(StringId::SHARE_USAGE_DATA_TITLE, StringId::EMPTY_STRING,
                             sharing ? StringId::SHARE_USAGE_DATA_BODY : StringId::SHARE_USAGE_DATA_BODY2,
                             PopUpReplacements(), items, K_NO, sharing ? K_NO : K_YES,
                             &SettingsScreen::OnPopupFinished_DoShareUsagePopup, this, Color::getOrange(),
                             true);
}

// An answer other than K_YES turns telemetry off.
void SettingsScreen::OnPopupFinished_DoShareUsagePopup(vystl::wstring answer, void* /*userData*/)
{
    // The callback may come after the screen was left: it uses nothing of the screen.
    HI::SetTelemetryEnabledFunction(answer == K_YES);
}

void SettingsScreen::SendVolumeEvent(int event, float atEntry, float now)
{
    // A volume that ends where it began sends nothing, even if it was moved in between. A change
    // from 0.5 to 0.8 sends intv 0.5 and newv 0.8.
    if (atEntry == now)
        return;
    Network::TelemetryEvent telemetry;
    telemetry.Construct(static_cast<Network::TelemetryEvent::EEvent>(event));
    telemetry.AddFloatParameter(u"intv", atEntry);
    telemetry.AddFloatParameter(u"newv", now);
    telemetry.Send();
    telemetry.Destruct();
}

void SettingsScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    // The sliders and the subtitles box only update the profile during the visit; it is saved
    // here, once, on the way out.
    Profile::SavePlayerProfiles();
    mTitle.Destruct();
    mPage1.Destruct();
    // Runs after a visit without a second page too, so the page and the scroller must accept
    // Destruct without a Construct in that visit.
    mPage2.Destruct();
    mScroller.Destruct();
    AudioMixer::DestroyInstance(mpSampleEffect);
    BaseScreen::OnLeave();
    // The pages are already destructed, so the final volumes come from the music manager and the
    // mixer, not from the sliders.
    SendVolumeEvent(Network::TelemetryEvent::E_EVENT_MUSIC_VOLUME, mfMusicVolumeAtEntry,
                    MusicManager::mfMusicVolume);
    SendVolumeEvent(Network::TelemetryEvent::E_EVENT_EFFECTS_VOLUME, mfEffectsVolumeAtEntry,
                    AudioMixer::getEffectsVolume());
    SendVolumeEvent(Network::TelemetryEvent::E_EVENT_VOICE_VOLUME, mfVoiceVolumeAtEntry,
                    AudioMixer::getVoVolume());
}

} // namespace ZarvoLib
