#pragma once
// What the world's objects, the vehicles and the features ask of the HUD above them as play goes
// on: its messages (requested, finished, playing, already seen), its sets, the arcade meter, the
// feature countdowns and score stack, the level's clock, the smashbreaker bar, the special-vehicle
// pointers, the directional prompt, the score and the moments it shows. Every request keeps the
// name of the HUD's own (HUDOverlay::ShowHUDSet, HUDMessageManager::IsFinished, ...). The world
// screen gives its HUD's (HUDRequests::SetHandler); without one these defaults answer, as a HUD that
// shows nothing: every message finished at once (and deleted), no countdown running, time left.

#include <string_view>

#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWorld/CountdownType.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibWorld/HUDMessageID.h"

namespace ZarvoLib {

class ObjectId;

class IHUDRequests {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The set that shows the current game mode's pieces (HUDOverlay::K_CURRENT_MODE).
    static constexpr const char16_t* K_CURRENT_MODE = u"current_mode";
    // Seconds a HUD message shows (HUDMessage::KF_MESSAGE_DURATION).
    static constexpr float KF_MESSAGE_DURATION = 3.0f;

    IHUDRequests() = default;
    IHUDRequests(const IHUDRequests&) = delete;
    IHUDRequests& operator=(const IHUDRequests&) = delete;

    // Messages: the queue owns the request from here on.
    virtual HUDMessageID RequestHUDMessage(HUDMessageData* request)
    {
        delete request;
        return HUDMessageID();
    }
    virtual bool IsFinished(const HUDMessageID* /*id*/) const { return true; }
    virtual bool IsHudMessagePlaying() const { return false; }
    virtual bool getHasSeenAmbulanceMessage() const { return false; }
    virtual bool getHasSeenBankVanMessage() const { return false; }
    virtual bool getHasSeenPizzaVanMessageMessage() const { return false; }
    // Every message queued or showing goes.
    virtual void ClearHUDMessages() { }

    // Sets and the level's clock.
    virtual void ShowHUDSet(std::u16string_view /*name*/) { }
    virtual bool ShowEscapedMeter() { return false; }
    virtual bool IsTimeRemaining(float /*seconds*/) const { return true; }
    virtual bool TimeUp() const { return false; }
    virtual void AddTimeOn(float /*seconds*/) { }

    // The arcade meter and its thresholds.
    virtual void ReachedThreshold() { }
    virtual void ReachedFinalThreshold() { }
    virtual bool getCanUpdateThresholds() const { return true; }
    virtual bool getArcadeMeterIsShown() const { return false; }
    virtual bool getFinishedSuperFeatureScoreAnimationOut() const { return true; }

    // The feature countdowns and the feature score stack.
    virtual void AddCountdown(float /*time*/, bool /*spoken*/, CountdownType::ECountdownType /*type*/) { }
    virtual bool CountdownFinished(CountdownType::ECountdownType /*type*/) const { return true; }
    virtual void AddFeature(EBonusScoreType /*type*/, ImageDictionary::EImage /*image*/, float /*iconScale*/,
                            bool /*appearAtOnce*/)
    {
    }
    virtual void CancelFeatureScore(EBonusScoreType /*type*/) { }

    // The wheel of fortune: it has just finished, the feature it chose, and done with it.
    virtual bool HasWheelOfFortuneJustFinished() const { return false; }
    virtual const vystl::wstring& WheelOfFortuneChosenFeatureName() const { return mNoFeatureName; }
    virtual void WheelOfFortuneFinish() { }

    // The smashbreaker bar, the aftermath, the pointers, the prompts and the score.
    virtual void OnSmashbreakerAvailable() { }
    virtual void OnSmashbreakerUnavailable() { }
    virtual void AddSmashbreakerHighlight(float /*from*/, float /*to*/) { }
    virtual bool getIsInAftermath() const { return false; }
    virtual void AddSpecialVehiclePointer(const ObjectId* /*id*/) { }
    virtual void OnDirectionalPromptSmashbreaker() { }
    virtual void OnDirectionalPromptNudge() { }
    virtual void OnPlayerReleased() { }
    virtual void AddScore(int /*points*/) { }
    virtual void OnVehicleFallingDownHole() { }
    virtual void OnVehiclePushedOffScreen() { }
    virtual void AddZeroScoreHUDText(Vector3 /*position*/, bool /*traffic*/) { }

protected:
    ~IHUDRequests() = default;

private:
    // Made as the program starts: a static first used in play would register its destructor
    // then, and the exit list's growth is a heap call.
    static inline const vystl::wstring mNoFeatureName;
};

} // namespace ZarvoLib
