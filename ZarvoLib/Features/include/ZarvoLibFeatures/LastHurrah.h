#pragma once
// The last hurrah, the finale of the timed mode, as far as others ask about it: whether it runs.
// Nothing starts it yet: the flag stays clear unless a test or tool sets it.

namespace ZarvoLib {

class LastHurrah {
public:
    static bool getInLastHurrah() { return mbInLastHurrah; }

    // The finale is running.
    static inline bool mbInLastHurrah = false;
};

} // namespace ZarvoLib
