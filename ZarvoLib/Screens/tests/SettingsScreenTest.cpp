// The settings over the default layouts, entered from the main menu (both pages) and from a level
// (the first page only): holds on the sliders' tracks, one slider at a time, a voice-over change
// heard at once, the check box's box against its label, the player's own music, and what leaving
// saves and reports.
#include "MenuFlowFixture.h"

#include <string>

#include "TestSupport/DefaultHooks.h"
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibMenus/PopUpMenu.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "CreditsScreen.h"
#include "SettingsScreen.h"

namespace {

using namespace MenuFlowTest;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

enum ESlider { MUSIC = 0, VOICE = 1, EFFECTS = 2 };

class SettingsScreenTest : public MenuFlowFixture {
protected:
    void TearDown() override
    {
        Release();
        TelemetryTest::Unbind();
        MenuFlowFixture::TearDown();
        AudioMixer::setVoVolume(1.0f);
        AudioMixer::setEffectsVolume(1.0f);
        MusicManager::mfMusicVolume = 1.0f;
        VoiceOverQueue::ClearRequested();
    }
    static SettingsScreen* Settings() { return static_cast<SettingsScreen*>(F::mSettingsScreen); }
    static const SettingsSlider& Slider(int index) { return Settings()->getPage1().GetSlider(index); }
    // A new game at the settings, entered from the main menu (or, inGame, as from a level's pause
    // screen), taking input.
    void StartAtSettings(bool inGame = false)
    {
        StartAtMainMenu();
        EnterSettings(inGame);
    }
    void EnterSettings(bool inGame = false)
    {
        F::mbInGame = inGame;
        F::SnapToScreen(F::E_SCREEN_SETTINGS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
        ASSERT_EQ(Settings()->getState(), SettingsScreen::E_STATE_ACTIVE);
    }
    // Two frames with a finger held at the point: the slider follows it in the first, the screen
    // applies the value in the second (as the game does, one frame later).
    void HoldAt(Vector2 point)
    {
        InputManager::mTouchInputState.AddHoldPoint(point);
        Frame();
        Frame();
    }
    void Release()
    {
        InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f));
        if (mpView)
            Frame();
    }
    // The point a fraction along the slider's track, on its centre line.
    static Vector2 Along(int slider, float fraction)
    {
        const Vector4 b = Slider(slider).GetBounds();
        return Vector2(b.X + fraction * (b.Z - b.X), (b.Y + b.W) * 0.5f);
    }
    static std::string Code(Network::TelemetryEvent::EEvent event)
    {
        vystl::wstring module, group, string;
        Network::TelemetryEvent::Codes(event, module, group, string);
        return TelemetryTest::Narrow(string);
    }
};

TEST_F(SettingsScreenTest, AHoldNearATracksEndSetsItsEndAndOneFurtherOutDoesNothing)
{
    StartAtSettings();
    struct Case {
        const char* what;
        float dx, dy; // from the track's left end (dx < 0), right end (dx > 0) or centre line
        bool fromRight;
        float expected; // -1: the value stays
    };
    const Case cases[] = {
        {"10 left of the left end", -10.0f, 0.0f, false, 0.0f},
        {"10 right of the right end", 10.0f, 0.0f, true, 1.0f},
        {"25 left of the left end", -25.0f, 0.0f, false, -1.0f},
        {"25 right of the right end", 25.0f, 0.0f, true, -1.0f},
        {"25 above the track", 0.0f, -54.0f, false, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldAt(Along(EFFECTS, 0.5f));
        Release();
        const float before = Slider(EFFECTS).GetValue();
        ASSERT_NEAR(before, 0.5f, 0.01f);
        const Vector4 b = Slider(EFFECTS).GetBounds();
        const Vector2 point((c.fromRight ? b.Z : b.X) + c.dx, (b.Y + b.W) * 0.5f + c.dy);
        HoldAt(point);
        EXPECT_FLOAT_EQ(Slider(EFFECTS).GetValue(), c.expected < 0.0f ? before : c.expected);
        Release();
    }
    // The value acts at once on the mixer and reaches the profile.
    HoldAt(Along(EFFECTS, 0.25f));
    EXPECT_NEAR(AudioMixer::getEffectsVolume(), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerEffectsVolume(), AudioMixer::getEffectsVolume());
}

TEST_F(SettingsScreenTest, OnlyTheSliderWhoseDragStartedFirstFollowsTheFinger)
{
    StartAtSettings();
    const float voice = Slider(VOICE).GetValue();
    HoldAt(Along(MUSIC, 0.3f));
    EXPECT_FALSE(Slider(MUSIC).IsIdle());
    EXPECT_NEAR(MusicManager::mfMusicVolume, 0.3f, 0.01f);
    // The finger moves onto the voice-over track: neither follows it (the music only along its
    // own track).
    HoldAt(Along(VOICE, 0.8f));
    EXPECT_FLOAT_EQ(Slider(VOICE).GetValue(), voice);
    EXPECT_TRUE(Slider(VOICE).IsIdle());
    EXPECT_FALSE(Slider(MUSIC).IsIdle());
    EXPECT_NEAR(Slider(MUSIC).GetValue(), 0.3f, 0.01f);
    // Back along the music track, it follows again.
    HoldAt(Along(MUSIC, 0.6f));
    EXPECT_NEAR(MusicManager::mfMusicVolume, 0.6f, 0.01f);
    // Lifted: every slider is idle in the next update, and a new drag takes the voice-over.
    Release();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Slider(i).IsIdle()) << i;
    HoldAt(Along(VOICE, 0.2f));
    EXPECT_NEAR(Slider(VOICE).GetValue(), 0.2f, 0.01f);
}

TEST_F(SettingsScreenTest, AVoiceOverChangeQueuesALineAtOnce)
{
    struct Case {
        const char* what;
        float to;
        int first, last;
    };
    const Case cases[] = {
        {"up above 0.95", 0.96f, 579, 579},
        {"up to at most 0.95", 0.9f, 577, 578},
        {"down", 0.2f, 574, 575},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAtMainMenu();
        AudioMixer::setVoVolume(0.5f);
        EnterSettings();
        ASSERT_FLOAT_EQ(Slider(VOICE).GetValue(), 0.5f);
        VoiceOverQueue::ClearRequested();
        HoldAt(Along(VOICE, c.to));
        ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        const VoiceOverRequest& request = VoiceOverQueue::getRequested().back();
        EXPECT_EQ(static_cast<int>(request.mRange.mFirst), c.first);
        EXPECT_EQ(static_cast<int>(request.mRange.mLast), c.last);
        EXPECT_EQ(request.miPriority, 1);
        // A frame without a change queues nothing more.
        HoldAt(Along(VOICE, c.to));
        EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        Release();
    }
}

TEST_F(SettingsScreenTest, OnlyATapOnTheCheckBoxsBoxTogglesSubtitles)
{
    StartAtSettings();
    const bool before = Profile::GetPlayerUsesSubtitles();
    const SettingsCheckBox& box = Settings()->getPage1().GetCheckBox();
    ASSERT_EQ(box.IsTicked(), before);
    // Just right of the box, where the label begins.
    const Vector2 boxCentre = Centre(&box.GetBox());
    TapAt(boxCentre + Vector2(box.GetBox().getHitSpace().mBoundingBoxSize.X * 0.5f + 20.0f, 0.0f));
    EXPECT_EQ(Profile::GetPlayerUsesSubtitles(), before) << "the label does not react";
    Tap(&box.GetBox());
    EXPECT_EQ(Profile::GetPlayerUsesSubtitles(), !before);
    EXPECT_EQ(box.IsTicked(), !before);
    EXPECT_EQ(box.GetTick().getVisible(), !before);
    Tap(&box.GetBox());
    EXPECT_EQ(Profile::GetPlayerUsesSubtitles(), before);
}

TEST_F(SettingsScreenTest, LeavingSavesOnceAndReportsOnlyTheVolumesThatChanged)
{
    StartAtSettings();
    TelemetryTest::Bind();
    const float effects = AudioMixer::getEffectsVolume();
    // The music moves and comes back; the voice-over stays; the effects change.
    ASSERT_FLOAT_EQ(MusicManager::mfMusicVolume, 1.0f);
    HoldAt(Along(MUSIC, 0.4f));
    Release();
    EXPECT_NEAR(MusicManager::mfMusicVolume, 0.4f, 0.01f);
    const Vector4 music = Slider(MUSIC).GetBounds();
    HoldAt(Vector2(music.Z + 10.0f, (music.Y + music.W) * 0.5f));
    Release();
    ASSERT_FLOAT_EQ(MusicManager::mfMusicVolume, 1.0f);
    HoldAt(Along(EFFECTS, 0.3f));
    Release();
    const float changed = AudioMixer::getEffectsVolume();
    ASSERT_NE(changed, effects);

    const int saves = SaveFlowTest::State().miSaves;
    Tap(&Settings()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU));
    EXPECT_EQ(SaveFlowTest::State().miSaves, saves + 1);

    const auto& events = TelemetryTest::gRecorder.maEvents;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mString, Code(Network::TelemetryEvent::E_EVENT_EFFECTS_VOLUME));
    EXPECT_EQ(events[0].Value("intv"), std::to_string(effects));
    EXPECT_EQ(events[0].Value("newv"), std::to_string(changed));

    // A visit that changes nothing reports nothing.
    TelemetryTest::Bind();
    F::SnapToScreen(F::E_SCREEN_SETTINGS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    Tap(&Settings()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU));
    EXPECT_TRUE(TelemetryTest::gRecorder.maEvents.empty());
}

TEST_F(SettingsScreenTest, WhileThePlayersOwnMusicPlaysTheMusicSliderShowsZeroAndDoesNotMove)
{
    StartAtMainMenu();
    MusicManager::mfMusicVolume = 0.7f;
    EnterSettings();
    View::mbIsMusicPlaying = true;
    Frame();
    EXPECT_FLOAT_EQ(Slider(MUSIC).GetValue(), 0.0f);
    HoldAt(Along(MUSIC, 0.9f));
    Release();
    EXPECT_FLOAT_EQ(Slider(MUSIC).GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(MusicManager::mfMusicVolume, 0.7f);
    const AnimationLayer* knob = LayerOf(Settings(), SettingsScreenPage1::K_MUSIC_KNOB_LAYER);
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(knob->getVisible());
    // When it stops, the slider shows the music volume again.
    View::mbIsMusicPlaying = false;
    Frame();
    EXPECT_FLOAT_EQ(Slider(MUSIC).GetValue(), 0.7f);
    EXPECT_TRUE(knob->getVisible());
}

TEST_F(SettingsScreenTest, FromALevelOnlyTheFirstPageExistsAndBackReturnsToThePause)
{
    StartAtSettings(true);
    EXPECT_FALSE(Settings()->getHasPage2());
    EXPECT_FALSE(Settings()->getPage2().IsInTree());
    EXPECT_FALSE(Settings()->getPageDots().IsInTree());
    // The sliders follow a finger at once: nothing scrolls.
    HoldAt(Along(EFFECTS, 0.6f));
    EXPECT_NEAR(Slider(EFFECTS).GetValue(), 0.6f, 0.01f);
    Release();
    Tap(&Settings()->getBackButton());
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_PAUSE);
    F::mbInGame = false;
}

TEST_F(SettingsScreenTest, OutsideALevelTheSecondPageLeadsToTheCreditsAndBack)
{
    StartAtSettings();
    ASSERT_TRUE(Settings()->getHasPage2());
    ASSERT_TRUE(Settings()->getPage2().IsInTree());
    EXPECT_EQ(Settings()->getPageDots().getSelectedDot(), 0);
    // The page is brought to the front (as a drag would leave it).
    Settings()->getScroller().SetCurrentPosition(-1150.0f);
    Frame();
    Tap(&Settings()->getPage2().GetButton(1));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CREDITS));
    EXPECT_EQ(static_cast<CreditsScreen*>(F::mCreditsScreen)->getReturnState(), F::E_SCREEN_SETTINGS);
    Frame(true);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    // Back on the page the credits were opened from, and only that once.
    EXPECT_FLOAT_EQ(Settings()->getScroller().GetCurrentPosition(), -1150.0f);
    EXPECT_EQ(Settings()->getPageDots().getSelectedDot(), 1);
    Frame();
    EXPECT_FLOAT_EQ(Settings()->getScroller().GetCurrentPosition(), -1150.0f) << "it stays in front";
    Tap(&Settings()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU));
    F::SnapToScreen(F::E_SCREEN_SETTINGS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    EXPECT_FLOAT_EQ(Settings()->getScroller().GetCurrentPosition(), 0.0f);
    EXPECT_EQ(Settings()->getPageDots().getSelectedDot(), 0);
}

// The usage-data pop-up shows the text for the current switch and highlights the answer that
// changes it; "yes" switches sharing on, any other answer off.
TEST_F(SettingsScreenTest, TheUsageDataPopUpFollowsTheSwitch)
{
    TestSupport::SavedHooks hooks;
    static bool sharing = false;
    SaveFlowTest::HI::IsTelemetryEnabledFunction = [] { return sharing; };
    SaveFlowTest::HI::SetTelemetryEnabledFunction = [](bool on) { sharing = on; };
    StartAtSettings();
    Settings()->getScroller().SetCurrentPosition(-1150.0f);
    Frame();
    struct Case {
        bool on;
        StringId::EStringId body;
        const char16_t* highlighted;
        const char16_t* answer;
        bool after;
    };
    const Case cases[] = {
        {true, StringId::SHARE_USAGE_DATA_BODY, u"no", u"yes", true},
        {true, StringId::SHARE_USAGE_DATA_BODY, u"no", u"no", false},
        {false, StringId::SHARE_USAGE_DATA_BODY2, u"yes", u"yes", true},
        {false, StringId::SHARE_USAGE_DATA_BODY2, u"yes", u"", false},
    };
    for (const Case& c : cases) {
        sharing = c.on;
        Tap(&Settings()->getPage2().GetButton(3));
        ASSERT_TRUE(RunUntil([] { return PopUpManager::getNumPopUps() == 1; }, 5));
        PopUp* popUp = PopUpManager::getPopUp(0);
        EXPECT_EQ(popUp->getBody().getBody().getStringID(), c.body);
        EXPECT_EQ(popUp->getBody().getHeading().getStringID(), StringId::SHARE_USAGE_DATA_TITLE);
        const PopUpMenu& menu = popUp->getBody().getMenu();
        EXPECT_EQ(menu.GetEntryAt(menu.getHighlightIndex())->getId(), c.highlighted);
        PopUpManager::Release();
        InputManager::setShowRealInput(true);
        SettingsScreen::OnPopupFinished_DoShareUsagePopup(c.answer, nullptr);
        EXPECT_EQ(sharing, c.after);
    }
}

} // namespace
