/*
 * Runs a message that opens, holds, and closes only after the player's tap, jump or button press.
 * ShowMessage clears mbLeaving, UpdateAnimation sets it on that input, and IsFinished needs it, so
 * the end of the opening alone cannot finish the message.
 */
#include "ZarvoLibHUD/HUDMessageTryAgain.h"

#include "XnaInput/Buttons.h"
#include "XnaInput/PlayerIndex.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Input::Buttons::A;
using Microsoft::Xna::Framework::PlayerIndex::One;

void HUDMessageTryAgain::ShowMessage(HUDMessageData* request)
{
    mbLeaving = false;
    HUDMessage::ShowMessage(request);
    PlayHeldOpening(1.5f);
}

bool HUDMessageTryAgain::UpdateAnimation(float elapsedSeconds)
{
    // Sampled before the base moves the animator, so the world's flag is cleared on the change to
    // finished and not on later frames.
    const bool wasFinished = IsFinished();
    HUDMessage::UpdateAnimation(elapsedSeconds);
    if (!wasFinished && IsFinished())
        WorldScreenObjects::setShowingTryAgainMessage(false);

    const bool jump = PlayerProgressQuery::Get().getIsUsingNaturalInput() &&
                      InputManager::GetNaturalInputState().getIsJumping();
    // Input during the opening is ignored, and mbLeaving keeps a held finger from restarting the
    // closing each frame.
    if (HasReachedMessageIn() && !mbLeaving) {
        // Any finger on the screen counts, held or new.
        const bool tap = InputManager::ButtonJustPressed(One, A) || jump ||
                         InputManager::mTouchInputState.GetNumTouchPoints() > 0;
        if (tap) {
            mbLeaving = true;
            PlayClosing();
        }
    }
    return IsFinished();
}

bool HUDMessageTryAgain::IsFinished()
{
    return mAnimator.IsFinished(miBackgroundTimeline) && mbLeaving;
}

} // namespace ZarvoLib
