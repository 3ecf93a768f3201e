#pragma once
// Decides after each rendered frame how many fixed updates the next frame runs, so that game
// time keeps up with real time: the real time elapsed is compared with the updates already
// given times the period, and each period (or part of one) beyond the tolerance adds an update,
// up to a maximum; a lead beyond the maximum is forgotten (game time then runs slower than real
// time). All bookkeeping is in signed 64-bit system-timer ticks.

#include <cstdint>

namespace HgxSystem {

enum EFrameRateManagerType {
    // Always the minimum number of updates.
    E_FRAME_RATE_MANAGER_FIXED = 0,
    // Catch up to the maximum per frame; a lead beyond it is dropped.
    E_FRAME_RATE_MANAGER_CATCH_UP = 1,
    // Catch up to the maximum per frame; a lead beyond it is kept for later frames.
    E_FRAME_RATE_MANAGER_CATCH_UP_ALL = 2,
};

class FrameRateManager {
public:
    // periodMs: length of one fixed update; toleranceMs: lead still accepted without an extra
    // update. Both in milliseconds, converted to ticks in single precision and truncated.
    void Construct(float periodMs, float toleranceMs);

    // Resets the counting; the next UpdatePostRenderWait only starts the clock. Returns true.
    bool Prepare();

    // Sets the pacing mode of this frame.
    void StartUpdateFrame(EFrameRateManagerType type, bool noCatchUp);

    // The number of updates for the next frame, between minimum and maximum (minimum for type 0).
    int UpdatePostRenderWait(int minimum, int maximum);

    std::int64_t getPeriodTicks() const { return miPeriod; }
    std::int64_t getToleranceTicks() const { return miTolerance; }
    bool getKeepingUp() const { return mbKeepingUp; }

private:
    EFrameRateManagerType meType = E_FRAME_RATE_MANAGER_FIXED;
    std::uint64_t muLastTime = 0;
    std::int64_t miLag = 0;
    std::int64_t miTolerance = 0;
    std::int64_t miPeriod = 0;
    int miUpdatesGiven = 0;
    int miTotalUpdates = 0;
    // Further updates asked for one frame; nothing sets it.
    int miExtraUpdates = 0;
    bool mbNoCatchUp = false;
    bool mbKeepingUp = true;
};

} // namespace HgxSystem
