#include "ZarvoLibHUD/MeterGameState.h"

#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

// The game's answers. The stages' feature thresholds are not counted yet, so a stage has none (and
// they count as done); the feature and super-feature states come from their managers.

bool MeterGameState::HasThresholds() const
{
    return false;
}

int MeterGameState::GetThreshold() const
{
    return 0;
}

int MeterGameState::GetCount() const
{
    return 0;
}

int MeterGameState::GetAddedThresholds() const
{
    return 0;
}

int MeterGameState::GetTotalCount() const
{
    return 0;
}

bool MeterGameState::getIsFinished() const
{
    return true;
}

bool MeterGameState::getIsFinalThreshold() const
{
    return false;
}

bool MeterGameState::GetNextFeature(FeatureIcon* /*feature*/) const
{
    return false;
}

MeterGameState::FeatureIcon MeterGameState::GetFinalSuperFeature() const
{
    return FeatureIcon();
}

bool MeterGameState::AreFeaturesOtherThanAmbulanceAndBankVanActive() const
{
    return FeatureManager::AreFeaturesActive();
}

bool MeterGameState::getPlayingCurrentSuperFeature() const
{
    return !SuperFeatureManager::msPlayingSuperFeature.empty();
}

bool MeterGameState::IsPlayingEndSequence() const
{
    return SuperFeatureManager::IsPlayingEndSequence();
}

bool MeterGameState::ShouldShowFeatureScore() const
{
    return false;
}

int MeterGameState::GetNumTotalTraffic() const
{
    return WorldScreen::mTrafficManager.getNumTotal();
}

int MeterGameState::GetNumIncoming() const
{
    return WorldScreen::mTrafficManager.getNumTotal();
}

MeterGameState& MeterGameState::Default()
{
    static MeterGameState sDefault;
    return sDefault;
}

} // namespace ZarvoLib
