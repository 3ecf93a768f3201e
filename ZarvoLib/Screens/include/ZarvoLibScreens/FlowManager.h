#pragma once
// The game's main screen flow: creates every main screen once, registers it under its state, owns
// the flow and offers the game's named moves (start a level, pause, resume, restart, leave to the
// front end, to the rewards, to challenge results, back to the level select, out of the sign-in
// flow). Static; main thread only.
//
// The game view calls Initialize once, updates mMainScreenFlow once per step and draws its leaving
// and current screens. Screens request moves at any time between updates; a request takes effect
// in the next update. Screens whose own classes are not built yet stand in as placeholders that
// show their state's name.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWidgets/PopUpItems.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/ScreenFlowManager.h"
#include "ZarvoLibScreens/ScreenTransitions.h"
#include "ZarvoLibHUD/ScreenStates.h"

namespace ZarvoLib {

class AcceptTOSScreen;
class BlankScreen;
class ConnectToFerrobyScreen;
class CreateAccountDescriptionScreen;
class CreateAccountScreen;
class ChallengeCompleteScreen;
class FrontEndLoadScreen;
class IMainScreenFlow;
namespace Network {
class ISignInGame;
} // namespace Network
class InitialConnectScreen;
class ShowTOSScreen;
class StartLoadScreen;
class VehicleSelectScreen;
class WorldScreen;

// The main screen states (EScreenState, E_SCREEN_...) are ScreenStates', so the areas below the
// screens name them there.
class FlowManager : public ScreenStates {
public:
    // Where the next level start was made from; no decision of the flow depends on it. The values
    // callers pass: 0 main menu (and the high scores moving on), 1 high scores, 3 recommends, 4 the
    // challenge tabs, 6 event and vehicle select.
    using ELevelStartLocation = int;

    // The state names, indexed by state value ("" for 29).
    static const char16_t* const KAPC_ENUM_STRINGS[KI_NUM_SCREEN_STATES];

    // What the HUD, the pop-ups and the profile ask of the main screen flow, answering from the
    // flow manager; it lasts the program.
    static IMainScreenFlow& ScreenFlow();
    // What the silent sign-in asks of the flow (the screen showing, the save profile whose account
    // it is, the connect message seen), answering from it; it lasts the program.
    static Network::ISignInGame& SignInAnswers();
    // Puts the vehicle select screen's highlight back to the start, while the screens exist (what
    // loading the players asks of it, through Profile's vehicle selection reset).
    static void ResetVehicleSelection();

    // Creates and registers every screen and the main flow (once; a second call keeps the first),
    // then requests the start-load screen, which the first update enters.
    static void Initialize();
    // Deletes the main flow and every screen (tests that start the game again).
    static void Release();

    // Requests a move without animation. A request for the main menu while a full sign-in is
    // required goes to the initial-connect screen instead (connection location: main menu).
    static void SnapToScreen(EScreenState state);
    // Requests an animated move (the current screen plays the kind's out-animation at once); the
    // main-menu redirect above turns it into a snap. A kind without a row is a move without
    // animation.
    static void TransitionToNextScreen(EScreenState state, ScreenTransitions::EScreenTransition kind);
    // Ends the leaving screen; called by the incoming screen once its in-animation idles.
    static void RemoveOldScreen();

    static EScreenState GetCurrentMainScreen();
    static EScreenState GetNextMainScreen();
    // The current state is not the world.
    static bool IsIOSStyleScreen();
    // The current state is not the world, or it is and the previous screen is still leaving.
    static bool IsInMenus();
    static bool IsInGame() { return mbInGame; }
    static void SetIsLeavingZudavOver(bool leaving) { mbIsLeavingZudavOver = leaving; }
    static void setLevelStartLocation(ELevelStartLocation location) { privateLevelStartLocation = location; }
    static ELevelStartLocation getLevelStartLocation() { return privateLevelStartLocation; }

    // The named moves.
    // The world screen retries its stage.
    static void StageTryAgain();
    // Pauses the level and the music and snaps to the pause screen.
    static void StartPause();
    // Snaps to the location select after a level that filled a location's toll, else to the event
    // select; always a snap, whatever the kind.
    static void StartLevelSelect(ScreenTransitions::EScreenTransition kind);
    // Leaves the level through the front-end load to the main menu.
    static void QuitToStartMenu();
    // Leaves the finished level through the front-end load to the rewards.
    static void StartFrontEndLoad();
    // Leaves the level through the front-end load to the challenge results of that type.
    static void StartChallengeResults(int resultsType);
    // Resumes the music and the level; the pause screen moves the flow back itself.
    static void ResumeLevel();
    static void RestartLevel();
    static void StartPlayingLevel();
    // Snaps to the world, whose overlay flow opens with the event card.
    static void StartEventOverlay();
    // Returns from the sign-in flow to where it was entered from.
    static void LeaveSignInFlow();
    // The pad-required message with one "ok" entry; the pop-up system reports the choice.
    static void SpawnPadRequiredPopUp(PopUpCallback callback, void* userData);

    static ScreenFlowManager<EScreenState>* mMainScreenFlow;
    // Every created screen once, in creation order: the game view constructs and loads them in
    // this order.
    static vystl::vector<BaseScreen*> maScreens;
    static bool mbInGame;
    static bool mbIsLeavingZudavOver;
    static bool mbIsShowingRaiseArmsPopUp;
    static ELevelStartLocation privateLevelStartLocation;

    // The screens. Those whose classes are not built yet are placeholders.
    static BaseScreen* mCreditsScreen;
    static BaseScreen* mMenuScreen;
    static BaseScreen* mChallengeScreen;
    static ChallengeCompleteScreen* mChallengeCompleteScreen;
    static WorldScreen* mWorldScreen;
    static BaseScreen* mSettingsScreen;
    static BaseScreen* mPauseScreen;
    static BaseScreen* mLevelLoadScreen;
    static StartLoadScreen* mStartLoadScreen;
    static InitialConnectScreen* mInitialConnectScreen;
    static ConnectToFerrobyScreen* mConnectToFerrobyScreen;
    static AcceptTOSScreen* mAcceptTOSScreen;
    static ShowTOSScreen* mShowTOSScreen;
    static CreateAccountDescriptionScreen* mCreateAccountDescriptionScreen;
    static CreateAccountScreen* mCreateAccountScreen;
    // Registered under its state but never created.
    static BaseScreen* mAssociateAccountScreen;
    static VehicleSelectScreen* mVehicleSelectScreen;
    static BaseScreen* mRewardScreen;
    static BaseScreen* mHiScoreScreen;
    static FrontEndLoadScreen* mFrontEndLoadScreen;
    static BaseScreen* mRecommendsScreen;
    static BaseScreen* mAutosaveScreen;
    static BlankScreen* mpBlankScreen1;
    static BaseScreen* mpAboutScreen;
    static BaseScreen* mAboutScreenDetails;
    static BaseScreen* mLocationSelectScreen;
    static BaseScreen* mpEventSelect;
    static BaseScreen* mFerrobyScreen;
    static BaseScreen* mFriendsRecommendationsScreen;

private:
    // The main menu redirect: true (and the initial connect requested) when a full sign-in is
    // required.
    static bool RedirectToSignIn();
    static bool RequiresFullSignIn();
    static bool IsLoggedInToServers();
    static void ResumeMusic();
};

} // namespace ZarvoLib
