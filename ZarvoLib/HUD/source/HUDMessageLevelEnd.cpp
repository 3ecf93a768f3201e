/*
 * Runs the two messages that close a level and wait for the player, one for a zudav-over and one
 * for a completed arcade level. Both open with a held run of the base's timelines, and Update
 * reads pad, gestures and touches once that has settled. Continue plays the closing run, and the
 * message is finished when the band has shut; zudav-again asks for confirmation and then restarts
 * the level. Pop-up answers come back through static callbacks that carry the message as a plain
 * pointer, so it has to outlive its pop-up.
 */
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"

#include <algorithm>

#include "XnaInput/Buttons.h"
#include "XnaInput/PlayerIndex.h"
#include "ZarvoLibAudio/MenuSounds.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "HUDMessageZeruReziComplete.h"
#include "ZarvoLibHUD/HUDPopUps.h"
#include "HUDMessageZudavOver.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Input::Buttons::A;
using Microsoft::Xna::Framework::Input::Buttons::X;
using Microsoft::Xna::Framework::PlayerIndex::One;

namespace {

constexpr Vector2 K_LEVEL_END_CENTRE_HANDLE{0.5f, 0.5f};
// How far below the screen's middle the buttons sit: the upper one, and the continue button
// under a shown zudav-again button.
constexpr float KF_UPPER_BUTTON_DROP = 150.0f;
constexpr float KF_LOWER_BUTTON_DROP = 250.0f;
// The zudav-over message's layers: band, content, and the lines and buttons.
constexpr int KI_BAND_LAYER = 0;
constexpr int KI_LEVEL_END_CONTENT_LAYER = 1;
constexpr int KI_LEVEL_END_LINE_LAYER = 3;
constexpr int KI_BUTTON_LAYER = 3;
// The level-complete message's buttons go over everything of the banner.
constexpr int KI_COMPLETE_BUTTON_LAYER = 5;
// The main line's distance below the top line in the zudav-over message.
constexpr float KF_MAIN_LINE_DROP = 60.0f;

bool IsInParty()
{
    return PlayerProgressQuery::Get().getIsInParty();
}

bool IsChallenge()
{
    return PlayerProgressQuery::Get().GetCurrentGameModeType() == GameModes::E_GAME_MODE_TYPE_CHALLENGE;
}

// A tap lies inside the shown button, and its touch began after the count of touches given (the
// menu-select sound plays then).
bool IsTouchingButton(const Button& button, unsigned touchesBefore)
{
    const TouchInputState& touches = InputManager::mTouchInputState;
    if (touches.GetNumTouchPoints() <= 0 || !button.getVisible() ||
        !touches.HasTouchBegunSince(touchesBefore) || !button.IsPointInsideBounds(touches.GetTouchPoint(0)))
        return false;
    // The test itself makes the sound, so it stands last in the callers' conditions and is skipped
    // when a pad button or gesture has already answered.
    MenuSounds::PlayMenuSelect();
    return true;
}

} // namespace

HUDMessageLevelEnd::HUDMessageLevelEnd(CGt2dFrame* parent, const char16_t* telemetrySource)
    : HUDMessage(parent), mpTelemetrySource(telemetrySource)
{
    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    mContinueButton.setHandle(K_LEVEL_END_CENTRE_HANDLE);
    mZudavAgainButton.Construct(1.0f);
    mZudavAgainButton.SetText(StringId::BUTTONPROMPT_CRASHAGAIN, Button::E_STYLE_RED, true);
    mZudavAgainButton.setHandle(K_LEVEL_END_CENTRE_HANDLE);
    // Measured after the texts are set. Both buttons get the wider one's width as their minimum,
    // so 220 and 260 both become 260.
    const float width = std::max(mContinueButton.getInnerSize().X, mZudavAgainButton.getInnerSize().X);
    mContinueButton.SetMinWidth(width);
    mZudavAgainButton.SetMinWidth(width);
}

HUDMessageLevelEnd::~HUDMessageLevelEnd()
{
    mContinueButton.Destruct();
    mZudavAgainButton.Destruct();
}

bool HUDMessageLevelEnd::IsWaiting()
{
    return HasReachedMessageIn() && !mbLeaving;
}

bool HUDMessageLevelEnd::getAllowInput()
{
    return IsWaiting();
}

// The held opening's band timeline also runs out, at 0.4 s with the band open, so its end counts
// just when mbLeaving shows that the closing run is playing.
bool HUDMessageLevelEnd::IsFinished()
{
    return mAnimator.IsFinished(miBackgroundTimeline) && mbLeaving;
}

// Depends on whether zudav-again is visible, so that has to be settled first. On a 1280 by 720
// screen it goes to (640, 510) and continue to (640, 610); without it continue moves up to (640,
// 510).
void HUDMessageLevelEnd::PlaceButtons()
{
    const float x = static_cast<float>(HostScreen::getConsoleWidth()) * 0.5f;
    const float middle = static_cast<float>(HostScreen::getConsoleHeight()) * 0.5f;
    if (mZudavAgainButton.getVisible()) {
        mZudavAgainButton.setPosition(Vector2(x, middle + KF_UPPER_BUTTON_DROP));
        mContinueButton.setPosition(Vector2(x, middle + KF_LOWER_BUTTON_DROP));
    } else {
        mContinueButton.setPosition(Vector2(x, middle + KF_UPPER_BUTTON_DROP));
    }
}

// The buttons hang on the message and not on the content frame, so ScaleContent does not resize
// them. They take the same scale here and borrow the top line's fade-in.
void HUDMessageLevelEnd::AnimateButtons(float scale)
{
    const float alpha = mAnimator.GetFloat(miTopLineAlphaTimeline);
    for (Button* button : {&mContinueButton, &mZudavAgainButton}) {
        button->setAlpha(alpha);
        button->setScaleFloat(scale);
    }
}

void HUDMessageLevelEnd::StartTakingTouches()
{
    muTouchesWhenShown = InputManager::mTouchInputState.GetTouchesBegun();
    muTouchesWhenSettled = muTouchesWhenShown;
    mbTookInput = false;
}

void HUDMessageLevelEnd::Update()
{
    // Clearing the flag makes the touch count be taken afresh when input opens again, for example
    // after a pop-up over the zudav-over message has closed.
    if (!getAllowInput()) {
        mbTookInput = false;
        return;
    }
    // Settled from this frame on: a touch already down (a tap on the wrecks under the message) is
    // no answer to its question.
    if (!mbTookInput) {
        mbTookInput = true;
        muTouchesWhenSettled = InputManager::mTouchInputState.GetTouchesBegun();
    }
    const bool natural = PlayerProgressQuery::Get().getIsUsingNaturalInput();
    const NaturalInputState& gestures = InputManager::GetNaturalInputState();
    const bool handsAboveHead = natural && gestures.getJustHandsAboveHead();
    const bool jump = natural && gestures.getJustJumping();

    // Continue accepts touches begun since the message was shown, zudav-again just those begun
    // since it settled. With counts of 7 at showing and 8 at settling, the eighth touch can still
    // press continue if held, but cannot ask for a restart.
    if (InputManager::ButtonJustPressed(One, A) || handsAboveHead ||
        IsTouchingButton(mContinueButton, muTouchesWhenShown)) {
        // With natural input outside a party the pad pop-up comes first. Otherwise its callback is
        // called directly, and since that ignores the choice, the text passed has no effect.
        if (natural && !IsInParty()) {
            MainScreenFlow::Get().SetIsLeavingZudavOver(true);
            MainScreenFlow::Get().SpawnPadRequiredPopUp(&HUDMessageLevelEnd::OnPadRequiredPopUpFinished,
                                                        this);
        } else {
            OnPadRequiredPopUpFinished(u"ok", this);
        }
        return;
    }
    if (InputManager::ButtonJustPressed(One, X) || jump ||
        IsTouchingButton(mZudavAgainButton, muTouchesWhenSettled)) {
        // The pad button and the jump do not look at the button themselves, so its visibility is
        // checked here for them.
        if (mZudavAgainButton.getVisible())
            SpawnRestartPopUp();
    }
}

// OnRestartPopUpFinished compares the choice with these strings. Raised hands cancel here,
// although in Update they mean continue; a jump leads towards the restart in both.
void HUDMessageLevelEnd::SpawnRestartPopUp()
{
    vystl::vector<PopupMenuItem> items;
    items.push_back(PopupMenuItem{u"restart", StringId::MENU_YES});
    items.push_back(PopupMenuItem{u"cancel", StringId::MENU_NO});
    vystl::vector<MotionOption> options;
    if (PlayerProgressQuery::Get().getIsUsingNaturalInput()) {
        options.push_back(MotionOption{u"restart", NaturalInputState::E_GESTURE_JUMP});
        options.push_back(MotionOption{u"cancel", NaturalInputState::E_GESTURE_HANDS_ABOVE_HEAD});
    }
    HUDPopUps::SpawnPopUp(StringId::CONFIRM_RESTART_LOSE_PROGRESS, StringId::EMPTY_STRING, items, u"cancel",
                          u"cancel", &HUDMessageLevelEnd::OnRestartPopUpFinished, this, options);
}

void HUDMessageLevelEnd::OnRestartPopUpFinished(vystl::wstring choice, void* message)
{
    if (choice != u"restart")
        return;
    const auto* self = static_cast<HUDMessageLevelEnd*>(message);
    // Sent before RestartLevel, so that the time played is read while the level being left is
    // still the current one.
    Network::TelemetryEvent event;
    event.Construct(Network::TelemetryEvent::E_EVENT_LEVEL_RESTARTED);
    event.AddStringParameter(u"from", self->mpTelemetrySource);
    event.AddFloatParameter(u"time", WorldScreenObjects::mfTimeSinceStartedPlaying);
    event.Send();
    event.Destruct();
    MainScreenFlow::Get().RestartLevel();
}

// Closes on any answer. The flag and the timelines have to change in the same call: with mbLeaving
// set and the opening's finished band timeline still in place, IsFinished would be true at once.
void HUDMessageLevelEnd::OnPadRequiredPopUpFinished(vystl::wstring /*choice*/, void* message)
{
    auto* self = static_cast<HUDMessageLevelEnd*>(message);
    self->mbLeaving = true;
    self->PlayClosing();
    self->mContinueButton.setVisible(false);
    self->mZudavAgainButton.setVisible(false);
}

// The zudav-over message.

HUDMessageZudavOver::HUDMessageZudavOver(CGt2dFrame* parent) : HUDMessageLevelEnd(parent, u"failed") { }

// Attaches just the parts this message uses; backing, icon, bottom line and spare texts stay out
// of the tree. OnRemoveFromTree has to list the same parts.
void HUDMessageZudavOver::OnAddToTree()
{
    AddChild(&mBackground, KI_BAND_LAYER);
    mContent.AddChild(&mTopLineText, KI_LEVEL_END_LINE_LAYER);
    mContent.AddChild(&mMainLineText, KI_LEVEL_END_LINE_LAYER);
    AddChild(&mContinueButton, KI_BUTTON_LAYER);
    AddChild(&mZudavAgainButton, KI_BUTTON_LAYER);
    AddChild(&mContent, KI_LEVEL_END_CONTENT_LAYER);
    MeasureSizes();
    Arrange();
}

void HUDMessageZudavOver::OnRemoveFromTree()
{
    CGt2dFrame* const parts[] = {&mContent,      &mBackground,     &mTopLineText,
                                 &mMainLineText, &mContinueButton, &mZudavAgainButton};
    for (CGt2dFrame* part : parts)
        part->RemoveFromTree();
    mbShowing = false;
}

void HUDMessageZudavOver::ShowMessage(HUDMessageData* request)
{
    WorldEvents::Tell(&IWorldEventsListener::OnZudavOver);
    mZudavAgainButton.setVisible(!IsChallenge() && !IsInParty());
    mbLeaving = false;
    StartTakingTouches();
    HUDMessage::ShowMessage(request);
    // Comes after the base's ShowMessage, which creates the timelines and fills them with a timed
    // run that would close by itself.
    PlayHeldOpening(0.8f);

    mMainLineText.setHandle(K_LEVEL_END_CENTRE_HANDLE);
    mIconImage.setVisible(false);
    mBackingImage.setVisible(false);
    const int width = HostScreen::getConsoleWidth();
    const int height = HostScreen::getConsoleHeight();
    mContent.setPosition(Vector2(static_cast<float>(width / 2), static_cast<float>(height / 2)));
    mBackground.setPosition(Vector2(0.0f, static_cast<float>(height) * 0.5f));

    mTopLineText.setVisible(true);
    mTopLineText.setHandle(K_LEVEL_END_CENTRE_HANDLE);
    // Arcade replaces the request's top line with the vehicle limit, classic and endless use the
    // empty string, and other modes keep the request's line.
    switch (GameModes::getCurrentGameMode()) {
    case GameModes::E_GAME_MODE_ARCADE:
        mTopLineText.setStringID(StringId::HUDMESSAGE_VEHICLES_ESCAPED);
        mTopLineText.SetStringParam(
            0, LanguageManager::FormatNumber(WorldScreenObjects::getMaxEscapingVehicles()));
        break;
    case GameModes::E_GAME_MODE_CLASSIC:
    case GameModes::E_GAME_MODE_ENDLESS:
        mTopLineText.setStringID(StringId::EMPTY_STRING);
        break;
    default:
        break;
    }
    // With centre handles both lines are centred on half the content's width, the main one 60
    // lower.
    const float halfWidth = mContent.getBoundingBoxSize().X * 0.5f;
    mTopLineText.setPosition(Vector2(halfWidth, 0.0f));
    mMainLineText.setPosition(Vector2(halfWidth, KF_MAIN_LINE_DROP));
    PlaceButtons();
    MeasureSizes();
    Arrange();
}

bool HUDMessageZudavOver::UpdateAnimation(float /*elapsedSeconds*/)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    UpdateWhooshOutAudio();
    const float scale = mAnimator.GetFloat(miScaleTimeline);
    mBackground.setScale(Vector2(1.0f, mAnimator.GetFloat(miBackgroundTimeline)));
    ScaleContent(scale);
    AnimateButtons(scale);
    return IsFinished();
}

// While a pop-up is open the message does not listen, so an answer to the pop-up is not taken for
// an answer to the message.
bool HUDMessageZudavOver::getAllowInput()
{
    return IsWaiting() && !HUDPopUps::getPopUpActive();
}

// The arcade level-complete message.

HUDMessageZeruReziComplete::HUDMessageZeruReziComplete(CGt2dFrame* parent)
    : HUDMessageLevelEnd(parent, u"complete")
{
}

// The buttons go in first because the base's method ends with the layout, which then covers them
// too.
void HUDMessageZeruReziComplete::OnAddToTree()
{
    AddChild(&mContinueButton, KI_COMPLETE_BUTTON_LAYER);
    AddChild(&mZudavAgainButton, KI_COMPLETE_BUTTON_LAYER);
    HUDMessage::OnAddToTree();
}

void HUDMessageZeruReziComplete::OnRemoveFromTree()
{
    mContinueButton.RemoveFromTree();
    mZudavAgainButton.RemoveFromTree();
    HUDMessage::OnRemoveFromTree();
}

void HUDMessageZeruReziComplete::ShowMessage(HUDMessageData* request)
{
    mbLeaving = false;
    mbVoiceOverPlayed = false;
    StartTakingTouches();
    if (IsChallenge())
        mZudavAgainButton.setVisible(false);
    HUDMessage::ShowMessage(request);
    PlayHeldOpening(1.5f);
    PlaceButtons();
}

bool HUDMessageZeruReziComplete::UpdateAnimation(float elapsedSeconds)
{
    // The result is dropped: the base takes the end of the band timeline for the end of the
    // banner, and in the held opening that comes at 0.4 s. IsFinished, which also asks for
    // mbLeaving, decides instead.
    HUDMessage::UpdateAnimation(elapsedSeconds);
    UpdateVoiceOver();
    AnimateButtons(mAnimator.GetFloat(miScaleTimeline));
    return IsFinished();
}

// Queues the voice-over on the first update after a showing; ShowMessage clears the flag for the
// next one.
void HUDMessageZeruReziComplete::UpdateVoiceOver()
{
    if (mbVoiceOverPlayed)
        return;
    mbVoiceOverPlayed = true;
    VoiceOverQueue::AddToQueue(
        new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_REWARDS_NO_NEW_EVENTS), 0));
}

} // namespace ZarvoLib
