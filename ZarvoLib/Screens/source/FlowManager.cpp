/*
 * Creates the game's screens, registers them with one ScreenFlowManager and turns game events such
 * as pause, restart, quit or the end of the sign-in into moves between them. All state is static:
 * Initialize must run before most calls that move a screen, and Release deletes everything and
 * allows a new Initialize. Requests for the main menu through SnapToScreen and
 * TransitionToNextScreen are first tested for a needed sign-in, whereas the functions here that
 * call the flow directly skip that test unless they call RedirectToSignIn themselves. The
 * functions that start or leave a level also keep the in-game flag, the music and the world
 * screen's requests in step with the move.
 */
#include "ZarvoLibScreens/FlowManager.h"

#include "SignInGame.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibHUD/IMainScreenFlow.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/AutosaveScreen.h"
#include "CreditsScreen.h"
#include "BlankScreen.h"
#include "ChallengeCompleteScreen.h"
#include "ChallengeScreen.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "FrontEndLoadScreen.h"
#include "HiScoresScreen.h"
#include "ConnectToFerrobyScreen.h"
#include "CreateAccountDescriptionScreen.h"
#include "CreateAccountScreen.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibScreens/LevelScreens.h"
#include "ShowTOSScreen.h"
#include "EventSelectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"
#include "AboutScreen.h"
#include "AboutScreenDetails.h"
#include "FerrobyScreen.h"
#include "FriendsRecommendationsScreen.h"
#include "RecommendsScreen.h"
#include "SettingsScreen.h"
#include "StartLoadScreen.h"
#include "VehicleSelectScreen.h"
#include "ZarvoLibScreens/WorldScreenRequests.h"
#include "ZarvoLibView/View.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

// The array's size comes from KI_NUM_SCREEN_STATES, not from the list. Raising the count without
// adding a string still compiles and leaves a null pointer in the last slot, so the two must be
// changed together, and a string must go in at its own state's position.
const char16_t* const FlowManager::KAPC_ENUM_STRINGS[KI_NUM_SCREEN_STATES] = {
    u"E_SCREEN_NONE",
    u"E_SCREEN_CREDITS",
    u"E_SCREEN_CHOOSE_PROFILE",
    u"E_SCREEN_TAKE_PICTURE",
    u"E_SCREEN_MAIN_MENU",
    u"E_SCREEN_CHALLENGE_SCREEN",
    u"E_SCREEN_CHALLENGE_COMPLETE",
    u"E_SCREEN_SETTINGS",
    u"E_SCREEN_PAUSE",
    u"E_SCREEN_LEVEL_LOAD",
    u"E_SCREEN_NATURAL_INPUT_HOLD",
    u"E_SCREEN_START_LOAD",
    u"E_SCREEN_WORLD",
    u"E_SCREEN_LEVEL_SELECT",
    u"E_SCREEN_INTERSECTION_SELECT",
    u"E_SCREEN_INITIAL_CONNECT",
    u"E_SCREEN_CONNECT_TO_FERROBY",
    u"E_SCREEN_ACCEPT_TOS",
    u"E_SCREEN_SHOW_TOS",
    u"E_SCREEN_CREATE_ACCOUNT_DESCRIPTION",
    u"E_SCREEN_CREATE_ACCOUNT",
    u"E_SCREEN_ASSOCIATE_ACCOUNT",
    u"E_SCREEN_QUORVEX_SETTINGS",
    u"E_SCREEN_LEVEL_INTRO",
    u"E_SCREEN_VEHICLE_SELECT",
    u"E_SCREEN_BREAKDOWN",
    u"E_SCREEN_REWARDS",
    u"E_SCREEN_HISCORES",
    u"E_SCREEN_FRONT_END_LOAD",
    u"",
    u"E_SCREEN_RECOMMENDS",
    u"E_SCREEN_AUTOSAVE",
    u"E_SCREEN_RATING",
    u"E_SCREEN_ACHIEVEMENTS",
    u"E_SCREEN_BLANK_1",
    u"E_SCREEN_ABOUT",
    u"E_SCREEN_ABOUT_DETAILS",
    u"E_SCREEN_LOCATION_SELECT",
    u"E_SCREEN_EVENT_SELECT",
    u"E_SCREEN_FERROBY",
    u"E_SCREEN_FRIENDS_RECOMMENDATIONS",
};

// Null also means that the screens are not built: Initialize tests it to run only once, and the
// getters below answer E_SCREEN_NONE while it is null.
ScreenFlowManager<FlowManager::EScreenState>* FlowManager::mMainScreenFlow = nullptr;
// Owns the screens. The named pointers below only refer to the same objects, so a screen must be
// listed here exactly once: left out it is never deleted by Release, listed twice it is deleted
// twice.
vystl::vector<BaseScreen*> FlowManager::maScreens;
// Set by StartPlayingLevel and StartEventOverlay, cleared by the moves that leave a level for the
// front end. StartPause leaves it alone, so a paused level still counts as in game.
bool FlowManager::mbInGame = false;
// Goes back to false whenever a level is started or restarted and when an event overlay starts, so
// a value set during one run does not reach the next.
bool FlowManager::mbIsLeavingZudavOver = false;
bool FlowManager::mbIsShowingRaiseArmsPopUp = false;
FlowManager::ELevelStartLocation FlowManager::privateLevelStartLocation = 6;

BaseScreen* FlowManager::mCreditsScreen = nullptr;
BaseScreen* FlowManager::mMenuScreen = nullptr;
BaseScreen* FlowManager::mChallengeScreen = nullptr;
ChallengeCompleteScreen* FlowManager::mChallengeCompleteScreen = nullptr;
WorldScreen* FlowManager::mWorldScreen = nullptr;
BaseScreen* FlowManager::mSettingsScreen = nullptr;
BaseScreen* FlowManager::mPauseScreen = nullptr;
BaseScreen* FlowManager::mLevelLoadScreen = nullptr;
StartLoadScreen* FlowManager::mStartLoadScreen = nullptr;
InitialConnectScreen* FlowManager::mInitialConnectScreen = nullptr;
ConnectToFerrobyScreen* FlowManager::mConnectToFerrobyScreen = nullptr;
AcceptTOSScreen* FlowManager::mAcceptTOSScreen = nullptr;
ShowTOSScreen* FlowManager::mShowTOSScreen = nullptr;
CreateAccountDescriptionScreen* FlowManager::mCreateAccountDescriptionScreen = nullptr;
CreateAccountScreen* FlowManager::mCreateAccountScreen = nullptr;
BaseScreen* FlowManager::mAssociateAccountScreen = nullptr;
VehicleSelectScreen* FlowManager::mVehicleSelectScreen = nullptr;
BaseScreen* FlowManager::mRewardScreen = nullptr;
BaseScreen* FlowManager::mHiScoreScreen = nullptr;
FrontEndLoadScreen* FlowManager::mFrontEndLoadScreen = nullptr;
BaseScreen* FlowManager::mRecommendsScreen = nullptr;
BaseScreen* FlowManager::mAutosaveScreen = nullptr;
BlankScreen* FlowManager::mpBlankScreen1 = nullptr;
BaseScreen* FlowManager::mpAboutScreen = nullptr;
BaseScreen* FlowManager::mAboutScreenDetails = nullptr;
BaseScreen* FlowManager::mLocationSelectScreen = nullptr;
BaseScreen* FlowManager::mpEventSelect = nullptr;
BaseScreen* FlowManager::mFerrobyScreen = nullptr;
BaseScreen* FlowManager::mFriendsRecommendationsScreen = nullptr;

namespace {

using Flow = ScreenFlowManager<FlowManager::EScreenState>;

// The screen type is deduced from the member, so this suits members declared with the concrete
// class. A member of type BaseScreen* would make it construct a plain BaseScreen, which is why
// Initialize creates those screens by hand.
template <class Screen>
Screen* Create(Screen*& member)
{
    member = new Screen();
    FlowManager::maScreens.push_back(member);
    return member;
}

// A screen the level made, listed with the others; none without a level.
BaseScreen* Listed(BaseScreen* screen)
{
    // Null is kept out of maScreens but still returned, so the caller's member and the flow's
    // entry become null as well.
    if (screen)
        FlowManager::maScreens.push_back(screen);
    return screen;
}

// The HUD, the pop-ups and the profile ask where the flow is and make their moves through the
// main screen flow, from the program's start.
class FlowManagerScreenFlow final : public IMainScreenFlow {
public:
    // The adapter keeps no state of its own; every answer is read from FlowManager at the moment
    // of the call, so it stays right across Release and a new Initialize.
    bool IsInGame() const override { return FlowManager::IsInGame(); }
    bool IsInMenus() const override { return FlowManager::IsInMenus(); }
    bool IsIOSStyleScreen() const override { return FlowManager::IsIOSStyleScreen(); }
    // Goes through FlowManager's own SnapToScreen, so a main menu request from the HUD, a pop-up
    // or the profile can also end in the sign-in.
    void SnapToScreen(ScreenStates::EScreenState state) override { FlowManager::SnapToScreen(state); }
    void SetIsLeavingZudavOver(bool leaving) override { FlowManager::SetIsLeavingZudavOver(leaving); }
    void SpawnPadRequiredPopUp(PopUpCallback callback, void* userData) override
    {
        FlowManager::SpawnPadRequiredPopUp(callback, userData);
    }
    void RestartLevel() override { FlowManager::RestartLevel(); }
};

FlowManagerScreenFlow gFlowManagerScreenFlow;

} // namespace

IMainScreenFlow& FlowManager::ScreenFlow()
{
    // The object lives at namespace scope and is not touched by Release, so the reference can be
    // kept for the whole run of the program.
    return gFlowManagerScreenFlow;
}

Network::ISignInGame& FlowManager::SignInAnswers()
{
    // Dereferenced without a test: GetSignInGame must give an object by the time this is called.
    return *GetSignInGame();
}

void FlowManager::ResetVehicleSelection()
{
    // Before Initialize and after Release the pointer is null and there is no selection to reset.
    if (mVehicleSelectScreen)
        mVehicleSelectScreen->ResetSelection();
}

void FlowManager::Initialize()
{
    // A second call without a Release in between changes nothing: the screens, their state and the
    // current screen all stay.
    if (mMainScreenFlow)
        return;
    privateLevelStartLocation = 6;

    maScreens.clear();
    mCreditsScreen = new CreditsScreen();
    maScreens.push_back(mCreditsScreen);
    mMenuScreen = new MainMenuScreen();
    maScreens.push_back(mMenuScreen);
    mChallengeScreen = new ChallengeScreen();
    maScreens.push_back(mChallengeScreen);
    Create(mChallengeCompleteScreen);
    ILevelScreens& level = LevelScreens::Get();
    // Kept as a BaseScreen pointer in a local, because that is what the list and AddScreen are
    // given below, while mWorldScreen has the type WorldScreen*.
    BaseScreen* const worldScreen = Listed(level.NewWorldScreen(mWorldScreen));
    mSettingsScreen = new SettingsScreen();
    maScreens.push_back(mSettingsScreen);
    mPauseScreen = Listed(level.NewPauseScreen());
    mLevelLoadScreen = Listed(level.NewLevelLoadScreen());
    Create(mStartLoadScreen);
    Create(mInitialConnectScreen);
    Create(mConnectToFerrobyScreen);
    mAcceptTOSScreen = new AcceptTOSScreen();
    maScreens.push_back(mAcceptTOSScreen);
    Create(mShowTOSScreen);
    Create(mCreateAccountDescriptionScreen);
    Create(mCreateAccountScreen);
    Create(mVehicleSelectScreen);
    {
        // Create needs a variable of the concrete type to know what to construct, and
        // mRewardScreen is only a BaseScreen*. The local supplies the type, and the result is
        // converted on assignment.
        RewardScreen* rewards = nullptr;
        mRewardScreen = Create(rewards);
    }
    mHiScoreScreen = new HiScoresScreen();
    maScreens.push_back(mHiScoreScreen);
    Create(mFrontEndLoadScreen);
    mRecommendsScreen = new RecommendsScreen();
    maScreens.push_back(mRecommendsScreen);
    mAutosaveScreen = new AutosaveScreen();
    maScreens.push_back(mAutosaveScreen);
    Create(mpBlankScreen1);
    mpAboutScreen = new AboutScreen();
    maScreens.push_back(mpAboutScreen);
    mAboutScreenDetails = new AboutScreenDetails();
    maScreens.push_back(mAboutScreenDetails);
    mLocationSelectScreen = new LocationSelectScreen();
    maScreens.push_back(mLocationSelectScreen);
    mpEventSelect = new EventSelectScreen();
    maScreens.push_back(mpEventSelect);
    mFerrobyScreen = new FerrobyScreen();
    maScreens.push_back(mFerrobyScreen);
    mFriendsRecommendationsScreen = new FriendsRecommendationsScreen();
    maScreens.push_back(mFriendsRecommendationsScreen);
    // No such screen is created, so the state is registered below with a null screen.
    mAssociateAccountScreen = nullptr;

    // Comes after all screens are made, because each AddScreen call below takes the pointer as it
    // stands at that moment.
    mMainScreenFlow = new Flow(KAPC_ENUM_STRINGS, KI_NUM_SCREEN_STATES);
    Flow& flow = *mMainScreenFlow;
    flow.AddScreen(E_SCREEN_VEHICLE_SELECT, mVehicleSelectScreen);
    flow.AddScreen(E_SCREEN_CREDITS, mCreditsScreen);
    flow.AddScreen(E_SCREEN_MAIN_MENU, mMenuScreen);
    flow.AddScreen(E_SCREEN_CHALLENGE_SCREEN, mChallengeScreen);
    flow.AddScreen(E_SCREEN_CHALLENGE_COMPLETE, mChallengeCompleteScreen);
    flow.AddScreen(E_SCREEN_WORLD, worldScreen);
    flow.AddScreen(E_SCREEN_SETTINGS, mSettingsScreen);
    // Null when the level supplied no pause screen; the world and level load entries can be null
    // in the same way.
    flow.AddScreen(E_SCREEN_PAUSE, mPauseScreen);
    flow.AddScreen(E_SCREEN_LEVEL_LOAD, mLevelLoadScreen);
    flow.AddScreen(E_SCREEN_START_LOAD, mStartLoadScreen);
    flow.AddScreen(E_SCREEN_FRONT_END_LOAD, mFrontEndLoadScreen);
    flow.AddScreen(E_SCREEN_INITIAL_CONNECT, mInitialConnectScreen);
    flow.AddScreen(E_SCREEN_CONNECT_TO_FERROBY, mConnectToFerrobyScreen);
    flow.AddScreen(E_SCREEN_ACCEPT_TOS, mAcceptTOSScreen);
    flow.AddScreen(E_SCREEN_SHOW_TOS, mShowTOSScreen);
    flow.AddScreen(E_SCREEN_CREATE_ACCOUNT_DESCRIPTION, mCreateAccountDescriptionScreen);
    flow.AddScreen(E_SCREEN_CREATE_ACCOUNT, mCreateAccountScreen);
    flow.AddScreen(E_SCREEN_ASSOCIATE_ACCOUNT, mAssociateAccountScreen);
    flow.AddScreen(E_SCREEN_REWARDS, mRewardScreen);
    flow.AddScreen(E_SCREEN_HISCORES, mHiScoreScreen);
    flow.AddScreen(E_SCREEN_RECOMMENDS, mRecommendsScreen);
    flow.AddScreen(E_SCREEN_AUTOSAVE, mAutosaveScreen);
    flow.AddScreen(E_SCREEN_BLANK_1, mpBlankScreen1);
    flow.AddScreen(E_SCREEN_ABOUT, mpAboutScreen);
    flow.AddScreen(E_SCREEN_ABOUT_DETAILS, mAboutScreenDetails);
    flow.AddScreen(E_SCREEN_LOCATION_SELECT, mLocationSelectScreen);
    flow.AddScreen(E_SCREEN_EVENT_SELECT, mpEventSelect);
    flow.AddScreen(E_SCREEN_FERROBY, mFerrobyScreen);
    flow.AddScreen(E_SCREEN_FRIENDS_RECOMMENDATIONS, mFriendsRecommendationsScreen);

    // The start-load screen, without the sign-in test.
    flow.SnapToScreen(E_SCREEN_START_LOAD);

    mbInGame = false;
    mbIsShowingRaiseArmsPopUp = false;
    mbIsLeavingZudavOver = false;
}

void FlowManager::Release()
{
    // Deletes through the base pointer, which relies on BaseScreen's virtual destructor. The flow
    // is still alive during this loop and goes only afterwards.
    for (BaseScreen* screen : maScreens)
        delete screen;
    AnimationDictionary::DropReadyInstances();
    maScreens.clear();
    delete mMainScreenFlow;
    // Lets Initialize build everything again, and makes the getters answer E_SCREEN_NONE instead
    // of reading a deleted flow.
    mMainScreenFlow = nullptr;
    // The objects behind these pointers went with the list above. They are cleared because
    // ResetVehicleSelection and StartFrontEndLoad take a non-null pointer to mean a living screen.
    mCreditsScreen = mMenuScreen = mChallengeScreen = mSettingsScreen = mPauseScreen = mLevelLoadScreen =
        nullptr;
    mAcceptTOSScreen = nullptr;
    mConnectToFerrobyScreen = nullptr;
    mShowTOSScreen = nullptr;
    mCreateAccountDescriptionScreen = nullptr;
    mCreateAccountScreen = nullptr;
    mAssociateAccountScreen = mRewardScreen = nullptr;
    mVehicleSelectScreen = nullptr;
    mHiScoreScreen = mRecommendsScreen = mAutosaveScreen = mpAboutScreen = mAboutScreenDetails = nullptr;
    mLocationSelectScreen = mpEventSelect = mFerrobyScreen = mFriendsRecommendationsScreen = nullptr;
    mChallengeCompleteScreen = nullptr;
    mWorldScreen = nullptr;
    mStartLoadScreen = nullptr;
    mInitialConnectScreen = nullptr;
    mFrontEndLoadScreen = nullptr;
    mpBlankScreen1 = nullptr;
}

bool FlowManager::RequiresFullSignIn()
{
    // Without a network manager no sign-in is demanded, so the main menu stays reachable offline.
    return View::mNetworkManager && View::mNetworkManager->GetSilentSignInManager()->RequiresFullSignIn();
}

bool FlowManager::IsLoggedInToServers()
{
    return View::mNetworkManager && View::mNetworkManager->IsLoggedInToServers();
}

// True means that the flow has already been moved to the sign-in, so a caller must not make its
// own move afterwards. False means that nothing was changed.
bool FlowManager::RedirectToSignIn()
{
    if (!RequiresFullSignIn())
        return false;
    // Set before the move, since LeaveSignInFlow reads it later to choose the screen after the
    // sign-in: here the main menu.
    mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    mMainScreenFlow->SnapToScreen(E_SCREEN_INITIAL_CONNECT);
    return true;
}

void FlowManager::SnapToScreen(EScreenState state)
{
    // Only the main menu is guarded. The test for the state comes first, so a request for any
    // other screen never has the side effect of a redirect.
    if (state == E_SCREEN_MAIN_MENU && RedirectToSignIn())
        return;
    mMainScreenFlow->SnapToScreen(state);
}

void FlowManager::TransitionToNextScreen(EScreenState state, ScreenTransitions::EScreenTransition kind)
{
    // The same guard as in SnapToScreen. A redirect ignores the kind of transition asked for and
    // snaps to the sign-in.
    if (state == E_SCREEN_MAIN_MENU && RedirectToSignIn())
        return;
    mMainScreenFlow->TransitionToNextScreen(state, ScreenTransitions::GetTransition(kind));
}

void FlowManager::RemoveOldScreen()
{
    mMainScreenFlow->RemoveOldScreen();
}

FlowManager::EScreenState FlowManager::GetCurrentMainScreen()
{
    return mMainScreenFlow ? mMainScreenFlow->getCurrentState() : E_SCREEN_NONE;
}

FlowManager::EScreenState FlowManager::GetNextMainScreen()
{
    return mMainScreenFlow ? mMainScreenFlow->getNextState() : E_SCREEN_NONE;
}

bool FlowManager::IsIOSStyleScreen()
{
    // Also true before Initialize, when the current screen is E_SCREEN_NONE.
    return GetCurrentMainScreen() != E_SCREEN_WORLD;
}

bool FlowManager::IsInMenus()
{
    // With the world current, this stays true while another screen is still leaving. The order
    // matters: without a flow the first test is already true, so the null pointer is not followed.
    return GetCurrentMainScreen() != E_SCREEN_WORLD || mMainScreenFlow->getLeavingScreen() != nullptr;
}

void FlowManager::ResumeMusic()
{
    MixerInstance* music = MusicManager::mMusicInstance;
    // Acts only on music that is paused, so callers can use this on every way out of a level,
    // paused or not. The dynamic player is resumed in the same branch.
    if (music && music->getState() == MixerInstance::E_STATE_PAUSED) {
        music->Resume();
        MusicManager::mDynamicMusicPlayer.Resume();
    }
}

void FlowManager::StageTryAgain()
{
    // Works on the world screen alone: no screen move, and the in-game flag and the music stay as
    // they are.
    WorldScreenRequests::Get().OnStageTryAgain();
    WorldScreenRequests::Get().StartPlayingStage(false);
}

void FlowManager::StartPause()
{
    // The level is paused before the pause screen takes over. ResumeLevel is the counterpart for
    // the level and the music.
    WorldScreenRequests::Get().PauseLevel();
    mMainScreenFlow->SnapToScreen(E_SCREEN_PAUSE);
    if (MusicManager::mMusicInstance)
        MusicManager::mMusicInstance->Pause();
    MusicManager::mDynamicMusicPlayer.Pause();
}

void FlowManager::ResumeLevel()
{
    // Makes no screen move, although StartPause made one; taking the pause screen away is up to
    // the caller.
    ResumeMusic();
    WorldScreenRequests::Get().ResumeLevel();
}

void FlowManager::RestartLevel()
{
    // The progression is put back before the world is told to restart. The in-game flag is not set
    // here, so this counts on being called while a level is already in play.
    Progression::RestartLevel();
    WorldScreenRequests::Get().RestartLevel();
    ResumeMusic();
    mMainScreenFlow->SnapToScreen(E_SCREEN_WORLD);
    mbIsLeavingZudavOver = false;
}

void FlowManager::StartPlayingLevel()
{
    // Only starts the level and sets the flags; unlike StartEventOverlay it does not bring up the
    // world screen.
    WorldScreenRequests::Get().StartPlayingLevel();
    mbInGame = true;
    mbIsLeavingZudavOver = false;
}

void FlowManager::StartEventOverlay()
{
    ResumeMusic();
    // The world is made the current screen before it is asked to start the overlay.
    mMainScreenFlow->SnapToScreen(E_SCREEN_WORLD);
    WorldScreenRequests::Get().StartEventOverlay();
    mbInGame = true;
    mbIsLeavingZudavOver = false;
}

void FlowManager::StartFrontEndLoad()
{
    // The music and the flag are dealt with before the null test below, so they are also right
    // when a level runs without screens.
    ResumeMusic();
    mbInGame = false;
    // A level played without the screens built (a feature or world test) has nowhere to go.
    if (mFrontEndLoadScreen == nullptr || mMainScreenFlow == nullptr)
        return;
    // Must be set before the snap, which hands control to the load screen; otherwise that screen
    // would still hold the destination of an earlier load.
    mFrontEndLoadScreen->SetScreenToLeaveTo(E_SCREEN_REWARDS);
    mMainScreenFlow->SnapToScreen(E_SCREEN_FRONT_END_LOAD);
}

void FlowManager::QuitToStartMenu()
{
    ResumeMusic();
    mbInGame = false;
    // Has no null test, unlike StartFrontEndLoad, so the screens must have been built. No sign-in
    // test is made at this point either, as the flow goes to the load screen first.
    mFrontEndLoadScreen->SetScreenToLeaveTo(E_SCREEN_MAIN_MENU);
    mMainScreenFlow->SnapToScreen(E_SCREEN_FRONT_END_LOAD);
}

void FlowManager::StartChallengeResults(int resultsType)
{
    ResumeMusic();
    mbInGame = false;
    // The number is cast without a range check, so the caller must pass a valid EResultsType
    // value. Both it and the destination are set before the load screen takes over.
    mChallengeCompleteScreen->setResultsType(static_cast<ChallengeCompleteScreen::EResultsType>(resultsType));
    mFrontEndLoadScreen->SetScreenToLeaveTo(E_SCREEN_CHALLENGE_COMPLETE);
    mMainScreenFlow->SnapToScreen(E_SCREEN_FRONT_END_LOAD);
}

void FlowManager::StartLevelSelect(ScreenTransitions::EScreenTransition /*kind*/)
{
    ResumeMusic();
    // Needs a current session, as the pointer is used untested. The round is ended before the toll
    // flag is read for the choice below.
    Progression::getCurrentSession()->EndRound();
    // A toll that has just been filled leads to the choice of location; otherwise the player goes
    // on to choose an event.
    mMainScreenFlow->SnapToScreen(Results::mbTollJustFilled ? E_SCREEN_LOCATION_SELECT
                                                            : E_SCREEN_EVENT_SELECT);
    mbInGame = false;
}

void FlowManager::LeaveSignInFlow()
{
    // Taken once into a local, because RedirectToSignIn, which both helpers below can call,
    // overwrites the stored location with the main menu.
    const InitialConnectScreen::EConnectionLocation location =
        mInitialConnectScreen->RetrieveConnectionLocation();
    // Back to the main menu, or into the sign-in again while only a full sign-in can go on.
    const auto toMainMenu = [] {
        if (!RedirectToSignIn())
            mMainScreenFlow->SnapToScreen(E_SCREEN_MAIN_MENU);
    };
    // Into a screen of the online services when logged in; otherwise the sign-in again, or an
    // animated move to the main menu (no second redirect test). Kinds without a row move without
    // animation.
    const auto toOnlineScreen = [](EScreenState state, int kind) {
        // Example for the challenges: logged in, the move uses transition 17. Not logged in but
        // with a full sign-in required, the sign-in opens again, now with the main menu as its
        // destination, so the challenges are not reached after it. In the remaining case the main
        // menu slides in.
        if (IsLoggedInToServers())
            mMainScreenFlow->TransitionToNextScreen(
                state,
                ScreenTransitions::GetTransition(static_cast<ScreenTransitions::EScreenTransition>(kind)));
        else if (!RedirectToSignIn())
            mMainScreenFlow->TransitionToNextScreen(
                E_SCREEN_MAIN_MENU,
                ScreenTransitions::GetTransition(ScreenTransitions::E_TRANSITION_SIGN_IN_TO_MAIN_MENU));
    };
    // Switches on the plain number because case 1 is written as a literal beside the named values.
    switch (static_cast<int>(location)) {
    case 1:
    case InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU:
        toMainMenu();
        break;
    case InitialConnectScreen::E_CONNECTION_LOCATION_CHALLENGES:
        toOnlineScreen(E_SCREEN_CHALLENGE_SCREEN, 17);
        break;
    case InitialConnectScreen::E_CONNECTION_LOCATION_RECOMMENDS:
        toOnlineScreen(E_SCREEN_RECOMMENDS, 18);
        break;
    // The settings open whether or not the login succeeded, and without a redirect.
    case InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS:
        mMainScreenFlow->SnapToScreen(E_SCREEN_SETTINGS);
        break;
    case InitialConnectScreen::E_CONNECTION_LOCATION_FERROBY:
        // Snaps in both cases, so a failed login reaches the main menu without the animation that
        // toOnlineScreen would play.
        if (IsLoggedInToServers())
            mMainScreenFlow->SnapToScreen(E_SCREEN_FERROBY);
        else
            toMainMenu();
        break;
    // A location without a case makes no move, and the flow stays on its current screen.
    default:
        break;
    }
}

void FlowManager::SpawnPadRequiredPopUp(PopUpCallback callback, void* userData)
{
    vystl::vector<PopupMenuItem> items;
    // The one entry's key is repeated in the call below, so renaming it means changing all three
    // places.
    items.push_back(PopupMenuItem{u"ok", StringId::MENU_OK});
    PopUpManager::SpawnPopUp(StringId::POPUP_MOTION_PAD_REQUIRED_TITLE,
                             StringId::POPUP_MOTION_PAD_REQUIRED_COMMENT, items, u"ok", u"ok", callback,
                             userData);
}

} // namespace ZarvoLib
