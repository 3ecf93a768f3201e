/*
 * Answers the prompts' questions by passing each one on to the static state of the world screen,
 * the HUD, the features, the progression and the profile. A single object with no fields does
 * this, so an answer is read fresh at the moment of the call and nothing has to be reset between
 * levels. Where the vehicle or the profile player is missing, the answer falls back to 0.
 */
#include "WorldScreenPromptsQuery.h"

#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ZarvoLib {

namespace {

class Query final : public IPromptsQuery {
public:
    int GetGameMode() const override { return Progression::getCurrentGameMode(); }
    bool IsWheelOfFortunePlaying() const override { return HUDOverlay::IsWheelOfFortunePlaying(); }
    bool IsZudavOverDetected() const override { return WorldScreen::IsZudavOverDetected(); }
    bool IsTimeRemaining(float seconds) const override
    {
        return WorldScreen::mHUDOverlay.IsTimeRemaining(seconds);
    }
    int GetThresholdIndex() const override { return FeatureThresholdManager::GetThresholdIndex(); }
    bool HasReachedThreshold(int count) const override
    {
        return FeatureThresholdManager::HasReachedThreshold(count);
    }
    bool AreFeaturesActive() const override { return FeatureManager::AreFeaturesActive(); }
    // Goes from the player's vehicle to its smashbreaker and gives 0 when either is absent, so a
    // caller must not divide by the result unchecked.
    float GetSmashbreakerFullTime() const override
    {
        const BasePlayerVehicle* vehicle = WorldScreen::mPlayer.getCurrentPlayerVehicle();
        const Smashbreaker* smashbreaker = vehicle != nullptr ? vehicle->getSmashbreaker() : nullptr;
        return smashbreaker != nullptr ? smashbreaker->getSmashbreakerFullTime() : 0.0f;
    }
    bool IsAftermathDuckingNeeded() const override { return HUDOverlay::mAftermath.getIsDuckingNeeded(); }
    bool IsCameraZooming() const override { return WorldScreen::mCamera.getIsZooming(); }
    // A play without a profile player (the menus skipped) has no stars and keeps no counts.
    int GetTotalStarsWon() const override
    {
        return Profile::CurrentPlayerIsAProfilePlayer() ? Progression::GetTotalStarsWon() : 0;
    }
    int GetPromptVoiceOverTriggers(int kind) const override
    {
        return Profile::CurrentPlayerIsAProfilePlayer() ? Profile::GetPromptVoiceOverTriggers(kind) : 0;
    }
    // Without a profile player the count is dropped silently, and the getter goes on answering 0
    // rather than the value given here.
    void SetPromptVoiceOverTriggers(int kind, int count) override
    {
        if (Profile::CurrentPlayerIsAProfilePlayer())
            Profile::SetPromptVoiceOverTriggers(kind, count);
    }
};

Query gQuery;

} // namespace

// The object is static: callers may keep the pointer but must not delete it.
IPromptsQuery* WorldScreenPromptsQuery()
{
    return &gQuery;
}

} // namespace ZarvoLib
