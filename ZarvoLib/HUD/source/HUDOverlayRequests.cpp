/*
 * Passes its callers' requests on to the HUD and answers questions about it, keeping no result of
 * its own. Each method makes a single call and returns the answer unchanged, so ranges, missing
 * data and repeats are left to the receiver. Calls on mOverlay go to the held overlay; calls
 * written HUDOverlay:: or HUDMessageManager:: use members that need no object, so they act the
 * same whichever HUDOverlayRequests is used. A message is requested first, and the ID that comes
 * back is what IsFinished is later asked about.
 */
#include "ZarvoLibHUD/HUDOverlayRequests.h"

#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"

namespace ZarvoLib {

HUDMessageID HUDOverlayRequests::RequestHUDMessage(HUDMessageData* request)
{
    // The pointer is handed on as it is; nothing here copies or frees the request.
    return HUDOverlay::RequestHUDMessage(request);
}

bool HUDOverlayRequests::IsFinished(const HUDMessageID* id) const
{
    // Asks the message manager directly, while the request itself went in through the overlay.
    return HUDOverlay::mHUDMessageManager.IsFinished(id);
}

bool HUDOverlayRequests::IsHudMessagePlaying() const
{
    return HUDOverlay::IsHudMessagePlaying();
}

bool HUDOverlayRequests::getHasSeenAmbulanceMessage() const
{
    return HUDMessageManager::getHasSeenAmbulanceMessage();
}

bool HUDOverlayRequests::getHasSeenBankVanMessage() const
{
    return HUDMessageManager::getHasSeenBankVanMessage();
}

bool HUDOverlayRequests::getHasSeenPizzaVanMessageMessage() const
{
    return HUDMessageManager::getHasSeenPizzaVanMessageMessage();
}

void HUDOverlayRequests::ClearHUDMessages()
{
    HUDOverlay::ClearHUDMessages();
}

void HUDOverlayRequests::ShowHUDSet(std::u16string_view name)
{
    mOverlay.ShowHUDSet(name);
}

bool HUDOverlayRequests::ShowEscapedMeter()
{
    return mOverlay.ShowEscapedMeter();
}

bool HUDOverlayRequests::IsTimeRemaining(float seconds) const
{
    return mOverlay.IsTimeRemaining(seconds);
}

bool HUDOverlayRequests::TimeUp() const
{
    return mOverlay.TimeUp();
}

void HUDOverlayRequests::AddTimeOn(float seconds)
{
    mOverlay.AddTimeOn(seconds);
}

void HUDOverlayRequests::ReachedThreshold()
{
    mOverlay.ReachedThreshold();
}

void HUDOverlayRequests::ReachedFinalThreshold()
{
    mOverlay.ReachedFinalThreshold();
}

bool HUDOverlayRequests::getCanUpdateThresholds() const
{
    // Reads the arcade meter itself, whereas ReachedThreshold and ReachedFinalThreshold report
    // through the overlay.
    return HUDOverlay::mArcadeMeter.getCanUpdateThresholds();
}

bool HUDOverlayRequests::getArcadeMeterIsShown() const
{
    return HUDOverlay::mArcadeMeter.getIsShown();
}

bool HUDOverlayRequests::getFinishedSuperFeatureScoreAnimationOut() const
{
    return HUDOverlay::mArcadeMeter.getFinishedSuperFeatureScoreAnimationOut();
}

void HUDOverlayRequests::AddCountdown(float time, bool spoken, CountdownType::ECountdownType type)
{
    HUDOverlay::mCountdownQueue.AddCountdown(time, spoken, type);
}

bool HUDOverlayRequests::CountdownFinished(CountdownType::ECountdownType type) const
{
    return HUDOverlay::mCountdownQueue.CountdownFinished(type);
}

void HUDOverlayRequests::AddFeature(EBonusScoreType type, ImageDictionary::EImage image, float iconScale,
                                    bool appearAtOnce)
{
    HUDOverlay::mFeatureScoreStack.AddFeature(type, image, iconScale, appearAtOnce);
}

void HUDOverlayRequests::CancelFeatureScore(EBonusScoreType type)
{
    HUDOverlay::mFeatureScoreStack.CancelFeatureScore(type);
}

bool HUDOverlayRequests::HasWheelOfFortuneJustFinished() const
{
    return HUDOverlay::HasWheelOfFortuneJustFinished();
}

// The reference is passed through without a copy, so a caller that needs the text for longer
// should copy it.
const vystl::wstring& HUDOverlayRequests::WheelOfFortuneChosenFeatureName() const
{
    return HUDOverlay::WheelOfFortuneChosenFeatureName();
}

void HUDOverlayRequests::WheelOfFortuneFinish()
{
    HUDOverlay::WheelOfFortuneFinish();
}

void HUDOverlayRequests::OnSmashbreakerAvailable()
{
    mOverlay.OnSmashbreakerAvailable();
}

void HUDOverlayRequests::OnSmashbreakerUnavailable()
{
    mOverlay.OnSmashbreakerUnavailable();
}

void HUDOverlayRequests::AddSmashbreakerHighlight(float from, float to)
{
    // Both ends go on in the order given; they are neither swapped nor clamped here.
    HUDOverlay::mSmashbreakerBar.AddHighlight(from, to);
}

bool HUDOverlayRequests::getIsInAftermath() const
{
    return mOverlay.getIsInAftermath();
}

void HUDOverlayRequests::AddSpecialVehiclePointer(const ObjectId* id)
{
    HUDOverlay::mSpecialVehiclePointers.AddPointer(id);
}

void HUDOverlayRequests::OnDirectionalPromptSmashbreaker()
{
    HUDOverlay::mIOSDirectionalPrompt.OnSmashbreaker();
}

void HUDOverlayRequests::OnDirectionalPromptNudge()
{
    HUDOverlay::mIOSDirectionalPrompt.OnNudge();
}

void HUDOverlayRequests::OnPlayerReleased()
{
    mOverlay.OnPlayerReleased();
}

void HUDOverlayRequests::AddScore(int points)
{
    // Raises the total that HUDScore counts up to over its next updates. The player's own score,
    // against which the score targets are measured, is not changed by this. With 100 on show and
    // nothing pending, adding 50 sets a goal of 150 and the number then climbs to it.
    HUDOverlay::mHUDScore.AddScore(points);
}

void HUDOverlayRequests::OnVehicleFallingDownHole()
{
    mOverlay.OnVehicleFallingDownHole();
}

void HUDOverlayRequests::OnVehiclePushedOffScreen()
{
    mOverlay.OnVehiclePushedOffScreen();
}

void HUDOverlayRequests::AddZeroScoreHUDText(Vector3 position, bool traffic)
{
    mOverlay.AddZeroScoreHUDText(position, traffic);
}

} // namespace ZarvoLib
