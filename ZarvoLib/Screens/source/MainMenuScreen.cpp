/*
 * Runs the main menu as a small state machine that Update steps once a frame. An animated entry
 * begins in OnTransitionIn and waits for the layout to idle, while an entry without one starts
 * idling in OnEnter; both then pass through a single UpdateServerOp step into the idle state,
 * where taps are read. OnEnter hangs the texts, logo, sheens and button, which are members of the
 * screen, on layers of the layout, and OnLeave takes them off again before destructing the texts
 * and the button. Alongside the states, Update polls one page request for the badge's number and
 * keeps the platform's icon out of the way of pop-ups. Since a layer or the whole layout may be
 * missing, the code tests for null before it touches either.
 */
#include "MainMenuScreen.h"

#include "ReleaseRequest.h"

#include <algorithm>

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibWidgets/LayerSheen.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace Input = Microsoft::Xna::Framework::Input;

constexpr float KF_PLAY_TEXT_HEIGHT = 116.0f;
constexpr float KF_PLAY_TEXT_MAX_WIDTH = 210.0f;
constexpr float KF_BADGE_TEXT_HEIGHT = 44.0f;
constexpr float KF_FERROBY_TEXT_HEIGHT = 74.0f;
constexpr float KF_FERROBY_LOGO_SCALE = 0.57f;
// Away from a phone's screen, the more-games button stands this far left of its layer, whose own
// picture is hidden.
constexpr float KF_MORE_GAMES_TABLET_SHIFT = -53.0f;

// The test keeps a track that is already playing from being started over when a button is pressed.
void StartMusicIfStopped()
{
    if (MusicManager::IsMusicStopped())
        MusicManager::InitializeAndPlay();
}

// Centres the child on the layer's handle point, moved by the offset, and adds it to the layer.
void PlaceOnLayer(AnimationLayer* layer, CGt2dFrame& child, Vector2 offset, int childLayer)
{
    // A layout without this layer leaves the child unattached, so it is not drawn, and the rest of
    // the screen still works.
    if (!layer)
        return;
    const Vector2 handle = layer->getHandle();
    const Vector2 size = layer->getOriginalSize();
    // The child takes the layer's own handle, so the two line up at the same relative point. For a
    // 200 by 100 layer with handle (0.5, 0.5) and offset (0, 4), the child lands at (100, 54).
    child.setHandle(handle);
    child.setPosition(Vector2(size.X * handle.X + offset.X, size.Y * handle.Y + offset.Y));
    layer->AddChild(&child, childLayer);
}

// At most one of the platform's logo messages, on every third run (the first included): the
// Ferroby one when it suits the player, else the skills one for a player signed in online.
void ShowLogoMessage()
{
    // Run counts 0, 3 and 6 pass this test; 1, 2, 4 and 5 return here.
    if (HI::GetAppRunCountFunction() % MainMenuScreen::KI_LOGO_MESSAGE_RUNS != 0)
        return;
    // The limit is inclusive: a message displayed 9 times so far is shown a tenth time, and one
    // displayed 10 times is not.
    const auto shownFewTimes = [](const char* key) {
        return HI::GetMessageDisplayCountFunction(key) <= MainMenuScreen::KI_LOGO_MESSAGE_MAX_SHOWN;
    };
    const bool signedIn = HI::IsSignedInToFirstPartyOnline();
    const auto friendsWithGame = Network::NetworkManagerState::mGetNumFirstPartyFriendsWithThisGameDelegate;
    // The delegate may be unset, so it is tested before the call. A signed-in player with no such
    // friends, or one who has already entered the challenge screen, does not get the Ferroby
    // message.
    const bool ferrobyWanted = !signedIn || (friendsWithGame && friendsWithGame() >= 1 &&
                                             !Profile::GetHasPlayerEnteredChallengeScreen());
    // When the Ferroby message is wanted but used up, a signed-in player falls through to the
    // skills message; a player who is not signed in then sees nothing.
    if (ferrobyWanted && shownFewTimes(MainMenuScreen::K_LOGO_MESSAGE_FERROBY))
        HI::ShowPelmarLogoMessage(MainMenuScreen::K_LOGO_MESSAGE_FERROBY, nullptr);
    else if (signedIn && shownFewTimes(MainMenuScreen::K_LOGO_MESSAGE_SKILLS))
        HI::ShowPelmarLogoMessage(MainMenuScreen::K_LOGO_MESSAGE_SKILLS, nullptr);
}

} // namespace

// Shared through the static accessors, so it outlasts a visit to the menu. OnEnter clears it,
// UpdatePageRequest sets it on sending and then overwrites it with the outcome, and a change of
// user clears it again.
bool MainMenuScreen::mbRequestMade = false;

MainMenuScreen::MainMenuScreen()
{
    // Virtual calls do not reach a derived class from a constructor; the qualified name makes
    // plain that this class's version runs.
    MainMenuScreen::Construct();
}

MainMenuScreen::~MainMenuScreen()
{
    AudioMixer::DestroyInstance(mpCollisionSound);
    // These frames are members, and the tree was given their addresses. They are detached here,
    // before member destruction ends their lifetime.
    mPlaySheen.RemoveFromTree();
    mFerrobySheen.RemoveFromTree();
    mFerrobyLogo.RemoveFromTree();
    mBadgeText.RemoveFromTree();
    mFerrobyText.RemoveFromTree();
    mPlayText.RemoveFromTree();
    mMoreGamesButton.RemoveFromTree();
}

void MainMenuScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = 2;
    mbPlayMenuTransition = false;
    mbAchievementsShown = false;
    // release() empties the unique_ptr, so the request is handed to ReleaseRequest instead of
    // being deleted by the pointer. With no request pending, null is passed.
    ReleaseRequest(mpPageRequest.release());
    mpCollisionSound = nullptr;
}

vystl::wstring MainMenuScreen::BadgeText(int count)
{
    // Clamping to two digits is what lets the code below build the text from one division and one
    // remainder. 42 gives "42", 7 gives "7" without a leading zero, 150 gives "99", and a negative
    // count gives "0".
    const int shown = std::clamp(count, 0, 99);
    vystl::wstring text;
    if (shown >= 10)
        text.push_back(static_cast<char16_t>(u'0' + shown / 10));
    text.push_back(static_cast<char16_t>(u'0' + shown % 10));
    return text;
}

void MainMenuScreen::ShowBadge(int count)
{
    // The badge is left as it stands, which after OnEnter means scaled to nothing.
    if (count < 1)
        return;
    mBadgeText.setText(BadgeText(count));
    // The timeline is rewound before it plays, so a second call pops the badge from the start
    // again. Update reads the scale from this timeline.
    mAnimator.Reset(miBadgeTimeline);
    mAnimator.Play(miBadgeTimeline);
}

AnimationLayer* MainMenuScreen::Layer(const char16_t* source) const
{
    // Null covers both a missing layout and a missing layer, so callers need only one test.
    return mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(source) : nullptr;
}

bool MainMenuScreen::Tapped(const AnimationLayer* layer)
{
    // Only touch point 0 counts; further fingers in the same frame are ignored.
    return layer && InputManager::mTouchInputState.GetNumTouchPoints() > 0 &&
           layer->IsPointInsideBounds(InputManager::mTouchInputState.GetTouchPoint(0));
}

void MainMenuScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    // Without an animation the state is left alone, and OnEnter supplies the layout if there is
    // none yet.
    if (animation == K_NO_ANIMATION)
        return;
    SwitchAnimsets(mpAnimationSet, animation);
    if (mpAnimationSet)
        mpAnimationSet->Play();
    // OnEnter looks for this state to decide whether the landing sound is due, so this has to run
    // before it.
    miState = E_STATE_ENTERING;
}

void MainMenuScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet) {
            mpAnimationSet->PlayOut(true);
            mpAnimationSet->Update();
        }
    }
    miState = E_STATE_LEAVING;
    // The request is abandoned: its answer would come to a menu no longer shown.
    ReleaseRequest(mpPageRequest.release());
    // This also clears the hidden-for-pop-up flag, so a pop-up that closes during the exit does
    // not bring the icon back.
    ShowPelmarIcon(false);
}

void MainMenuScreen::OnEnter()
{
    mpCollisionSound = nullptr;
    // With no layout yet, the menu appears already settled: the layout jumps to its idle part and
    // the entering state is skipped, and with it the landing sound.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_MAIN_MENU);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_SERVER_STEP;
    }
    if (mpAnimationSet)
        mpAnimationSet->SetTimeToStopAt(4.0f);

    // Without the font the menu still opens, only without its captions and badge number.
    if (Fonts::m2dHelveticaStdCnBd) {
        float height = KF_PLAY_TEXT_HEIGHT;
        mPlayText.Construct(Fonts::m2dHelveticaStdCnBd, LanguageManager::FindString(StringId::MAINMENU_PLAY),
                            height, CGt2dObjectText::E_TEXT_EFFECT_NONE);
        // Shrinks the caption in steps of 4 until it fits, as a translated word may be wider than
        // the button. From 116 the height can pass through 112 and 108 down to 4, where the second
        // condition ends the loop, so it never reaches zero.
        while (mPlayText.getContentWidth() > KF_PLAY_TEXT_MAX_WIDTH && height > 4.0f) {
            height -= 4.0f;
            mPlayText.setTextHeight(height);
        }
        PlaceOnLayer(Layer(K_PLAY_LAYER), mPlayText, Vector2(0.0f, 4.0f), 5);
        mBadgeText.Construct(Fonts::m2dHelveticaStdCnBd, u"-", KF_BADGE_TEXT_HEIGHT,
                             CGt2dObjectText::E_TEXT_EFFECT_NONE);
        PlaceOnLayer(Layer(K_BADGE_LAYER), mBadgeText, Vector2(0.0f, 0.0f), 1);
        mFerrobyText.Construct(Fonts::m2dHelveticaStdCnBd, K_FERROBY_WORD, KF_FERROBY_TEXT_HEIGHT,
                               CGt2dObjectText::E_TEXT_EFFECT_NONE);
        PlaceOnLayer(Layer(K_FERROBY_LAYER), mFerrobyText, Vector2(42.0f, 2.0f), 5);
    }
    mFerrobyLogo.setImageTexture(UIImageDictionary::GetTexture(K_FERROBY_LOGO_IMAGE));
    mFerrobyLogo.setScaleFloat(KF_FERROBY_LOGO_SCALE);
    PlaceOnLayer(Layer(K_FERROBY_LAYER), mFerrobyLogo, Vector2(-138.0f, 0.0f), 5);
    if (AnimationLayer* badge = Layer(K_BADGE_LAYER))
        badge->setLayer(15);
    // One above the layout's layer, on its layer's place.
    mMoreGamesButton.Construct();
    // The button may still hang in a tree from before, so it is detached before it is added.
    mMoreGamesButton.RemoveFromTree();
    AddChild(&mMoreGamesButton, miAnimationLayer + 1);
    if (AnimationLayer* moreGames = Layer(K_MORE_GAMES_LAYER))
        moreGames->AddFollowerFrame(&mMoreGamesButton);
    for (const char16_t* source : {K_PLAY_LAYER, K_FERROBY_LAYER, K_ACHIEVEMENTS_LAYER, K_SETTINGS_LAYER}) {
        if (AnimationLayer* layer = Layer(source)) {
            layer->setPressFeedback(true);
            layer->setLayer(3);
        }
    }
    PlaceSheenOver(mPlaySheen, Layer(K_PLAY_LAYER), Vector2(12.0f, 6.0f));
    PlaceSheenOver(mFerrobySheen, Layer(K_FERROBY_LAYER), Vector2(105.0f, 6.0f), KI_LAYER_SHEEN_CHILD_LAYER,
                   Vector2(42.0f, 0.0f));
    if (AnimationLayer* pass = Layer(K_TEXTURE_PASS_SOURCE))
        pass->setLayer(2);

    if (View::m2DScene) {
        // Detaching first keeps the screen from being in the scene twice when it is entered while
        // still attached.
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    AudioMixer::CreateInstance(WorldScreenObjects::mAmbienceAudioInstance,
                               AudioDictionary::E_AMBIENCE_GENERIC_TRAFFIC);
    if (MixerInstance* ambience = WorldScreenObjects::mAmbienceAudioInstance) {
        ambience->setIsLooped(true);
        ambience->setPanOption(static_cast<Microsoft::Xna::Framework::Audio::PanOption::EPanOption>(2));
        ambience->Play();
    }

    ReleaseRequest(mpPageRequest.release());
    // Each entry asks for the numbers afresh, whatever became of the last request; clearing the
    // failure flag below also permits a new try after an error.
    mbRequestMade = false;
    mbRequestFailed = false;

    // Both timelines are created anew on each entry, so the earlier ones are dropped first.
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miCollisionTimeline);
    mAnimator.AddKey(miCollisionTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miCollisionTimeline, KF_COLLISION_TIME, 0.0f, K_COLLISION_KEY);
    mAnimator.CreateTimeline(miBadgeTimeline);
    mAnimator.SetType(miBadgeTimeline, Timeline::E_SMOOTH);
    mAnimator.AddKey(miBadgeTimeline, 0.0f, 0.0f);
    // The badge overshoots: it grows from 0 to 1.1 in 0.4 seconds and settles at 1.0 a tenth of a
    // second later.
    mAnimator.AddKey(miBadgeTimeline, 0.4f, 1.1f, "almostFinished");
    mAnimator.AddKey(miBadgeTimeline, 0.5f, 1.0f, "Finished");
    // The number and the layer behind it both start at zero. Update later gives them the same
    // timeline value, so they pop as one.
    mBadgeText.setScaleFloat(0.0f);
    if (AnimationLayer* badge = Layer(K_BADGE_LAYER))
        badge->setScaleFloat(0.0f);
    // Only an animated entry lands the buttons with a bang.
    if (miState == E_STATE_ENTERING)
        mAnimator.Play(miCollisionTimeline);
    BaseScreen::OnEnter();
}

void MainMenuScreen::OnLeave()
{
    ShowPelmarIcon(false);
    mAnimator.ClearAllTimelines();
    AudioMixer::DestroyInstance(WorldScreenObjects::mAmbienceAudioInstance);
    // The children come off the tree before their Destruct calls below, so no frame is torn down
    // while its parent still refers to it. OnEnter constructs them again.
    mPlaySheen.RemoveFromTree();
    mFerrobySheen.RemoveFromTree();
    mFerrobyLogo.RemoveFromTree();
    mPlayText.RemoveFromTree();
    mBadgeText.RemoveFromTree();
    mFerrobyText.RemoveFromTree();
    mMoreGamesButton.RemoveFromTree();
    mPlayText.Destruct();
    mBadgeText.Destruct();
    mFerrobyText.Destruct();
    mMoreGamesButton.Destruct();
    AudioMixer::DestroyInstance(mpCollisionSound);
    mbRequestFailed = false;
    RemoveFromTree();
    BaseScreen::OnLeave();
}

void MainMenuScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    // The animator advances before anything reads it: the badge scale below and the key test in
    // UpdateAudio both depend on this frame's step.
    mAnimator.Update(View::GetGameTimestep());
    AudioMixer::UpdatePlayOnceThenDestroy(mpCollisionSound);
    const float badgeScale = mAnimator.GetFloat(miBadgeTimeline);
    mBadgeText.setScaleFloat(badgeScale);
    if (AnimationLayer* badge = Layer(K_BADGE_LAYER))
        badge->setScaleFloat(badgeScale);
    // Runs after the badge scale was read, so a badge started here first shows its new scale on
    // the next frame.
    UpdatePageRequest();
    UpdatePelmarIconUnderPopUps();

    if (miState == E_STATE_IDLE) {
        UpdateConnectToFerrobyMessage();
        // After a change of user the screen switch is already requested, so the state step is
        // skipped: a tap in the same frame must not ask for a different screen. The other
        // per-frame work still runs.
        if (UpdateSignInChange()) {
            UpdateOffsets();
            UpdateAudio();
            BaseScreen::Update();
            return;
        }
    }
    switch (miState) {
    case E_STATE_ENTERING:
        // The previous screen stays until the entry animation has finished, and only then is
        // removed. A missing layout counts as finished, so the menu cannot get stuck here.
        if (!mpAnimationSet || mpAnimationSet->IsIdling()) {
            miState = E_STATE_SERVER_STEP;
            FlowManager::RemoveOldScreen();
        }
        break;
    case E_STATE_IDLE:
        UpdateIdle();
        break;
    case E_STATE_SERVER_STEP:
        UpdateServerOp();
        break;
    // Play starts the exit animation, and the screen changes once it has stopped, or at once when
    // there is no layout to wait for.
    case E_STATE_PLAYING_OUT:
        if (!mpAnimationSet || mpAnimationSet->IsStopped())
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_LOCATION_SELECT);
        break;
    default:
        break;
    }
    UpdateOffsets();
    UpdateAudio();
    BaseScreen::Update();
}

void MainMenuScreen::UpdatePageRequest()
{
    Network::NetworkManager* network = View::mNetworkManager;
    // One request at most is in flight. While it runs this returns early, and the frame that
    // collects its answer never sends another.
    if (mpPageRequest) {
        if (!mpPageRequest->IsFinished())
            return;
        const bool success = mpPageRequest->IsSuccessful();
        // On success the flag stays set and no further request goes out. On failure it is cleared
        // for its other readers, while mbRequestFailed keeps this menu from asking again every
        // frame until the screen is left or entered again.
        mbRequestMade = success;
        mbRequestFailed = !success;
        ReleaseRequest(mpPageRequest.release());
        if (success && network) {
            const Network::NetworkViewModelManager* models = network->GetNetworkViewModelManager();
            // The badge counts both lists together: 3 recommendations and 2 challenges awaiting
            // the player's turn show "5".
            ShowBadge(static_cast<int>(models->getRecommendationList().size() +
                                       models->getChallengeYourTurnList().size()));
        }
        return;
    }
    // Waits until a silent sign-in is no longer running and a sign-in has succeeded at some time
    // since boot. Until then this is tested again each frame and nothing is sent.
    if (mbRequestMade || mbRequestFailed || !network || !HI::IsSignedInToFirstPartyOnline() ||
        network->GetSilentSignInManager()->IsSignInRunning() || !network->HasEverSignedInThisBoot())
        return;
    mpPageRequest.reset(network->GetNetworkViewModelManager()->GeneratePageViewModels(
        Network::E_PAGE_CONTENTS_FERROBY_NUMBERS));
    mbRequestMade = true;
}

void MainMenuScreen::UpdateAudio()
{
    // The test holds for the moment the key is reached, so the sound is created once per entry
    // instead of on each later frame.
    if (!mAnimator.HasJustReachedKey(miCollisionTimeline, K_COLLISION_KEY))
        return;
    AudioMixer::CreateInstance(mpCollisionSound, K_COLLISION_SOUND);
    if (mpCollisionSound)
        mpCollisionSound->Play();
}

void MainMenuScreen::Play()
{
    FlowManager::setLevelStartLocation(0);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    if (mpAnimationSet)
        mpAnimationSet->PlayOut(true);
    // Leaving the idle state stops UpdateIdle from running, so a second tap during the exit
    // animation cannot start the game again.
    miState = E_STATE_PLAYING_OUT;
    ShowPelmarIcon(false);
    View::PlayMenuSelect();
    StartMusicIfStopped();
}

void MainMenuScreen::ShowPelmarIcon(bool show)
{
    // The wish is recorded even when the icon cannot appear yet. A request to show it while a
    // pop-up hides it changes nothing on screen; UpdatePelmarIconUnderPopUps brings it back once
    // the pop-up closes.
    mbPelmarIconWanted = show;
    if (!show)
        mbPelmarIconHiddenForPopUp = false;
    if (!mbPelmarIconHiddenForPopUp)
        HI::ShowPelmarIcon(show);
}

void MainMenuScreen::UpdatePelmarIconUnderPopUps()
{
    // Acts only when the pop-up state changes, so the platform is not called every frame. The flag
    // remembers that the hiding was done here, so an icon hidden for another reason is not shown
    // when a pop-up closes.
    const bool popUp = PopUpManager::getPopUpActive();
    if (popUp && mbPelmarIconWanted && !mbPelmarIconHiddenForPopUp) {
        mbPelmarIconHiddenForPopUp = true;
        HI::ShowPelmarIcon(false);
    } else if (!popUp && mbPelmarIconHiddenForPopUp) {
        mbPelmarIconHiddenForPopUp = false;
        HI::ShowPelmarIcon(true);
    }
}

void MainMenuScreen::UpdateIdle()
{
    // Compares last frame's value with the present one, which catches the moment the achievements
    // view closes; the stored value is refreshed just below.
    if (mbAchievementsShown && !View::GetIsShowingAchievements())
        ShowPelmarIcon(true);
    mbAchievementsShown = View::GetIsShowingAchievements();
    // The A button counts only in frames without a touch, so one frame cannot trigger both a
    // button press and a tap.
    if (InputManager::mTouchInputState.GetNumTouchPoints() < 1) {
        if (InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, Input::Buttons::A))
            Play();
        return;
    }
    // The first match wins, so where layers overlap a tap still causes a single action.
    if (Tapped(Layer(K_PLAY_LAYER))) {
        Play();
    } else if (Tapped(Layer(K_FERROBY_LAYER))) {
        // A player who is not logged in goes to the connect screen instead, which is told first
        // that the FERROBY button was the starting point.
        if (View::mNetworkManager && View::mNetworkManager->IsLoggedInToServers()) {
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_FERROBY);
            View::PlayMenuSelect();
        } else {
            if (FlowManager::mInitialConnectScreen)
                FlowManager::mInitialConnectScreen->SetConnectionLocation(
                    InitialConnectScreen::E_CONNECTION_LOCATION_FERROBY);
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_INITIAL_CONNECT);
        }
        StartMusicIfStopped();
    } else if (Tapped(Layer(K_ACHIEVEMENTS_LAYER))) {
        View::PlayMenuSelect();
        // Without the platform sign-in there is no view to open, so a pop-up with a single okay
        // choice explains it; no callback is needed, as nothing follows from the answer.
        if (View::mbSignedIntoGamecentre) {
            // The host opens the platform's achievements view over the game.
            mbAchievementsShown = true;
            ShowPelmarIcon(false);
            View::mbWantToShowAchievements = true;
        } else {
            PopUpManager::SpawnPopUp(StringId::EMPTY_STRING, StringId::GAME_CENTRE_POP_UP,
                                     {PopupMenuItem{u"okay", StringId::MENU_OK}}, u"okay", u"okay", nullptr,
                                     this);
        }
    } else if (Tapped(Layer(K_SETTINGS_LAYER))) {
        View::PlayMenuSelect();
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_SETTINGS);
        StartMusicIfStopped();
    } else if (mMoreGamesButton.HasTouched()) {
        View::PlayMenuSelect();
        HI::ShowMoreGames();
    }
}

void MainMenuScreen::UpdateServerOp()
{
    if (!mbAchievementsShown)
        ShowPelmarIcon(true);
    HI::TriggerPelmarMessage();
    ShowLogoMessage();
    // Offered from 6 stars on; with 5 it waits for a later entry, since this step runs once per
    // visit.
    if (!Profile::getSeenRateAppMessage() && Progression::GetTotalStarsWon() >= KI_RATE_ME_STARS) {
        PopUpManager::SpawnPopUp(
            StringId::POP_UP_TITLE_RATE_ME, StringId::EMPTY_STRING, StringId::RATE_APP, {},
            {PopupMenuItem{u"yes", StringId::MENU_YES}, PopupMenuItem{u"no", StringId::MENU_NO}}, u"yes",
            u"yes", &OnShowRatingPopupFinished, this, Color(36, 122, 38, 255), false);
        // Marked as seen when the pop-up is raised, not when it is answered, so a "no" ends the
        // matter as well.
        Profile::setSeenRateAppMessage(true);
    }
    miState = E_STATE_IDLE;
}

void MainMenuScreen::UpdateOffsets()
{
    // This runs after the layout's own update in the frame, so the visibility and scale set here
    // are the last word.
    for (const char16_t* source : {K_LOGO_OFF_LAYER, K_LOGO_ON_LAYER})
        if (AnimationLayer* logo = Layer(source))
            logo->setVisible(false);
    AnimationLayer* play = Layer(K_PLAY_LAYER);
    const auto& touch = InputManager::mTouchInputState;
    // The pulse stays between 0.95 and 1.05 and pauses while a finger is held on the button,
    // leaving the scale alone during a press.
    if (play && miState == E_STATE_IDLE &&
        !(touch.IsHolding() && play->IsPointInsideBounds(touch.GetHoldPoint())))
        play->setScaleFloat(Pulse::PulseTime(1.2f, 0.95f, 1.05f));
    float width = 0.0f, height = 0.0f;
    HI::GetScreenWidthAndHeight(width, height);
    // Exceeding either dimension is enough, but a phone with a large screen is still excluded by
    // the second test: 1024 by 768 on a tablet moves the button, 960 by 640 on a phone does not.
    if ((width > 480.0f || height > 320.0f) && !View::IsAniPhone()) {
        mMoreGamesButton.setPosition(mMoreGamesButton.getPosition() +
                                     Vector2(KF_MORE_GAMES_TABLET_SHIFT, 0.0f));
        if (AnimationLayer* moreGames = Layer(K_MORE_GAMES_LAYER))
            moreGames->setVisible(false);
    }
}

void MainMenuScreen::UpdateConnectToFerrobyMessage()
{
    // Without a current player there is no record to remember the pop-up in.
    if (!Profile::CurrentRecord() || Profile::getSeenConnectToFerrobyMessage() || !View::mNetworkManager ||
        !View::mNetworkManager->GetSilentSignInManager()->RequiresFullSignIn())
        return;
    PopUpManager::SpawnPopUp(
        StringId::POP_UP_TITLE_ENCOURAGE_FERROBY, StringId::EMPTY_STRING,
        StringId::POP_UP_MESSAGE_ENCOURAGE_FERROBY, {},
        {PopupMenuItem{u"yes", StringId::MENU_YES}, PopupMenuItem{u"no", StringId::MENU_NO}}, u"yes", u"yes",
        &OnConnectToFerrobyMessagePopupFinished, this, Color(36, 122, 38, 255), false);
    // Stored as soon as the pop-up is raised; otherwise the next idle frame would raise it again
    // before the player had answered.
    Profile::setSeenConnectToFerrobyMessage(true);
}

bool MainMenuScreen::UpdateSignInChange()
{
    if (!HI::SignInChanged())
        return false;
    // Friends, pictures and the request flag all belong to the previous user, so they are dropped
    // before the player is sent to connect again.
    HI::ResetFriendsList();
    if (View::mNetworkManager)
        View::mNetworkManager->SignedInUserChanged();
    // The pictures belong to the old user's friends.
    if (View::mGamerPicManager)
        View::mGamerPicManager->ClearCache();
    mbRequestMade = false;
    if (FlowManager::mInitialConnectScreen)
        FlowManager::mInitialConnectScreen->SetConnectionLocation(
            InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_INITIAL_CONNECT);
    return true;
}

void MainMenuScreen::OnConnectToFerrobyMessagePopupFinished(vystl::wstring choice, void* /*userData*/)
{
    // Any answer other than "yes" leaves the player on the menu.
    if (choice != u"yes")
        return;
    if (FlowManager::mInitialConnectScreen)
        FlowManager::mInitialConnectScreen->SetConnectionLocation(
            InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_INITIAL_CONNECT);
}

void MainMenuScreen::OnShowRatingPopupFinished(vystl::wstring choice, void* /*userData*/)
{
    if (choice == u"yes")
        HI::ShowAppRatingPageFunction();
}

} // namespace ZarvoLib
