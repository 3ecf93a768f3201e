#pragma once
// The beat the HUD's pulsing pieces share (the world screen's pulse-colour timeline): a piece that
// starts showing restarts it so that they pulse together. The view gives what restarts it once,
// when the program starts (SetReset, through PulseUpCalls): its forwarding to the in-game screen,
// the world screen's while one is given; without one (null) a restart does nothing. Static; main
// thread only.

namespace ZarvoLib {

class SyncPulse {
public:
    using Reset = void (*)();

    // What restarts the beat from now on; returns the one it replaces.
    static Reset SetReset(Reset reset)
    {
        const Reset replaced = mReset;
        mReset = reset;
        return replaced;
    }
    static void Restart()
    {
        if (mReset != nullptr)
            mReset();
    }

private:
    static inline Reset mReset = nullptr;
};

} // namespace ZarvoLib
