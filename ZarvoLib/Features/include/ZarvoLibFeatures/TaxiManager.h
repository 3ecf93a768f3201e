#pragma once
// The taxis (key "taxi"): a fleet of up to four taxis called at once, two on roads 0 and 2 and two
// on roads 1 and 3 of the junction (road indices wrap round the stage's roads, so a stage of fewer
// roads may put two on one road), 1.5 and 2.5 s after the call on each pair. Each taxi asks the
// feature for its place in the fleet (which horn it honks and when its driver shouts) and for the
// next of the drivers' twelve lines, shuffled. The feature is active while any taxi still drives
// and keeps its score panel 3 s after the last has gone. The fleet's records are the class's
// static (owned, deleted when their taxi has crashed or escaped); one object lives for the process
// (the feature manager's static). Main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class TaxiManager : public Feature {
public:
    // The drivers' lines.
    static constexpr AudioDictionary::EAudio KE_FIRST_VOICE = AudioDictionary::E_VO_TAXI_1;
    static constexpr AudioDictionary::EAudio KE_LAST_VOICE = AudioDictionary::E_VO_TAXI_12;
    static constexpr int KI_TAXIS_PER_PAIR = 2;
    static constexpr float KF_SPAWN_DELAY = 1.5f;
    // The second taxi of a pair comes this much later (simulated seconds).
    static constexpr float KF_EXTRA_DELAY = 1.0f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // Simulated seconds the score panel stays after the fleet has gone.
    static constexpr float KF_SCORE_LINGER_TIME = 3.0f;

    ~TaxiManager() override;

    void LoadLevel() override;
    // Also what a stage load or unload does (through the base).
    void Reset() override;
    // The trigger's time, or any taxi neither crashed nor escaped (an empty fleet is inactive).
    bool getIsActive() const override;
    bool getShowFeatureScore() const override;
    void Update(StepTime step) override;
    // Calls the fleet and shows the good message.
    void Trigger() override;

    // A new picker over the drivers' lines, shuffled.
    void ShuffleSpeech() { mVoRandomAudio = RandomAudio(KE_FIRST_VOICE, KE_LAST_VOICE); }
    RandomAudio* getVoRandomAudio() { return &mVoRandomAudio; }

    // The position of the taxi among the called ones (by the id); 0 for a vehicle the feature did
    // not call, as for the first taxi.
    static int GetTaxiIndex(const ObjectId* id)
    {
        for (size_t i = 0; i < maTaxiInfo.size(); ++i) {
            if (maTaxiInfo[i]->mId.CompareTo(*id) == 0)
                return static_cast<int>(i);
        }
        return 0;
    }

    float getScoreLingerTime() const { return mfScoreLingerTime; }

    // One record per called taxi, in call order.
    static inline vystl::vector<std::unique_ptr<SpecialVehicleInfo>> maTaxiInfo;

    RandomAudio mVoRandomAudio;

private:
    // Calls two taxis on the roads, the second one second later; list B's go straight on.
    void CallPair(const vystl::vector<int>& roads, bool straightOnly);

    // Simulated seconds left of the score panel after the fleet has gone; -1 when none.
    float mfScoreLingerTime = -1.0f;
    // getIsActive at the end of the last update.
    bool mbWasActive = false;
    // Kept with the feature; no operation draws from it.
    System::Random mRandom;
};

} // namespace ZarvoLib
