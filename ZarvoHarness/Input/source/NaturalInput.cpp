/*
 * Copies the adapter's public fields one way into the game's state; nothing is read back or
 * checked here.
 */
#include "ZarvoHarnessInput/NaturalInput.h"

namespace ZarvoHarness {

void NaturalInput::UpdateNaturalInputState(ZarvoLib::NaturalInputState* state) const
{
    state->SetConnected(mbConnected);
    state->SetIsPlayerBound(mbPlayerBound);
    state->SetCursorStates(mCursorPosition, mbCursorPressed, mSecondCursorPosition);
    state->SetSteering(mfSteering);
    state->SetButtonStates(mabButtons[0], mabButtons[1], mabButtons[2], mabButtons[3], mabButtons[4],
                           mabButtons[5], mabButtons[6], mabButtons[7]);
    state->SetCursorUserButtonStates(mbCursorUserButton);
    // The position travels with its limits, and the state clamps it: X 2.0 with limit 0.9 reads
    // back as 0.9.
    state->SetRawPlayerPosition(mRawPlayerPosition, mfHorizontalLimit, mfDepthLimit);
}

} // namespace ZarvoHarness
