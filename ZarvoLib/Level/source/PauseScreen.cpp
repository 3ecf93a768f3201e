/*
 * Runs the pause menu: resume, restart, quit, achievements, settings and a panel of star
 * thresholds that slides in and out. OnEnter builds the frames and the two slide timelines; after
 * that Update places the buttons each frame and acts on the current state. Touches on the menu
 * count only in the idle state, so nothing can be chosen during a transition or while the panel is
 * up. Restart and quit go through a pop-up whose callback does the work, and resuming is left to
 * OnLeave.
 */
#include "ZarvoLibLevel/PauseScreen.h"

#include <algorithm>

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
namespace Input = Microsoft::Xna::Framework::Input;

constexpr int KI_PAUSE_SCREEN_BUTTON_LAYER = 3;
constexpr int KI_BACK_LAYER = 4;
constexpr int KI_PAUSE_SCREEN_PANEL_LAYER = 12;
constexpr float KF_PANEL_SCALE = 0.92f;

bool JustPressed(InputManager::Buttons button)
{
    return InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, button);
}

// Whether this frame's first touch lies inside the frame.
bool Touched(const CGt2dFrame& frame)
{
    // The count is tested first, since point 0 can be read only when there is at least one touch.
    return InputManager::mTouchInputState.GetNumTouchPoints() > 0 &&
           frame.IsPointInsideBounds(InputManager::mTouchInputState.GetTouchPoint(0));
}

bool IsChallenge()
{
    return Progression::GetCurrentGameModeType() == Progression::E_GAME_MODE_TYPE_CHALLENGE;
}

void BuildTextButton(Button& button, StringId::EStringId text, Button::EStyle style, bool sheen,
                     Vector2 handle)
{
    // Taken out of the tree before Construct, because constructing a frame resets its parent. The
    // position is not set here; UpdateAnimation does that.
    button.RemoveFromTree();
    button.Construct(1.0f);
    button.SetText(text, style, sheen);
    button.setHandle(handle);
}

void BuildPicture(CGt2dObjectImage& image, const char16_t* cell)
{
    image.RemoveFromTree();
    // The whole image is replaced by a new one, so press feedback and handle have to be set after
    // this line or they would be lost.
    image = CGt2dObjectImage(TextureSheetManager::GetTexture(cell));
    image.setPressFeedback(true);
    image.setHandle(Vector2(0.5f, 0.5f));
}

} // namespace

PauseScreen::PauseScreen() = default;

PauseScreen::~PauseScreen()
{
    // As members, the frames are destroyed after this body and must be out of the tree by then.
    mStarThresholds.RemoveFromTree();
    mStarsImage.RemoveFromTree();
    mSettingsImage.RemoveFromTree();
    mGameServiceImage.RemoveFromTree();
    mQuitButton.RemoveFromTree();
    mRestartButton.RemoveFromTree();
    mResumeButton.RemoveFromTree();
    mTitleButton.RemoveFromTree();
    mBackButton.RemoveFromTree();
}

void PauseScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    // With K_NO_ANIMATION the current set stays as it is, and only the state changes.
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->Play();
    }
    // Update leaves this state once the animation set idles, or at once if there is no set.
    miState = E_STATE_COMING_IN;
}

void PauseScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->PlayOut(true);
    }
    // Places the buttons now instead of waiting for the next Update.
    UpdateAnimation();
    miState = E_STATE_GOING_OUT;
}

void PauseScreen::OnEnter()
{
    // Without a set there was no transition in to supply one, so the menu starts at rest, ready
    // for input. If a set exists, this is skipped and the state chosen by OnTransitionIn stands.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_PAUSE);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miState = E_STATE_IDLE;
    }
    // The keys are added anew on each visit, so the old timelines go first.
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(mSlideInTimeline);
    mAnimator.AddKey(mSlideInTimeline, 0.0f, KF_PANEL_BELOW);
    // The values are offsets from the panel's resting height. It rises from below, passes its
    // place by 30 at 0.4 s and settles on 0 at 0.5 s.
    mAnimator.AddKey(mSlideInTimeline, 0.4f, -30.0f);
    mAnimator.AddKey(mSlideInTimeline, 0.5f, 0.0f);
    mAnimator.CreateTimeline(mSlideOutTimeline);
    // Starts at 0, where the slide in ends, so the panel does not jump when it is closed.
    mAnimator.AddKey(mSlideOutTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(mSlideOutTimeline, 0.3f, KF_PANEL_BELOW);

    mPanelCentre = Vector2(static_cast<float>(View::getIOSWidth()) * 0.5f + 60.0f,
                           static_cast<float>(View::getIOSHeight()) * 0.5f + 60.0f);
    mStarThresholds.RemoveFromTree();
    mStarThresholds.Construct();
    mStarThresholds.setHandle(Vector2(0.5f, 0.5f));
    // The same offset as the first key of the slide in, so the panel waits out of place until it
    // is called for.
    mStarThresholds.setPosition(Vector2(mPanelCentre.X, mPanelCentre.Y + KF_PANEL_BELOW));
    mStarThresholds.setScaleFloat(KF_PANEL_SCALE);
    AddChild(&mStarThresholds, KI_PAUSE_SCREEN_PANEL_LAYER);

    BuildTextButton(mTitleButton, StringId::PAUSEMENU_TITLE, Button::E_STYLE_TITLE_NAME, false,
                    Vector2(0.0f, 0.0f));
    mTitleButton.setPressFeedback(false);
    BuildTextButton(mResumeButton, StringId::PAUSEMENU_RESUME, Button::E_STYLE_BLACK, true,
                    Vector2(0.5f, 0.5f));
    BuildTextButton(mRestartButton, StringId::PAUSEMENU_RESTART, Button::E_STYLE_BLACK, true,
                    Vector2(0.5f, 0.5f));
    BuildTextButton(mQuitButton, StringId::PAUSEMENU_QUIT_TO_MAIN_MENU, Button::E_STYLE_BLACK, true,
                    Vector2(0.5f, 0.5f));
    // Measured after the texts are set, as the widths depend on them. Widths of 300, 340 and 420
    // give all three buttons a minimum of 420; the title keeps its own.
    const float width = std::max(
        {mResumeButton.getInnerSize().X, mRestartButton.getInnerSize().X, mQuitButton.getInnerSize().X});
    for (Button* button : {&mTitleButton, &mResumeButton, &mRestartButton, &mQuitButton}) {
        if (button != &mTitleButton)
            button->SetMinWidth(width);
        AddChild(button, KI_PAUSE_SCREEN_BUTTON_LAYER);
    }

    BuildPicture(mGameServiceImage, K_GAME_SERVICE_IMAGE);
    BuildPicture(mSettingsImage, K_SETTINGS_IMAGE);
    BuildPicture(mStarsImage, K_STARS_IMAGE);
    for (CGt2dObjectImage* image : {&mGameServiceImage, &mSettingsImage, &mStarsImage})
        AddChild(image, KI_PAUSE_SCREEN_BUTTON_LAYER);

    // The same order as for the other buttons: out of the tree, constructed, then added.
    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    AddChild(&mBackButton, KI_BACK_LAYER);

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
    BaseScreen::OnEnter();
}

void PauseScreen::OnLeave()
{
    // The tree is taken apart before the frames are destructed; OnEnter builds them again.
    RemoveFromTreeRecursively();
    mTitleButton.Destruct();
    mResumeButton.Destruct();
    mRestartButton.Destruct();
    mQuitButton.Destruct();
    mStarThresholds.Destruct();
    mAnimator.ClearAllTimelines();
    BaseScreen::OnLeave();
    // Comes last, when the menu is already torn down. Both conditions are needed: the flag comes
    // from the resume input in UpdateIdle, and the next screen must be the world, so going to the
    // settings does not set the level running.
    if (mbResumeOnLeave && FlowManager::GetNextMainScreen() == FlowManager::E_SCREEN_WORLD)
        FlowManager::ResumeLevel();
}

void PauseScreen::UpdateAnimation()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    // All positions are written again on each call, so a position set elsewhere lasts only until
    // the next update.
    mTitleButton.setPosition(Vector2(158.0f, 80.0f));
    mResumeButton.setPosition(Vector2(588.0f, 250.0f));
    mRestartButton.setPosition(Vector2(588.0f, 370.0f));
    mQuitButton.setPosition(Vector2(588.0f, 490.0f));
    mGameServiceImage.setPosition(Vector2(438.0f, 640.0f));
    mSettingsImage.setPosition(Vector2(588.0f, 640.0f));
    mStarsImage.setPosition(Vector2(738.0f, 640.0f));
    // A friend's challenge cannot be restarted: the other two close up.
    if (IsChallenge()) {
        // Resume moves down from 250 to 310 and quit up from 490 to 430. They stay 120 apart and
        // centred on 370, where the hidden button was.
        mRestartButton.setVisible(false);
        mResumeButton.setPosition(Vector2(588.0f, 310.0f));
        mQuitButton.setPosition(Vector2(588.0f, 430.0f));
    }
}

void PauseScreen::Update()
{
    // Comes before the state is handled, so touches are tested against this frame's positions.
    UpdateAnimation();
    mAnimator.Update(View::GetGameTimestep());
    mBackButton.setVisible(miState == E_STATE_STARS_SHOWN);
    switch (miState) {
    case E_STATE_COMING_IN:
        // A missing animation set counts as finished; otherwise the menu would wait in this state
        // for ever.
        if (mpAnimationSet == nullptr || mpAnimationSet->IsIdling()) {
            miState = E_STATE_IDLE;
            FlowManager::RemoveOldScreen();
        }
        break;
    case E_STATE_IDLE:
        UpdateIdle();
        break;
    case E_STATE_STARS_IN:
        // With a panel centre at Y 420, the key of -30 puts the panel at 390. The position is set
        // before the end is tested, so the last value is applied before the state moves on.
        mStarThresholds.setPosition(
            Vector2(mPanelCentre.X, mPanelCentre.Y + mAnimator.GetFloat(mSlideInTimeline)));
        if (mAnimator.IsFinished(mSlideInTimeline))
            miState = E_STATE_STARS_SHOWN;
        break;
    case E_STATE_STARS_SHOWN:
        // B closes the panel here but resumes the game in the idle state. One state is handled per
        // frame, so a single press cannot do both.
        if (JustPressed(Input::Buttons::B) || mBackButton.HasTouched()) {
            // Reset before playing, so a panel opened a second time slides out from the first key
            // again.
            mAnimator.Reset(mSlideOutTimeline);
            mAnimator.Play(mSlideOutTimeline);
            miState = E_STATE_STARS_OUT;
        }
        break;
    case E_STATE_STARS_OUT:
        mStarThresholds.setPosition(
            Vector2(mPanelCentre.X, mPanelCentre.Y + mAnimator.GetFloat(mSlideOutTimeline)));
        if (mAnimator.IsFinished(mSlideOutTimeline))
            miState = E_STATE_IDLE;
        break;
    // Takes in E_STATE_GOING_OUT: while the menu leaves, the animation still moves but no input is
    // handled.
    default:
        break;
    }
    BaseScreen::Update();
}

void PauseScreen::UpdateIdle()
{
    // The tests form one chain, so at most one action happens per frame and the earlier one wins
    // if two apply.
    if (JustPressed(Input::Buttons::Start) || JustPressed(Input::Buttons::B) || mResumeButton.HasTouched()) {
        View::PlayMenuTransition();
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
        // The level is not resumed here; OnLeave reads this flag when the screen goes.
        mbResumeOnLeave = true;
    } else if (mRestartButton.HasTouched()) {
        SpawnQuitPopUp(E_POPUP_RESTART);
    } else if (Touched(mGameServiceImage)) {
        View::PlayMenuSelect();
        HI::ShowAchievements(0);
        // The wish is noted whether or not the player is signed in; the pop-up is added only when
        // not.
        View::mbWantToShowAchievements = true;
        if (!View::mbSignedIntoGamecentre)
            SpawnAchievementsPopUp();
    } else if (Touched(mSettingsImage)) {
        View::PlayMenuSelect();
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_SETTINGS);
    } else if (Touched(mStarsImage)) {
        View::PlayMenuSelect();
        // The menu buttons stop reacting from the next frame on, until the panel has slid out
        // again.
        miState = E_STATE_STARS_IN;
        mAnimator.Reset(mSlideInTimeline);
        mAnimator.Play(mSlideInTimeline);
    } else if (mQuitButton.HasTouched()) {
        // A challenge gets its own warning and, once confirmed, leads to the challenge results
        // instead of the start menu.
        SpawnQuitPopUp(IsChallenge() ? E_POPUP_QUIT_CHALLENGE : E_POPUP_QUIT);
    }
}

void PauseScreen::SpawnQuitPopUp(EPopupReason reason)
{
    // Kept on the screen because the callback receives only the chosen item and the pointer.
    mePopupReason = reason;
    // Indexed by the reason, so the order here must follow EPopupReason.
    static constexpr StringId::EStringId KA_TITLES[] = {StringId::CONFIRM_RESTART_LOSE_PROGRESS,
                                                        StringId::CONFIRM_QUIT_LOSE_PROGRESS,
                                                        StringId::CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS};
    vystl::vector<PopupMenuItem> items;
    // The names are what the callback compares, not the visible texts. "quit" stands for yes in
    // the restart question as well, so a change here must be made there too.
    items.push_back(PopupMenuItem{u"quit", StringId::MENU_YES});
    items.push_back(PopupMenuItem{u"cancel", StringId::MENU_NO});
    // The callback is a static function, so the screen travels as user data and has to outlive the
    // pop-up.
    PopUpManager::SpawnPopUp(KA_TITLES[reason], StringId::EMPTY_STRING, items, u"cancel", u"cancel",
                             &PauseScreen::OnQuitPopUpFinished, this);
}

void PauseScreen::SpawnAchievementsPopUp()
{
    vystl::vector<PopupMenuItem> items;
    items.push_back(PopupMenuItem{u"okay", StringId::MENU_OK});
    PopUpManager::SpawnPopUp(StringId::EMPTY_STRING, StringId::GAME_CENTRE_POP_UP, items, u"okay", u"okay",
                             &PauseScreen::OnAchievementsPopUpFinished, this);
}

void PauseScreen::OnQuitPopUpFinished(vystl::wstring item, void* userData)
{
    auto* screen = static_cast<PauseScreen*>(userData);
    // Any answer but yes changes nothing, and the menu stays as it was.
    if (item != u"quit" || screen == nullptr)
        return;
    using Network::TelemetryEvent;
    switch (screen->mePopupReason) {
    case E_POPUP_RESTART: {
        // Filled in and sent before the restart, so the time is that of the run being given up.
        TelemetryEvent event;
        event.Construct(TelemetryEvent::E_EVENT_LEVEL_RESTARTED);
        event.AddStringParameter(u"from", u"pause");
        event.AddFloatParameter(u"time", WorldScreen::mfTimeSinceStartedPlaying);
        event.Send();
        // Clears an earlier wish to resume, so OnLeave does not resume a level that is being
        // restarted.
        screen->mbResumeOnLeave = false;
        FlowManager::RestartLevel();
        break;
    }
    case E_POPUP_QUIT: {
        // Name, time and score are read before the level is quit below.
        TelemetryEvent event;
        event.Construct(TelemetryEvent::E_EVENT_LEVEL_QUIT);
        event.AddStringParameter(u"evid", Progression::getCurrentLevelName());
        event.AddFloatParameter(u"time", WorldScreen::mfTimeSinceStartedPlaying);
        event.AddFloatParameter(u"scor", static_cast<float>(WorldScreen::mPlayer.getScore()));
        event.Send();
        Profile::QuitLevel();
        FlowManager::QuitToStartMenu();
        break;
    }
    // This way out sends no telemetry event.
    case E_POPUP_QUIT_CHALLENGE:
        Profile::QuitLevel();
        FlowManager::StartChallengeResults(4);
        break;
    }
}

// There is only one answer and nothing depends on it.
void PauseScreen::OnAchievementsPopUpFinished(vystl::wstring /*item*/, void* /*userData*/) { }

} // namespace ZarvoLib
