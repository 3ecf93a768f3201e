#pragma once
// What the mode meters read of the game outside the HUD: the current stage's feature thresholds and
// the counting toward them, the feature that the current threshold sets off (or the stage's super
// feature at its last threshold), whether features and super features play, and the level's
// traffic. The meters ask the one current source (Get); the game's default answers from the
// feature, super-feature and traffic managers as far as they exist, and a test installs its own
// answers with Set. Main thread only.

#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class MeterGameState {
public:
    // The feature a threshold sets off, as the arcade meter's end piece shows it.
    struct FeatureIcon {
        // The feature's type: 1 for the danger features, which get the danger backing.
        int miType = 0;
        // The icon's image row (ImageDictionary::EImage); -1 for none.
        int miImage = -1;
        // The icon's own scale, before the end piece's factor.
        float mfImageScale = 1.0f;
        EBonusScoreType meBonusType = E_BONUS_NONE;
    };

    MeterGameState() = default;
    virtual ~MeterGameState() = default;
    MeterGameState(const MeterGameState&) = delete;
    MeterGameState& operator=(const MeterGameState&) = delete;

    // The current stage has feature thresholds.
    virtual bool HasThresholds() const;
    // Crashes the current threshold needs, and crashes counted toward it.
    virtual int GetThreshold() const;
    virtual int GetCount() const;
    int GetCountLeftUntilThreshold() const { return GetThreshold() - GetCount(); }
    // The crashes of all the stage's thresholds together, and the crashes counted toward them.
    virtual int GetAddedThresholds() const;
    virtual int GetTotalCount() const;
    // The stage's thresholds are all done; the current threshold is the stage's last.
    virtual bool getIsFinished() const;
    virtual bool getIsFinalThreshold() const;
    // The feature the current threshold sets off; false when there is none.
    virtual bool GetNextFeature(FeatureIcon* feature) const;
    // The stage's super feature (its icon and bonus type), which its last threshold sets off.
    virtual FeatureIcon GetFinalSuperFeature() const;

    // A feature other than the ambulance and bank-van features is active.
    virtual bool AreFeaturesOtherThanAmbulanceAndBankVanActive() const;
    // The stage's super feature plays; its end sequence plays; its own score is to be shown.
    virtual bool getPlayingCurrentSuperFeature() const;
    virtual bool IsPlayingEndSequence() const;
    virtual bool ShouldShowFeatureScore() const;

    // The level's traffic vehicles, and those still on their way in.
    virtual int GetNumTotalTraffic() const;
    virtual int GetNumIncoming() const;

    // The source the meters ask now.
    static MeterGameState& Get() { return mpCurrent != nullptr ? *mpCurrent : Default(); }
    // Makes the source current (not owned; null for the game's default).
    static void Set(MeterGameState* state) { mpCurrent = state; }

private:
    static MeterGameState& Default();
    static inline MeterGameState* mpCurrent = nullptr;
};

} // namespace ZarvoLib
