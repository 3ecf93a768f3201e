#pragma once
// The aftermath message (the closing phase of a classic level), in the least form the audio mixer
// reads until the HUD is built: whether it needs the world's effects ducked.

namespace ZarvoLib {

class Aftermath {
public:
    // While the aftermath runs (or is flagged to run) and is not over. Nothing runs it yet: the
    // stand-in below.
    bool getIsDuckingNeeded() const { return mbDuckingNeededStandIn; }

    // Stand-in state until the aftermath exists (tests and tools).
    bool mbDuckingNeededStandIn = false;
};

} // namespace ZarvoLib
