/*
 * Answers the meters' questions by asking the managers anew at each call, so the object holds no
 * state of its own. Most methods pass one value through; GetNextFeature and GetFinalSuperFeature
 * gather several into a FeatureIcon. Default supplies the instance that Get returns while no other
 * source is set.
 */
#include "MeterGameState.h"

#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

// The game's answers: the stage's feature thresholds as the feature threshold manager counts
// them, and the feature and super-feature states from their managers.

bool MeterGameState::HasThresholds() const
{
    return !FeatureThresholdManager::getThresholds().empty();
}

// GetCountLeftUntilThreshold subtracts GetCount from this, so an override must keep both on the
// same threshold: 10 needed and 7 counted leave 3.
int MeterGameState::GetThreshold() const
{
    return FeatureThresholdManager::GetThreshold();
}

int MeterGameState::GetCount() const
{
    return FeatureThresholdManager::GetCount();
}

int MeterGameState::GetAddedThresholds() const
{
    return FeatureThresholdManager::GetAddedThresholds();
}

int MeterGameState::GetTotalCount() const
{
    return FeatureThresholdManager::GetTotalCount();
}

bool MeterGameState::getIsFinished() const
{
    return FeatureThresholdManager::getIsFinished();
}

bool MeterGameState::getIsFinalThreshold() const
{
    return FeatureThresholdManager::getIsFinalThreshold();
}

// On false the caller's icon keeps its old values. A null pointer is accepted and asks just
// whether there is a next feature.
bool MeterGameState::GetNextFeature(FeatureIcon* feature) const
{
    const FeatureDefinition* definition = FeatureThresholdManager::GetNextFeature();
    if (definition == nullptr)
        return false;
    if (feature != nullptr) {
        feature->miType = definition->meType;
        feature->miImage = definition->meImage;
        feature->mfImageScale = definition->mfWheelIconScale;
        feature->meBonusType = definition->meBonusScoreType;
    }
    return true;
}

MeterGameState::FeatureIcon MeterGameState::GetFinalSuperFeature() const
{
    // The defaults (type 0, image -1, scale 1, no bonus) are the answer when there is no current
    // stage. With a stage, type and scale still keep them.
    FeatureIcon icon;
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return icon;
    // The name is the key to both lookups: the image goes by way of the super feature's type, the
    // bonus type directly.
    const vystl::wstring name = stage->GetFinalThreholdLimitName();
    icon.miImage = SuperFeatureManager::GetSuperFeatureImage(SuperFeatureManager::GetSuperFeatureType(name));
    icon.meBonusType = SuperFeatureManager::GetSuperFeatureBonusType(name);
    return icon;
}

bool MeterGameState::AreFeaturesOtherThanAmbulanceAndBankVanActive() const
{
    return FeatureManager::AreFeaturesOtherThanAmbulanceAndBankVanActive();
}

bool MeterGameState::getPlayingCurrentSuperFeature() const
{
    return SuperFeatureManager::getPlayingCurrentSuperFeature();
}

bool MeterGameState::IsPlayingEndSequence() const
{
    return SuperFeatureManager::IsPlayingEndSequence();
}

bool MeterGameState::ShouldShowFeatureScore() const
{
    return SuperFeatureManager::ShouldShowFeatureScore();
}

int MeterGameState::GetNumTotalTraffic() const
{
    return WorldScreenObjects::getNumTotalTraffic();
}

// The traffic on its way in, as the HUD's traffic arrows show it.
int MeterGameState::GetNumIncoming() const
{
    return HUDOverlay::mArrowManager.getNumIncoming();
}

MeterGameState& MeterGameState::Default()
{
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // the meters.
    static MeterGameState sDefault;
    return sDefault;
}

} // namespace ZarvoLib
