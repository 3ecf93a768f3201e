// The game view stepped as the host steps it: 333,333-tick game-clock steps through the load
// states, the once-only deferred load, the two timesteps under speed requests, and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/NetworkTestAccess.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSound/SoundEffectInstance.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/AudioDeck.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLighting/LightingDeck.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/CreditsContent.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibScreens/TouchComponent.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::View;

// A tick is 100 nanoseconds, so 333,333 ticks are 0.0333333 seconds, about a thirtieth. K_STEP is
// the same step in seconds and has to change along with it.
constexpr int64_t K_TICKS_PER_STEP = 333333;
constexpr float K_STEP = 0.0333333f;

// The hooks installed in SetUp are lambdas without captures, so they report and answer through
// these variables. SetUp clears the three counters and the two flags before each test.
int gScaling = -1;
int gGuides = 0;
int gTuners = 0;
int gDisconnects = 0;
bool gSystemGesture = false;
bool gSignedIn = false;

// The in-game screen as the view sees it: what it was asked and whether play runs.
class PlayScreenStub final : public ZarvoLib::IPlayScreen {
public:
    // The interface's methods are const, so the counters they raise are mutable.
    void RequestPause() const override { ++miPauseRequests; }
    void ResetSyncPulse() const override { ++miPulseResets; }
    bool IsDuringGameplay() const override { return mbGameplay; }
    // The two questions differ only when mbZudavOver is set alone; the tests use that state to
    // tell which of them the view asks.
    bool IsDuringGameplayOrZudavOver() const override { return mbGameplay || mbZudavOver; }
    std::uint64_t GetWorldStateHash() const override { return 0; }
    mutable int miPauseRequests = 0;
    mutable int miPulseResets = 0;
    bool mbGameplay = false;
    bool mbZudavOver = false;
};

// What a screen sees of the flow: its construction, load and draws.
class CountingScreen : public ZarvoLib::BaseScreen {
public:
    // The overrides count and do not call the base class.
    void Construct() override { ++miConstructs; }
    void LoadContent() override { ++miLoads; }
    void Draw() override { ++miDraws; }
    int miConstructs = 0;
    int miLoads = 0;
    int miDraws = 0;
};

// Each test gets a view of its own, constructed and initialised on the device of the test hooks.
// Much of what the view works with is static and outlives it, so SetUp brings that state to a
// known start and TearDown puts it back.
class ViewStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are in place before the view is constructed, so that a call made during
        // construction or Initialize is already answered.
        HI::SetScalingBehaviour = [](int behaviour) { gScaling = behaviour; };
        HI::SetWebCamAlphaMaskFromFile = [](const vystl::string&) {};
        HI::SetWebCamProperties = [](float, float, bool) {};
        HI::NaturalInputIsSystemGesture = [] { return gSystemGesture; };
        HI::NaturalInputShowGuideUi = [] { ++gGuides; };
        HI::NaturalInputShowTunerUi = [] { ++gTuners; };
        HI::IsSignedInToFirstPartyOnline = [] { return gSignedIn; };
        ZarvoLib::Network::NetworkInputInterface::mDisconnectDelegate = [] { ++gDisconnects; };
        gGuides = gTuners = gDisconnects = 0;
        gSystemGesture = gSignedIn = false;
        mpReplacedPlayScreen = View::SetPlayScreen(&mPlayScreen);
        // The counters are cleared before the view exists, so the counts a test reads come from
        // this view alone.
        ResetCounters();
        // A slot left filled by an earlier game: Initialize empties the object table.
        ZarvoLib::Object::maObjects[3] = reinterpret_cast<ZarvoLib::Object*>(&mClock);
        // A finale's rain left by an earlier game, and no credits yet: the view sets both.
        ZarvoLib::SuperFeatureEffects::meRainingState = 2;
        ZarvoLib::SuperFeatureEffects::mfRainAmount = 1.0f;
        ZarvoLib::CreditsContent::Reset();
        bool fullScreen = false;
        mpView = std::make_unique<View>(mHooks.GetDevice(), nullptr, nullptr, 960, 640, fullScreen, u"en",
                                        vystl::vector<vystl::wstring>());
        mpView->Initialize();
        // The elapsed time is the same for each step and is set once; Step moves only the total
        // time.
        mClock.setElapsedGameTime(System::TimeSpan(K_TICKS_PER_STEP));
    }
    void TearDown() override
    {
        // The view goes first, while its device, hooks and in-game screen still exist. Only then
        // are its statics reset and the hooks cleared.
        mpView.reset();
        View::ResetStatics();
        ZarvoLib::Object::Construct();
        HI::SetScalingBehaviour = nullptr;
        HI::SetWebCamAlphaMaskFromFile = nullptr;
        HI::SetWebCamProperties = nullptr;
        HI::NaturalInputIsSystemGesture = nullptr;
        HI::NaturalInputShowGuideUi = nullptr;
        HI::NaturalInputShowTunerUi = nullptr;
        HI::IsSignedInToFirstPartyOnline = nullptr;
        ZarvoLib::Network::NetworkInputInterface::mDisconnectDelegate = nullptr;
        // The stub is a member of the fixture and is about to be destroyed, so the view is given
        // back the screen it had before.
        View::SetPlayScreen(mpReplacedPlayScreen);
        ZarvoLib::Progression::SetIsUsingNaturalInput(false);
        ZarvoLib::InputManager::mNaturalInputState = ZarvoLib::NaturalInputState();
        ZarvoLib::FlowManager::mbIsLeavingZudavOver = false;
        ZarvoLib::FlowManager::mbIsShowingRaiseArmsPopUp = false;
        ZarvoLib::PopUpManager::Release();
        // All three copies of pad 0 are emptied: what the hardware reports, the current state and
        // the previous one. A button left in any of them could look held, or hide a new press, in
        // a later test.
        HI::mGamePadStates[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::maPadState[0] = Xna::Input::GamePadState();
        ZarvoLib::InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        ResetCounters();
    }
    static void ResetCounters()
    {
        ZarvoLib::AudioMixer::ResetCounters();
        ZarvoLib::VoiceOverQueue::ResetCounters();
        ZarvoLib::LightingMixer::ResetCounters();
        ZarvoLib::LightingDefinition::ResetLoadCount();
        // The deferred load adds its presets to this static list, so without the clearing the
        // number of presets would depend on the tests run before.
        ZarvoLib::LightingMixer::maLightingList.clear();
        ZarvoLib::Profile::ResetCounters();
        ZarvoLib::Progression::ResetCounters();
        ZarvoLib::AchievementManager::ResetCounters();
        ZarvoLib::MusicManager::ResetCounters();
        ZarvoLib::PopUpManager::ResetCounters();
        ZarvoLib::TutorialPopUpManager::ResetCounters();
    }

    // One host step: the clock advanced by one step, then the view's update.
    void Step()
    {
        // The total time moves first, so the view sees the time at the end of the step: 333,333
        // ticks at the first update, 666,666 at the second.
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(K_TICKS_PER_STEP)));
        mpView->Update(&mClock);
    }

    // Steps through the deferred load to the fully loaded state.
    void StepToLoaded()
    {
        // The state is set by hand to the one that starts the deferred load, which skips the
        // loading before it. One step then runs the load and ends in the loaded state.
        View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
        Step();
        ASSERT_EQ(View::meLoadState, View::E_LOAD_STATE_LOADED);
    }
    // Steps until the condition holds, at most the given number of steps.
    template <class F>
    bool StepUntil(F condition, int steps)
    {
        // The condition is tested before each step, so one that already holds costs no step.
        for (int i = 0; i < steps; ++i) {
            if (condition())
                return true;
            Step();
        }
        // The last step may have met the condition, so it is tested once more.
        return condition();
    }
    // This changes only what the hardware reports; the game sees it when a step of the loaded view
    // reads the pad. The new state has no button down.
    static void SetPad(bool bound, bool connected)
    {
        Xna::Input::GamePadState pad;
        pad.setIsBound(bound);
        pad.setIsConnected(connected);
        HI::mGamePadStates[0] = pad;
    }

    // Members are destroyed in reverse order, so the hooks, declared first, outlive the view that
    // uses their device.
    TestSupport::Gt2dTestHooks mHooks{960.0f, 640.0f, 0.75f};
    std::unique_ptr<View> mpView;
    Xna::GameTime mClock;
    PlayScreenStub mPlayScreen;
    const ZarvoLib::IPlayScreen* mpReplacedPlayScreen = nullptr;
};

TEST_F(ViewStepTest, ConstructionAndInitialiseWireTheToolkitAndTheServices)
{
    // The test stops here on null, since the next line uses the scene.
    ASSERT_NE(View::m2DScene, nullptr);
    EXPECT_EQ(View::m2DScene->getLayerCount(), View::KI_SCENE_LAYERS);
    EXPECT_NE(View::mSpriteBatch, nullptr);
    ASSERT_NE(View::mDot, nullptr);
    EXPECT_EQ(View::mDot->getWidth(), 4);
    ASSERT_NE(View::mLightingDeck, nullptr);
    EXPECT_EQ(View::mLightingDeck->getParentFrame(), nullptr) << "never added to the scene";
    ASSERT_NE(View::mAudioDeck, nullptr);
    EXPECT_EQ(View::mAudioDeck->getParentFrame(), nullptr) << "never added to the scene";
    // The view was constructed for 960 by 640 and still gives 1280 by 720 as its console size. The
    // two sizes are separate: the screen size below is the one passed to the constructor.
    EXPECT_EQ(View::getConsoleWidth(), 1280);
    EXPECT_EQ(View::getConsoleHeight(), 720);
    // The effects, HUD and touch steering below the view ask the same sizes.
    EXPECT_EQ(ZarvoLib::HostScreen::getConsoleWidth(), 1280);
    EXPECT_EQ(ZarvoLib::HostScreen::getConsoleHeight(), 720);
    EXPECT_EQ(ZarvoLib::HostScreen::getScreenWidth(), 960);
    EXPECT_EQ(ZarvoLib::HostScreen::getScreenHeight(), 640);
    EXPECT_EQ(View::meLoadState, View::E_LOAD_STATE_CONSTRUCTED);
    EXPECT_NE(ZarvoLib::FlowManager::mMainScreenFlow, nullptr);
    EXPECT_EQ(ZarvoLib::CGt2dObjectText::GetTagCallback(), &View::TagCallback);
    EXPECT_TRUE(ZarvoLib::InputManager::getShowRealInput());
    // The counters were cleared just before construction, so 1 means that the constructor and
    // Initialize together do this once.
    EXPECT_EQ(ZarvoLib::Progression::GetCounters().miConstruct, 1);
    // The vehicle and prop type catalogues are complete.
    EXPECT_EQ(ZarvoLib::VehicleTypes::maTypes.size(), 82u);
    EXPECT_EQ(ZarvoLib::PropTypes::maTypes.size(), 960u);
    EXPECT_EQ(ZarvoLib::PopUpManager::GetCounters().miConstruct, 1);
    EXPECT_EQ(ZarvoLib::TutorialPopUpManager::GetCounters().miConstruct, 1);
    // SetUp put a pointer into slot 3, so null here proves that the table was emptied and not
    // merely unused.
    EXPECT_EQ(ZarvoLib::Object::maObjects[3], nullptr);
    EXPECT_NE(View::mNetworkManager, nullptr);
    EXPECT_EQ(ZarvoLib::ScreenTransitions::maTransitions.size(), 18u);
    EXPECT_EQ(ZarvoLib::CreditsContent::maBlocksGroupDefsToScrollInCode.size(), 21u);
    // SetUp left state 2 and amount 1.0, so both zeros are the view's doing.
    EXPECT_EQ(ZarvoLib::SuperFeatureEffects::getRainingState(), 0);
    EXPECT_EQ(ZarvoLib::SuperFeatureEffects::mfRainAmount, 0.0f);
    EXPECT_EQ(ZarvoLib::FlowManager::GetNextMainScreen(), ZarvoLib::FlowManager::E_SCREEN_START_LOAD);
    // The projection maps device pixels: (960, 640) lands on the bottom-right corner.
    const Xna::Vector3 corner = Xna::Vector3::Transform(Xna::Vector3(960.0f, 640.0f, 0.0f),
                                                        View::mViewMatrix * View::mProjectionMatrix);
    // In clip space x = 1 is the right edge and y = -1 the bottom. Pixel y grows downwards, so the
    // projection flips it and 640 lands on -1.
    EXPECT_NEAR(corner.X, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.Y, -1.0f, 1e-5f);
}

// The rain is set after the view is constructed, so only its destruction can account for the
// zeros. TearDown's own reset of the pointer then finds nothing left to destroy.
TEST_F(ViewStepTest, AFinalesRainEndsWithTheView)
{
    ZarvoLib::SuperFeatureEffects::meRainingState = 1;
    ZarvoLib::SuperFeatureEffects::mfRainAmount = 0.1f;
    mpView.reset();
    EXPECT_EQ(ZarvoLib::SuperFeatureEffects::getRainingState(), 0);
    EXPECT_EQ(ZarvoLib::SuperFeatureEffects::mfRainAmount, 0.0f);
}

// The test makes five steps: one each in states 0, 1 and 2, then two in state 3. The states are
// set by hand up to 2, and the view itself moves on to 3. Counters read after the steps show what
// ran in which state.
TEST_F(ViewStepTest, TheDeferredLoadRunsOnceInTheStepWhoseLoadStateIsTwo)
{
    auto* screen = new CountingScreen();
    // The screen joins the flow's list before the load, so that the deferred load constructs and
    // loads it.
    ZarvoLib::FlowManager::maScreens.push_back(screen);
    const int soundFrame = Xna::Audio::SoundEffectInstance::Frame;
    // The pad holds A from the start; the view reads it only once fully loaded.
    Xna::Input::GamePadState pressed;
    pressed.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::A));
    HI::mGamePadStates[0] = pressed;
    // Indexing creates the entries. Neither name is among the mixer's own 34, so the list grows to
    // 36 and the load has to cover presets it did not add itself.
    ZarvoLib::LightingMixer::maLightingList[u"DAY"];
    ZarvoLib::LightingMixer::maLightingList[u"NIGHT"];

    struct Seen {
        int construct, popUps, tutorials, music, voiceOver, loadState;
        bool padRead;
    };
    // The snapshot asks the input manager for the button, not the hardware state set above, so
    // padRead turns true only after the view has read the pad.
    auto seen = [&] {
        return Seen{
            ZarvoLib::AudioMixer::GetCounters().miConstruct,
            ZarvoLib::PopUpManager::GetCounters().miUpdate,
            ZarvoLib::TutorialPopUpManager::GetCounters().miUpdate,
            ZarvoLib::MusicManager::getUpdateCount(),
            ZarvoLib::VoiceOverQueue::GetCounters().miUpdate,
            View::meLoadState,
            ZarvoLib::InputManager::GetPadState(Xna::PlayerIndex::One).IsButtonDown(Xna::Input::Buttons::A)};
    };

    // States 0 and 1: nothing of the deferred load, no pad, pop-ups, music or voice-over.
    Step();
    View::meLoadState = View::E_LOAD_STATE_ANIMATIONS_LOADED;
    Step();
    Seen s = seen();
    EXPECT_EQ(s.construct, 0);
    // No counter goes below zero, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(s.popUps + s.tutorials + s.music + s.voiceOver, 0);
    EXPECT_FALSE(s.padRead);

    // State 2: the deferred load, and in that same step still no pad, pop-ups, music or voice-over.
    View::meLoadState = View::E_LOAD_STATE_UI_IMAGES_LOADED;
    Step();
    s = seen();
    EXPECT_EQ(s.loadState, View::E_LOAD_STATE_LOADED);
    EXPECT_EQ(s.construct, 1);
    EXPECT_EQ(ZarvoLib::AudioMixer::GetCounters().miLoad, 1);
    EXPECT_EQ(ZarvoLib::AudioMixer::mafCategoryVolumePercentage[26], 50.0f) << "the mixer is constructed";
    EXPECT_EQ(View::mAudioDeck->getPosition().X, 50.0f);
    EXPECT_EQ(View::mAudioDeck->getPosition().Y, 400.0f);
    EXPECT_EQ(ZarvoLib::LightingMixer::getConstructCount(), 1);
    // The two presets already there and the mixer's own 34.
    ASSERT_EQ(ZarvoLib::LightingMixer::maLightingList.size(), 36u);
    EXPECT_EQ(ZarvoLib::LightingDefinition::getLoadCount(), 36) << "each preset loaded once";
    EXPECT_EQ(View::mLightingDeck->getPosition().X, 50.0f);
    EXPECT_EQ(View::mLightingDeck->getPosition().Y, 400.0f);
    EXPECT_EQ(ZarvoLib::Progression::GetCounters().miPrepare, 1);
    EXPECT_EQ(ZarvoLib::Profile::getConstructCount(), 1);
    EXPECT_EQ(ZarvoLib::AchievementManager::GetCounters().miConstruct, 1);
    EXPECT_EQ(ZarvoLib::VoiceOverQueue::GetCounters().miConstruct, 1);
    EXPECT_EQ(screen->miConstructs, 1);
    EXPECT_EQ(screen->miLoads, 1);
    // The state is already 3 at the end of this step, yet the services have not run. Letting them
    // look at the new state within the same update would make these counts 1.
    EXPECT_EQ(s.popUps + s.tutorials + s.music + s.voiceOver, 0);
    EXPECT_FALSE(s.padRead);
    // The clock has advanced three steps by now, and the view's copy still stands at 0.
    EXPECT_EQ(View::mGameTime.getTotalGameTime().getTicks(), 0)
        << "before state 3 only Draw copies the clock";

    // State 3 from the next step on: the per-step services run, the load does not again.
    Step();
    Step();
    s = seen();
    EXPECT_EQ(s.construct, 1);
    EXPECT_EQ(screen->miConstructs, 1);
    // Two steps were made in state 3, so each service ran once a step.
    EXPECT_EQ(s.popUps, 2);
    EXPECT_EQ(s.tutorials, 2);
    EXPECT_EQ(s.music, 2);
    EXPECT_EQ(s.voiceOver, 2);
    EXPECT_TRUE(s.padRead);
    // The first loaded step read A as the current state, and the second moved it to the previous
    // one. After a single step the previous state would still be empty.
    EXPECT_TRUE(ZarvoLib::InputManager::maPreviousPadState[0].IsButtonDown(Xna::Input::Buttons::A));
    // The total time is copied, not added up, so the three steps before state 3 are included: 5 *
    // 333,333 = 1,666,665 ticks.
    EXPECT_EQ(View::mGameTime.getTotalGameTime().getTicks(), 5 * K_TICKS_PER_STEP);
    // Frames, unlike the services, are counted in every load state.
    EXPECT_EQ(View::Frame, 5);
    EXPECT_EQ(Xna::Audio::SoundEffectInstance::Frame - soundFrame, 5) << "a sound frame per step";
    EXPECT_EQ(soundFrame, 0) << "the view's construction starts the sound frames again";
    // The overlays joined the scene.
    EXPECT_EQ(View::mServerCommunicationComponent->getParentFrame(), View::m2DScene);
    EXPECT_EQ(View::mAutoSaveComponent->getParentFrame(), View::m2DScene);
    EXPECT_EQ(View::mTouchComponent->getParentFrame(), View::m2DScene);
}

// The host's pause request and the pulse reset reach the in-game screen; without one they are
// dropped.
TEST_F(ViewStepTest, PauseRequestsAndPulseResetsGoToTheInGameScreen)
{
    // Two pauses and one reset give different counts, so a call sent to the wrong method would
    // show.
    View::RequestPause();
    View::ResetSyncPulse();
    View::RequestPause();
    EXPECT_EQ(mPlayScreen.miPauseRequests, 2);
    EXPECT_EQ(mPlayScreen.miPulseResets, 1);
    // SetPlayScreen returns the screen it replaces, which is how the stub can be put back at the
    // end.
    const ZarvoLib::IPlayScreen* stub = View::SetPlayScreen(nullptr);
    EXPECT_EQ(stub, &mPlayScreen);
    View::RequestPause();
    View::ResetSyncPulse();
    EXPECT_EQ(mPlayScreen.miPauseRequests, 2);
    View::SetPlayScreen(stub);
}

// The platform's system gesture opens its guide outside play only (the world screen pauses play
// for it); before the game has loaded as much as after.
TEST_F(ViewStepTest, ASystemGestureOpensThePlatformsGuideOutsidePlay)
{
    struct Case {
        const char* what;
        bool gesture, gameplay, zudavOver;
        int guides;
    };
    // The last case sets only the zudav-over and still opens the guide, so the view asks for
    // gameplay alone and not for the wider question.
    const Case cases[] = {
        {"no gesture", false, false, false, 0},
        {"a gesture in the menus", true, false, false, 1},
        {"a gesture during play", true, true, false, 0},
        {"a gesture during the zudav-over", true, false, true, 1},
    };
    for (const Case& c : cases) {
        // Each case counts the calls of its own single step.
        gGuides = 0;
        gSystemGesture = c.gesture;
        mPlayScreen.mbGameplay = c.gameplay;
        mPlayScreen.mbZudavOver = c.zudavOver;
        Step();
        EXPECT_EQ(gGuides, c.guides) << c.what;
    }
}

// Pad 0 bound but gone brings one pop-up, not one a step; it closes once the pad is back. An
// unbound pad, a connected one, or natural input in use bring none. Before the game has loaded
// the check waits: pop-ups cannot close yet, and one would hold the start-up's loading for good.
TEST_F(ViewStepTest, APadBoundButGoneBringsOnePopUpThatClosesWhenItIsBack)
{
    SetPad(true, false);
    Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 0) << "still loading";
    // The pad comes back before loading ends. Left gone, it would raise the pop-up in the first
    // loaded step and spoil the quiet cases.
    SetPad(true, true);
    StepToLoaded();
    struct Case {
        const char* what;
        bool bound, connected, naturalInput;
    };
    // The pop-up needs a pad that is bound, not connected, and no natural input in use. Each case
    // fails exactly one of these conditions.
    const Case quiet[] = {
        {"unbound", false, false, false},
        {"bound and connected", true, true, false},
        {"natural input in use", true, false, true},
    };
    for (const Case& c : quiet) {
        SetPad(c.bound, c.connected);
        ZarvoLib::Progression::SetIsUsingNaturalInput(c.naturalInput);
        Step();
        EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 0) << c.what;
        EXPECT_FALSE(mpView->getIsShowingControllerDisconnected()) << c.what;
    }
    // Natural input is turned off again, as it alone would keep the pop-up away below.
    ZarvoLib::Progression::SetIsUsingNaturalInput(false);

    SetPad(true, false);
    Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    EXPECT_TRUE(mpView->getIsShowingControllerDisconnected());
    // About two seconds of game time with the pad gone: the flag checked above keeps each further
    // step from adding a pop-up.
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1) << "one pop-up while the pad stays gone";

    SetPad(true, true);
    // Closing may take more than one step, so up to 300 are allowed, about ten seconds of game
    // time.
    EXPECT_TRUE(StepUntil([] { return ZarvoLib::PopUpManager::getNumPopUps() == 0; }, 300));
    EXPECT_FALSE(mpView->getIsShowingControllerDisconnected());
    // Gone again: a new pop-up.
    SetPad(true, false);
    // The flag was cleared when the first pop-up closed; if it stayed set, this second loss would
    // go unreported.
    Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
}

// With natural input, a player who leaves the camera's view during play (or its zudav-over) is
// told once; not while the flow leaves the zudav-over or the raise-arms pop-up is up. Coming back
// closes the pop-up.
TEST_F(ViewStepTest, APlayerGoneFromTheCameraDuringPlayIsToldOnceUntilBack)
{
    StepToLoaded();
    // No player is bound in the input state yet, so from here on only the conditions in the cases
    // keep the pop-up away.
    ZarvoLib::Progression::SetIsUsingNaturalInput(true);
    struct Case {
        const char* what;
        bool gameplay, zudavOver, leavingZudavOver, raiseArms;
    };
    // Each case has one reason for silence: no play at all, the flow leaving the zudav-over, or
    // the raise-arms pop-up being up.
    const Case quiet[] = {
        {"in the menus", false, false, false, false},
        {"leaving the zudav-over", false, true, true, false},
        {"under the raise-arms pop-up", true, false, false, true},
    };
    for (const Case& c : quiet) {
        mPlayScreen.mbGameplay = c.gameplay;
        mPlayScreen.mbZudavOver = c.zudavOver;
        ZarvoLib::FlowManager::mbIsLeavingZudavOver = c.leavingZudavOver;
        ZarvoLib::FlowManager::mbIsShowingRaiseArmsPopUp = c.raiseArms;
        Step();
        EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 0) << c.what;
    }
    // Both flags are static and either would silence the step that has to bring the pop-up.
    ZarvoLib::FlowManager::mbIsLeavingZudavOver = false;
    ZarvoLib::FlowManager::mbIsShowingRaiseArmsPopUp = false;

    // Only the zudav-over is set, so this check uses the wider question, unlike the one for the
    // system gesture.
    mPlayScreen.mbGameplay = false;
    mPlayScreen.mbZudavOver = true;
    Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    EXPECT_TRUE(mpView->getIsShowingPlayerGone());
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1) << "one pop-up while the player stays gone";

    // The player is marked as back directly in the input state, and the next steps have to notice
    // it.
    ZarvoLib::InputManager::mNaturalInputState.SetIsPlayerBound(true);
    EXPECT_TRUE(StepUntil([] { return ZarvoLib::PopUpManager::getNumPopUps() == 0; }, 300));
    EXPECT_FALSE(mpView->getIsShowingPlayerGone());
    EXPECT_EQ(gTuners, 0) << "the pop-up closed by itself, not by the tuner entry";
}

// The game leaves its servers once the player is no longer signed in to the platform's online
// service.
TEST_F(ViewStepTest, SigningOutOfThePlatformDisconnectsFromTheServers)
{
    struct Case {
        const char* what;
        bool signedIn, loggedIn;
        int disconnects;
    };
    // Only signed out and logged in together lead to a disconnect; each of the first two cases
    // misses one half of that.
    const Case cases[] = {
        {"signed in and logged in", true, true, 0},
        {"signed out, not logged in", false, false, 0},
        {"signed out while logged in", false, true, 1},
    };
    for (const Case& c : cases) {
        gDisconnects = 0;
        gSignedIn = c.signedIn;
        // The login state is written directly into the network manager, so the case needs no
        // server.
        TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, c.loggedIn);
        Step();
        EXPECT_EQ(gDisconnects, c.disconnects) << c.what;
    }
}

// The simulation timestep is the game timestep times the lowest requested speed. When freeze-all
// is the winning reason, both timesteps are 0, whatever speed it asked for.
TEST_F(ViewStepTest, SpeedRequestsScaleTheSimulationTimestepAndFreezeAllStopsBoth)
{
    struct Case {
        const char* what;
        SimSpeedManager::ESimSpeedReason reason;
        float speed;
        float game;
        float sim;
    };
    // The requests stay in force from case to case, so the order matters. In the last case
    // freeze-all still asks for 0.5, but slow motion at 0.25 is lower and becomes the reason: the
    // game timestep runs again and the simulation gets a quarter of it.
    const Case cases[] = {
        {"no request", SimSpeedManager::E_SIM_SPEED_NONE, 1.0f, K_STEP, K_STEP},
        {"slow motion 0.5", SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 0.5f, K_STEP, K_STEP / 2.0f},
        {"and a pop-up", SimSpeedManager::E_SIM_SPEED_POP_UP, 0.0f, K_STEP, 0.0f},
        {"pop-up released", SimSpeedManager::E_SIM_SPEED_POP_UP, 1.0f, K_STEP, K_STEP / 2.0f},
        {"slow motion released", SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 1.0f, K_STEP, K_STEP},
        {"freeze all at 1 freezes nothing", SimSpeedManager::E_SIM_SPEED_FREEZE_ALL, 1.0f, K_STEP, K_STEP},
        {"freeze all below 1", SimSpeedManager::E_SIM_SPEED_FREEZE_ALL, 0.5f, 0.0f, 0.0f},
        {"a lower reason below it takes over", SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 0.25f, K_STEP,
         K_STEP / 4.0f},
    };
    float simTime = 0.0f;
    for (const Case& c : cases) {
        // The first case makes no request and measures the plain step.
        if (c.reason != SimSpeedManager::E_SIM_SPEED_NONE)
            SimSpeedManager::SetSimulationSpeed(c.reason, c.speed);
        Step();
        // Simulation time is the sum of the scaled steps: 1 + 0.5 + 0 + 0.5 + 1 + 1 + 0 + 0.25 =
        // 4.25 steps, about 0.1417 seconds after the last case.
        simTime += c.sim;
        EXPECT_NEAR(View::GetGameTimestep(), c.game, 1e-7f) << c.what;
        EXPECT_NEAR(View::GetTimestep(), c.sim, 1e-7f) << c.what;
        // Paused means a simulation timestep of exactly 0. Slow motion does not count as a pause.
        EXPECT_EQ(View::getIsPaused(), c.sim == 0.0f) << c.what;
        EXPECT_NEAR(View::GetTime(), simTime, 1e-6f) << c.what;
        // The speed manager keeps a copy of the timestep, which has to be renewed in each step.
        EXPECT_EQ(SimSpeedManager::mfSimTimestep, View::mfSimTimestep) << c.what;
        // The effects, sounds and HUD below the view read the same times.
        EXPECT_EQ(ZarvoLib::FrameClock::GetGameTimestep(), View::GetGameTimestep()) << c.what;
        EXPECT_EQ(ZarvoLib::FrameClock::GetTimestep(), View::GetTimestep()) << c.what;
        EXPECT_EQ(ZarvoLib::FrameClock::getIsPaused(), View::getIsPaused()) << c.what;
        EXPECT_EQ(ZarvoLib::FrameClock::GetTime(), View::GetTime()) << c.what;
    }
}

// The value runs from 0 to 10 over ten seconds, so the timeline is far from its end in both steps.
TEST_F(ViewStepTest, TheSimulationAnimatorFollowsTheSimulationTimestep)
{
    int handle = -1;
    View::mSimAnimator.CreateTimeline(handle);
    View::mSimAnimator.AddKey(handle, 0.0f, 0.0f);
    View::mSimAnimator.AddKey(handle, 10.0f, 10.0f);
    View::mSimAnimator.Play(handle);
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_POP_UP, 0.0f);
    Step();
    EXPECT_EQ(View::mSimAnimator.GetTime(handle), 0.0f);
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_POP_UP, 1.0f);
    Step();
    // Only the second step counts: the time spent paused is not made up afterwards.
    EXPECT_NEAR(View::mSimAnimator.GetTime(handle), K_STEP, 1e-7f);
}

TEST_F(ViewStepTest, WhileAPopUpHoldsTheInputTheTouchesAreDropped)
{
    // A pop-up pauses the world under reason 13 and hides the real input while it owns it.
    ZarvoLib::InputManager::mTouchInputState.AddTouchPoints({{100.0f, 200.0f}});
    Xna::Input::GamePadState now;
    now.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::B));
    // The previous pad state is empty, so B counts as just pressed before the pop-up takes the
    // input.
    ZarvoLib::InputManager::maPadState[0] = now;
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetNumTouchPoints(), 1);
    EXPECT_TRUE(ZarvoLib::InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B));

    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_POP_UP, 0.0f);
    ZarvoLib::InputManager::setShowRealInput(false);
    Step();
    EXPECT_TRUE(View::getIsPaused());
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetNumTouchPoints(), 0);
    EXPECT_FALSE(ZarvoLib::InputManager::mTouchInputState.IsHolding());
    // With the previous state emptied, B would count as just pressed again if the real input were
    // shown. The false below therefore comes from the hiding, not from a button already held.
    ZarvoLib::InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
    EXPECT_FALSE(ZarvoLib::InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B));

    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_POP_UP, 1.0f);
    ZarvoLib::InputManager::setShowRealInput(true);
    // The touch point returns without being added again, so hiding the input does not erase it.
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetNumTouchPoints(), 1);
    // The touch state is static, so the point is removed for the tests that follow.
    ZarvoLib::InputManager::mTouchInputState.AddTouchPoints({});
}

TEST_F(ViewStepTest, DrawPicksTheMenusScalingRendersTheSceneAndCountsTheFrame)
{
    auto* screen = new CountingScreen();
    ZarvoLib::FlowManager::maScreens.push_back(screen);
    // No step is made in this test, so the 1234 ticks can reach the view's clock only through
    // Draw.
    mClock.setTotalGameTime(System::TimeSpan(1234));
    mpView->Draw(&mClock);
    EXPECT_EQ(gScaling, 2) << "not in the world screen";
    EXPECT_EQ(View::miDrawCount, 1);
    EXPECT_EQ(View::mGameTime.getTotalGameTime().getTicks(), 1234) << "Draw copies the clock";
    // Draw leaves the normal vertex declaration set on the device.
    EXPECT_EQ(mHooks.GetDevice()->getVertexDeclaration(), View::mNormalVertexDeclaration);
    EXPECT_EQ(screen->miDraws, 0) << "a registered screen is drawn only while it is the flow's";
    // A second draw with the same clock counts as well, so the count follows the calls and not the
    // time.
    mpView->Draw(&mClock);
    EXPECT_EQ(View::miDrawCount, 2);
}

} // namespace
