/*
 * Runs the pop-up from its history request to the player's choice. The constructor starts the
 * request, and Update polls it in every state and keeps its outcome in two flags, so a history
 * that arrives during the opening slide is shown once the pop-up is waiting. TakeInput turns the
 * frame's input into an item name, which Update stores before it starts the closing animation. A
 * failed request or a lost connection bypasses these states through getIsFinished.
 */
#include "ChallengeHistoryPopUp.h"

#include "XnaInput/Buttons.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/NetworkStateQueries.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace Xna = Microsoft::Xna::Framework;

namespace {

// The play button's beat.
constexpr float K_PULSE_RATE = 1.2f;
// The play button swings between 95 and 105 per cent of its size.
constexpr float K_PULSE_LOW = 0.95f;
constexpr float K_PULSE_HIGH = 1.05f;

} // namespace

void ChallengeHistoryPopUp::Spawn(const vystl::wstring& backItemName, std::int64_t rivalId,
                                  PopUpCallback callback, void* userData, bool showPlay, bool showForfeit,
                                  const vystl::wstring& eventName)
{
    PopUpManager::InternalSpawnPopUp(new ChallengeHistoryPopUp(backItemName, rivalId, callback, userData,
                                                               showPlay, showForfeit, eventName));
}

ChallengeHistoryPopUp::ChallengeHistoryPopUp(const vystl::wstring& backItemName, std::int64_t rivalId,
                                             PopUpCallback callback, void* userData, bool showPlay,
                                             bool showForfeit, const vystl::wstring& eventName)
    : mBackItemName(backItemName)
{
    mpCallback = callback;
    mpUserData = userData;
    mHighlightedItemName = backItemName;
    mChallengeBody.Construct(rivalId, showPlay, showForfeit, eventName);
    mChallengeBody.setHandle(Vector2(0.5f, 0.5f));
    mCentrePosition = Vector2(static_cast<float>(View::getIOSWidth()) * 0.5f,
                              static_cast<float>(View::getIOSHeight()) * 0.5f);
    // Puts the body at the start of its slide, so it does not stand in the centre before the first
    // Update.
    PlaceBody(mAnimator.GetFloat(miSlideInTimeline));
    // Either a request is pending after this or the failure flag is set; with the flag set,
    // getIsFinished is true from the start.
    if (View::mNetworkManager)
        mpHistoryOperation =
            View::mNetworkManager->GetNetworkViewModelManager()->GenerateChallengeHistoryViewModel(rivalId);
    else
        // No network layer to ask: the history cannot come.
        mbHistoryFailed = true;
}

ChallengeHistoryPopUp::~ChallengeHistoryPopUp()
{
    // The view-model manager and the request queue still refer to a pending request: they get it back
    // and delete it when it ends.
    if (mpHistoryOperation) {
        if (View::mNetworkManager)
            View::mNetworkManager->GetNetworkViewModelManager()->ReleaseRequest(mpHistoryOperation);
        else
            delete mpHistoryOperation;
        mpHistoryOperation = nullptr;
    }
    // Done while the body, a member of this object, still exists, since the tree refers to it.
    RemoveFromTree();
}

// Only y moves, and an offset of 0 is the resting place: with the centre at y 300, an offset of
// 200 puts the body at 500.
void ChallengeHistoryPopUp::PlaceBody(float offset)
{
    mChallengeBody.setPosition(Vector2(mCentrePosition.X, mCentrePosition.Y + offset));
}

void ChallengeHistoryPopUp::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mChallengeBody, 0);
}

void ChallengeHistoryPopUp::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    mChallengeBody.RemoveFromTree();
}

// An empty string means no choice, so the back item name given to the constructor must not be
// empty, or going back would go unnoticed.
vystl::wstring ChallengeHistoryPopUp::TakeInput()
{
    if (InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B))
        return mBackItemName;
    const TouchInputState& touches = InputManager::mTouchInputState;
    // Touch point 0 may be read only when there is at least one touch.
    if (touches.GetNumTouchPoints() == 0)
        return vystl::wstring();
    const Vector2 point = touches.GetTouchPoint(0);
    if (mChallengeBody.mBackButton.getVisible() && mChallengeBody.mBackButton.IsPointInsideBounds(point)) {
        View::PlayMenuBack();
        return mBackItemName;
    }
    if (mChallengeBody.mForfeitButton.getVisible() &&
        mChallengeBody.mForfeitButton.IsPointInsideBounds(point)) {
        View::PlayMenuSelect();
        return K_FORFEIT;
    }
    if (mChallengeBody.mPlayButton.getVisible() && mChallengeBody.mPlayButton.IsPointInsideBounds(point)) {
        View::PlayMenuSelect();
        return K_PLAY;
    }
    return vystl::wstring();
}

void ChallengeHistoryPopUp::Update()
{
    mAnimator.Update(View::GetGameTimestep());
    // Scaled about its middle, so the button pulses in place; this runs in every state.
    mChallengeBody.mPlayButton.ScaleWithHandle(Pulse::PulseTime(K_PULSE_RATE, K_PULSE_LOW, K_PULSE_HIGH),
                                               Vector2(0.5f, 0.5f));
    if (mpHistoryOperation && mpHistoryOperation->IsFinished()) {
        if (mpHistoryOperation->IsSuccessful())
            mbHistoryReady = true;
        else
            mbHistoryFailed = true;
        // The outcome is now in the flags, so the operation can go. The null pointer stops both a
        // second poll and a release in the destructor.
        delete mpHistoryOperation;
        mpHistoryOperation = nullptr;
    }
    switch (meState) {
    case E_STATE_OPENING:
        mBacking.setAlpha(mAnimator.GetFloat(miFadeInTimeline));
        PlaceBody(mAnimator.GetFloat(miSlideInTimeline));
        if (mAnimator.HasJustReachedKey(miFadeInTimeline, K_REACHED_IDLE))
            meState = E_STATE_WAITING;
        break;
    case E_STATE_WAITING: {
        // The ready flag stays set, so the second flag is what limits ShowStats to one call.
        if (mbHistoryReady && !mbStatsShown) {
            mChallengeBody.ShowStats();
            mbStatsShown = true;
        }
        if (!mbHistoryReady && !mbStatsShown)
            break;
        // Real input is let through for TakeInput alone and shut off again right after. A return
        // or break added between the two calls would leave it on.
        InputManager::setShowRealInput(true);
        const vystl::wstring choice = TakeInput();
        if (!choice.empty()) {
            mSelectedItemName = choice;
            mHighlightedItemName = choice;
            StartClosing();
        }
        InputManager::setShowRealInput(false);
        break;
    }
    case E_STATE_CLOSING:
        // No input is read while closing, so the first choice is final.
        mBacking.setAlpha(mAnimator.GetFloat(miFadeOutTimeline));
        PlaceBody(mAnimator.GetFloat(miSlideOutTimeline));
        break;
    }
}

bool ChallengeHistoryPopUp::getIsFinished()
{
    // Checked in every state, so a failure or a disconnection ends the pop-up without the closing
    // animation and with no item selected by it.
    if (PopUp::getIsFinished() || mbHistoryFailed)
        return true;
    return View::mNetworkManager != nullptr &&
           View::mNetworkManager->GetNetworkManagerState()->HasDisconnected();
}

} // namespace ZarvoLib
