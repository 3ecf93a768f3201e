#pragma once
// The HUD's answers to what the world's objects, the vehicles and the features ask of it
// (IHUDRequests): each goes to the HUD overlay it is made for, or to the overlay's shared
// components (its message queue, arcade meter, countdowns, score stack, pointers, prompt, score
// and smashbreaker bar). The world screen makes one for its overlay and gives it to HUDRequests.

#include "ZarvoLibWorld/IHUDRequests.h"

namespace ZarvoLib {

class HUDOverlay;

class HUDOverlayRequests final : public IHUDRequests {
public:
    explicit HUDOverlayRequests(HUDOverlay& overlay) : mOverlay(overlay) { }

    HUDMessageID RequestHUDMessage(HUDMessageData* request) override;
    bool IsFinished(const HUDMessageID* id) const override;
    bool IsHudMessagePlaying() const override;
    bool getHasSeenAmbulanceMessage() const override;
    bool getHasSeenBankVanMessage() const override;
    bool getHasSeenPizzaVanMessageMessage() const override;
    void ClearHUDMessages() override;

    void ShowHUDSet(std::u16string_view name) override;
    bool ShowEscapedMeter() override;
    bool IsTimeRemaining(float seconds) const override;
    bool TimeUp() const override;
    void AddTimeOn(float seconds) override;

    void ReachedThreshold() override;
    void ReachedFinalThreshold() override;
    bool getCanUpdateThresholds() const override;
    bool getArcadeMeterIsShown() const override;
    bool getFinishedSuperFeatureScoreAnimationOut() const override;

    void AddCountdown(float time, bool spoken, CountdownType::ECountdownType type) override;
    bool CountdownFinished(CountdownType::ECountdownType type) const override;
    void AddFeature(EBonusScoreType type, ImageDictionary::EImage image, float iconScale,
                    bool appearAtOnce) override;
    void CancelFeatureScore(EBonusScoreType type) override;

    bool HasWheelOfFortuneJustFinished() const override;
    const vystl::wstring& WheelOfFortuneChosenFeatureName() const override;
    void WheelOfFortuneFinish() override;

    void OnSmashbreakerAvailable() override;
    void OnSmashbreakerUnavailable() override;
    void AddSmashbreakerHighlight(float from, float to) override;
    bool getIsInAftermath() const override;
    void AddSpecialVehiclePointer(const ObjectId* id) override;
    void OnDirectionalPromptSmashbreaker() override;
    void OnDirectionalPromptNudge() override;
    void OnPlayerReleased() override;
    void AddScore(int points) override;
    void OnVehicleFallingDownHole() override;
    void OnVehiclePushedOffScreen() override;
    void AddZeroScoreHUDText(Vector3 position, bool traffic) override;

private:
    HUDOverlay& mOverlay;
};

} // namespace ZarvoLib
