#include <gtest/gtest.h>

#include <vector>

#include "AudioTestScope.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::FeatureManager;
using ZarvoLib::FlowManager;
using ZarvoLib::HUDMessageData;
using ZarvoLib::HUDOverlay;
using ZarvoLib::ImageDictionary;
using ZarvoLib::MixerInstance;
namespace StringId = ZarvoLib::StringId;
using ZarvoLib::View;
using ZarvoLib::Audio::Fade;

// A frame of 1/32 s, exact in binary: 0.25 s is 8 frames, 0.5 s 16 and 1.5 s 48.
constexpr float K_STEP = 1.0f / 32.0f;

TEST(Fade, ARunningFadeFinishesBeforeItsRequestIsLookedAtAgain)
{
    struct Step {
        bool fadeIn;
        float dt;
        Fade::EState state;
        float volume;
    };
    // A one-second fade, asked for full volume, then silence half-way, then full again at once.
    const Step steps[] = {
        {true, 0.25f, Fade::E_FADING_IN, 0.0f}, // the silent state starts the fade and stays at 0
        {true, 0.25f, Fade::E_FADING_IN, 0.25f},
        {false, 0.25f, Fade::E_FADING_IN, 0.5f}, // the request changed: the fade goes on
        {false, 0.25f, Fade::E_FADING_IN, 0.75f},
        {false, 0.25f, Fade::E_FULL, 1.0f},
        {false, 0.25f, Fade::E_FADING_OUT, 1.0f}, // now the request is seen
        {true, 0.5f, Fade::E_FADING_OUT, 0.5f},
        {true, 0.0f, Fade::E_FADING_OUT, 0.5f}, // a paused timestep holds it
        {true, 0.75f, Fade::E_SILENT, 0.0f},
    };
    Fade fade(1.0f);
    EXPECT_EQ(fade.getState(), Fade::E_SILENT);
    EXPECT_TRUE(fade.IsFinished());
    for (const Step& step : steps) {
        fade.Step(step.fadeIn, step.dt);
        EXPECT_EQ(fade.getState(), step.state);
        EXPECT_FLOAT_EQ(fade.getVolume(), step.volume);
    }
    EXPECT_TRUE(fade.IsFinished());
    fade.SetToFull();
    EXPECT_EQ(fade.getState(), Fade::E_FULL);
    EXPECT_EQ(fade.getDuration(), 1.0f);
    EXPECT_EQ(Fade().getDuration(), 1.5f);

    // Update runs on the simulation timestep.
    View::mfSimTimestep = 0.5f;
    Fade simulated(1.0f);
    simulated.Update(true);
    simulated.Update(true);
    EXPECT_FLOAT_EQ(simulated.getVolume(), 0.5f);
    View::mfSimTimestep = 0.0f;
}

class DuckingTest : public testing::Test {
protected:
    DuckingTest() : mEffect(u"Audio/test_tone")
    {
        AudioMixer::Reset();
        AudioMixer::Construct();
        for (float& percentage : AudioMixer::mafCategoryVolumePercentage)
            percentage = 100.0f;
        // A sound playing in every category that a rule lowers.
        for (int c : {AudioDictionary::E_MIXER_IMPACT, AudioDictionary::E_MIXER_PLAYLIST_MUSIC,
                      AudioDictionary::E_MIXER_DYNAMIC_MUSIC, AudioDictionary::E_MIXER_SPECIAL_VEHICLE_JINGLE,
                      AudioDictionary::E_MIXER_FEATURE_EFFECT, AudioDictionary::E_MIXER_HUD_STINGER,
                      AudioDictionary::E_MIXER_VOICE_OVER}) {
            maInstances.push_back(nullptr);
            AudioMixer::CreateInstance(maInstances.back(), AudioDictionary::E_AUDIO_COUNT,
                                       static_cast<AudioDictionary::EMixerType>(c), mEffect.CreateInstance());
            maInstances.back()->Play();
        }
    }
    ~DuckingTest() override
    {
        for (const char16_t* key : {u"bad_cops", u"super_multiplier", u"slow_down"})
            FeatureManager::SetFeatureActive(key, false);
        FlowManager::mbInGame = false;
        HUDOverlay::ClearHUDMessages();
        Microsoft::Xna::Framework::HardwareInterface::GetScreenWidthAndHeight = nullptr;
        HUDOverlay::mWheelOfFortune.Reset();
        HUDOverlay::mAftermath.mbDuckingNeededStandIn = false;
        View::SetGameTimestep(0.0f);
        View::mfSimTimestep = 0.0f;
        // The features made for these cases hold sounds of the mixer: they go before the mixer is
        // set up again, and do not outlive the process's other statics.
        FeatureManager::Destroy();
        AudioMixer::Construct();
    }

    // A banner put on screen through the HUD's message queue; it stays until cleared, since no
    // animation pass runs here.
    void ShowHudMessage()
    {
        // The banner is placed by the screen's size.
        Microsoft::Xna::Framework::HardwareInterface::GetScreenWidthAndHeight = [](float& w, float& h) {
            w = 1280.0f;
            h = 720.0f;
        };
        HUDOverlay::mHUDMessageManager.Construct(&mHudParent);
        HUDOverlay::RequestHUDMessage(
            new HUDMessageData(HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                               ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
                               StringId::EMPTY_STRING, StringId::EMPTY_STRING,
                               Microsoft::Xna::Framework::Vector2(), AudioDictionary::E_AUDIO_NONE));
        HUDOverlay::mHUDMessageManager.Update();
        ASSERT_TRUE(HUDOverlay::IsHudMessagePlaying());
    }

    // Frames of the given game and simulation timesteps.
    static void Frames(int count, float game = K_STEP, float simulation = K_STEP)
    {
        View::SetGameTimestep(game);
        View::mfSimTimestep = simulation;
        for (int i = 0; i < count; ++i) {
            ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
            AudioMixer::Update();
        }
    }
    static float Volume(int category) { return AudioMixer::mafTempCategoryVolume[category]; }

    AudioTest::AudioTestScope mSounds;
    Microsoft::Xna::Framework::Audio::SoundEffect mEffect;
    std::vector<MixerInstance*> maInstances;
    CGt2dFrame mHudParent;
};

TEST_F(DuckingTest, AFeatureThatStopsNeedingDuckingMidFadeFinishesTheFadeFirst)
{
    // Right after Construct both feature fades are silent and start fading in, but with no
    // definition remembered the rule changes nothing.
    Frames(1);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
    Frames(48);
    EXPECT_EQ(AudioMixer::mFeatureFade.getState(), Fade::E_FULL);

    // The bad cops duck the world's effects to 0.63 and the music to 0.5, with the long fade.
    FlowManager::mbInGame = true;
    FeatureManager::SetFeatureActive(u"bad_cops", true);
    Frames(1); // the fade out starts
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
    Frames(16); // 0.5 s into the 1.5 s fade: two thirds of the way from the level to full
    EXPECT_NEAR(Volume(AudioDictionary::E_MIXER_IMPACT), 0.63f + (1.0f - 0.63f) * 2.0f / 3.0f, 1e-5f);
    FeatureManager::SetFeatureActive(u"bad_cops", false);
    // The feature no longer asks, but the fade goes on down to the definition's levels.
    Frames(32);
    EXPECT_EQ(AudioMixer::mFeatureFade.getState(), Fade::E_SILENT);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 0.63f);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_DYNAMIC_MUSIC), 0.5f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_FEATURE_EFFECT), 1.0f) << "not a world effect";
    // Only then does it fade back up, over 1.5 s, still governed by that definition.
    Frames(1);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 0.63f) << "the silent frame that starts it";
    Frames(24);
    EXPECT_NEAR(Volume(AudioDictionary::E_MIXER_IMPACT), 0.63f + (1.0f - 0.63f) / 2.0f, 1e-5f);
    Frames(24);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
}

TEST_F(DuckingTest, AShortFadeFeatureDucksAndRecoversInAQuarterSecondEvenWhilePaused)
{
    // The super multiplier uses the short fade and silences the music (its effects stay full).
    FlowManager::mbInGame = true;
    Frames(49);
    FeatureManager::SetFeatureActive(u"super_multiplier", true);
    // The simulation is paused: the long fade stands still, the short one runs on game time.
    Frames(9, K_STEP, 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
    EXPECT_EQ(AudioMixer::mFeatureFade.getVolume(), 1.0f) << "the long fade froze";
    FeatureManager::SetFeatureActive(u"super_multiplier", false);
    Frames(9, K_STEP, 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 1.0f);

    // The slow-down (effects to 0.5) has no short fade: it follows the long one, which freezes
    // while paused.
    FeatureManager::SetFeatureActive(u"slow_down", true);
    Frames(30, K_STEP, 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
    Frames(48);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 0.5f);
}

TEST_F(DuckingTest, AHudMessageSilencesThePlaylistMusicButNotTheLevelMusic)
{
    Frames(1);
    ShowHudMessage();
    Frames(8);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.5f) << "half of the 0.5 s ramp";
    Frames(8);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 0.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_DYNAMIC_MUSIC), 1.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_HUD_STINGER), 1.0f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_VOICE_OVER), 1.0f);
    Frames(30);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.0f) << "held while the message lasts";
    HUDOverlay::ClearHUDMessages();
    Frames(8);
    EXPECT_FLOAT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.5f);
    Frames(8);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 1.0f);

    // The wheel of fortune ducks the same way, but not while a feature is active.
    HUDOverlay::mWheelOfFortune.Play();
    FeatureManager::SetFeatureActive(u"bad_cops", true);
    Frames(16);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 1.0f);
    FeatureManager::SetFeatureActive(u"bad_cops", false);
    Frames(16);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.0f);
}

TEST_F(DuckingTest, TheAftermathHoldsTheWorldAtEightyFivePercentAndRadioSpeechHalvesItsGroup)
{
    HUDOverlay::mAftermath.mbDuckingNeededStandIn = true;
    Frames(9);
    EXPECT_NEAR(Volume(AudioDictionary::E_MIXER_IMPACT), 0.85f, 1e-5f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 1.0f);
    HUDOverlay::mAftermath.mbDuckingNeededStandIn = false;
    Frames(9);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_IMPACT), 1.0f);
    EXPECT_FALSE(AudioMixer::IsRadioVOPlaying());

    // Nothing in the sound table plays radio speech; a caller that makes such an instance ducks.
    MixerInstance* radio = nullptr;
    AudioMixer::CreateInstance(radio, AudioDictionary::E_AUDIO_COUNT,
                               AudioDictionary::E_MIXER_RADIO_VOICE_OVER, mEffect.CreateInstance());
    radio->Play();
    Frames(9);
    EXPECT_TRUE(AudioMixer::IsRadioVOPlaying());
    EXPECT_NEAR(Volume(AudioDictionary::E_MIXER_IMPACT), 0.5f, 1e-5f);
    EXPECT_NEAR(Volume(AudioDictionary::E_MIXER_SPECIAL_VEHICLE_JINGLE), 0.5f, 1e-5f);
    EXPECT_EQ(Volume(AudioDictionary::E_MIXER_PLAYLIST_MUSIC), 0.0f);
    for (int c : {AudioDictionary::E_MIXER_HUD_STINGER, AudioDictionary::E_MIXER_FEATURE_EFFECT,
                  AudioDictionary::E_MIXER_VOICE_OVER, AudioDictionary::E_MIXER_RADIO_VOICE_OVER})
        EXPECT_EQ(Volume(c), 1.0f) << c;
    // The car select never ducks.
    EXPECT_EQ(AudioMixer::mCarSelectFade.getState(), Fade::E_FULL);
    AudioMixer::DestroyInstance(radio);
}

} // namespace
