/*
 * Turns the status polled from the platform's hooks into show, take-text and hide requests, and
 * reports each change of the enabled flag through one callback.
 */
#include "XnaCustom/OnscreenKeyboard.h"

#include "XnaHardware/HardwareInterface.h"

namespace OSKB {

using Microsoft::Xna::Framework::HardwareInterface;

void OnscreenKeyboard::NotifyChange()
{
    if (mpChangeCallback != nullptr)
        mpChangeCallback(mpChangeCallbackArgument);
}

void OnscreenKeyboard::setEnabled(bool enabled)
{
    if (enabled == mbEnabled)
        return;
    mbEnabled = enabled;
    NotifyChange();
}

void OnscreenKeyboard::Update()
{
    const int status = HardwareInterface::GetVirtualKeyboardStateFunction();
    // Read before any request below, so the update that asks for the keyboard still leaves -1
    // here.
    miExitState = status;
    switch (status) {
    case -1:
        if (mbEnabled)
            HardwareInterface::ShowVirtualKeyboardFunction(miPlayerIndex, mPrompt, mText, meEntryBoxType == 1,
                                                           meEntryBoxType == 2, miMaxCharacters);
        break;
    case 1:
        mText = HardwareInterface::GetVirtualKeyboardTextFunction();
        [[fallthrough]];
    case 2:
        HardwareInterface::HideVirtualKeyboardFunction();
        if (mbEnabled) {
            // Cleared before the callback, which therefore already sees the new flag, text and
            // exit state.
            mbEnabled = false;
            NotifyChange();
        }
        break;
    default:
        break;
    }
}

} // namespace OSKB
