#pragma once
// The glows under vehicles about to leave the junction, as the traffic asks for them. The glows'
// look comes with the effects' own work; this form keeps which vehicles glow and in which style,
// one glow per vehicle.

#include "VySTL/map.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class EscapeGlowManager {
public:
    // A glow under the vehicle unless it already has one; ambulance: the ambulance's style.
    void AddEscapeGlow(const ObjectId* id, bool ambulance)
    {
        // try_emplace makes no node for a vehicle that already glows (it is asked every frame).
        if (id != nullptr)
            maGlows.try_emplace(id->miSerial, ambulance);
    }
    bool HasGlow(const ObjectId* id) const { return id != nullptr && maGlows.count(id->miSerial) != 0; }
    // The ambulance style of the vehicle's glow; false without a glow.
    bool IsAmbulanceGlow(const ObjectId* id) const
    {
        const auto at = id != nullptr ? maGlows.find(id->miSerial) : maGlows.end();
        return at != maGlows.end() && at->second;
    }
    void Clear() { maGlows.clear(); }

    // By the vehicle's serial: the ambulance style.
    vystl::map<int32_t, bool> maGlows;
};

} // namespace ZarvoLib
