#pragma once
// The saved state of each player. Static; main thread only. In this form only the set-up exists.

namespace ZarvoLib {

class Profile {
public:
    // One-time set-up in the deferred load.
    static void Construct();

    // Test aid: Construct calls since start (or the last ResetCounters).
    static int getConstructCount() { return miConstructs; }
    static void ResetCounters() { miConstructs = 0; }

private:
    static int miConstructs;
};

} // namespace ZarvoLib
