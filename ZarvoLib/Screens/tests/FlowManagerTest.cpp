// The main flow as the flow manager sets it up: its screens and states, the sign-in redirect, the
// named moves and the return from the sign-in flow. No game view: the screens stand in as
// placeholders out of any 2D scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport/FakeSoundHooks.h"
#include "TestSupport/NetworkTestAccess.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/GamePadState.h"
#include "XnaSound/SoundEffect.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibLevel/PauseScreen.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResults/Results.h"
#include "BlankScreen.h"
#include "ChallengeCompleteScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "FrontEndLoadScreen.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibScreens/LevelScreens.h"
#include "StartLoadScreen.h"
#include "ZarvoLibScreens/WorldScreenRequests.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;
using F = FlowManager;

// What a screen sees of the flow, for the moves whose screens matter.
class RecordingScreen : public BaseScreen {
public:
    // The animation asked for is ignored and nothing is played. The count alone tells a
    // transition, which calls this, from a snap, which leaves it at 0.
    void OnTransitionOut(AnimationDictionary::EAnimation) override { ++miTransitionOuts; }
    void OnEnter() override { ++miEnters; }
    void OnLeave() override { ++miLeaves; }
    int miTransitionOuts = 0;
    int miEnters = 0;
    int miLeaves = 0;
};

// The world screen's requests, counted.
class CountingWorldScreen final : public IWorldScreenRequests {
public:
    // The override counts the call and unloads nothing, so a second unload by the same load shows
    // as 2. The requests not overridden here keep the interface's own bodies.
    void UnloadLevel() override { ++miUnloads; }
    int miUnloads = 0;
};

// The world screen's moves, named in the order they are asked.
class RecordingWorldScreen final : public IWorldScreenRequests {
public:
    void OnStageTryAgain() override { maMoves.push_back("OnStageTryAgain"); }
    void StartPlayingStage(bool showCurrentMode) override
    {
        // The argument goes into the recorded name, so one comparison of the list checks both the
        // order of the moves and the mode that was asked for.
        maMoves.push_back(showCurrentMode ? "StartPlayingStage(true)" : "StartPlayingStage(false)");
    }
    void PauseLevel() override { maMoves.push_back("PauseLevel"); }
    void ResumeLevel() override { maMoves.push_back("ResumeLevel"); }
    void RestartLevel() override { maMoves.push_back("RestartLevel"); }
    void StartPlayingLevel() override { maMoves.push_back("StartPlayingLevel"); }
    void StartEventOverlay() override { maMoves.push_back("StartEventOverlay"); }
    std::vector<std::string> maMoves;
};

// The flow, the view, the mixer and the pad are static state shared by the whole process. SetUp
// therefore builds a fresh flow for each test, and TearDown puts back what a test may have
// changed, even when an assertion ended it early.
class FlowManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The view gets a plain pointer to the fixture's own manager. It is set before the flow is
        // made, and TearDown clears it before the fixture, and the manager with it, is destroyed.
        View::mNetworkManager = &mNetwork;
        Progression::ResetCounters();
        ScreenTransitions::Construct();
        // The makers must be given before Initialize, which takes the level's screens from them. A
        // flow initialized with no maker has no world, pause or level-load screen.
        LevelMakers::Give();
        F::Initialize();
        // Initialize only requests the start-load screen. This first update makes it the current
        // one, so tests begin on E_SCREEN_START_LOAD rather than E_SCREEN_NONE.
        F::mMainScreenFlow->Update();
    }
    void TearDown() override
    {
        // A screen entered here may have put up a pop-up (the main menu's sign-in messages); the
        // pop-ups outlive the screens, and the next flow would wait behind it.
        PopUpManager::Release();
        // The screens go while the view still points to the network manager. The pointer is
        // cleared on the next line.
        F::Release();
        View::mNetworkManager = nullptr;
        ScreenTransitions::maTransitions.clear();
        WorldScreen::mbPauseLevel = false;
        // The music manager lets go of the instance before the mixer destroys it, so it is never
        // left pointing to a destroyed one. In a test that did not call StartMusic, mMusic is
        // still null here.
        MusicManager::mMusicInstance = nullptr;
        AudioMixer::DestroyInstance(mMusic);
        AudioMixer::UpdateRemoveOldInstances();
        // A test that stops between its pause and resume moves would otherwise leave this shared
        // player paused for the next test.
        MusicManager::mDynamicMusicPlayer.Resume();
        Results::mbTollJustFilled = false;
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::setShowRealInput(false);
    }
    // One update of the flow. A snap sets the next screen at once, but that screen becomes the
    // current one only in the update, so tests step between a move and the check of the current
    // screen.
    static void Step() { F::mMainScreenFlow->Update(); }
    // The front-end load waits for one drawn frame and leaves in the update after it.
    static void DrawAndStep()
    {
        // With the load screen already entered, this update runs before any new draw. The raised
        // count then stands for the drawn frame, the second update does the load and asks to
        // leave, and the third enters the screen that follows.
        Step();
        ++View::miDrawCount;
        Step();
        Step();
    }
    void RequireFullSignIn(bool required)
    {
        // This sets the flag on the sign-in manager inside mNetwork, the one the flow reaches
        // through the view. Entering the initial connect screen clears it, so a test that wants a
        // second redirect has to set it again.
        TestSupport::NetworkTestAccess::SetRequiresFullSignIn(*mNetwork.GetSilentSignInManager(), required);
    }

    // A music track as the music manager plays it: an instance of its own sound, no table row.
    void StartMusic()
    {
        Microsoft::Xna::Framework::Audio::SoundEffect track(u"Audio/Music/track");
        AudioMixer::CreateInstance(mMusic, AudioDictionary::E_AUDIO_COUNT,
                                   AudioDictionary::E_MIXER_PLAYLIST_MUSIC, track.CreateInstance());
        // The instance is already playing when the music manager gets it, so the pause and resume
        // cases see a real change of state, from playing to paused and back.
        mMusic->Play();
        MusicManager::mMusicInstance = mMusic;
    }

    Network::NetworkManager mNetwork;
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so the fake
    // sounds are in place for the whole life of the flow.
    TestSupport::FakeSoundHooks mSounds;
    MixerInstance* mMusic = nullptr;
};

TEST_F(FlowManagerTest, InitializeRegistersEveryScreenAndRequestsTheStartLoad)
{
    // SetUp has already stepped the flow once. It is made anew here so that the state before the
    // first update can be seen: no current screen, and the start load as the next.
    F::Release();
    F::Initialize();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_NONE);
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_START_LOAD);
    EXPECT_EQ(F::maScreens.size(), 28u);
    EXPECT_EQ(F::privateLevelStartLocation, 6);
    EXPECT_EQ(F::maScreens[8], F::mStartLoadScreen) << "creation order";
    // These 12 states have no screen of their own. Together with the 28 registered ones they
    // account for 40 states.
    const F::EScreenState none[] = {F::E_SCREEN_NONE,
                                    F::E_SCREEN_CHOOSE_PROFILE,
                                    F::E_SCREEN_TAKE_PICTURE,
                                    F::E_SCREEN_NATURAL_INPUT_HOLD,
                                    F::E_SCREEN_LEVEL_SELECT,
                                    F::E_SCREEN_INTERSECTION_SELECT,
                                    F::E_SCREEN_ASSOCIATE_ACCOUNT,
                                    F::E_SCREEN_QUORVEX_SETTINGS,
                                    F::E_SCREEN_LEVEL_INTRO,
                                    F::E_SCREEN_BREAKDOWN,
                                    F::E_SCREEN_RATING,
                                    F::E_SCREEN_ACHIEVEMENTS};
    int registered = 0;
    // The comparison with nullptr adds 1 for a state that has a screen and 0 for one that has
    // none. The sum has to match the 28 screens that were created.
    for (int state = 0; state < F::KI_NUM_SCREEN_STATES; ++state)
        registered += F::mMainScreenFlow->GetScreen(static_cast<F::EScreenState>(state)) != nullptr;
    EXPECT_EQ(registered, 28);
    for (F::EScreenState state : none)
        EXPECT_EQ(F::mMainScreenFlow->GetScreen(state), nullptr) << state;
    EXPECT_EQ(F::mMainScreenFlow->GetScreen(F::E_SCREEN_WORLD), F::mWorldScreen);
    EXPECT_EQ(F::mMainScreenFlow->GetScreen(F::E_SCREEN_BLANK_1), F::mpBlankScreen1);

    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_START_LOAD);
    EXPECT_TRUE(F::IsIOSStyleScreen());
    EXPECT_TRUE(F::IsInMenus());
    EXPECT_FALSE(F::IsInGame());
}

TEST_F(FlowManagerTest, TheLevelsMakersGiveItsOwnScreensInTheirPlaceInTheCreationOrder)
{
    ASSERT_NE(F::mWorldScreen, nullptr);
    EXPECT_EQ(F::maScreens[4], static_cast<BaseScreen*>(F::mWorldScreen)) << "after the challenge results";
    // The flow's pointer does not tell which class was made, so the cast checks that the level's
    // own pause screen came out of the maker.
    EXPECT_NE(dynamic_cast<PauseScreen*>(F::mPauseScreen), nullptr);
    EXPECT_EQ(F::maScreens[6], F::mPauseScreen);
    EXPECT_NE(dynamic_cast<LevelLoadScreen*>(F::mLevelLoadScreen), nullptr);
    EXPECT_EQ(F::maScreens[7], F::mLevelLoadScreen);
    EXPECT_EQ(F::mMainScreenFlow->GetScreen(F::E_SCREEN_PAUSE), F::mPauseScreen);
    EXPECT_EQ(F::mMainScreenFlow->GetScreen(F::E_SCREEN_LEVEL_LOAD), F::mLevelLoadScreen);
}

TEST_F(FlowManagerTest, WithoutTheLevelTheFlowHasNoLevelScreensAndItsMovesAskNothing)
{
    // The flow is released first because the maker is asked during Initialize. Taking it away from
    // a flow already made would leave that flow's level screens in place.
    F::Release();
    // Both setters return what was set before. The test keeps the two values to put them back
    // later.
    ILevelScreens* const level = LevelScreens::SetMaker(nullptr);
    IWorldScreenRequests* const world = WorldScreenRequests::SetHandler(nullptr);
    F::Initialize();
    EXPECT_EQ(F::mWorldScreen, nullptr);
    EXPECT_EQ(F::mPauseScreen, nullptr);
    EXPECT_EQ(F::mLevelLoadScreen, nullptr);
    // The 28 screens less the world, pause and level-load screens. The list closes up and holds no
    // null entries in their places.
    EXPECT_EQ(F::maScreens.size(), 25u) << "the other screens, none missing";
    for (BaseScreen* screen : F::maScreens)
        EXPECT_NE(screen, nullptr);
    for (F::EScreenState state : {F::E_SCREEN_WORLD, F::E_SCREEN_PAUSE, F::E_SCREEN_LEVEL_LOAD})
        EXPECT_EQ(F::mMainScreenFlow->GetScreen(state), nullptr) << state;
    Step();
    ASSERT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_START_LOAD);

    // The moves into the level keep the flow where it is: there is no screen to enter.
    testing::internal::CaptureStderr();
    F::StartEventOverlay();
    F::StartPause();
    F::ResumeLevel();
    F::RestartLevel();
    F::StageTryAgain();
    // A screen change takes effect in an update, so without this step a wrongly accepted move
    // would not yet show in the current screen.
    Step();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_START_LOAD);
    EXPECT_NE(log.find("no screen for state"), std::string::npos) << log;

    // The flow made without a level asks the level's world screen nothing, even where the world
    // screen's requests are there.
    WorldScreenRequests::SetHandler(world);
    F::StartPlayingLevel();
    F::StageTryAgain();
    EXPECT_EQ(F::mWorldScreen, nullptr);

    F::Release();
    // The null returned is the maker this test had set, which shows that nothing else replaced it
    // meanwhile. The real maker has to be back before the Initialize that follows.
    EXPECT_EQ(LevelScreens::SetMaker(level), nullptr);
    F::Initialize();
    EXPECT_NE(F::mWorldScreen, nullptr) << "the level's maker back";
}

// No update runs between the moves, so the list shows what the moves ask by themselves, as they
// are called.
TEST_F(FlowManagerTest, TheLevelMovesAskTheWorldScreenInTheFlowManagersOrder)
{
    RecordingWorldScreen recording;
    IWorldScreenRequests* const world = WorldScreenRequests::SetHandler(&recording);
    F::StageTryAgain();
    F::StartPause();
    F::ResumeLevel();
    F::RestartLevel();
    F::StartPlayingLevel();
    F::StartEventOverlay();
    // The recording lives on this test's stack, so the old handler is put back before the check
    // and before the recording goes out of scope.
    WorldScreenRequests::SetHandler(world);
    // Six moves give seven entries, because StageTryAgain makes two requests: first
    // OnStageTryAgain, then StartPlayingStage with the current mode not shown.
    const std::vector<std::string> expected = {
        "OnStageTryAgain", "StartPlayingStage(false)", "PauseLevel",       "ResumeLevel",
        "RestartLevel",    "StartPlayingLevel",        "StartEventOverlay"};
    EXPECT_EQ(recording.maMoves, expected);
}

// The redirect is tried from a snap and from a transition, then with the requirement lifted. The
// connection location is checked as well as the screen, since it is what brings the player back to
// the main menu after signing in.
TEST_F(FlowManagerTest, ASnapToTheMainMenuUnderAFullSignInEndsOnTheInitialConnectScreen)
{
    RequireFullSignIn(true);
    F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_INITIAL_CONNECT);
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);

    // A transition to the main menu becomes a snap: the current screen plays no out-animation.
    RecordingScreen recording;
    // The recording takes the settings state, so the flow calls it when that state is entered and
    // left.
    F::mMainScreenFlow->AddScreen(F::E_SCREEN_SETTINGS, &recording);
    F::SnapToScreen(F::E_SCREEN_SETTINGS);
    Step();
    // The returned value is dropped on purpose: taking the location also clears it. Without this,
    // the later check could pass on the value left by the first redirect.
    F::mInitialConnectScreen->RetrieveConnectionLocation();
    // Entering the sign-in screen counted as the full sign-in under way: it is required again.
    EXPECT_FALSE(mNetwork.GetSilentSignInManager()->RequiresFullSignIn());
    RequireFullSignIn(true);
    F::TransitionToNextScreen(F::E_SCREEN_MAIN_MENU,
                              ScreenTransitions::E_TRANSITION_SAVE_SELECT_TO_MAIN_MENU);
    EXPECT_EQ(recording.miTransitionOuts, 0);
    // Checked before the step, because a transition would begin in the call itself. The recording
    // is left only in the update that follows.
    EXPECT_FALSE(F::mMainScreenFlow->getIsTransitioning());
    Step();
    EXPECT_EQ(recording.miLeaves, 1);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_INITIAL_CONNECT);
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);

    // Without the full sign-in the main menu is reached.
    RequireFullSignIn(false);
    F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU);
}

// The cases run in table order on one flow, each starting from the screen the one before it ended
// on. Resume needs the pause before it, and the counts of 1 hold because SetUp starts the flow and
// the progression counters afresh.
TEST_F(FlowManagerTest, TheNamedMovesReachTheirStates)
{
    // The end screens show the player's name and the event page each level's state: a player with
    // the catalogue's levels (built once for the process, as the game's start builds it).
    Levels::Setup();
    Profile::Reset();
    // Saving is off before the player is added and comes back on only after the test's player has
    // been reset away.
    Profile::DisableSaving(true);
    ASSERT_TRUE(Profile::AddPlayerProfile(u"A"));
    StartMusic();
    MixerInstance& music = *mMusic;
    // Two players with a round score each: the end of the round sets them back to 0.
    Session& session = *Progression::getCurrentSession();
    // The session is shared by the process. Assigning an empty one drops players left by earlier
    // tests and keeps this reference valid.
    session = Session();
    // The first is the profile's player and the session's leader: the progress is its.
    session.AddPlayer(Profile::maPlayerList[0].mPlayerID, u"A");
    session.AddPlayer(PlayerID(u"B"), u"B");
    session.setSessionLeaderID(Profile::maPlayerList[0].mPlayerID);
    session.StartRound();
    // The current player is the first one added, so the 700 points belong to maPlayers[0], where
    // the level-select case looks for them.
    session.AddScoreToCurrentPlayer(700);
    // Each case makes its move, takes one step, compares the current screen with the given state
    // and then runs its own check. A check may step further, which sets the starting point of the
    // next case.
    struct Case {
        const char* what;
        std::function<void()> move;
        F::EScreenState state;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the event overlay starts the level in the world", [] { F::StartEventOverlay(); }, F::E_SCREEN_WORLD,
         [] {
             EXPECT_TRUE(F::IsInGame());
             EXPECT_EQ(F::mWorldScreen->GetCounters().miStartEventOverlay, 1);
             EXPECT_FALSE(F::IsIOSStyleScreen());
             EXPECT_FALSE(F::IsInMenus());
         }},
        {"start playing keeps the world", [] { F::StartPlayingLevel(); }, F::E_SCREEN_WORLD,
         [] { EXPECT_EQ(F::mWorldScreen->GetCounters().miStartPlayingLevel, 1); }},
        {"pause", [] { F::StartPause(); }, F::E_SCREEN_PAUSE,
         [&] {
             EXPECT_TRUE(WorldScreen::mbPauseLevel);
             EXPECT_EQ(music.getState(), MixerInstance::E_STATE_PAUSED);
             EXPECT_TRUE(MusicManager::mDynamicMusicPlayer.getIsPaused());
         }},
        {"resume leaves the flow to the pause screen", [] { F::ResumeLevel(); }, F::E_SCREEN_PAUSE,
         [&] {
             // Resuming undoes the flag and both music pauses at once, although the pause screen
             // is still the current one.
             EXPECT_FALSE(WorldScreen::mbPauseLevel);
             EXPECT_EQ(music.getState(), MixerInstance::E_STATE_PLAYING);
             EXPECT_FALSE(MusicManager::mDynamicMusicPlayer.getIsPaused());
         }},
        {"restart", [] { F::RestartLevel(); }, F::E_SCREEN_WORLD,
         [] {
             EXPECT_EQ(F::mWorldScreen->GetCounters().miRestartLevel, 1);
             EXPECT_EQ(Progression::GetCounters().miRestartLevel, 1);
             EXPECT_FALSE(F::mbIsLeavingZudavOver);
         }},
        {"try the stage again", [] { F::StageTryAgain(); }, F::E_SCREEN_WORLD,
         [] {
             EXPECT_EQ(F::mWorldScreen->GetCounters().miOnStageTryAgain, 1);
             EXPECT_EQ(F::mWorldScreen->GetCounters().miStartPlayingStage, 1);
         }},
        {"front-end load after the level", [] { F::StartFrontEndLoad(); }, F::E_SCREEN_FRONT_END_LOAD,
         [] {
             EXPECT_FALSE(F::IsInGame());
             // The target is read before the load is run. Stepping on to the rewards then shows
             // that the screen leaves to where it said it would.
             EXPECT_EQ(F::mFrontEndLoadScreen->getScreenToLeaveTo(), F::E_SCREEN_REWARDS);
             DrawAndStep();
             EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_REWARDS) << "then on to the rewards";
         }},
        {"quit", [] { F::QuitToStartMenu(); }, F::E_SCREEN_FRONT_END_LOAD,
         [] {
             DrawAndStep();
             EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_MAIN_MENU);
         }},
        {"challenge results", [] { F::StartChallengeResults(ChallengeCompleteScreen::E_RESULTS_SENT); },
         F::E_SCREEN_FRONT_END_LOAD,
         [] {
             // The kind of results is already set while the front end loads, before the challenge
             // screen is entered.
             EXPECT_EQ(F::mChallengeCompleteScreen->getResultsType(),
                       ChallengeCompleteScreen::E_RESULTS_SENT);
             DrawAndStep();
             EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_COMPLETE);
         }},
        {"level select without a filled toll",
         [] { F::StartLevelSelect(ScreenTransitions::E_TRANSITION_SIGN_IN_TO_MAIN_MENU); },
         F::E_SCREEN_EVENT_SELECT,
         [&] {
             // The first player's 700 points have left the round score and stand in the session
             // score: 0 and 700.
             EXPECT_EQ(session.maPlayers[0].miRoundScore, 0);
             EXPECT_EQ(session.maPlayers[0].miSessionScore, 700);
             EXPECT_FALSE(F::mMainScreenFlow->getIsTransitioning()) << "always a snap";
         }},
        {"level select after a filled toll",
         [] {
             // The flag is raised inside the move, not while the table is built, so the case
             // before this one still runs without a filled toll.
             Results::mbTollJustFilled = true;
             F::StartLevelSelect(ScreenTransitions::E_TRANSITION_SIGN_IN_TO_MAIN_MENU);
         },
         F::E_SCREEN_LOCATION_SELECT, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move();
        Step();
        EXPECT_EQ(F::GetCurrentMainScreen(), c.state);
        c.check();
    }
    session = Session();
    Profile::Reset();
    Profile::DisableSaving(false);
}

// The place the player returns to depends on the stored location, the login and the full sign-in
// flag. Each row sets the three and gives the resulting screen, and whether it is reached by an
// animated transition.
TEST_F(FlowManagerTest, LeavingTheSignInFlowReturnsToWhereItWasEntered)
{
    struct Case {
        int location;
        bool fullSignIn;
        bool loggedIn;
        F::EScreenState state;
        bool transition;
    };
    // Location 3 shows the rule. Logged in, it returns to the challenge screen. Not logged in, it
    // falls back to the main menu, and as that row also requires the full sign-in, the redirect
    // turns this into the initial connect screen. Location 6 goes to the settings even with the
    // full sign-in required, since the redirect concerns the main menu.
    const Case cases[] = {
        {0, false, false, F::E_SCREEN_START_LOAD, false},
        {5, false, true, F::E_SCREEN_START_LOAD, false},
        {9, false, true, F::E_SCREEN_START_LOAD, false},
        {1, false, false, F::E_SCREEN_MAIN_MENU, false},
        {2, true, false, F::E_SCREEN_INITIAL_CONNECT, false},
        {6, true, false, F::E_SCREEN_SETTINGS, false},
        {7, false, true, F::E_SCREEN_FERROBY, false},
        {7, false, false, F::E_SCREEN_MAIN_MENU, false},
        // Kinds 17 and 18 have no row: the moves happen without animation.
        {3, false, true, F::E_SCREEN_CHALLENGE_SCREEN, false},
        {4, false, true, F::E_SCREEN_RECOMMENDS, false},
        {3, true, false, F::E_SCREEN_INITIAL_CONNECT, false},
        {4, false, false, F::E_SCREEN_MAIN_MENU, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "location " << c.location << " full " << c.fullSignIn << " logged in " << c.loggedIn);
        // A new flow for each row, stepped onto the start-load screen, so no location, leaving
        // screen or transition carries over from the row before.
        F::Release();
        F::Initialize();
        Step();
        RequireFullSignIn(c.fullSignIn);
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, c.loggedIn);
        F::mInitialConnectScreen->SetConnectionLocation(
            static_cast<InitialConnectScreen::EConnectionLocation>(c.location));
        F::LeaveSignInFlow();
        // This has to be read before the step, which may already end the transition.
        EXPECT_EQ(F::mMainScreenFlow->getIsTransitioning(), c.transition);
        Step();
        EXPECT_EQ(F::GetCurrentMainScreen(), c.state);
        const bool redirected = c.state == F::E_SCREEN_INITIAL_CONNECT;
        EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
                  redirected ? InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU
                             : InitialConnectScreen::E_CONNECTION_LOCATION_NONE)
            << "the location is taken, or set again by the redirect";
    }
}

// Two answers differ during a transition: IsIOSStyleScreen follows the current screen alone, while
// IsInMenus also counts the screen that is still leaving.
TEST_F(FlowManagerTest, TheGameCountsAsInTheMenusWhileTheWorldWaitsForTheMenuToLeave)
{
    RecordingScreen world;
    F::mMainScreenFlow->AddScreen(F::E_SCREEN_WORLD, &world);
    F::TransitionToNextScreen(F::E_SCREEN_WORLD, static_cast<ScreenTransitions::EScreenTransition>(0));
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_WORLD);
    EXPECT_FALSE(F::IsIOSStyleScreen());
    EXPECT_TRUE(F::IsInMenus()) << "the start-load screen is still leaving";
    // Removing the leaving screen by hand ends the wait without playing its animation to the end.
    F::RemoveOldScreen();
    EXPECT_FALSE(F::IsInMenus());
}

// The HUD, the pop-ups and the profile ask through the main screen flow: the flow manager's own
// answers and moves, the sign-in redirect included.
TEST_F(FlowManagerTest, TheMainScreenFlowAnswersAndMovesAsTheFlowManager)
{
    IMainScreenFlow& flow = MainScreenFlow::Get();
    Step();
    EXPECT_TRUE(flow.IsInMenus());
    EXPECT_TRUE(flow.IsIOSStyleScreen());
    EXPECT_FALSE(flow.IsInGame());

    RecordingScreen world;
    // A plain recording screen takes the world's state, so entering it starts no level.
    F::mMainScreenFlow->AddScreen(F::E_SCREEN_WORLD, &world);
    flow.SnapToScreen(ScreenStates::E_SCREEN_WORLD);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_WORLD);
    EXPECT_FALSE(flow.IsIOSStyleScreen());
    EXPECT_FALSE(flow.IsInMenus()) << "a snap leaves no screen behind";
    // The flag is set directly on the flow manager to show that the interface reads the same one.
    // It is put back below, since TearDown does not touch it.
    F::mbInGame = true;
    EXPECT_TRUE(flow.IsInGame());
    F::mbInGame = false;
    flow.SetIsLeavingZudavOver(true);
    EXPECT_TRUE(F::mbIsLeavingZudavOver);
    flow.SetIsLeavingZudavOver(false);
    EXPECT_FALSE(F::mbIsLeavingZudavOver);

    RequireFullSignIn(true);
    flow.SnapToScreen(ScreenStates::E_SCREEN_MAIN_MENU);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_INITIAL_CONNECT) << "the main menu's redirect";
}

// The pad is released between the two presses, so each A reaches the blank screen as a new press.
// The first comes while the screen is not current and must leave the requested screen unchanged.
TEST_F(FlowManagerTest, TheBlankScreenEndsTheLeavingScreenAndOpensTheSettingsOnA)
{
    Xna::Input::GamePadState pressed;
    pressed.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::A));
    InputManager::setShowRealInput(true);

    // Not the current screen: A does nothing.
    F::mpBlankScreen1->Update();
    InputManager::maPadState[0] = pressed;
    F::mpBlankScreen1->Update();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_START_LOAD);

    InputManager::maPadState[0] = Xna::Input::GamePadState();
    F::TransitionToNextScreen(F::E_SCREEN_BLANK_1, ScreenTransitions::E_TRANSITION_SETTINGS_TO_ABOUT);
    // This one step both enters the blank screen and runs its first update, which is why the
    // leaving screen is already gone in the check below.
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_BLANK_1);
    EXPECT_EQ(F::mMainScreenFlow->getLeavingScreen(), nullptr) << "ended on the blank screen's first update";
    InputManager::maPadState[0] = pressed;
    // The press only requests the settings. The next step enters them.
    Step();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_SETTINGS);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_SETTINGS);
}

} // namespace

namespace {

// The text and the count are kept outside the test because the delegate is a free function. They
// last for the whole process, so the test sets the count to 0 before it starts.
vystl::wstring gBrowsingText;
int giBrowsingCalls = 0;
void RecordBrowsing(vystl::wstring text)
{
    gBrowsingText = std::move(text);
    ++giBrowsingCalls;
}
// SystemUIUp returns this flag, so the test can open and close the platform's UI between two
// steps.
bool gbPopUpUp = false;
bool SystemUIUp()
{
    return gbPopUpUp;
}

} // namespace

// The front-end load waits for a drawn frame, then unloads the level, loads the front-end sheets
// and sets the presence once each, and leaves; nothing runs while the platform's UI is up.
TEST_F(FlowManagerTest, TheFrontEndLoadUnloadsOnceAfterADrawnFrameAndLeaves)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    RichPresenceInterface::mSetBrowsingMenusDelegate = &RecordBrowsing;
    HI::SystemUIOpen = &SystemUIUp;
    giBrowsingCalls = 0;
    // The load leaves for the rewards, which read the player's record: a player as after a level.
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    // The unload reaches the world screen through its requests.
    CountingWorldScreen counting;
    // The handler is swapped before the load starts, so the unload reaches the counting object and
    // not the real world screen.
    IWorldScreenRequests* const world = WorldScreenRequests::SetHandler(&counting);
    ASSERT_NE(world, nullptr) << "the world screen gives its own when the program starts";
    F::StartFrontEndLoad();
    Step();
    ASSERT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_FRONT_END_LOAD);
    FrontEndLoadScreen* screen = F::mFrontEndLoadScreen;
    EXPECT_EQ(screen->getScreenState(), FrontEndLoadScreen::E_STATE_LOADING);
    // Several updates pass with the draw count unchanged, which shows that the screen waits for a
    // draw and not for a number of updates.
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_FALSE(screen->getLevelUnloaded()) << "nothing before a drawn frame";
    EXPECT_EQ(giBrowsingCalls, 0);

    gbPopUpUp = true;
    // The frame is drawn while the UI is up, so from here the UI is the one thing holding the load
    // back.
    ++View::miDrawCount;
    Step();
    EXPECT_FALSE(screen->getLevelUnloaded()) << "waits under the platform's UI";
    EXPECT_EQ(counting.miUnloads, 0);
    gbPopUpUp = false;
    // No further draw is needed: the one counted under the UI still serves. The unload, the
    // presence and the sheets all happen in this single update, which also sets the leaving state.
    Step();
    EXPECT_TRUE(screen->getLevelUnloaded());
    EXPECT_EQ(giBrowsingCalls, 1);
    EXPECT_EQ(gBrowsingText, LanguageManager::FindString(StringId::PRESENCE_IN_MENUS));
    EXPECT_TRUE(screen->getFrontEndSheetsLoaded());
    EXPECT_EQ(screen->getScreenState(), FrontEndLoadScreen::E_STATE_LEAVING);
    Step();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_REWARDS);
    EXPECT_EQ(giBrowsingCalls, 1);
    EXPECT_EQ(counting.miUnloads, 1) << "one unload, the world screen's";
    // The counting object is local to this test, so the world screen's own handler is put back
    // before it goes. The two platform hooks are cleared too, as the fixture's TearDown does not
    // reset them.
    WorldScreenRequests::SetHandler(world);
    HI::SystemUIOpen = nullptr;
    RichPresenceInterface::mSetBrowsingMenusDelegate = nullptr;
    Profile::Reset();
}
