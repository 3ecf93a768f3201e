#pragma once
// What the taxis ask of the taxi feature: their place in the fleet it called (which horn each
// honks and when each driver shouts) and the shuffled picker over the drivers' twelve lines. This
// form holds the fleet's call records and the picker as the feature (or a test) fills them.

#include <memory>

#include "VySTL/vector.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class TaxiManager {
public:
    // The drivers' lines.
    static constexpr AudioDictionary::EAudio KE_FIRST_VOICE = AudioDictionary::E_VO_TAXI_1;
    static constexpr AudioDictionary::EAudio KE_LAST_VOICE = AudioDictionary::E_VO_TAXI_12;

    // A new picker over the drivers' lines, shuffled.
    void ShuffleSpeech() { mVoRandomAudio = RandomAudio(KE_FIRST_VOICE, KE_LAST_VOICE); }
    RandomAudio* getVoRandomAudio() { return &mVoRandomAudio; }

    // The position of the taxi among the called ones (by the id's serial); 0 for a vehicle the
    // feature did not call.
    static int GetTaxiIndex(const ObjectId* id)
    {
        for (size_t i = 0; i < maTaxiInfo.size(); ++i) {
            if (maTaxiInfo[i]->mId.CompareTo(*id) == 0)
                return static_cast<int>(i);
        }
        return 0;
    }

    // One record per called taxi, in call order.
    static inline vystl::vector<std::unique_ptr<SpecialVehicleInfo>> maTaxiInfo;

    RandomAudio mVoRandomAudio;
};

} // namespace ZarvoLib
