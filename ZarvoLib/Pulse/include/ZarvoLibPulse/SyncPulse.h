#pragma once
// The beat the HUD's pulsing pieces share (the world screen's pulse-colour timeline): a piece that
// starts showing restarts it so that they pulse together. The world screen gives what restarts it
// once, when the program starts (SetReset); without one (null) a restart does nothing. Static;
// main thread only.

namespace ZarvoLib {

class SyncPulse {
public:
    using Reset = void (*)();

    static void SetReset(Reset reset) { mReset = reset; }
    static void Restart()
    {
        if (mReset != nullptr)
            mReset();
    }

private:
    static inline Reset mReset = nullptr;
};

} // namespace ZarvoLib
