#pragma once
// The kinds of feature countdown the HUD shows: who starts one, and with how many seconds. The
// features ask for them (IHUDRequests::AddCountdown); the HUD's countdown derives from this, so
// the kinds stay its names (DetonatorCountdown::E_COUNTDOWN_DETONATOR).

namespace ZarvoLib {

class CountdownType {
public:
    enum ECountdownType : int {
        // The super multiplier feature, 9.75 s, silent.
        E_COUNTDOWN_SUPER_MULTIPLIER = 0,
        // The detonator feature, 10.2 s, spoken.
        E_COUNTDOWN_DETONATOR = 1,
        // The timed mode's clock at its last ten seconds, 10 s, spoken.
        E_COUNTDOWN_TIMER = 2,
    };
};

} // namespace ZarvoLib
