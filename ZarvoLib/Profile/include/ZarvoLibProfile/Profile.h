#pragma once
// The saved state of each player. Static; main thread only. In this form only the set-up and the
// largest size a save can have exist.

#include <cstdint>

namespace ZarvoLib {

class Profile {
public:
    // One-time set-up in the deferred load.
    static void Construct();

    // The largest save the game writes, in bytes: one player (the game keeps one) named with
    // the longest name a record keeps, with a record of every level of the catalogue and every
    // player vehicle, the most history rows a record keeps, a last-used vehicle name as long as
    // the longest name of the vehicle type table and a login name as long as a record keeps. The
    // save-game manager is given it as the size of a save check and of a load. Computed on the
    // first call (the catalogue and the vehicle table must be built by then) and kept.
    static std::uint32_t getMaximumSerialisedSize();

    // 0 until getMaximumSerialisedSize has computed it.
    static std::uint32_t muMaximumSerialisedSize;

    // Test aid: Construct calls since start (or the last ResetCounters).
    static int getConstructCount() { return miConstructs; }
    static void ResetCounters() { miConstructs = 0; }

private:
    static int miConstructs;
};

} // namespace ZarvoLib
