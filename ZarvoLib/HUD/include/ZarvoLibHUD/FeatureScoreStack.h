#pragma once
// The feature scores stacked at the right edge of the screen, registered with the overlay as
// "feature_scores". In its least form until it is built: a HUD component that the overlay shows, hides,
// pauses and updates by HUD set.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/BonusScoreType.h"

namespace ZarvoLib {

class FeatureScoreStack : public HUDComponent {
public:
    FeatureScoreStack() = default;

    // A panel for the feature's score record, with its icon; and the panel of a record taken off.
    // Until the stack is built the records asked for are kept in order (tests follow them).
    void AddFeature(EBonusScoreType type, ImageDictionary::EImage /*image*/, float /*iconScale*/,
                    bool /*super*/)
    {
        maAdded.push_back(type);
    }
    void CancelFeatureScore(EBonusScoreType type) { maCancelled.push_back(type); }
    vystl::vector<EBonusScoreType> maAdded;
    vystl::vector<EBonusScoreType> maCancelled;
};

} // namespace ZarvoLib
